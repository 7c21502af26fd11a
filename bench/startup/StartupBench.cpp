// Start-up time of the editor: from constructing the main window (offscreen)
// until its first sketch tab exists and the splash window is closed, with the
// build pass on its worker thread, as when the program starts.
//
//   bench_startup                         all cases
//   bench_startup --benchmark_filter=Cold the first start in a fresh process
#include "FakePlatformUi.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "editor/EditorTabs.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A run directory with database/lib.db and font/font_1.ttf.
class RunDir {
public:
    // `shippedLibDb`: copy of that file; empty: generated with `entries` entries.
    RunDir(const std::string& shippedLibDb, int entries) {
        fs::create_directories(dir_.path() + "/database");
        fs::create_directories(dir_.path() + "/font");
        fs::copy_file(ZAV_FONT_FILE, dir_.file("font/font_1.ttf"));
        if (!shippedLibDb.empty()) {
            ok_ = fs::exists(shippedLibDb);
            if (ok_) fs::copy_file(shippedLibDb, dir_.file("database/lib.db"));
            return;
        }
        LibDbFixture::Contents c;
        const int groups = 20;
        for (int g = 1; g <= groups; ++g) c.groups.push_back({g, "分组" + std::to_string(g)});
        for (int i = 0; i < entries; ++i) {
            const std::string n = std::to_string(i);
            c.entries.push_back({10000 + i, 1 + i % groups, 1 + i % 3, "词语" + n, "word" + n,
                                 "说明：这是第" + n + "个词语的说明文字，用来让内容像真实文档一样长。", i % 2});
        }
        ok_ = LibDbFixture::create(dir_.file("database/lib.db"), c);
    }
    bool ok() const { return ok_; }
    AppPaths paths() const { return AppPaths::fromRunDirectory(dir_.path()); }

private:
    TempDir dir_;
    bool ok_ = false;
};

void startToFirstTab(benchmark::State& state, const RunDir& run) {
    if (!run.ok()) {
        state.SkipWithError("lib.db not available (build target zav_libdb first)");
        return;
    }
    for (auto _ : state) {
        FakePlatformUi ui;
        QElapsedTimer clock;
        clock.start();
        MainWindow window(ui, run.paths());
        window.show();
        if (!window.start()) {
            state.SkipWithError("start-up failed");
            return;
        }
        const bool opened =
            QTest::qWaitFor([&] { return window.tabs()->count() == 2 && window.splashClosed(); }, 30000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!opened) {
            state.SkipWithError("no first tab");
            return;
        }
        state.counters["docs"] = double(window.docList().size());
    }
}

void BM_StartupCold_Shipped(benchmark::State& state) {
    static RunDir run(ZAV_SHIPPED_LIBDB, 0);
    startToFirstTab(state, run);
}

void BM_Startup_Shipped(benchmark::State& state) {
    static RunDir run(ZAV_SHIPPED_LIBDB, 0);
    startToFirstTab(state, run);
}

void BM_Startup_Generated5000(benchmark::State& state) {
    static RunDir run("", 5000);
    startToFirstTab(state, run);
}

}  // namespace

// Registered in this order: the cold start must be the first window of the process.
BENCHMARK(BM_StartupCold_Shipped)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_Shipped)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Startup_Generated5000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
