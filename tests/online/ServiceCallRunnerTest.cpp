// The one way online windows call the service, against servers the real
// service never imitates: one that trickles a byte now and then and never
// finishes. The calling window keeps painting but takes no input, shows the
// busy cursor and "请求中...", and the call ends at the time limit as a
// network failure. Waits are on conditions with a deadline.
#include "FakePlatformUi.h"
#include "TempDir.h"
#include "TricklingServer.h"
#include "app/CodeLibraryWindow.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/QtTestEnvironment.h"
#include "editor/ServiceCallRunner.h"
#include "net/UserSession.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class ServiceCallRunnerTest : public ::testing::Test {
protected:
    TricklingServer server{TricklingServer::Mode::Trickle, std::chrono::milliseconds(100)};
    TempDir dir;
    UserSession session{dir.file("user.ini")};
    FakePlatformUi ui;
    std::vector<std::string> log;
    int loginWindows = 0;
    OnlineContext context{ServiceEndpoints(server.host_port(), "http://www.zav-editor.cn"),
                          session,
                          ui,
                          nullptr,
                          [this](const std::string& line) { log.push_back(line); },
                          [this] { ++loginWindows; },
                          1500};

    void SetUp() override { session.set_token("tok"); }

    static QString status(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("code_status"))->text(); }
};

}  // namespace

TEST_F(ServiceCallRunnerTest, AStalledCallKeepsTheWindowPaintingButDeafAndEndsAtTheLimit) {
    auto* library = new CodeLibraryWindow(context, nullptr, nullptr);
    QPointer<CodeLibraryWindow> guard(library);
    library->show();
    auto* keyword = library->findChild<QLineEdit*>(QStringLiteral("code_keyword"));
    auto* list = library->findChild<QListWidget*>(QStringLiteral("code_list"));

    // The list call started when the window opened and the server trickles.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 10000));
    EXPECT_EQ(status(library), QString::fromUtf8(u8"请求中..."));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // It paints...
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    list->viewport()->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000)) << "the window froze";
    EXPECT_EQ(status(library), QString::fromUtf8(u8"请求中..."));
    // ...but takes no input: typing, clicking search, closing.
    keyword->setFocus();
    QTest::keyClicks(keyword, QStringLiteral("abc"));
    EXPECT_TRUE(keyword->text().isEmpty());
    library->close();
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(ui.calls.empty());

    // The limit ends it as a network failure, with its message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.callsOf("message").empty(); }, 15000));
    const auto box = ui.callsOf("message").at(0);
    EXPECT_EQ(box.caption, "网络异常");
    EXPECT_EQ(box.icon, PlatformUi::Icon::Warning);
    EXPECT_EQ(status(library), QString::fromUtf8(u8"请求结束"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{""}) << "one log line per call";
    EXPECT_EQ(session.token(), "tok");
    EXPECT_EQ(loginWindows, 0);

    // Input is back.
    QTest::keyClicks(keyword, QStringLiteral("abc"));
    EXPECT_EQ(keyword->text(), QStringLiteral("abc"));
    library->close();
    (void)QTest::qWaitFor([&] { return guard.isNull(); }, 5000);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ServiceCallRunnerTest, AWindowDestroyedDuringACallLeavesNothingBlocked) {
    auto* library = new CodeLibraryWindow(context, nullptr, nullptr);
    library->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 10000));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    delete library;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Another window takes input at once; the dropped answer shows nothing.
    QLineEdit other;
    other.show();
    other.setFocus();
    QTest::keyClicks(&other, QStringLiteral("x"));
    EXPECT_EQ(other.text(), QStringLiteral("x"));
    EXPECT_TRUE(ui.calls.empty());
}
