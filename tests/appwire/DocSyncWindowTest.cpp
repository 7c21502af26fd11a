// The documentation synchronisation, the extension documents window, 移除文档
// and the restart, in the real main window (offscreen) against a loopback
// web service and real lib.db files. Waits are on conditions with a deadline.
#include "FakePlatformUi.h"
#include "FakeWebService.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/DocSyncController.h"
#include "app/DocTreeController.h"
#include "app/ExtensionDocsWindow.h"
#include "app/MainWindow.h"
#include "docdb/DocListLoader.h"
#include "docdb/SqliteDb.h"
#include "editor/CodeEditor.h"
#include "editor/DocumentManager.h"
#include "editor/EditorTabs.h"
#include "editor/QtGbk.h"
#include "net/ClosedPort.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "translate/Translator.h"
#include "support/Utf8Text.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Paths of the four service calls: the group list and entry list for the sync, and all published
// groups with their entry list for the extension documents window.
const char* const groupsPath = "/index.php/Api/Lib/getgroup";
const char* const entriesPath = "/index.php/Api/Lib/updatedocs";
const char* const allGroupsPath = "/index.php/Api/Lib/getAlldocs";
const char* const docListPath = "/index.php/Api/Lib/getdocslist";

// The six official groups and the words of the default sketch, as the
// service gives them.
const std::string officialGroups = u8str(
    u8R"({"code":100,"msg":"获取分组成功","data":[{"Id":1,"name":"程序结构"},{"Id":2,"name":"数字"},)"
    u8R"({"Id":3,"name":"模拟"},{"Id":4,"name":"时间"},{"Id":5,"name":"串口"},{"Id":6,"name":"数学"}]})");
// Four entries, three in group 1 and one in group 2, so together with the six groups a stored list
// has ten records.
const std::string officialEntries = u8str(
    u8R"({"code":100,"msg":"获取文档成功","data":[)"
    u8R"({"Id":1001,"type":1,"t_class":1,"cn":"函数","en":"void","is_fun":0,"content":"不交回值"},)"
    u8R"({"Id":1002,"type":1,"t_class":2,"cn":"设置","en":"setup","is_fun":1,"content":"只运行一次"},)"
    u8R"({"Id":1003,"type":1,"t_class":2,"cn":"回路","en":"loop","is_fun":1,"content":"反复运行"},)"
    u8R"({"Id":2001,"type":2,"t_class":2,"cn":"数字写入","en":"digitalWrite","is_fun":1,"content":"写引脚"}]})");

class DocSyncWindowTest : public ::testing::Test {
protected:
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    FakeWebService service;
    std::unique_ptr<MainWindow> window;
    // Counts the calls of the end-program callback, which replaces the real end of the process.
    int programEnded = 0;

    void SetUp() override {
        fs::create_directories(dir.path() + "/database");
        fs::create_directories(dir.path() + "/font");
        // config holds user.ini, which the session test writes before the start.
        fs::create_directories(dir.path() + "/config");
        fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"));
    }
    void TearDown() override {
        if (window) waitForSync();
    }

    std::string runDir() const { return dir.path(); }
    std::string dbPath() const { return runDir() + "/database/lib.db"; }

    // lib.db with the shipped schema and `contents`.
    void makeLibDb(const LibDbFixture::Contents& contents = {}) {
        ASSERT_TRUE(LibDbFixture::create(dbPath(), contents));
    }
    // Old documentation with six records in all: official group 1 under an old name, extension
    // group 12 listed in my_docs, and four entries. When loaded, the groups come first, so index 2
    // is entry 1001.
    static LibDbFixture::Contents oldDocs() {
        LibDbFixture::Contents c;
        c.groups = {{1, "旧程序结构"}, {12, "小车"}};
        c.entries = {{1001, 1, 1, "函数", "void", "旧说明", 0},
                     {1002, 1, 2, "设置", "setup", "", 1},
                     {1003, 1, 2, "回路", "loop", "", 1},
                     {1201, 12, 2, "前进", "forward", "", 1}};
        c.myDocs = {12};
        return c;
    }
    void serveOfficialDocs() {
        service.on(groupsPath, FakeWebService::json(officialGroups));
        service.on(entriesPath, FakeWebService::json(officialEntries));
    }

    // Builds and starts the main window against host without waiting; each test waits with
    // firstTabShown or waitForSync as it needs.
    void start(const std::string& host) {
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(runDir()),
                                              ServiceEndpoints(host, "www.zav-editor.cn"));
        window->docSync()->setEndProgram([this] { ++programEnded; });
        window->show();
        ASSERT_TRUE(window->start());
    }
    bool waitForSync() {
        return QTest::qWaitFor([&] { return !window->docSync()->running(); }, 20000);
    }
    bool firstTabShown() {
        return QTest::qWaitFor([&] { return window->tabs()->count() == 2 && window->splashClosed(); }, 20000);
    }
    void updateDocs() {
        // The menu action is found by its object name and triggered; the update finishes
        // asynchronously, hence the wait.
        window->findChild<QAction*>(QStringLiteral("更新文档"))->trigger();
        ASSERT_TRUE(waitForSync());
    }

    DocList libDb() const {
        DocList docs;
        DocListLoader::loadFile(dbPath(), docs);
        return docs;
    }
    // my_docs as read straight from lib.db.
    std::vector<int> myDocs() const { return LibDbFixture::myDocs(dbPath()); }
    std::vector<std::string> topLevelTexts() const {
        std::vector<std::string> texts;
        QTreeWidget* tree = window->docTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts.push_back(QtGbk::fromQ(tree->topLevelItem(i)->text(0)));
        return texts;
    }
    // The text of the log box, converted by QtGbk::fromQ, for substring checks.
    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& c : ui.callsOf("message")) texts.push_back(c.text);
        return texts;
    }
};

}  // namespace

TEST_F(DocSyncWindowTest, FirstStartWithAnEmptyLibDbBuildsTheTreeFromTheService) {
    makeLibDb();
    serveOfficialDocs();
    start(service.host_port());
    ASSERT_TRUE(firstTabShown()) << "the splash closes once the fetched documentation is built";
    ASSERT_TRUE(waitForSync());

    // The tree lists the six groups in the order of the answer, in bold; group 1 holds the three
    // type-1 entries.
    EXPECT_EQ(topLevelTexts(), (std::vector<std::string>{"程序结构", "数字", "模拟", "时间", "串口", "数学"}));
    EXPECT_TRUE(window->docTree()->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(window->docTree()->topLevelItem(0)->childCount(), 3);
    // The last progress line reached the log box.
    EXPECT_NE(log().find("更新完成"), std::string::npos);
    EXPECT_TRUE(ui.callsOf("message").empty()) << "no restart question on the start-up path";
    EXPECT_TRUE(ui.callsOf("process").empty());

    const DocList stored = libDb();
    // Six groups and four entries; the last record is the type-2 entry, with its text content.
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[9].en, "digitalWrite");
    EXPECT_EQ(stored[9].content, "写引脚");

    // With the fetched words, the first tab's sketch translates to void setup() and void loop().
    window->translateCurrentTab(Translator::ToEnglish);
    const std::string english = window->editor()->textGbk();
    EXPECT_NE(english.find("void setup()"), std::string::npos) << english;
    EXPECT_NE(english.find("void loop()"), std::string::npos) << english;
}

TEST_F(DocSyncWindowTest, AStartWithoutDocumentationOrServiceEndsUsableWithAMessage) {
    makeLibDb();
    // ClosedPort gives a host and port that nothing listens on, so every request fails.
    ClosedPort closed;
    start(closed.host_port());
    ASSERT_TRUE(waitForSync());
    // The splash must close on the failure path too, within five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->splashClosed(); }, 5000)) << "no splash that stays";
    EXPECT_TRUE(window->tabsReady());
    const auto messages = ui.callsOf("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "抱歉，服务器数据异常");
    EXPECT_EQ(messages[0].caption, "服务器异常");
    EXPECT_EQ(messages[0].icon, PlatformUi::Icon::Warning);
    // The log explains that there is neither local nor fetched documentation.
    EXPECT_NE(log().find("本地没有文档，也没能从服务器获取"), std::string::npos) << log();
    EXPECT_EQ(window->tabs()->count(), 2) << "the first sketch tab, as with documentation";

    // The window stays usable: a new sketch can be written.
    window->documents().newSketchTab();
    // A new sketch tab opens even without documentation.
    EXPECT_EQ(window->tabs()->count(), 3);
}

TEST_F(DocSyncWindowTest, UpdateAfterAFailedStartBuildsTheTreeWithoutRestart) {
    makeLibDb();
    // The reply count lives in a shared_ptr copied into the handler, so it stays valid as long as
    // the handler does. The first group request fails with 503, and later ones succeed.
    auto answers = std::make_shared<int>(0);
    service.on(groupsPath, [answers](const FakeWebService::Request&) {
        return ++*answers == 1 ? FakeWebService::text("", 503) : FakeWebService::json(officialGroups);
    });
    service.on(entriesPath, FakeWebService::json(officialEntries));
    start(service.host_port());
    ASSERT_TRUE(waitForSync());
    ASSERT_TRUE(window->splashClosed());
    // The failed start leaves the tree empty.
    EXPECT_TRUE(window->docTree()->topLevelItemCount() == 0);

    ASSERT_EQ(window->tabs()->count(), 2) << "the first tab opened without documentation";
    // This text is typed before the update, to show later that the update neither replaces nor
    // reopens the tab.
    window->editor()->setTextGbk("已经在写的代码");

    updateDocs();
    // The tree is rebuilt in place once the update has stored the documentation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->docTree()->topLevelItemCount() == 6; }, 20000));
    EXPECT_EQ(libDb().size(), 10u);
    EXPECT_EQ(window->tabs()->count(), 2) << "no second 新代码 tab";
    EXPECT_EQ(window->editor()->textGbk(), "已经在写的代码");
    EXPECT_EQ(ui.callsOf("message").size(), 1u) << "only the first failure; no restart question";
}

TEST_F(DocSyncWindowTest, MenuUpdateRewritesLibDbThenOffersTheRestart) {
    makeLibDb(oldDocs());
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    // The routes are set only after the start, so the menu updates below get the official answers.
    serveOfficialDocs();

    // Cancel: lib.db holds the new documentation, the tree the old one.
    updateDocs();
    const auto requests = service.requests();
    ASSERT_GE(requests.size(), 2u);
    // The POST body is ids=12, with each byte percent-escaped: '1' is 0x31, '2' is 0x32 and ',' is
    // 0x2C.
    EXPECT_EQ(requests[requests.size() - 1].body, "ids=%31%32%2C") << "my_docs 12, G-encoded";
    auto messages = ui.callsOf("message");
    ASSERT_EQ(messages.size(), 1u);
    // A successful menu update asks about the restart with OK and Cancel buttons; here the
    // question is declined, and nothing starts.
    EXPECT_EQ(messages[0].text, "云端文档已经同步完成，需要重新运行本程序，是否立即重新运行？");
    EXPECT_EQ(messages[0].caption, "提示");
    EXPECT_EQ(messages[0].buttons, PlatformUi::Buttons::OkCancel);
    EXPECT_TRUE(ui.callsOf("process").empty());
    EXPECT_EQ(programEnded, 0);
    EXPECT_EQ(libDb().size(), 10u);
    // lib.db and the in-memory list already hold the ten new records, but the tree is not rebuilt.
    EXPECT_EQ(window->docList().size(), 10u);
    EXPECT_EQ(topLevelTexts(), (std::vector<std::string>{"旧程序结构", "小车"})) << "the tree keeps the last build";

    // OK: a new copy of this executable starts, then this one ends; lib.db
    // is complete by then.
    ui.answers.push_back(PlatformUi::Answer::Ok);
    // The callback is replaced to record how many rows lib.db holds at the moment the program
    // would end.
    std::size_t storedWhenEnded = 0;
    window->docSync()->setEndProgram([&] {
        ++programEnded;
        storedWhenEnded = libDb().size();
    });
    updateDocs();
    ASSERT_EQ(programEnded, 1);
    EXPECT_EQ(storedWhenEnded, 10u);
    const auto processes = ui.callsOf("process");
    ASSERT_EQ(processes.size(), 1u);
    // The new process is this executable, compared through canonical paths; its working directory,
    // recorded as the call's caption, is the current one.
    EXPECT_EQ(fs::canonical(processes[0].text), fs::canonical("/proc/self/exe"));
    EXPECT_EQ(processes[0].caption, fs::current_path().string());
}

TEST_F(DocSyncWindowTest, AFailedMenuUpdateKeepsTheDocumentationAndAsksNothing) {
    // Both failures hit the entry list after a good group list; each must show exactly one message
    // and keep the six old records.
    struct Case {
        const char* name;
        FakeWebService::Reply entries;
        std::string message;
    } cases[] = {
        {"service stopped before the entries", FakeWebService::text("", 500), "服务器似乎出现异常，请反馈给管理员！"},
        {"refused", FakeWebService::json(u8R"({"code":101,"msg":"维护中"})"), "维护中"},
    };
    makeLibDb(oldDocs());
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    service.on(groupsPath, FakeWebService::json(officialGroups));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls are cleared for each case, so a case sees only its own message.
        ui.calls.clear();
        service.on(entriesPath, c.entries);
        updateDocs();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(libDb().size(), 6u);
        EXPECT_EQ(window->docList().size(), 6u);
        // Index 2 is entry 1001, still holding its old text.
        EXPECT_EQ(window->docList()[2].content, "旧说明");
    }
}

TEST_F(DocSyncWindowTest, SessionEndFromTheWorkerEmptiesTheTokenOnTheGuiThread) {
    makeLibDb(oldDocs());
    // A stored token that the session end must clear.
    ASSERT_TRUE(IniFile::write(runDir() + "/config/user.ini", "login", "token", "abc"));
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    EXPECT_EQ(window->session().token(), "abc");
    // Code 102 on the group list ends the session.
    service.on(groupsPath, FakeWebService::json(u8R"({"code":102,"msg":"登录已过期"})"));
    // The session end opens the login window over the main window: close it
    // as soon as it is up.
    bool loginShown = false;
    // A timer parented to the window polls every 5 ms for the active modal widget, which is the
    // login window, and closes it as soon as it is seen.
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            loginShown = true;
            poll->stop();
            modal->close();
        }
    });
    poll->start(5);
    updateDocs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loginShown; }, 10000));
    EXPECT_EQ(window->session().token(), "");
    // The default x differs from the expected empty value, so a missing key fails the check; the
    // token must be written back as empty.
    EXPECT_EQ(IniFile::read(runDir() + "/config/user.ini", "login", "token", "x"), "");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"登录已过期"});
    EXPECT_EQ(libDb().size(), 6u);
}

TEST_F(DocSyncWindowTest, RemoveDocsChecksTheNodeAndConfirms) {
    makeLibDb(oldDocs());
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    QTreeWidget* tree = window->docTree();
    // The third action of the node menu is the removal.
    QAction* remove = window->docPanel()->nodeMenu()->actions().at(2);
    ASSERT_EQ(remove->text(), QStringLiteral("移除文档"));

    // Each refused selection shows its message and leaves my_docs unchanged: no selection, an
    // entry under the extension group, or official group 1.
    struct Case {
        const char* name;
        std::function<QTreeWidgetItem*()> node;
        std::string message;
    } refused[] = {
        {"no selection", [] { return nullptr; }, "选择的分组有误"},
        {"an entry", [&] { return tree->topLevelItem(1)->child(0); }, "选择的分组有误"},
        {"an official group", [&] { return tree->topLevelItem(0); }, "官方文档不可移除"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        ui.calls.clear();
        tree->setCurrentItem(c.node());
        remove->trigger();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(myDocs(), std::vector<int>{12});
    }

    // A search hit carries no group id either.
    ui.calls.clear();
    // Searching replaces the tree with hits, which are not bold and carry no group id.
    window->searchBox()->setText(QStringLiteral("forward"));
    window->docPanel()->searchOrRestore();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tree->topLevelItemCount() == 2 && !tree->topLevelItem(0)->font(0).bold(); }, 10000));
    tree->setCurrentItem(tree->topLevelItem(0));
    remove->trigger();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"选择的分组有误"});
    window->searchBox()->clear();
    // Clearing the search box and searching again restores the group tree.
    window->docPanel()->searchOrRestore();

    // The extension group: Cancel at the question keeps everything.
    tree->setCurrentItem(tree->topLevelItem(1));
    ui.calls.clear();
    // Top-level item 1 is extension group 12; with no answer queued, the question is declined, and
    // my_docs and the six records stay.
    remove->trigger();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"确认需要移除该分组文档吗？"});
    EXPECT_EQ(myDocs(), std::vector<int>{12});
    EXPECT_EQ(libDb().size(), 6u);

    ui.calls.clear();
    // Confirm the removal, then decline the restart.
    ui.answers = {PlatformUi::Answer::Ok, PlatformUi::Answer::Cancel};
    remove->trigger();
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"确认需要移除该分组文档吗？",
                                                        "文档移除完成，需要重新运行本程序，是否立即重新运行？"}));
    // The group leaves my_docs and lib.db is emptied, so the next start fetches again; the
    // declined restart ends nothing.
    EXPECT_TRUE(myDocs().empty());
    EXPECT_TRUE(libDb().empty());
    EXPECT_EQ(programEnded, 0);
}

TEST_F(DocSyncWindowTest, ExtensionDocsWindowListsPublishedGroupsAndAddsOneOnce) {
    makeLibDb(oldDocs());
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    // The published groups: 12, which is already in my_docs, and 15, with its id given as text.
    service.on(allGroupsPath,
               FakeWebService::json(
                   u8R"({"code":100,"msg":"获取成功","data":[{"Id":12,"name":"小车"},{"Id":"15","name":"彩灯"}]})"));
    // Entries by type: two under 12 and one under 15, whose type is given as text.
    service.on(docListPath,
               FakeWebService::json(u8R"({"code":100,"msg":"","data":[{"Id":1201,"type":12,"cn":"前进"},)"
                                    u8R"({"Id":1202,"type":12,"cn":"后退"},{"Id":1501,"type":"15","cn":"呼吸灯"}]})"));

    std::vector<std::string> seen;
    bool closed = false;
    QObject::connect(window->docSync(), &DocSyncController::extensionDocsShown, [&](ExtensionDocsWindow* w) {
        // The checks run from a zero-delay call on the window, after the modal window has been
        // shown.
        QTimer::singleShot(0, w, [&, w] {
            EXPECT_TRUE(w->isModal());
            EXPECT_EQ(w->windowTitle(), QStringLiteral("添加文档"));
            // The window has a fixed size of 315 by 419, a resize is ignored, and the tree named
            // 树型框1 fills it.
            EXPECT_EQ(w->size(), QSize(315, 419));
            w->resize(600, 600);
            EXPECT_EQ(w->size(), QSize(315, 419)) << "the window keeps its size";
            QTreeWidget* tree = w->findChild<QTreeWidget*>(QStringLiteral("树型框1"));
            ASSERT_TRUE(tree);
            EXPECT_EQ(tree->geometry(), QRect(0, 0, 315, 419));
            ASSERT_EQ(tree->topLevelItemCount(), 2);
            // Group 15 is bold and holds its id, parsed from text, under Qt::UserRole; entries
            // hold their ids the same way.
            EXPECT_TRUE(tree->topLevelItem(1)->font(0).bold());
            EXPECT_EQ(tree->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 15);
            ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
            EXPECT_EQ(tree->topLevelItem(0)->child(1)->data(0, Qt::UserRole).toInt(), 1202);

            // Right button released over the tree: "管理".
            tree->expandAll();
            const QPoint onEntry = tree->visualItemRect(tree->topLevelItem(0)->child(0)).center();
            // Releasing the right button over an entry opens the manage menu, whose first action
            // is the add.
            QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, onEntry);
            EXPECT_TRUE(w->manageMenu()->isVisible());
            w->manageMenu()->close();
            QAction* add = w->manageMenu()->actions().at(0);
            EXPECT_EQ(add->text(), QStringLiteral("添加到文档"));

            // Four adds in turn: with nothing selected, with an entry, with group 15, and with
            // group 15 again; the messages are collected in that order.
            tree->setCurrentItem(nullptr);
            tree->clearSelection();
            add->trigger();
            tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            add->trigger();
            tree->setCurrentItem(tree->topLevelItem(1));
            add->trigger();  // Cancel at the restart question
            add->trigger();  // the same group again
            for (const auto& m : ui.callsOf("message")) seen.push_back(m.text);
            w->reject();
            closed = true;
        });
    });
    window->docPanel()->treeMenu()->actions().at(0)->trigger();
    // trigger returns while the service is still being asked, and the main window stays enabled
    // meanwhile.
    EXPECT_TRUE(window->isEnabled()) << "the main window is not frozen while the service answers";
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));

    // The entry-list request names every published group, 12,15, as plain text rather than
    // percent-escaped.
    EXPECT_EQ(service.lastRequest().body, "ids=12,15,");
    EXPECT_EQ(seen, (std::vector<std::string>{"请选择一个分组进行操作", "请选择一个分组而不是二级分支",
                                              "扩展文档已经同步完成，需要重新运行本程序，是否立即重新运行？",
                                              "该分组文档已经添加过了，无需重复添加。"}));
    // Only group 15 was added, because 12 was there already.
    EXPECT_EQ(myDocs(), (std::vector<int>{12, 15}));
    EXPECT_TRUE(libDb().empty()) << "the next start fetches the documentation with the new group";
    EXPECT_EQ(programEnded, 0);
}

TEST_F(DocSyncWindowTest, ExtensionDocsWindowStaysEmptyWithoutCode100) {
    makeLibDb(oldDocs());
    start(service.host_port());
    ASSERT_TRUE(firstTabShown());
    // Code 200 on the all-groups answer fills nothing.
    service.on(allGroupsPath, FakeWebService::json(u8R"({"code":200,"msg":"","data":[{"Id":12,"name":"小车"}]})"));
    int groups = -1;
    QObject::connect(window->docSync(), &DocSyncController::extensionDocsShown, [&](ExtensionDocsWindow* w) {
        QTimer::singleShot(0, w, [&, w] {
            groups = w->tree()->topLevelItemCount();
            w->reject();
        });
    });
    window->docPanel()->treeMenu()->actions().at(0)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return groups >= 0; }, 15000));
    EXPECT_EQ(groups, 0);
    // The refused answer shows no message box.
    EXPECT_TRUE(ui.callsOf("message").empty());
    // The entry-list request is still sent, with an empty id list.
    EXPECT_EQ(service.lastRequest().path, docListPath);
    EXPECT_EQ(service.lastRequest().body, "ids=");
}
