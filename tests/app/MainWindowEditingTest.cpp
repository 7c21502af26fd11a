// The main window's editing commands and the misbehaviours users met: menu
// mnemonics, the find/replace and go-to-line keys, splitters, a missing font
// reported once, a browser that does not start. Real window (offscreen),
// real lib.db, scripted PlatformUi.
#include "FakePlatformUi.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "editor/CodeEditor.h"
#include "editor/DocumentManager.h"
#include "editor/EditorTabs.h"
#include "editor/FindReplaceDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/QtGbk.h"
#include "platform/TextCodec.h"
#include "support/Utf8Text.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Fixture for the editing tests: a run directory with a Chinese name, a scripted PlatformUi that
// records every call it gets, and the window that start() builds over them.
class MainWindowEditingTest : public ::testing::Test {
protected:
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    std::unique_ptr<MainWindow> window;

    // Writes database/lib.db with one group and two entries. Copies the font file to
    // font/font_1.ttf unless withFont is false, which makes the font install fail. Then starts the
    // window and waits up to 10 s for the start page and first sketch tab, a closed splash and no
    // pending version check.
    void start(bool withFont = true) {
        fs::create_directories(dir.path() + "/database");
        LibDbFixture::Contents docs;
        docs.groups = {{1, "程序结构"}};
        docs.entries = {{1001, 1, 1, "函数", "void", "不交回值", 0}, {1002, 1, 2, "设置", "setup", "只运行一次", 1}};
        ASSERT_TRUE(LibDbFixture::create(dir.file("database/lib.db"), docs));
        if (withFont) {
            fs::create_directories(dir.path() + "/font");
            fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"));
        }
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(dir.path()));
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(window->start());
        window->resize(1000, 700);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->tabs()->count() == 2 && window->splashClosed() && !window->versionCheckPending(); },
            10000));
        // The tests below send keys straight to the editor, so the window is made active and the
        // editor focused before any test runs.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor().setFocus();
    }

    CodeEditor& editor() { return *window->editor(); }
    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }
    // Counts the recorded "message" calls whose text equals `text` exactly, so the same report
    // shown twice counts 2.
    int messageCount(const std::string& text) const {
        int n = 0;
        for (const auto& c : ui.callsOf("message")) n += c.text == text;
        return n;
    }
};

}  // namespace

// Alt+F typed "f" into the sketch: the menus have mnemonics now.
TEST_F(MainWindowEditingTest, AltLetterOpensTheMenuInsteadOfTyping) {
    start();
    const std::string before = editor().textUtf8();
    QTest::keyClick(&editor(), Qt::Key_F, Qt::AltModifier);
    // The popup appears through the event loop, so the test waits for it (5 s at most) rather than
    // reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromUtf8(u8"文件"));
    EXPECT_EQ(menu->title(), QString::fromUtf8(u8"文件(&F)"));
    menu->close();
    EXPECT_EQ(editor().textUtf8(), before) << "nothing typed";
    // Each other top-level menu, found by its object name, must show an & in its title so that it
    // has a mnemonic too.
    for (const char8_t* title : {u8"编辑", u8"处理", u8"云库", u8"社区", u8"其他"}) {
        const QString name = QString::fromUtf8(title);
        EXPECT_TRUE(window->findChild<QMenu*>(name)->title().contains(QLatin1Char('&'))) << name.toStdString();
    }
}

TEST_F(MainWindowEditingTest, FindReplaceAndGoToLineKeysFromTheEditor) {
    start();
    editor().setTextUtf8(u8str(u8"灯 = 1;\r\n灯 = 2;\r\n灯 = 3;"));
    editor().setCaretPosition(0);

    QTest::keyClick(&editor(), Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog* find = window->findDialog();
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), QString::fromUtf8(u8"查找"));
    find->findEdit()->setText(QString::fromUtf8(u8"灯"));
    find->close();
    editor().setFocus();
    editor().setCaretPosition(3);  // after the first 灯
    QTest::keyClick(&editor(), Qt::Key_F3);
    EXPECT_EQ(editor().selectedText(), QString::fromUtf8(u8"灯"));
    EXPECT_EQ(editor().currentLine(), 1) << "F3 found the next one";
    QTest::keyClick(&editor(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(editor().currentLine(), 0) << "Shift+F3 went back";

    // Ctrl+H opens the same dialog object as Ctrl+F, retitled 替换, so the same pointer is checked.
    QTest::keyClick(&editor(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), QString::fromUtf8(u8"替换"));
    find->close();

    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_G, Qt::ControlModifier);
    GoToLineDialog* go = window->goToLineDialog();
    ASSERT_TRUE(go->isVisible());
    // reject closes the go-to-line dialog without moving the caret. The text check then shows that
    // none of Ctrl+F, F3, Shift+F3, Ctrl+H or Ctrl+G inserted a character.
    go->reject();
    EXPECT_EQ(editor().textUtf8(), u8str(u8"灯 = 1;\r\n灯 = 2;\r\n灯 = 3;")) << "no key typed into the sketch";
}

// The tree column and the log box could not be resized: splitters, starting
// at the layout's 200 and 100 pixels; a window resize goes to the editor.
TEST_F(MainWindowEditingTest, SplittersStartAtTheLayoutSizesAndKeepTheUsersSizes) {
    start();
    QSplitter* side = window->sideSplitter();
    QSplitter* bottom = window->logSplitter();
    ASSERT_NE(side, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(window->findChild<QGroupBox*>(QStringLiteral("分组框1"))->width(), 200);
    EXPECT_EQ(window->logBox()->height(), 100);

    // setSizes stands in for the user dragging both splitters. The sizes read back are checked
    // only as lower bounds, and those read-back values are what must survive the resize.
    side->setSizes({320, 680});
    bottom->setSizes({450, 180});
    const int treeWidth = side->sizes()[0];
    const int logHeight = bottom->sizes()[1];
    EXPECT_GT(treeWidth, 300);
    EXPECT_GT(logHeight, 150);
    // The window grows by 200 by 100 pixels. The tree width and log height stay exactly as read
    // back, so the editor takes all the extra room and ends wider than 700.
    window->resize(1200, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 1200; }, 5000));
    EXPECT_EQ(side->sizes()[0], treeWidth);
    EXPECT_EQ(bottom->sizes()[1], logHeight);
    EXPECT_GT(editor().width(), 700);
}

TEST_F(MainWindowEditingTest, AMissingFontIsReportedOnceNotPerTab) {
    // Where the family is already installed, nothing fails to install and nothing is reported, so
    // the test cannot run there.
    if (QFontDatabase::families().contains(QStringLiteral("Ubuntu Mono"))) GTEST_SKIP() << "family installed";
    start(false);
    // Two more sketch tabs, three in all, each take the font again and must still leave a single
    // report.
    window->documents().newSketchTab();
    window->documents().newSketchTab();
    EXPECT_EQ(messageCount("抱歉,字体安装失败!"), 1);
}

TEST_F(MainWindowEditingTest, ABrowserThatDoesNotStartIsReportedInTheLog) {
    start();
    // With browserStarts false the fake reports the launch as failed. The address it was asked to
    // open is read back from its "url" call and must appear in the log line.
    ui.browserStarts = false;
    window->findChild<QAction*>(QStringLiteral("官方网站"))->trigger();
    const std::string url = ui.callsOf("url").at(0).text;
    EXPECT_NE(log().find("无法启动浏览器，请手动打开：" + url), std::string::npos) << log();
    ui.browserStarts = true;
    const std::string before = log();
    // With the browser starting again, a second menu address must leave the log byte-for-byte
    // unchanged.
    window->findChild<QAction*>(QStringLiteral("交流群"))->trigger();
    EXPECT_EQ(log(), before) << "a started browser logs nothing";
}
