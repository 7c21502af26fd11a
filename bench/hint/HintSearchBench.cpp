// HintIndex::search over 2,000 and 20,000 rows for each typed word of
// makeBenchTyped (one benchmark per index size and typed word).
#include "editor/core/HintIndex.h"

#include "HintIndexFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_HintSearch(benchmark::State& state) {
    const BenchIndex& p = benchIndex(static_cast<int>(state.range(0)));
    const std::string& typed = p.typed.at(static_cast<std::size_t>(state.range(1)));
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<const HintRow*> rows = p.index->search(typed);
        hits = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
    // Each hanzi of the generated names is two bytes, so a typed word of two hanzi shows as "4
    // bytes" here.
    state.SetLabel(std::to_string(typed.size()) + " bytes");
}

BENCHMARK(BM_HintSearch)->Apply(benchIndexCases)->Unit(benchmark::kMicrosecond);

// Times building the index alone: the documents are generated once outside the loop, and each
// iteration fills a fresh, empty HintIndex.
void BM_HintFill(benchmark::State& state) {
    const DocList docs = makeBenchDocs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HintIndex index;
        fillHintIndex(index, docs);
        benchmark::DoNotOptimize(index.size());
    }
}
// makeBenchDocs loops rows / 2 times, so an argument of 20000 fills the index with 10,000 records.
BENCHMARK(BM_HintFill)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
