// One search as the search box runs it on its worker: open lib.db, run the
// LIKE statement over docs, read the hits. Texts: many ASCII hits, Chinese
// hits, and none.
#include "docdb/DocSearch.h"

#include <benchmark/benchmark.h>

namespace {

void searchShipped(benchmark::State& state, const char* text) {
    const DocSearch::Ticket ticket{1, text};
    std::size_t hits = 0;
    for (auto _ : state) {
        DocSearch::Outcome outcome = DocSearch::run(ZAV_SHIPPED_LIBDB, ticket);
        if (!outcome.valid) {
            state.SkipWithError("lib.db could not be searched");
            break;
        }
        hits = outcome.hits.size();
        benchmark::DoNotOptimize(outcome.hits.data());
    }
    state.counters["hits"] = double(hits);
}

BENCHMARK_CAPTURE(searchShipped, ascii_in, "in");
BENCHMARK_CAPTURE(searchShipped, chinese, "引脚");
BENCHMARK_CAPTURE(searchShipped, nothing, "不存在的词");

}  // namespace
