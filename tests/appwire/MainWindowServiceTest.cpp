// The main window against a real loopback web service: the version check at
// start-up (beside the window, never holding it up) and from the menu, and
// 同步代码 on the start page. Waits are on conditions with a deadline.
#include "BuildConfig.h"
#include "editor/QtGbk.h"
#include "FakePlatformUi.h"
#include "FakeWebService.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "app/VersionBar.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabs.h"
#include "editor/QtTestEnvironment.h"
#include "net/ClosedPort.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

namespace {

// The line every version check logs when it starts, before the service answers; the expected logs
// below are built by joining it with a result line.
const std::string fetching = "正在获取最新版本号\n";
// The result line a check logs when the service cannot be reached, as in the closed-port case.
const std::string failed = "获取最新版本失败，请检查网络!\n";
// The official site given to the window's endpoints; the bar's open button must pass exactly this
// address to the platform UI's "url" call.
const std::string officialSite = "http://www.zav-editor.cn/index.html";

// Holds a service answer back until the test releases it. The deadline only
// keeps a broken test from hanging; heldToDeadline() tells when it was hit.
class Gate {
public:
    // Blocks the service thread until release() sets open_, for at most 20 seconds. The predicate
    // form of wait_for returns the predicate, so timedOut_ is true only when the deadline passed
    // with the gate still shut. served_ is set either way, and that is what the closing test
    // polls.
    void hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        timedOut_ = !released_.wait_for(lock, std::chrono::seconds(20), [&] { return open_; });
        served_ = true;
    }
    // open_ is set under the lock before notifying, so a hold() that starts after this returns at
    // once. Calling it twice does no harm, and TearDown relies on that after tests that already
    // released.
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        released_.notify_all();
    }
    // Read under the same mutex because hold() writes these fields on the service thread while the
    // test thread polls them.
    bool served() {
        std::lock_guard<std::mutex> lock(mutex_);
        return served_;
    }
    bool heldToDeadline() {
        std::lock_guard<std::mutex> lock(mutex_);
        return timedOut_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    bool served_ = false;
    bool timedOut_ = false;
};

// Each test gets a fresh run directory holding a lib.db and a font, a fake platform UI that
// records calls and hands out queued answers, and a loopback fake service. The window exists only
// after start(), so service routes must be registered before calling it.
class MainWindowServiceTest : public ::testing::Test {
protected:
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    FakeWebService service;
    // The version handler captures this shared_ptr by value, so the gate it blocks in stays alive
    // for as long as the handler holds its copy.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        fs::create_directories(dir.path() + "/database");
        fs::create_directories(dir.path() + "/font");
        fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"));
        LibDbFixture::Contents docs;
        docs.groups = {{1, "程序结构"}};
        docs.entries = {{1001, 1, 1, "函数", "void", "不交回值", 0},
                        {1002, 1, 2, "设置", "setup", "只运行一次", 1},
                        {1003, 1, 2, "回路", "loop", "反复运行", 1}};
        // The stored launcher path; the sync test expects exactly this text as the "process" call.
        docs.arduinoPaths = {runDir() + "/ide/arduino"};
        ASSERT_TRUE(LibDbFixture::create(dir.file("database/lib.db"), docs));
    }
    // The service thread may still wait in the gate.
    void TearDown() override { gate->release(); }

    std::string runDir() const { return dir.path(); }

    // An ASSERT inside a void helper returns only from the helper, so callers go on even if
    // start() failed.
    void start(const std::string& serviceHost) {
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(runDir()),
                                              ServiceEndpoints(serviceHost, officialSite));
        window->show();
        ASSERT_TRUE(window->start());
    }
    // The start page at index 0 and the first sketch tab at index 1, with the splash closed, mark
    // the window as opened; waits up to 10 s.
    bool firstTabShown() {
        return QTest::qWaitFor([&] { return window->tabs()->count() == 2 && window->splashClosed(); }, 10000);
    }
    bool versionCheckDone() {
        // No pending check means it finished, whether it succeeded or failed.
        return QTest::qWaitFor([&] { return !window->versionCheckPending(); }, 10000);
    }
    void holdVersionAnswer(const std::string& answer) {
        // The handler blocks in the gate before answering, so the test decides when the answer
        // "arrives".
        service.on("/version.php", [g = gate, answer](const FakeWebService::Request&) {
            g->hold();
            return FakeWebService::text(answer);
        });
    }
    bool serviceAsked() {
        // A recorded request proves the check has reached the service, so its answer is now being
        // held back.
        return QTest::qWaitFor([&] { return !service.requests().empty(); }, 10000);
    }

    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }
};

// The answer arrives while the user types: the offer is a bar inside the
// window, which never takes the keyboard (a box took it mid-word, and Enter
// answered it).
TEST_F(MainWindowServiceTest, StartupCheckRunsBesideTheWindowAndOffersANewVersionInABar) {
    // The answer "2.1" is held back so the window must open and take typing while the check is
    // still pending.
    holdVersionAnswer("2.1");
    start(service.host_port());
    ASSERT_TRUE(serviceAsked());
    ASSERT_TRUE(firstTabShown()) << "the window opens while the service keeps its answer back";
    EXPECT_TRUE(window->versionCheckPending());
    EXPECT_EQ(log(), fetching);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CodeEditor& editor = *window->editor();
    editor.setTextGbk("");
    editor.setFocus();
    QTest::keyClicks(&editor, "ab");

    // Letting the answer through between "ab" and "cd" makes the bar appear in the middle of
    // typing.
    gate->release();
    ASSERT_TRUE(versionCheckDone());
    QTest::keyClicks(&editor, "cd");
    QTest::keyClick(&editor, Qt::Key_Return);
    // Return shows up as "\r\n" in the sketch text, so this string proves that no key, Enter
    // included, went to the bar.
    EXPECT_EQ(editor.textGbk(), "abcd\r\n") << "every key reached the sketch";
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_EQ(log(), fetching + "提示：有新版本发布了，可前往www.zav-editor.cn进行下载\n");
    EXPECT_TRUE(ui.callsOf("message").empty()) << "no box";

    VersionBar* bar = window->versionBar();
    ASSERT_TRUE(bar->isVisible());
    const auto labels = bar->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(QtGbk::fromQ(labels[0]->text()), "发现最新版本，是否前往官网下载？");
    EXPECT_EQ(bar->openButton()->text(), QString::fromUtf8(u8"前往官网"));
    EXPECT_EQ(bar->laterButton()->text(), QString::fromUtf8(u8"以后再说"));
    // A button without focus cannot be triggered by Enter, which is what keeps the bar from
    // answering itself.
    EXPECT_EQ(bar->openButton()->focusPolicy(), Qt::NoFocus);
    window->grab().save(QStringLiteral("/tmp/zav-version-bar.png"));

    EXPECT_TRUE(ui.callsOf("url").empty());
    // One click must both hide the bar and make exactly one "url" call carrying the official site.
    QTest::mouseClick(bar->openButton(), Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    const auto urls = ui.callsOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].text, officialSite);
    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/version.php");
}

TEST_F(MainWindowServiceTest, TheVersionBarCanBeDismissed) {
    // The answer is not held here, so the check ends during start-up and the bar is already up.
    service.on("/version.php", FakeWebService::text("2.1"));
    start(service.host_port());
    ASSERT_TRUE(versionCheckDone());
    ASSERT_TRUE(window->versionBar()->isVisible());
    QTest::mouseClick(window->versionBar()->laterButton(), Qt::LeftButton);
    EXPECT_FALSE(window->versionBar()->isVisible());
    EXPECT_TRUE(ui.callsOf("url").empty());
    // Asked for from the menu, the question is still a box: the user is not
    // typing. (The menu's check runs off the GUI thread.)
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    window->findChild<QAction*>(QStringLiteral("版本更新"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.callsOf("message").size() == 1u; }, 10000));
}

TEST_F(MainWindowServiceTest, StartupAndMenuCheckLogTheirResult) {
    ClosedPort closed;
    // Answering with the build's own version means there is no newer release, so the check logs
    // the latest version and shows no bar. The closed-port case logs the failure line instead.
    service.on("/version.php", FakeWebService::text(BuildConfig::version));
    struct Case {
        std::string host;
        std::string line;
    } cases[] = {
        {service.host_port(), std::string("提示：最新版本：") + BuildConfig::version + "\n"},
        {closed.host_port(), failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Each case builds a new window and resets it at the end, so every log is expected to hold
        // only that window's own lines.
        start(c.host);
        ASSERT_TRUE(versionCheckDone());
        EXPECT_EQ(log(), fetching + c.line);

        // The menu's check runs off the GUI thread; its lines follow.
        window->findChild<QAction*>(QStringLiteral("版本更新"))->trigger();
        // The menu check adds its own start line and result line, so the whole log is compared
        // rather than only its tail.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log() == fetching + c.line + fetching + c.line; }, 10000)) << log();
        EXPECT_TRUE(ui.callsOf("message").empty());
        window.reset();
    }
    // Two requests in all: the closed port never reaches the service, so only the first case's
    // start-up check and menu check count.
    EXPECT_EQ(service.requests().size(), 2u);
}

TEST_F(MainWindowServiceTest, ClosingTheWindowDoesNotWaitForTheService) {
    holdVersionAnswer("2.1");
    start(service.host_port());
    ASSERT_TRUE(serviceAsked());
    // The window is destroyed while the answer is still held. Had destruction waited for that
    // answer, the handler would have hit the 20 s deadline and set heldToDeadline().
    window.reset();
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->served(); }, 10000));
    EXPECT_FALSE(gate->heldToDeadline()) << "the window waited for the answer it no longer needs";
    EXPECT_TRUE(ui.callsOf("message").empty());
}

TEST_F(MainWindowServiceTest, SyncCodeOnTheStartPageOnlyAsksForASketchTab) {
    ClosedPort closed;
    // The closed port makes the check fail without any bar or box. Waiting for both the tab and
    // the check means the log no longer changes once logBefore is taken.
    start(closed.host_port());
    ASSERT_TRUE(firstTabShown());
    ASSERT_TRUE(versionCheckDone());
    const std::string sketch = window->editor()->textGbk();
    const std::string logBefore = log();

    window->tabs()->setCurrentIndex(0);
    // On the start page a sync must show one OK box and nothing else: no process started, no
    // debug.ino written, no log line.
    window->onToolbarClick(12);  // 同步代码
    const auto messages = ui.callsOf("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "请先打开或新建一个代码标签页");
    EXPECT_EQ(messages[0].buttons, PlatformUi::Buttons::Ok);
    EXPECT_TRUE(ui.callsOf("process").empty());
    EXPECT_FALSE(fs::exists(dir.file("debug/debug.ino")));
    EXPECT_EQ(log(), logBefore) << "nothing translated";

    // On a sketch tab the hand-off goes ahead with the stored launcher.
    window->tabs()->setCurrentIndex(1);
    // Switching back to the sketch tab must leave its text as it was before the refused sync.
    EXPECT_EQ(window->editor()->textGbk(), sketch);
    window->onToolbarClick(12);
    ASSERT_EQ(ui.callsOf("process").size(), 1u);
    // The launcher is the path stored in lib.db during SetUp, and the sketch is written to
    // debug/debug.ino before the hand-off.
    EXPECT_EQ(ui.callsOf("process")[0].text, runDir() + "/ide/arduino");
    EXPECT_TRUE(fs::exists(dir.file("debug/debug.ino")));
}

}  // namespace
