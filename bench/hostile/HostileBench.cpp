// Costs of the guards against hostile and damaged input.
//
//   bench_hostile --benchmark_filter=KeywordBuild   the keyword table with many groups
//   bench_hostile --benchmark_filter=Load           lib.db loads, integrity check on/off
#include "LibDbFixture.h"
#include "TempDir.h"
#include "docdb/DocListLoader.h"
#include "platform/TextCodec.h"
#include "translate/KeywordTable.h"
#include "translate/ReferenceKeywordBuild.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// `groups` groups (6 official ones, the rest extension groups) and `entries`
// entries spread over them, with some English words repeated.
DocList manyGroups(int groups, int entries) {
    DocList docs;
    for (int g = 1; g <= groups; ++g) docs.push_back(DocRecord::group(g, "分组" + std::to_string(g)));
    for (int i = 0; i < entries; ++i)
        docs.push_back(DocRecord::entry(i, 1 + i % groups, 1 + i % 3, "词" + std::to_string(i),
                                        "w" + std::to_string(i % (entries - entries / 10))));
    return docs;
}

void BM_KeywordBuild(benchmark::State& state) {
    const DocList docs = manyGroups(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        KeywordTable table;
        DocTreeLayout layout;
        table.build(docs, &layout);
        benchmark::DoNotOptimize(table.pairs(1).size());
    }
}
BENCHMARK(BM_KeywordBuild)->Args({6, 200000})->Args({2000, 20000})->Args({2000, 200000})->Unit(benchmark::kMillisecond);

// The plain walk, groups x entries: the cost before the index.
void BM_KeywordBuildPlainWalk(benchmark::State& state) {
    const DocList docs = manyGroups(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        ReferenceKeywordBuild built(docs);
        benchmark::DoNotOptimize(built.classes[0].size());
    }
}
BENCHMARK(BM_KeywordBuildPlainWalk)
    ->Args({6, 200000})
    ->Args({2000, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Loading lib.db into a DocList; range(0) = 1 with the integrity check
// ("PRAGMA quick_check"), 0 without: the difference is what the check costs.
void load(benchmark::State& state, const std::string& nativePath) {
    if (!std::filesystem::exists(nativePath)) {
        state.SkipWithError("lib.db not available (build target zav_libdb first)");
        return;
    }
    DocListLoader::Limits limits;
    limits.integrityCheck = state.range(0) == 1;
    for (auto _ : state) {
        DocList docs;
        if (DocListLoader::loadFile(nativePath, docs, limits) != DocListLoader::Result::Ok) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(docs.size());
    }
}

void BM_LoadShippedLibDb(benchmark::State& state) { load(state, ZAV_SHIPPED_LIBDB); }
BENCHMARK(BM_LoadShippedLibDb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadLargeLibDb(benchmark::State& state) {
    static TempDir dir;
    static const std::string path = [] {
        LibDbFixture::Contents c;
        for (int g = 1; g <= 20; ++g) c.groups.push_back({g, "分组" + std::to_string(g)});
        for (int i = 0; i < 20000; ++i)
            c.entries.push_back({i, 1 + i % 20, 1 + i % 3, "词语" + std::to_string(i), "word" + std::to_string(i),
                                 std::string(400, 'd'), 0});
        const std::string p = dir.file("lib.db");
        LibDbFixture::create(p, c);
        return p;
    }();
    load(state, path);
}
BENCHMARK(BM_LoadLargeLibDb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
