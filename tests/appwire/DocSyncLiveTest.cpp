// The documentation synchronisation end to end: the real main window
// (offscreen) and the real zav-service on loopback, real lib.db files. One
// user publishes an own group through the service's calls; the editor's user
// adds it with 添加文档, restarts, and later removes it again. A restart is a
// new MainWindow on the same run directory, as the new process would make.
#include "FakePlatformUi.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/DocSync.h"
#include "app/DocSyncController.h"
#include "app/DocTreeController.h"
#include "app/ExtensionDocsWindow.h"
#include "app/MainWindow.h"
#include "docdb/Base64.h"
#include "docdb/DocListLoader.h"
#include "docdb/SqliteDb.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabs.h"
#include "editor/QtGbk.h"
#include "editor/QtTestEnvironment.h"
#include "platform/TextCodec.h"
#include "service/ServiceClient.h"
#include "support/LiveService.h"
#include "translate/Translator.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class DocSyncLiveTest : public ::testing::Test {
protected:
    // The real service on loopback, shared by every editor start within a test.
    LiveService service;
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    std::unique_ptr<MainWindow> window;
    // Counts the program ends that agreed restarts ask for; the test process itself keeps running.
    int restarts = 0;

    // Builds a run directory as the editor expects it: database and font directories, the font
    // file, and an empty lib.db, so the first start must synchronise.
    void SetUp() override {
        fs::create_directories(dir.path() + "/database");
        fs::create_directories(dir.path() + "/font");
        fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"));
        ASSERT_TRUE(LibDbFixture::create(dbPath()));
    }
    void TearDown() override {
        // Waits for a sync still running in the last window before the fixture members go away.
        if (window) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->docSync()->running(); }, 20000));
        }
    }

    std::string runDir() const { return dir.path(); }
    std::string dbPath() const { return runDir() + "/database/lib.db"; }

    // Starts (or, after a restart, starts again) the editor and waits for its
    // first tab.
    void startEditor() {
        // The previous window is destroyed before the next one is built on the same run directory.
        window.reset();
        // Clears the recorded UI calls, so callsOf counts only what this start and the steps after
        // it do.
        ui.calls.clear();
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(runDir()),
                                              ServiceEndpoints(service.host(), "www.zav-editor.cn"));
        // Replaces ending the program with a counter, so an agreed restart leaves the test
        // running.
        window->docSync()->setEndProgram([this] { ++restarts; });
        window->show();
        ASSERT_TRUE(window->start());
        // Two tabs and a closed splash mean the start is over, but the sync may still be running,
        // hence the second wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->tabs()->count() == 2 && window->splashClosed(); }, 30000))
            << ui.calls.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->docSync()->running(); }, 30000));
    }

    DocList libDb() const {
        DocList docs;
        // The load result is ignored; a failed load gives an empty list.
        DocListLoader::loadFile(dbPath(), docs);
        return docs;
    }
    QTreeWidgetItem* topLevel(const std::string& name) const {
        QTreeWidget* tree = window->docTree();
        // Compares each item's text, converted by QtGbk::fromQ, with name and returns the first
        // match, or nullptr.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (QtGbk::fromQ(tree->topLevelItem(i)->text(0)) == name) return tree->topLevelItem(i);
        return nullptr;
    }
    std::string translated(const std::string& sketch) {
        window->editor()->setTextGbk(sketch);
        window->translateCurrentTab(Translator::ToEnglish);
        return window->editor()->textGbk();
    }

    // Another user publishes the group 小车 with two entries; its id.
    int publishOwnGroup() {
        ServiceClient author(service.host());
        author.logInAs("作者", "secret1");
        // logInAs may record a fatal failure; returning 0 then makes the caller's id check fail.
        if (HasFatalFailure()) return 0;
        ServiceAnswer group = author.api.add_group("小车");
        EXPECT_EQ(group.code, "100") << author.messages();
        // add_group answers with the new group's id as text in data; atoi gives 0 if it is not a
        // number.
        const int id = std::atoi(group.doc.get_text("data").c_str());
        // Two entries, the first marked as a function, are added and the group is published, so
        // other users see it listed; the first word is later expected among the class-2 keywords.
        EXPECT_EQ(author.api.add_entry("小车前进", "carForward", "让小车向前走。", true, 2, id).code, "100")
            << author.messages();
        EXPECT_EQ(author.api.add_entry("车速", "carSpeed", "小车的速度。", false, 3, id).code, "100")
            << author.messages();
        EXPECT_EQ(author.api.publish_group(id).code, "100") << author.messages();
        return id;
    }

    // 添加文档, select `group`, 添加到文档, OK to the restart.
    void addWithExtensionWindow(const std::string& group) {
        bool found = false, shown = false;
        auto connection =
            QObject::connect(window->docSync(), &DocSyncController::extensionDocsShown, [&](ExtensionDocsWindow* w) {
                // The deferred call runs on a later turn of the event loop, once the window is up.
                QTimer::singleShot(0, w, [&, w] {
                    QTreeWidget* tree = w->tree();
                    for (int i = 0; i < tree->topLevelItemCount(); ++i)
                        if (QtGbk::fromQ(tree->topLevelItem(i)->text(0)) == group) {
                            found = true;
                            EXPECT_EQ(tree->topLevelItem(i)->childCount(), 2);
                            tree->setCurrentItem(tree->topLevelItem(i));
                        }
                    // The first action of the manage menu adds the selected group; the window is
                    // closed if it did not close itself.
                    w->manageMenu()->actions().at(0)->trigger();
                    if (w->isVisible()) w->reject();
                    shown = true;
                });
            });
        // The queued Ok answers the restart question that follows the add.
        ui.answers.push_back(PlatformUi::Answer::Ok);
        window->docPanel()->treeMenu()->actions().at(0)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 15000));
        // The lambda holds references to found, shown and group, which are locals of this call, so
        // it is disconnected before they go out of scope.
        QObject::disconnect(connection);
        EXPECT_TRUE(found) << group << " is not among the published groups";
    }
};

}  // namespace

TEST_F(DocSyncLiveTest, FirstStartWithAnEmptyLibDbFillsItAndTheEditorWorks) {
    startEditor();
    const DocList docs = libDb();
    std::size_t groups = 0;
    for (const DocRecord& r : docs) groups += r.kind == DocRecord::Group;
    // The service's official documentation gives six groups and more than fifty records.
    EXPECT_EQ(groups, 6u);
    ASSERT_GT(docs.size(), 50u);
    EXPECT_EQ(window->docTree()->topLevelItemCount(), 6);
    // No message box appears, because the first sync succeeded.
    EXPECT_TRUE(ui.callsOf("message").empty());

    // Contents are stored as Base64 of their GBK bytes.
    const DocRecord& entry = docs.back();
    // The raw content column is read directly, because DocListLoader hands back the decoded text.
    SqliteDb db;
    db.open(dbPath());
    {
        SqliteQuery q = db.query("select content from docs where id=" + std::to_string(entry.id));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.columnText(0), base64_encode(entry.content));
    }
    db.close();

    const std::string english = translated("函数 设置() {\r\n}\r\n函数 回路() {\r\n}\r\n");
    EXPECT_EQ(english, "void setup() {\r\n}\r\nvoid loop() {\r\n}\r\n");
}

TEST_F(DocSyncLiveTest, APublishedGroupAddedThenRemovedComesAndGoesAcrossRestarts) {
    startEditor();
    const int id = publishOwnGroup();
    // An id above 6 lies beyond the six official groups.
    ASSERT_GT(id, 6);

    addWithExtensionWindow("小车");
    ASSERT_EQ(restarts, 1) << "the restart was agreed to";
    // my_docs now lists only the new group.
    EXPECT_EQ(LibDbFixture::myDocs(dbPath()), std::vector<int>{id});
    const auto processes = ui.callsOf("process");
    // One process call: the new copy was started once.
    ASSERT_EQ(processes.size(), 1u);

    startEditor();  // the new copy: lib.db was emptied, so it synchronises
    QTreeWidgetItem* car = topLevel("小车");
    ASSERT_TRUE(car);
    // The group is shown in bold like the other groups, and its item holds the group id under
    // itemValueRole.
    EXPECT_TRUE(car->font(0).bold());
    EXPECT_EQ(car->data(0, DocTreeController::itemValueRole).toInt(), id);
    EXPECT_EQ(car->childCount(), 2);
    const std::string classTwo = window->keywordTable().chineseText(2);
    EXPECT_NE(classTwo.find("小车前进"), std::string::npos) << "highlighted as a class-2 word";
    EXPECT_EQ(translated("小车前进();\r\n"), "carForward();\r\n");

    // 移除文档 on it, confirmed, restart: the words are gone.
    // The sketch translated above is unsaved: the restart offers it first.
    window->docTree()->setCurrentItem(car);
    // Answers in order: confirm the removal, agree to the restart, then discard the unsaved
    // sketch.
    ui.answers = {PlatformUi::Answer::Ok, PlatformUi::Answer::Ok, PlatformUi::Answer::Discard};
    // The third action of the node menu is 移除文档.
    window->docPanel()->nodeMenu()->actions().at(2)->trigger();
    ASSERT_EQ(restarts, 2);
    EXPECT_TRUE(LibDbFixture::myDocs(dbPath()).empty());

    startEditor();
    EXPECT_FALSE(topLevel("小车"));
    EXPECT_EQ(window->docTree()->topLevelItemCount(), 6);
    EXPECT_EQ(window->keywordTable().chineseText(2).find("小车前进"), std::string::npos);
    EXPECT_EQ(translated("小车前进();\r\n"), "小车前进();\r\n");
}

namespace {
// Stops the service as soon as the group list has been answered, before the
// entry list is asked for.
class StopAfterGroups : public DocSyncView {
public:
    explicit StopAfterGroups(LiveService& service) : service_(service) {}
    // The first log line comes from the group answer; stopping the service there makes the entry
    // request fail. Later log lines do nothing.
    void appendLog(const std::string&) override {
        if (!stopped_) service_.kill9();
        stopped_ = true;
    }
    void showProgress(int, int) override {}

private:
    LiveService& service_;
    bool stopped_ = false;
};
}  // namespace

TEST_F(DocSyncLiveTest, AServiceStoppedInTheMiddleOfASyncLeavesThePreviousDocumentation) {
    startEditor();
    const DocList before = libDb();
    ASSERT_FALSE(before.empty());
    // The window is destroyed so that its own sync cannot run alongside this direct run on the
    // same lib.db.
    window.reset();

    StopAfterGroups view(service);
    // Runs the sync directly, outside any window, reporting to the stopping view.
    const DocSync::Result result = DocSync::run(ServiceEndpoints(service.host(), "www.x.cn"), dbPath(), view);
    EXPECT_EQ(result.status, DocSync::Status::EntriesUnusable);
    const DocList after = libDb();
    // The same rows in the same order, with names and contents unchanged.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].content, before[i].content);
    }
}

TEST_F(DocSyncLiveTest, AServiceStoppedBeforeAMenuUpdateLeavesTheWindowAndLibDb) {
    startEditor();
    const std::size_t stored = libDb().size();
    // The service is stopped before the update is asked for, so the requests fail.
    service.kill9();
    window->findChild<QAction*>(QStringLiteral("更新文档"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->docSync()->running(); }, 30000));
    const auto messages = ui.callsOf("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "抱歉，服务器数据异常");
    EXPECT_EQ(libDb().size(), stored);
    // The window's in-memory list and its tree are kept as well.
    EXPECT_EQ(window->docList().size(), stored);
    EXPECT_EQ(window->docTree()->topLevelItemCount(), 6);
}
