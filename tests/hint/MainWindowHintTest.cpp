// The hint list inside the real main window: filled from lib.db by the
// start-up build pass, opened by typing, accepted from the keyboard.
// Waits are gtest assertions on QTest::qWaitFor: a failing QTRY_VERIFY only
// returns from the test, which GoogleTest then counts as passed.
#include "FakePlatformUi.h"
#include "LibDbFixture.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "editor/CodeEditor.h"
#include "editor/HintList.h"
#include "editor/QtTestEnvironment.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

TEST(MainWindowHints, TypedPrefixOffersDocumentedNamesAndAcceptsAFunction) {
    TempDir dir{u8"运行目录"};
    fs::create_directories(dir.path() + "/database");
    fs::create_directories(dir.path() + "/font");
    fs::copy_file(ZAV_FONT_FILE, dir.file("font/font_1.ttf"));
    LibDbFixture::Contents docs;
    docs.groups = {{1, "程序结构"}};
    docs.entries = {
        {1001, 1, 1, "函数", "void", "不交回值", 0},
        {1002, 1, 2, "设置", "setup", "只运行一次", 1},
        {1003, 1, 3, "串口", "Serial", "串口对象", 0},
    };
    ASSERT_TRUE(LibDbFixture::create(dir.file("database/lib.db"), docs));

    FakePlatformUi ui;
    auto window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(dir.path()));
    window->show();
    ASSERT_TRUE(window->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tabsReady() && window->hintIndex().size() == 6; }, 10000));

    auto* list = window->findChild<HintList*>(QStringLiteral("提示列表框"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list, window->hintList());
    // The splash window had the activation; hand it back for keyboard focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    CodeEditor& editor = *window->editor();
    editor.setTextGbk("");
    editor.setFocus();
    QTest::keyClicks(&editor, "se");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->wordAt(0), "setup");
    EXPECT_EQ(list->wordAt(1), "Serial");

    QTest::keyClick(&editor, Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor.textGbk(), "setup()");
    EXPECT_EQ(editor.caretPosition(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));

    // Typing on: a Chinese name by its pinyin initials.
    editor.setTextGbk("");
    QTest::keyClicks(&editor, "ck");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    EXPECT_EQ(list->selectedWord(), "串口");

    // Chinese committed by an input method offers its names the same way,
    // and F5 then translates what was typed.
    QTest::keyClick(&editor, Qt::Key_Escape);
    ASSERT_FALSE(list->isVisible());
    editor.setTextGbk("");
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("函数 设"));
    QApplication::sendEvent(&editor, &typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    EXPECT_EQ(list->selectedWord(), "设置");
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(editor.textGbk(), "函数 设置()");
    QTest::keyClick(&editor, Qt::Key_F5);
    EXPECT_EQ(editor.textGbk(), "void setup()");
}

}  // namespace
