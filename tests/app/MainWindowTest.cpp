// The main window on a real lib.db, the real QScintilla editor (offscreen)
// and the scripted PlatformUi. Waits are on conditions with a deadline.
#include "FakePlatformUi.h"
#include "editor/QtGbk.h"
#include "LibDbFixture.h"
#include "NativeFile.h"
#include "TempDir.h"
#include "BuildConfig.h"
#include "app/DocTreeController.h"
#include "app/EditorMain.h"
#include "app/MainWindow.h"
#include "editor/CodeEditor.h"
#include "editor/DocumentManager.h"
#include "editor/EditorTabs.h"
#include "editor/QtTestEnvironment.h"
#include "platform/TextCodec.h"
#include "support/Utf8Text.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Text of a new sketch tab in the source's narrow (GBK) encoding, with CRLF line ends.
// englishTemplate is the same text after F5 with sampleDocs' words (函数 to void, 设置 to setup, 回路 to
// loop); the Chinese comments stay as they are.
const std::string templateText =
    "函数 设置() {\r\n  // 把你的安装代码放在这里，只运行一次:\r\n\r\n}\r\n\r\n"
    "函数 回路() {\r\n  // 把你的主要代码放在这里，反复运行:\r\n\r\n}";
const std::string englishTemplate =
    "void setup() {\r\n  // 把你的安装代码放在这里，只运行一次:\r\n\r\n}\r\n\r\n"
    "void loop() {\r\n  // 把你的主要代码放在这里，反复运行:\r\n\r\n}";

// Fixture for the main-window tests: a run directory with a Chinese name, the scripted PlatformUi
// and the window under test. Each test builds its own run directory and window with the helpers
// below.
class MainWindowTest : public ::testing::Test {
protected:
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    std::unique_ptr<MainWindow> window;

    // The start-up test expects entries 1001 to 1004 under group 1 and 2001 to 2002 under group 2,
    // in this order.
    static LibDbFixture::Contents sampleDocs() {
        LibDbFixture::Contents c;
        c.groups = {{1, "程序结构"}, {2, "串口通信"}};
        c.entries = {
            {1001, 1, 1, "函数", "void", "不交回值", 0},   {1002, 1, 2, "设置", "setup", "只运行一次", 1},
            {1003, 1, 2, "回路", "loop", "反复运行", 1},   {1004, 1, 1, "整数", "int", "整数类型", 0},
            {2001, 2, 3, "串口", "Serial", "串口对象", 0}, {2002, 2, 4, "波特率", "baud", "每秒位数", 0},
        };
        return c;
    }

    std::string runDir() const { return dir.path(); }
    // The run directory as a message or the log box (read back in GBK) shows it.
    std::string shownRunDir() const { return utf8_to_gbk(dir.path()); }

    void makeRunDir(bool withDatabase = true, bool withFont = true) { makeRunDirIn(dir, withDatabase, withFont); }
    // Takes any run directory, not only the fixture's, so the Hangul-folder test can build its
    // own. Database and font are each optional, so start-up failures can be produced.
    void makeRunDirIn(const TempDir& run, bool withDatabase = true, bool withFont = true) {
        if (withDatabase) {
            fs::create_directories(run.path() + "/database");
            ASSERT_TRUE(LibDbFixture::create(run.file("database/lib.db"), sampleDocs()));
        }
        if (withFont) {
            fs::create_directories(run.path() + "/font");
            fs::copy_file(ZAV_FONT_FILE, run.file("font/font_1.ttf"));
        }
    }

    bool startEditor() { return startEditorIn(runDir()); }
    // Each call replaces the window with a new one over the paths of `runDirectory`. start()
    // returns false when start-up cannot go on, for example with lib.db missing.
    bool startEditorIn(const std::string& runDirectory) {
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(runDirectory));
        window->show();
        return window->start();
    }

    // Also waits for the start-up version check (its lines end up in the log).
    bool waitForFirstTab() {
        return QTest::qWaitFor(
            [&] { return window->tabs()->count() == 2 && window->splashClosed() && !window->versionCheckPending(); },
            10000);
    }

    void startAndWait() {
        makeRunDir();
        ASSERT_TRUE(startEditor());
        ASSERT_TRUE(waitForFirstTab());
    }

    CodeEditor& editor() { return *window->editor(); }
    EditorTabs& tabs() { return *window->tabs(); }
    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }
    std::string tabTitle(int index) { return QtGbk::fromQ(tabs().tabText(index)); }
    // Texts of the recorded "message" calls, in the order they were shown.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& c : ui.callsOf("message")) out.push_back(c.text);
        return out;
    }
};

TEST_F(MainWindowTest, StartupOpensTheFirstTabWithTheTemplateAndFillsTheTree) {
    fs::create_directories(dir.path() + "/config");
    // The login token is written in the source's encoding, and the session must give back the same
    // bytes.
    NativeFile::write(dir.file("config/user.ini"), "[login]\ntoken=令牌42\n");
    startAndWait();
    EXPECT_EQ(tabTitle(0), "起始页");
    EXPECT_EQ(tabTitle(1), "新代码");
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(editor().textGbk(), templateText);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(window->keywordListsBuilt());
    EXPECT_TRUE(window->tabsReady());
    EXPECT_EQ(QtGbk::fromQ(window->windowTitle()), "ZAV - 方便免费Arduino编辑器");
    EXPECT_TRUE(messages().empty()) << "the font is installed from font/font_1.ttf";
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Ubuntu Mono")));

    EXPECT_EQ(window->session().token(), "令牌42");

    // Groups bold with their ids; entries under the group of their type. The
    // tree alone, filled again, looks the same.
    QTreeWidget* tree = window->docTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // Filling the tree again must rebuild it, not append: there are still two groups and, below,
    // the same children.
    window->docPanel()->fillDocTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // Expected children per group. nullptr ends group 2's shorter list, so the loop stops at four
    // names or at the first nullptr, and the count check after it rules out extra children.
    const char* expected[2][4] = {{"函数", "设置", "回路", "整数"}, {"串口", "波特率", nullptr, nullptr}};
    for (int g = 0; g < 2; ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        EXPECT_TRUE(group->font(0).bold());
        EXPECT_EQ(group->data(0, DocTreeController::itemValueRole).toInt(), g + 1);
        int n = 0;
        while (n < 4 && expected[g][n]) {
            ASSERT_LT(n, group->childCount());
            EXPECT_EQ(QtGbk::fromQ(group->child(n)->text(0)), expected[g][n]);
            EXPECT_FALSE(group->child(n)->font(0).bold());
            ++n;
        }
        EXPECT_EQ(group->childCount(), n);
    }

    // The template is highlighted: 函数 like the class-1 English words.
    EXPECT_EQ(editor().styleLook(editor().styleAt(0)), editor().styleLook(5));

    // Typing goes to the editor at once: the splash kept no activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(MainWindowTest, StartupFailures) {
    // lib.db missing: the message, and the caller ends the program.
    makeRunDir(false, false);
    // start() fails and the window shows exactly one message, an error whose text begins with the
    // "database missing" prefix (rfind at 0 tests the prefix).
    EXPECT_FALSE(startEditor());
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    const auto missing = ui.callsOf("message")[0];
    EXPECT_EQ(missing.caption, "异常提示");
    EXPECT_EQ(missing.icon, PlatformUi::Icon::Error);
    EXPECT_EQ(missing.text.rfind("数据库文件丢失，请打开", 0), 0u);
    EXPECT_NE(missing.text.find("下载最新版本"), std::string::npos);
    // The failed window is destroyed before the second start over the same run directory.
    window.reset();

    // The font file missing (and the family not installed): reported, start-up goes on.
    if (QFontDatabase::families().contains(QStringLiteral("Ubuntu Mono"))) GTEST_SKIP() << "family installed";
    // Clears the recorded calls so that message 0 below is the font report, not the earlier
    // database error.
    ui.calls.clear();
    fs::create_directories(dir.path() + "/database");
    ASSERT_TRUE(LibDbFixture::create(dir.file("database/lib.db"), sampleDocs()));
    ASSERT_TRUE(startEditor());
    ASSERT_TRUE(waitForFirstTab());
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages()[0], "抱歉,字体安装失败!");
    EXPECT_EQ(ui.callsOf("message")[0].caption, "信息：");
}

TEST(QtTexts, DialogButtonsAndFileDialogsSpeakChinese) {
    // Loads the Chinese translations into the application. One dialog-button text and one
    // file-dialog text, keyed by their Qt contexts, are looked up to prove both took effect.
    ASSERT_TRUE(installChineseQtTexts(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("文件名称(&N)："));
}

TEST_F(MainWindowTest, WebMenuItemsOpenTheConfiguredAddresses) {
    // The official site address is taken from this variable during start-up, since it is unset
    // again before the menu item is triggered.
    qputenv("ZAV_OFFICIAL_SITE", "http://127.0.0.1:9/home");
    startAndWait();
    qunsetenv("ZAV_OFFICIAL_SITE");
    window->findChild<QAction*>(QStringLiteral("官方网站"))->trigger();
    window->findChild<QAction*>(QStringLiteral("交流群"))->trigger();
    const auto urls = ui.callsOf("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0].text, "http://127.0.0.1:9/home");
    // The group address is built from the BuildConfig link and key, joined by "/?_wv=1027&k=".
    EXPECT_EQ(urls[1].text, std::string(BuildConfig::chatGroupLink) + "/?_wv=1027&k=" + BuildConfig::chatGroupKey);
}

TEST_F(MainWindowTest, CloseAsksAndCancelKeepsEveryTab) {
    startAndWait();
    window->documents().newSketchTab();

    // Nothing changed: the program's own question.
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    EXPECT_FALSE(window->close());
    const auto question = ui.callsOf("message").back();
    EXPECT_EQ(question.text, "确定要关闭程序吗");
    EXPECT_EQ(question.caption, "提示");
    EXPECT_EQ(question.buttons, PlatformUi::Buttons::OkCancel);
    EXPECT_TRUE(window->isVisible());

    // A changed sketch: asked about by name instead, 取消 keeps everything.
    editor().setTextGbk("未保存的代码");
    // Tab 1 is current, yet close() switches to tab 2, the changed sketch, to ask about it by name
    // (checked at 448).
    tabs().setCurrentIndex(1);
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    EXPECT_FALSE(window->close());
    const auto unsaved = ui.callsOf("message").back();
    EXPECT_EQ(unsaved.text, "代码“新代码”已修改，关闭前要保存吗？");
    EXPECT_EQ(unsaved.buttons, PlatformUi::Buttons::SaveDiscardCancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabs().count(), 3);
    EXPECT_EQ(tabs().currentIndex(), 2) << "the sketch asked about is shown";
    EXPECT_EQ(editor().textGbk(), "未保存的代码");
    tabs().setCurrentIndex(1);
    EXPECT_EQ(editor().textGbk(), templateText);

    // Discard lets the close go through without saving the changed sketch.
    ui.answers.push_back(PlatformUi::Answer::Discard);
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, StatusBarAndLineNumberMarginFollowTheCaret) {
    startAndWait();
    std::string hundredLines;
    for (int i = 0; i < 99; ++i) hundredLines += "x\r\n";
    hundredLines += "0123456789abcdef";
    struct Case {
        std::string text;
        int caret;
        const char* status;
        int partWidth;
        int margin;
    } cases[] = {
        {templateText, 0, "第 1 行,第 0 列", 117, 14},
        {templateText + "\r\nabcd", int(gbk_to_utf8(templateText).size()) + 2 + 3, "第 10 行,第 3 列", 123, 21},
        {hundredLines, 99 * 3 + 12, "第 100 行,第 12 列", 135, 28},
    };
    for (const auto& c : cases) {
        editor().setTextGbk(c.text);
        editor().setCaretPosition(c.caret);
        // Part 1 of the status bar has a fixed width (minimum equals maximum) that grows with its
        // text. The margin widens with the line count, from 14 to 21 to 28.
        QLabel* part = window->statusPart(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QtGbk::fromQ(part->text()) == c.status; }, 5000))
            << c.status << " shown: " << QtGbk::fromQ(part->text());
        EXPECT_EQ(part->minimumWidth(), c.partWidth) << c.status;
        EXPECT_EQ(part->maximumWidth(), c.partWidth) << c.status;
        EXPECT_EQ(editor().lineNumberMarginWidth(), c.margin) << c.status;
    }
}

TEST_F(MainWindowTest, ToolbarFollowsSelectionUndoAndRedo) {
    startAndWait();
    // The clipboard is given text so that paste starts enabled.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QAction* cut = window->toolbarAction(3);
    QAction* copy = window->toolbarAction(4);
    QAction* paste = window->toolbarAction(5);
    QAction* redo = window->toolbarAction(7);
    QAction* undo = window->toolbarAction(8);
    // Waits up to 5 s until cut, paste, redo and undo all match the wanted states. On timeout it
    // adds a failure listing the states actually seen as four 0/1 digits.
    auto states = [&](bool c, bool p, bool r, bool u) {
        const bool reached = QTest::qWaitFor(
            [&] {
                return cut->isEnabled() == c && paste->isEnabled() == p && redo->isEnabled() == r &&
                       undo->isEnabled() == u;
            },
            5000);
        if (!reached)
            ADD_FAILURE() << "cut/paste/redo/undo: " << cut->isEnabled() << paste->isEnabled() << redo->isEnabled()
                          << undo->isEnabled();
        return reached;
    };
    EXPECT_TRUE(states(false, true, false, false)) << "fresh tab: no selection, empty history";
    editor().selectAll();
    EXPECT_TRUE(states(true, true, false, false));
    editor().setCaretPosition(0);
    // One inserted character makes one undo step, so undo turns on while redo stays off.
    editor().insertAtCaret("x");
    EXPECT_TRUE(states(false, true, false, true));
    // Undoing the only step moves it to the redo side: redo on, undo off.
    window->runCommand(MainWindow::Command::Undo);
    EXPECT_TRUE(states(false, true, true, false));
    // Read-only turns off paste and redo although the clipboard holds text and a redo step exists.
    // Moving the caret gives the toolbar a change to follow.
    editor().setReadOnly(true);
    editor().setCaretPosition(3);
    EXPECT_TRUE(states(false, false, false, false)) << "a read-only editor neither pastes nor redoes";
    editor().setReadOnly(false);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(copy->toolTip(), QStringLiteral("复制(Ctrl+C)"));
    EXPECT_EQ(window->toolbarAction(0)->toolTip(), QStringLiteral("新建(Ctlr+N)"));
    EXPECT_EQ(window->toolbarAction(10)->toolTip(), QStringLiteral("转英文"));

    // The menu items are the toolbar's actions: 编辑 follows the editor too,
    // and each command keeps its key wherever it is shown.
    QMenu* edit = window->findChild<QMenu*>(QStringLiteral("编辑"));
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    ASSERT_EQ(items.size(), 10);  // then 查找, 替换, 查找下一个, 查找上一个, 转到行
    EXPECT_EQ(items[5], window->commandAction(MainWindow::Command::Find));
    EXPECT_EQ(items[9], window->commandAction(MainWindow::Command::GoToLine));
    EXPECT_EQ(items[0], cut);
    EXPECT_EQ(items[2], paste);
    EXPECT_EQ(items[3], redo);
    EXPECT_EQ(items[4], undo);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_EQ(window->commandAction(MainWindow::Command::Save)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Translate-to-English is one action, shared by the command table and toolbar slot 10, with F5
    // as its key.
    EXPECT_EQ(window->commandAction(MainWindow::Command::ToEnglish), window->toolbarAction(10));
    EXPECT_EQ(window->toolbarAction(10)->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(window->toolbarAction(10)->icon().isNull());
}

TEST_F(MainWindowTest, KeysTranslateTheCurrentTabAsTwoUndoStepsWithoutTheClipboard) {
    startAndWait();
    QGuiApplication::clipboard()->setText(QStringLiteral("剪贴板里的东西"));
    editor().setFocus();
    const std::string startupLog = log();

    // Ctrl+F5 has no binding: the text is unchanged and no 编译完成 line is logged.
    QTest::keyClick(&editor(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(editor().textGbk(), templateText) << "Ctrl+F5 is no command";
    EXPECT_EQ(log().find("编译完成"), std::string::npos);

    // F5 translates in place, moves the caret to the end and logs one line. The clipboard keeps
    // its text and the fake gets no "clipboard" call.
    QTest::keyClick(&editor(), Qt::Key_F5);
    EXPECT_EQ(editor().textGbk(), englishTemplate);
    EXPECT_EQ(editor().caretPosition(), editor().textLength());
    EXPECT_EQ(log(), startupLog + "编译完成\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("剪贴板里的东西"));
    EXPECT_TRUE(ui.callsOf("clipboard").empty());

    // The translation is two undo steps. The first undo leaves an empty text and the second brings
    // back the template, so the text is cleared and then inserted.
    window->runCommand(MainWindow::Command::Undo);
    EXPECT_EQ(editor().textGbk(), "");
    window->runCommand(MainWindow::Command::Undo);
    EXPECT_EQ(editor().textGbk(), templateText);

    window->runCommand(MainWindow::Command::Redo);
    window->runCommand(MainWindow::Command::Redo);
    ASSERT_EQ(editor().textGbk(), englishTemplate);
    // F6 turns the English back into the template and logs a second 编译完成.
    QTest::keyClick(&editor(), Qt::Key_F6);
    EXPECT_EQ(editor().textGbk(), templateText);
    EXPECT_EQ(log(), startupLog + "编译完成\n编译完成\n");
}

TEST_F(MainWindowTest, CtrlSInTheEditorSavesWithoutTypingAndLeavesItWritable) {
    startAndWait();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor().setFocus();
    // The queued path is the save dialog's answer. The bare name "blink" is written as blink.ino
    // and the tab is titled blink.
    ui.paths.push_back(runDir() + "/blink");
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(NativeFile::read(dir.file("blink.ino")), templateText);
    EXPECT_EQ(editor().textGbk(), templateText) << "the keystroke typed nothing";
    EXPECT_EQ(tabTitle(1), "blink");

    // Writable again: typing goes on, and the next Ctrl+S writes in place.
    editor().setCaretPosition(0);
    // The typed x landing shows the editor accepts input after the save. The second Ctrl+S writes
    // in place, so only one save dialog was ever shown.
    QTest::keyClicks(&editor(), "x");
    QTest::keyClick(&editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(NativeFile::read(dir.file("blink.ino")), "x" + templateText);
    EXPECT_EQ(ui.callsOf("save").size(), 1u);
    EXPECT_FALSE(editor().isReadOnly());

    // Ctrl+N, as the 新建 tip says, opens a new sketch tab.
    QTest::keyClick(&editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(tabs().count(), 3);
    EXPECT_EQ(tabs().currentIndex(), 2);
    EXPECT_EQ(editor().textGbk(), templateText);
}

TEST_F(MainWindowTest, ReleasingTheLeftButtonHighlightsTheBracesAtTheCaret) {
    startAndWait();
    // UTF-8 byte offset of the caret between "(" and ")". The click goes 1 and 3 pixels inside
    // that position's point, so it lands in the character cell.
    const int inParentheses = int(gbk_to_utf8("函数 设置(").size());
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, Qt::NoModifier,
                      editor().pointAt(inParentheses) + QPoint(1, 3));
    ASSERT_EQ(editor().caretPosition(), inParentheses);
    // The grab shows the highlight as pixels. The braces on both sides of the caret (offsets
    // inParentheses-1 and inParentheses) get the grey background, and the first character does
    // not.
    const QImage shot = editor().viewport()->grab().toImage();
    auto background = [&](int position) { return shot.pixelColor(editor().pointAt(position) + QPoint(1, 1)); };
    EXPECT_EQ(background(inParentheses - 1), QColor(96, 96, 96));
    EXPECT_EQ(background(inParentheses), QColor(96, 96, 96));
    EXPECT_NE(background(0), QColor(96, 96, 96));
}

// The window goes away while the build pass and then a search are under way:
// what their workers post is dropped, and lib.db is free for the next window.
TEST_F(MainWindowTest, ClosingWhileTheStartupWorkerOrASearchRunsIsSafe) {
    makeRunDir();
    ASSERT_TRUE(startEditor());
    // processEvents then delivers whatever the start-up work posted, after the window that was its
    // target is gone.
    window.reset();  // nothing the build pass posted has run yet
    QCoreApplication::processEvents();

    ASSERT_TRUE(startEditor());
    ASSERT_TRUE(waitForFirstTab());
    window->searchBox()->setText(QStringLiteral("setup"));
    // A search is started and the window destroyed at once, so the search's results arrive after
    // the window has gone.
    window->docPanel()->searchOrRestore();
    window.reset();
    QCoreApplication::processEvents();

    ASSERT_TRUE(startEditor());
    ASSERT_TRUE(waitForFirstTab());
    // The third window runs a search to the end. searchFinished reports Hits, and the English word
    // "setup" brings up the entry 设置 at the top of the tree.
    QSignalSpy finished(window->docPanel(), &DocTreeController::searchFinished);
    window->searchBox()->setText(QStringLiteral("setup"));
    window->docPanel()->searchOrRestore();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished[0][0].toInt(), int(DocSearch::Accepted::Hits));
    EXPECT_EQ(QtGbk::fromQ(window->docTree()->topLevelItem(0)->text(0)), "设置");
}

TEST_F(MainWindowTest, SwitchingTabsKeepsEachDocumentAndCaret) {
    startAndWait();
    // Caret 5 in tab 1, and caret 3 with new text in tab 2. Each must come back when its tab is
    // shown again.
    editor().setCaretPosition(5);
    window->documents().newSketchTab();
    ASSERT_EQ(tabs().currentIndex(), 2);
    editor().setTextGbk("第二个草图");
    editor().setCaretPosition(3);

    tabs().setCurrentIndex(1);
    EXPECT_EQ(editor().textGbk(), templateText);
    EXPECT_EQ(editor().caretPosition(), 5);
    tabs().setCurrentIndex(2);
    EXPECT_EQ(editor().textGbk(), "第二个草图");
    EXPECT_EQ(editor().caretPosition(), 3);

    // The start page hides the editor, and the manager reports no current text.
    tabs().setCurrentIndex(0);
    EXPECT_FALSE(editor().isVisible()) << "the start page is no sketch";
    EXPECT_EQ(window->documents().currentTextUtf8(), "");
    tabs().setCurrentIndex(2);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().textGbk(), "第二个草图");
}

TEST_F(MainWindowTest, SavingANewTabWritesGbkAndTitlesTheTab) {
    startAndWait();
    struct Case {
        const char* typed;
        int filter;
        const char* file;
        const char* title;
    } cases[] = {
        {"blink", 0, "blink.ino", "blink"},
        {"my.c.ino", 0, "my.c.ino", "my"},
        {"arc.cpp", 0, "arc.cpp", "arcpp"},
        {"notes", 1, "notes.txt", "notes.txt"},
    };
    for (const auto& c : cases) {
        window->documents().newSketchTab();
        const int index = tabs().currentIndex();
        editor().setTextGbk(std::string("函数 设置() {} // ") + c.typed);
        ui.paths.push_back(runDir() + "/" + c.typed);
        ui.selectedFilters.push_back(c.filter);
        window->documents().saveCurrentTab();
        const std::string shown = shownRunDir() + "/" + c.file;
        EXPECT_EQ(NativeFile::read(dir.file(c.file)), std::string("函数 设置() {} // ") + c.typed) << c.file;
        EXPECT_EQ(tabTitle(index), c.title) << c.file;
        EXPECT_NE(log().find("保存成功：" + shown + "\n"), std::string::npos) << c.file;
    }

    // A saved tab is written again without a dialog.
    const std::size_t dialogs = ui.callsOf("save").size();
    editor().setTextGbk("改过了");
    window->documents().saveCurrentTab();
    EXPECT_EQ(ui.callsOf("save").size(), dialogs);
    EXPECT_EQ(NativeFile::read(dir.file("notes.txt")), "改过了");

    // A bare name whose sketch exists: replaced only after the question.
    window->documents().newSketchTab();
    editor().setTextGbk("另一个草图");
    // The overwrite question is answered Cancel and then Ok. Cancel leaves blink.ino and the *
    // title; Ok writes, retitles to blink and is the only pass that adds a log line.
    for (const auto answer : {PlatformUi::Answer::Cancel, PlatformUi::Answer::Ok}) {
        const std::string logBefore = log();
        ui.paths.push_back(runDir() + "/blink");
        ui.answers.push_back(answer);
        window->documents().saveCurrentTab();
        const auto question = ui.callsOf("message").back();
        EXPECT_EQ(question.text, shownRunDir() + "/blink.ino 已存在，要替换它吗？");
        EXPECT_EQ(question.buttons, PlatformUi::Buttons::OkCancel);
        const bool replaced = answer == PlatformUi::Answer::Ok;
        EXPECT_EQ(NativeFile::read(dir.file("blink.ino")),
                  replaced ? "另一个草图" : std::string("函数 设置() {} // blink"));
        EXPECT_EQ(tabTitle(tabs().currentIndex()), replaced ? "blink" : "新代码*") << "still changed";
        EXPECT_EQ(log() != logBefore, replaced);
    }

    // Cancelling the dialog writes and logs nothing.
    window->documents().newSketchTab();
    // No path is queued, so the save dialog gives no file: nothing is written or logged, the title
    // has no *, and the editor stays writable.
    const std::string before = log();
    window->documents().saveCurrentTab();
    EXPECT_EQ(tabTitle(tabs().currentIndex()), "新代码");
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(editor().isReadOnly());
}

TEST_F(MainWindowTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    startAndWait();
    // The longest name the file system takes: the file exists, but no
    // temporary file can be made next to it, so the write fails.
    const std::string name = std::string(251, 'a') + ".ino";
    fs::create_directories(dir.path() + "/sketch");
    NativeFile::write(dir.file("sketch/" + name), "old text");
    ui.paths.push_back(runDir() + "/sketch/" + name);
    window->documents().openSketchFolder();
    ASSERT_EQ(tabs().count(), 3);
    tabs().setCurrentIndex(2);
    ASSERT_EQ(editor().textGbk(), "old text");

    editor().setTextGbk("new text");
    window->documents().saveCurrentTab();
    EXPECT_EQ(NativeFile::read(dir.file("sketch/" + name)), "old text");
    ASSERT_FALSE(messages().empty());
    // The message starts with the save-failed line for the full shown path and carries more text
    // after it (checked next).
    EXPECT_EQ(messages().back().rfind("保存失败：" + shownRunDir() + "/sketch/" + name + "\n", 0), 0u);
    EXPECT_GT(messages().back().size(), ("保存失败：" + shownRunDir() + "/sketch/" + name + "\n").size()) << "a reason";
    EXPECT_EQ(log().find("保存成功："), std::string::npos);
}

TEST_F(MainWindowTest, OpeningAFolderAddsATabPerSketchAndShowsTheChosenOne) {
    startAndWait();
    // Of the four files, only a.ino and b.c get tabs (four tabs with the start page and the first
    // sketch), so c.h and the upper-case D.INO are not opened.
    fs::create_directories(dir.path() + "/sketches");
    NativeFile::write(dir.file("sketches/a.ino"), "函数 设置() {}");
    NativeFile::write(dir.file("sketches/b.c"), "int x;");
    NativeFile::write(dir.file("sketches/c.h"), "header");
    NativeFile::write(dir.file("sketches/D.INO"), "upper");
    ui.paths.push_back(runDir() + "/sketches/a.ino");
    window->documents().openSketchFolder();

    ASSERT_EQ(tabs().count(), 4);
    EXPECT_EQ(tabTitle(2), "a.ino");
    EXPECT_EQ(tabTitle(3), "b.c");
    EXPECT_EQ(tabs().currentIndex(), 2) << "the file chosen in the dialog";
    // Opening a folder disables the start-page tab.
    EXPECT_FALSE(tabs().isTabEnabled(0));
    EXPECT_EQ(editor().textGbk(), "函数 设置() {}");
    EXPECT_EQ(editor().caretPosition(), editor().textLength());
    EXPECT_FALSE(editor().canUndoNow()) << "an opened file starts with an empty history";
    tabs().setCurrentIndex(3);
    EXPECT_EQ(editor().textGbk(), "int x;");

    // Saving an opened file writes it in place.
    editor().setTextGbk("int y;");
    window->documents().saveCurrentTab();
    EXPECT_EQ(NativeFile::read(dir.file("sketches/b.c")), "int y;");
    // b.c already has a path, so it is written in place and no save dialog is shown.
    EXPECT_EQ(ui.callsOf("save").size(), 0u);
}

TEST_F(MainWindowTest, CloseCurrentAndCloseAll) {
    startAndWait();
    window->documents().newSketchTab();
    window->documents().newSketchTab();
    editor().setTextGbk("三");
    ASSERT_EQ(tabs().count(), 4);

    // Discard answers the question for the changed tab "三". The tab before it, the first sketch
    // with the template, becomes current.
    ui.answers.push_back(PlatformUi::Answer::Discard);
    window->documents().closeCurrentTab();
    EXPECT_EQ(tabs().count(), 3);
    EXPECT_EQ(editor().textGbk(), templateText) << "the editor shows the tab now current";

    tabs().setCurrentIndex(1);
    editor().setTextGbk("一");
    // Only the changed first sketch asks, so one Discard is enough. Closing all leaves the start
    // page and a fresh sketch.
    ui.answers.push_back(PlatformUi::Answer::Discard);
    window->runCommand(MainWindow::Command::CloseAllTabs);
    ASSERT_EQ(tabs().count(), 2);
    EXPECT_EQ(tabTitle(1), "新代码");
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(editor().textGbk(), templateText);

    // Closing the last sketch leaves the start page; 关闭所有 then starts a fresh sketch.
    window->documents().closeCurrentTab();
    EXPECT_EQ(tabs().count(), 1);
    EXPECT_FALSE(editor().isVisible());
    window->documents().closeAllTabs();
    ASSERT_EQ(tabs().count(), 2);
    EXPECT_EQ(editor().textGbk(), templateText);
}

// ---- a user's work: unsaved changes, encodings, bytes the editor cannot show

TEST_F(MainWindowTest, ClosingAChangedTabAsksAndEachAnswerDoesWhatItSays) {
    startAndWait();
    fs::create_directories(dir.path() + "/s");
    // One case per answer: whether the tab closes and what a.ino holds afterwards. The file is
    // rewritten with 旧 and reopened at the start of each pass.
    struct Case {
        PlatformUi::Answer answer;
        bool closed;
        const char* onDisk;
    } cases[] = {
        {PlatformUi::Answer::Cancel, false, "旧"},
        {PlatformUi::Answer::Discard, true, "旧"},
        {PlatformUi::Answer::Save, true, "新的文字"},
    };
    for (const Case& c : cases) {
        NativeFile::write(dir.file("s/a.ino"), "旧");
        ui.paths.push_back(runDir() + "/s/a.ino");
        window->documents().openSketchFolder();
        const int index = tabs().currentIndex();
        ASSERT_EQ(tabTitle(index), "a.ino");
        EXPECT_FALSE(editor().isModified());
        editor().setTextGbk("新的文字");
        EXPECT_EQ(tabTitle(index), "a.ino*") << "a changed tab says so";

        ui.answers.push_back(c.answer);
        EXPECT_EQ(window->documents().closeCurrentTab(), c.closed);
        EXPECT_EQ(ui.callsOf("message").back().buttons, PlatformUi::Buttons::SaveDiscardCancel);
        EXPECT_EQ(NativeFile::read(dir.file("s/a.ino")), c.onDisk);
        // Cancel kept the tab, so it is discarded here to bring each pass back to two tabs.
        if (!c.closed) {
            EXPECT_EQ(editor().textGbk(), "新的文字") << "取消 keeps the text";
            ui.answers.push_back(PlatformUi::Answer::Discard);
            ASSERT_TRUE(window->documents().closeCurrentTab());
        }
        EXPECT_EQ(tabs().count(), 2);
    }
    // An unchanged tab closes without a question.
    const std::size_t asked = ui.callsOf("message").size();
    window->documents().newSketchTab();
    EXPECT_TRUE(window->documents().closeCurrentTab());
    EXPECT_EQ(ui.callsOf("message").size(), asked);

    // 关闭所有 asks too; 取消 closes nothing.
    window->documents().newSketchTab();
    editor().setTextGbk("改过");
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    EXPECT_FALSE(window->documents().closeAllTabs());
    EXPECT_EQ(tabs().count(), 3);
    EXPECT_EQ(editor().textGbk(), "改过");
    // The hook for a restart asks the same way.
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    // askToSaveAll returns false when the question is cancelled and true once the answer is
    // Discard.
    EXPECT_FALSE(window->documents().askToSaveAll());
    ui.answers.push_back(PlatformUi::Answer::Discard);
    EXPECT_TRUE(window->documents().askToSaveAll());
}

TEST_F(MainWindowTest, FilesSaveBackInTheirEncodingAndKeepBytesTheEditorCannotShow) {
    startAndWait();
    fs::create_directories(dir.path() + "/enc");
    const std::string utf8 = u8str(u8"函数 设置() {\n  // 注释 ñ 😀\n}\n");
    const std::string bom = "\xEF\xBB\xBF" + u8str(u8"函数 回路() {}\n");
    // Bytes that are not text: an embedded NUL, 0xFF and a CRLF. sizeof raw - 1 drops only the
    // terminating NUL. "\xB0" left at the end of withNul is a lone lead byte.
    const char raw[] = "int a; // \0 x\xFF y\r\n";
    const std::string withNul = std::string(raw, sizeof raw - 1) + "中文" + "\xB0";
    NativeFile::write(dir.file("enc/u.ino"), utf8);
    NativeFile::write(dir.file("enc/v.ino"), bom);
    NativeFile::write(dir.file("enc/w.ino"), withNul);
    ui.paths.push_back(runDir() + "/enc/u.ino");
    // Choosing u.ino opens every file in the folder, so the three files give tabs 2 to 4.
    window->documents().openSketchFolder();
    ASSERT_EQ(tabs().count(), 5);

    // UTF-8 shows as it is (no mojibake); each file saves byte-identical.
    tabs().setCurrentIndex(2);
    EXPECT_EQ(editor().textUtf8(), utf8);
    for (int index = 2; index <= 4; ++index) {
        tabs().setCurrentIndex(index);
        ASSERT_TRUE(window->documents().saveCurrentTab()) << index;
    }
    EXPECT_EQ(NativeFile::read(dir.file("enc/u.ino")), utf8);
    EXPECT_EQ(NativeFile::read(dir.file("enc/v.ino")), bom);
    EXPECT_EQ(NativeFile::read(dir.file("enc/w.ino")), withNul) << "NUL, 0xFF and a lone lead byte kept";
    // w.ino's bytes are kept on save, but the log names the file as holding bytes the editor
    // cannot show.
    EXPECT_NE(log().find("w.ino" + std::string(" 含有无法显示的字节")), std::string::npos) << gbk_to_utf8(log());

    // An edit keeps the encoding: the UTF-8 file stays UTF-8.
    tabs().setCurrentIndex(2);
    editor().setCaretPosition(0);
    editor().insertAtCaret("// 新\n");
    ASSERT_TRUE(window->documents().saveCurrentTab());
    // The inserted line is saved in UTF-8 ahead of the old bytes: the file keeps the encoding it
    // was opened with.
    EXPECT_EQ(NativeFile::read(dir.file("enc/u.ino")), u8str(u8"// 新\n") + utf8);
}

TEST_F(MainWindowTest, AGbkSketchThatGainedAnEmojiAsksBeforeSaving) {
    startAndWait();
    fs::create_directories(dir.path() + "/g");
    const std::string gbk = utf8_to_gbk(u8str(u8"函数 设置() {}"));
    NativeFile::write(dir.file("g/a.ino"), gbk);
    ui.paths.push_back(runDir() + "/g/a.ino");
    window->documents().openSketchFolder();
    const std::string withEmoji = u8str(u8"函数 设置() {} // 😀");
    editor().setTextUtf8(withEmoji);

    // Saving a GBK file that now holds an emoji asks first. Cancel writes nothing, leaves the
    // file's GBK bytes and keeps the * in the title.
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    EXPECT_FALSE(window->documents().saveCurrentTab());
    EXPECT_EQ(ui.callsOf("message").back().text.rfind("这些字符无法用GBK编码保存：", 0), 0u);
    EXPECT_EQ(NativeFile::read(dir.file("g/a.ino")), gbk) << "nothing written, no \"?\"";
    EXPECT_EQ(tabTitle(tabs().currentIndex()), "a.ino*");

    // Ok writes the text as UTF-8 and clears the changed mark.
    ui.answers.push_back(PlatformUi::Answer::Ok);
    EXPECT_TRUE(window->documents().saveCurrentTab());
    EXPECT_EQ(NativeFile::read(dir.file("g/a.ino")), withEmoji);
    EXPECT_EQ(tabTitle(tabs().currentIndex()), "a.ino");
}

// Names GBK cannot hold: the program starts from a Hangul run folder with
// its documentation and font, opens and saves 😀.ino under its own name, and
// hands a sketch to a launcher in such a folder.
TEST_F(MainWindowTest, NamesOutsideGbkStartOpenSaveAndRun) {
    TempDir run{u8"실행 폴더"};
    makeRunDirIn(run);
    ASSERT_TRUE(startEditorIn(run.path()));
    ASSERT_TRUE(waitForFirstTab());
    // Both tree groups load and no message is shown, so lib.db and the font were found under the
    // Hangul path.
    EXPECT_EQ(window->docTree()->topLevelItemCount(), 2);
    EXPECT_TRUE(messages().empty());

    const std::string folder = run.file(u8"스케치");
    fs::create_directories(folder);
    const std::string emoji = folder + u8str(u8"/😀.ino");
    NativeFile::write(emoji, u8str(u8"函数 设置() {}\n"));
    NativeFile::write(folder + u8str(u8"/café.ino"), "int b;\n");
    ui.paths.push_back(emoji);
    window->documents().openSketchFolder();
    ASSERT_EQ(tabs().count(), 4);
    const std::string title = u8str(u8"😀.ino");  // outside the macro: its text is GBK
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()).toStdString(), title);
    EXPECT_EQ(editor().textUtf8(), u8str(u8"函数 设置() {}\n"));

    editor().setCaretPosition(0);
    editor().insertAtCaret("// 改\n");
    ASSERT_TRUE(window->documents().saveCurrentTab());
    EXPECT_EQ(NativeFile::read(emoji), u8str(u8"// 改\n函数 设置() {}\n"));
    // The folder holds exactly 😀.ino and café.ino after the save, with no second file under a
    // replaced name.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no \"?.ino\" beside it";
    const std::string logUtf8 = window->logBox()->toPlainText().toStdString();
    EXPECT_NE(logUtf8.find(u8str(u8"保存成功：") + emoji), std::string::npos) << logUtf8;

    TempDir ide{u8"아두이노"};
    // A shell script named arduino, made executable with mode 0755, stands in for the launcher.
    // The queued folder is the fake's answer when asked where it is.
    NativeFile::write(ide.file("arduino"), "#!/bin/sh\n");
    ::chmod(ide.file("arduino").c_str(), 0755);
    ui.paths.push_back(ide.path());
    // The sketch is translated into run/debug/debug.ino, whose full path is the launcher's only
    // argument. Only 函数 and 设置 become void and setup; the comment stays.
    window->onToolbarClick(12);  // 同步代码
    ASSERT_EQ(ui.callsOf("process").size(), 1u);
    EXPECT_EQ(ui.callsOf("process")[0].text, ide.file("arduino"));
    EXPECT_EQ(ui.callsOf("process")[0].arguments, std::vector<std::string>{run.file("debug/debug.ino")});
    EXPECT_EQ(NativeFile::read(run.file("debug/debug.ino")), u8str(u8"// 改\nvoid setup() {}\n"));
    window.reset();
}

TEST_F(MainWindowTest, OpeningAFolderTwiceKeepsOneTabPerFile) {
    startAndWait();
    fs::create_directories(dir.path() + "/twice");
    NativeFile::write(dir.file("twice/a.ino"), "a");
    NativeFile::write(dir.file("twice/b.ino"), "b");
    ui.paths.push_back(runDir() + "/twice/a.ino");
    window->documents().openSketchFolder();
    ASSERT_EQ(tabs().count(), 4);
    editor().setTextGbk("a changed");
    ui.paths.push_back(runDir() + "/twice/b.ino");
    // b.ino is in the folder already opened. The count stays 4, b.ino becomes current, and a.ino's
    // tab keeps its unsaved change.
    window->documents().openSketchFolder();
    EXPECT_EQ(tabs().count(), 4);
    EXPECT_EQ(tabTitle(tabs().currentIndex()), "b.ino");
    tabs().setCurrentIndex(2);
    EXPECT_EQ(editor().textGbk(), "a changed") << "the open tab and its changes stay";
}

TEST_F(MainWindowTest, TheDisabledStartPageStaysUnselectableAndCloseAllEnablesIt) {
    startAndWait();
    fs::create_directories(dir.path() + "/sp");
    NativeFile::write(dir.file("sp/a.ino"), "a");
    ui.paths.push_back(runDir() + "/sp/a.ino");
    window->documents().openSketchFolder();
    ASSERT_FALSE(tabs().isTabEnabled(0));
    // A right-click on the disabled start page neither selects it nor hides the editor.
    emit tabs().tabRightClicked(0, QPoint(10, 10));
    EXPECT_NE(tabs().currentIndex(), 0);
    EXPECT_TRUE(editor().isVisible());
    // Close all brings back only the start page and a fresh sketch, and enables the start page
    // again.
    window->runCommand(MainWindow::Command::CloseAllTabs);
    EXPECT_TRUE(tabs().isTabEnabled(0));
}

TEST_F(MainWindowTest, TabKeysSwitchAndCloseTabs) {
    startAndWait();
    window->documents().newSketchTab();
    ASSERT_EQ(tabs().currentIndex(), 2);
    // Ctrl+PageUp and Ctrl+PageDown step one tab at a time without wrapping past either end.
    QTest::keyClick(&editor(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs().currentIndex(), 1);
    QTest::keyClick(&editor(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs().currentIndex(), 2);
    QTest::keyClick(&editor(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs().currentIndex(), 0) << "round the strip to the start page";
    // The same Ctrl+Tab, sent to the window rather than the editor, steps on to the first sketch.
    QTest::keyClick(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(editor().textGbk(), templateText);
    // Ctrl+W closes the current tab, index 1, leaving the start page and one sketch.
    QTest::keyClick(&editor(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(tabs().count(), 2);
    // The close button of a sketch tab; the start page has none.
    EXPECT_EQ(tabs().tabButton(0, QTabBar::RightSide), nullptr);
    ASSERT_NE(tabs().tabButton(1, QTabBar::RightSide), nullptr);
    // The close button's signal closes the remaining sketch, leaving only the start page.
    emit tabs().tabCloseRequested(1);
    EXPECT_EQ(tabs().count(), 1);
}

TEST_F(MainWindowTest, SaveAsWritesANewFileAndTheRecentMenuReopensIt) {
    startAndWait();
    ui.paths.push_back(runDir() + "/first.ino");
    ASSERT_TRUE(window->documents().saveCurrentTab());
    editor().setTextGbk("第二版");
    ui.paths.push_back(runDir() + "/second.ino");
    // Save As writes the changed text to second.ino and retitles the tab, while first.ino keeps
    // the template.
    window->runCommand(MainWindow::Command::SaveAs);
    EXPECT_EQ(NativeFile::read(dir.file("second.ino")), "第二版");
    EXPECT_EQ(NativeFile::read(dir.file("first.ino")), templateText);
    EXPECT_EQ(tabTitle(1), "second");

    ui.answers.push_back(PlatformUi::Answer::Discard);
    window->runCommand(MainWindow::Command::CloseAllTabs);
    QMenu* recent = window->findChild<QMenu*>(QStringLiteral("最近打开"));
    ASSERT_NE(recent, nullptr);
    // The recent-files menu fills when it is about to show. Its first item is the full path of the
    // file saved last.
    emit recent->aboutToShow();
    ASSERT_GE(recent->actions().size(), 3);
    EXPECT_EQ(recent->actions()[0]->text(), QString::fromStdString(dir.file("second.ino")));
    // Triggering the item reopens second.ino in a tab titled with its file name, extension
    // included.
    recent->actions()[0]->trigger();
    EXPECT_EQ(tabTitle(tabs().currentIndex()), "second.ino");
    EXPECT_EQ(editor().textGbk(), "第二版");
}

}  // namespace
