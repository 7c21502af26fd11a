// What one keystroke costs the hint list: HintIndex::search plus filling the
// real HintList (model reset, first row selected, item layout) over 2,000
// and 20,000 rows, under the offscreen platform.
#include "editor/HintList.h"
#include "editor/core/HintIndex.h"

#include "HintIndexFixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_HintSearchAndListFill(benchmark::State& state) {
    const BenchIndex& p = benchIndex(static_cast<int>(state.range(0)));
    const std::string& typed = p.typed.at(static_cast<std::size_t>(state.range(1)));
    QWidget host;
    host.resize(640, 480);
    HintList list(&host);
    host.show();
    list.show();
    for (auto _ : state) {
        list.setRows(p.index->search(typed));
        list.doItemsLayout();
    }
    state.counters["rows"] = list.rowCount();
}

BENCHMARK(BM_HintSearchAndListFill)->Apply(benchIndexCases)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
