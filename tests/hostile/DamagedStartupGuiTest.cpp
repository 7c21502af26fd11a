// The editor's start-up (offscreen, real main window, scripted PlatformUi) on
// each damaged or hostile lib.db: one clear message, then the editor opens
// without documentation and the splash goes; a locked file can be retried;
// an enormous entry is shown capped.
#include "DamagedLibDb.h"
#include "FakePlatformUi.h"
#include "TempDir.h"
#include "app/DocStartup.h"
#include "app/MainWindow.h"
#include "editor/EditorTabs.h"
#include "editor/QtGbk.h"
#include "editor/QtTestEnvironment.h"
#include "editor/core/DisplayCap.h"
#include "platform/TextCodec.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs `onQuestion` when the start-up asks its OK/Cancel question.
class ScriptedUi : public FakePlatformUi {
public:
    // The hook runs only for OK/Cancel boxes, so the single-button error boxes of the other cases
    // never release a lock or change anything else the hook captures.
    std::function<void()> onQuestion;
    Answer messageBoxUtf8(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override {
        if (buttons == Buttons::OkCancel && onQuestion) onQuestion();
        // The call still goes to FakePlatformUi, so it shows up in callsOf and gets its answer
        // there. The hook has therefore already run when the start-up receives that answer.
        return FakePlatformUi::messageBoxUtf8(text, caption, icon, buttons);
    }
};

class DamagedStartup : public ::testing::Test {
protected:
    // A non-ASCII run directory makes the failure message carry a path that had to be converted;
    // the test compares it against the GBK form of this path.
    TempDir dir{u8"运行目录"};
    ScriptedUi ui;
    // Held by pointer so each case can destroy its window before the next run directory is built
    // and the next window opens.
    std::unique_ptr<MainWindow> window;

    std::string dbPath() const { return dir.file("database/lib.db"); }

    // ASSERT_TRUE here only returns from this helper on failure, so the calling test goes on and
    // fails at its own assertions.
    void makeRunDir(const DamagedLibDb::Case& c) {
        fs::create_directories(dir.path() + "/database");
        fs::create_directories(dir.path() + "/font");
        fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"), fs::copy_options::overwrite_existing);
        // Removing first means that a case writing nothing cannot leave the previous case's
        // database in place.
        fs::remove(dbPath());
        ASSERT_TRUE(c.make(dbPath()));
    }

    // Each call builds a new window over the same run directory, so lib.db is read again. The
    // result is whatever MainWindow::start returns.
    bool start() {
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(dir.path()));
        window->show();
        return window->start();
    }

    // The settled state is two tabs, a closed splash and no pending version check. Up to 20 s is
    // allowed for it.
    bool waitForFirstTab() {
        return QTest::qWaitFor(
            [&] { return window->tabs()->count() == 2 && window->splashClosed() && !window->versionCheckPending(); },
            20000);
    }

    // Only boxes with DocStartup's caption count, so other message boxes from start-up do not
    // change the counts checked below.
    std::vector<FakePlatformUi::Call> failures() const {
        std::vector<FakePlatformUi::Call> out;
        for (const auto& c : ui.callsOf("message"))
            if (c.caption == DocStartup::caption) out.push_back(c);
        return out;
    }
    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }

    // Throws on an unknown name, so a renamed case fails the test instead of running nothing.
    const DamagedLibDb::Case& caseNamed(const std::string& name) {
        for (const auto& c : DamagedLibDb::cases())
            if (name == c.name) return c;
        throw std::runtime_error("no case " + name);
    }
};

}  // namespace

TEST_F(DamagedStartup, EachUnusableFileIsReportedAndTheEditorOpensWithoutDocumentation) {
    // Each case name maps to the prefix its one message must start with. Damaged files share one
    // prefix and wrong structures another.
    const std::map<std::string, std::string> heads = {
        {"pages overwritten", "本地文档数据库已损坏"},  {"header overwritten", "本地文档数据库已损坏"},
        {"wrong schema", "本地文档数据库的结构不对"},   {"no docs table", "本地文档数据库的结构不对"},
        {"recursive view", "本地文档数据库的结构不对"},
    };
    for (const auto& [name, head] : heads) {
        SCOPED_TRACE(name);
        // Calls from the previous case are cleared, so failures() sees only this start-up.
        ui.calls.clear();
        makeRunDir(caseNamed(name));
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitForFirstTab()) << "the first tab opens and the splash goes";
        const auto shown = failures();
        ASSERT_EQ(shown.size(), 1u);
        // rfind(head, 0) returns 0 only when the text starts with head.
        EXPECT_EQ(shown[0].text.rfind(head, 0), 0u) << shown[0].text;
        // The message text is GBK, so the UTF-8 path is converted before it is searched for.
        EXPECT_NE(shown[0].text.find(utf8_to_gbk(dbPath())), std::string::npos);
        EXPECT_NE(shown[0].text.find(DocStartup::withoutDocumentationNote), std::string::npos);
        EXPECT_EQ(shown[0].icon, PlatformUi::Icon::Error);
        EXPECT_TRUE(window->docList().empty()) << "nothing partial is used";
        EXPECT_EQ(window->docTree()->topLevelItemCount(), 0);
        EXPECT_FALSE(window->keywordListsBuilt());
        EXPECT_NE(log().find(DocListLoader::unreadableLogLine), std::string::npos);
        // The window goes before the next case rebuilds the run directory and starts a new one.
        window.reset();
    }
}

// A well-formed file whose table is empty brings no message. The editor simply has an empty doc
// list.
TEST_F(DamagedStartup, NoRowsIsNoFailure) {
    makeRunDir(caseNamed("no rows"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(failures().empty());
    EXPECT_TRUE(window->docList().empty());
}

TEST_F(DamagedStartup, ALockedFileIsWaitedForThenRetriedOrLeftAlone) {
    makeRunDir(caseNamed("locked"));
    {
        // The other program finishes while the question is open: retrying loads.
        DamagedLibDb::LibDbLock lock(dbPath());
        ASSERT_TRUE(lock.held());
        // The lock is released while the question is open, so the retry that follows OK finds the
        // file free.
        ui.onQuestion = [&] { lock.release(); };
        ui.answers = {PlatformUi::Answer::Ok};
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitForFirstTab());
        ASSERT_EQ(failures().size(), 1u);
        EXPECT_EQ(failures()[0].buttons, PlatformUi::Buttons::OkCancel);
        EXPECT_EQ(failures()[0].text.rfind("本地文档数据库正被其他程序占用", 0), 0u);
        // After the retry the whole database is used: 2 + 305 doc entries, two top-level tree
        // groups and the keyword lists.
        EXPECT_EQ(window->docList().size(), 2u + 305u);
        EXPECT_EQ(window->docTree()->topLevelItemCount(), 2);
        EXPECT_TRUE(window->keywordListsBuilt());
        window.reset();
    }
    // Still locked, the user goes on: no documentation, but the editor opens.
    DamagedLibDb::LibDbLock lock(dbPath());
    ASSERT_TRUE(lock.held());
    ui.calls.clear();
    // This time no hook releases the lock, and Cancel gives up waiting. There is still exactly one
    // message, but no documentation.
    ui.onQuestion = nullptr;
    ui.answers = {PlatformUi::Answer::Cancel};
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitForFirstTab());
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_TRUE(window->docList().empty());
}

TEST_F(DamagedStartup, AnEnormousEntryIsShownCappedWithItsSize) {
    makeRunDir(caseNamed("one huge entry"));
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitForFirstTab());
    EXPECT_TRUE(failures().empty());
    QTreeWidget* tree = window->docTree();
    // The tree may fill after the first tab appears, so it gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->topLevelItemCount() == 2; }, 10000));
    QTreeWidgetItem* group = tree->topLevelItem(0);
    QTreeWidgetItem* huge = nullptr;
    for (int i = 0; i < group->childCount(); ++i)
        if (QtGbk::fromQ(group->child(i)->text(0)) == "巨大") huge = group->child(i);
    ASSERT_NE(huge, nullptr);
    // Selecting the item writes its entry into the log box, which is read back at once.
    tree->setCurrentItem(huge);
    const std::string view = log();
    // The description line keeps exactly maxLineBytes of 'x' and then an ellipsis. The full 3.0 MB
    // size is named further on, and the whole view stays within maxBytes plus a small margin.
    EXPECT_EQ(view.rfind("描述：" + std::string(DisplayCap::view.maxLineBytes, 'x') + "…", 0), 0u);
    EXPECT_NE(view.find("3.0 MB"), std::string::npos);
    EXPECT_LT(view.size(), DisplayCap::view.maxBytes + 200);
}
