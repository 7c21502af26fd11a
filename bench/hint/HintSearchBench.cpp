// HintIndex::search over 2,000 and 20,000 rows for each typed word of
// makeBenchTyped (one benchmark per index size and typed word).
#include "editor/core/HintIndex.h"

#include "HintIndexFixture.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Prepared {
    std::unique_ptr<HintIndex> index = std::make_unique<HintIndex>();
    std::vector<std::string> typed;
};

const Prepared& prepared(int rows)
{
    static std::map<int, Prepared> cache;
    auto it = cache.find(rows);
    if (it == cache.end()) {
        Prepared p;
        const DocList docs = makeBenchDocs(rows);
        fillHintIndex(*p.index, docs);
        p.typed = makeBenchTyped(docs);
        it = cache.emplace(rows, std::move(p)).first;
    }
    return it->second;
}

void BM_HintSearch(benchmark::State& state)
{
    const Prepared& p = prepared(static_cast<int>(state.range(0)));
    const std::string& typed = p.typed.at(static_cast<std::size_t>(state.range(1)));
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<const HintRow*> rows = p.index->search(typed);
        hits = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetLabel(std::to_string(typed.size()) + " bytes");
}

void allCases(benchmark::internal::Benchmark* b)
{
    const int count = static_cast<int>(prepared(2000).typed.size());
    for (int rows : {2000, 20000})
        for (int t = 0; t < count; ++t)
            b->Args({rows, t});
}

BENCHMARK(BM_HintSearch)->Apply(allCases)->Unit(benchmark::kMicrosecond);

void BM_HintFill(benchmark::State& state)
{
    const DocList docs = makeBenchDocs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HintIndex index;
        fillHintIndex(index, docs);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_HintFill)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
