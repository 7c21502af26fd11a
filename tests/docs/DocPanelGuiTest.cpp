// The documentation panel and the Arduino hand-off in the real main window
// (offscreen): search box, tree, document view, tree commands and pop-ups,
// and "同步代码" with a fake launcher that records its arguments.
#include "LibDbFixture.h"
#include "NativeFile.h"
#include "editor/QtGbk.h"
#include "SpawningPlatformUi.h"
#include "TempDir.h"
#include "BuildConfig.h"
#include "app/DocSyncController.h"
#include "app/DocTreeController.h"
#include "app/ExtensionDocsWindow.h"
#include "app/MainWindow.h"
#include "app/OnlineWindows.h"
#include "editor/ServiceCallRunner.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabs.h"
#include "editor/QtTestEnvironment.h"
#include "platform/TextCodec.h"
#include "translate/ArduinoHandoff.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

class DocPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(run.path() + "/database");
        LibDbFixture::Contents docs;
        docs.groups = {{1, "程序结构"}, {2, "数字口"}};
        docs.entries = {
            {1001, 1, 1, "函数", "void", "不交回值", 0},
            {1002, 1, 2, "设置", "setup", "只运行一次", 1},
            {1003, 1, 2, "回路", "loop", "反复运行", 1},
            {2001, 2, 2, "引脚模式", "pinMode", "设定引脚的模式\r\n第二行", 1},
            {2002, 2, 3, "串口开始", "Serial.begin", "打开串口", 1},
            {2003, 2, 4, "别的'引号", "it's", "带引号", 0},
        };
        docs.arduinoPaths = {""};
        ASSERT_TRUE(LibDbFixture::create(run.file("database/lib.db"), docs));
        fs::create_directories(run.path() + "/font");
        fs::copy_file(ZAV_FONT_FILE, run.file("font/font_1.ttf"));

        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(run.path()));
        window->show();
        ASSERT_TRUE(window->start());
        // The start-up version check has logged its lines before a test reads the log.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->tabs()->count() == 2 && window->splashClosed() && !window->versionCheckPending(); },
            10000));
        panel = window->docPanel();
        ASSERT_NE(panel, nullptr);
        tree = window->docTree();
        box = window->searchBox();
    }

    // Types `text` into the search box and presses Enter; waits for the
    // search when there is one.
    void enter(const QString& text) {
        box->setText(text);
        QSignalSpy finished(panel, &DocTreeController::searchFinished);
        QTest::keyClick(box, Qt::Key_Return);
        if (!text.isEmpty()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }

    std::vector<std::string> rootTexts() const {
        std::vector<std::string> out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) out.push_back(QtGbk::fromQ(tree->topLevelItem(i)->text(0)));
        return out;
    }

    QTreeWidgetItem* find(const std::string& text) const {
        const auto items = tree->findItems(QtGbk::toQ(text), Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }

    std::string log() const { return QtGbk::fromQ(window->logBox()->toPlainText()); }

    TempDir run{u8"运行 目录"};
    SpawningPlatformUi ui;
    std::unique_ptr<MainWindow> window;
    DocTreeController* panel = nullptr;
    QTreeWidget* tree = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(DocPanelTest, TheSearchBoxShowsItsCueWhileEmptyAndUnfocused) {
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), QStringLiteral("请输入关键词搜索"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(192, 192, 192));

    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 0));

    // A typed text stays when the focus leaves.
    box->setText(QStringLiteral("pin"));
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), QStringLiteral("pin"));
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->text(), QStringLiteral("pin"));
}

TEST_F(DocPanelTest, SearchShowsBothNamesPerHitAndAnEmptySearchRestoresTheTree) {
    struct Case {
        QString text;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {QStringLiteral("PIN"), {"引脚模式", "pinMode"}},
        {QStringLiteral("回"), {"回路", "loop"}},
        {QStringLiteral("'"), {"别的'引号", "it's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        enter(c.text);
        EXPECT_EQ(rootTexts(), c.nodes);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tree->topLevelItem(i);
            EXPECT_FALSE(node->font(0).bold());
            EXPECT_EQ(node->data(0, DocTreeController::itemValueRole).toInt(), 0);
            EXPECT_EQ(node->childCount(), 0);
        }
    }

    // Nothing found: the tree says so (the previous hits would read as this
    // search's), the line cannot be selected, nothing is logged.
    const std::string logBefore = log();
    enter(QStringLiteral("不存在的词"));
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{"没有找到与“不存在的词”有关的文档"}));
    EXPECT_FALSE(tree->topLevelItem(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(log(), logBefore);

    // Enter on the emptied box: the full tree, groups bold with their ids.
    enter(QString());
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{"程序结构", "数字口"}));
    for (int g = 0; g < 2; ++g) {
        EXPECT_TRUE(tree->topLevelItem(g)->font(0).bold());
        EXPECT_EQ(tree->topLevelItem(g)->data(0, DocTreeController::itemValueRole).toInt(), g + 1);
    }
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 3);

    // Enter with a modifier is no search.
    box->setText(QStringLiteral("pin"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(panel->search().searchText(), "不存在的词");
}

TEST_F(DocPanelTest, TheNewestOfTwoSearchesWinsAndAFailedOneIsLogged) {
    // Two Enters in a row, with no event processed in between.
    QSignalSpy finished(panel, &DocTreeController::searchFinished);
    box->setText(QStringLiteral("函数"));
    panel->searchOrRestore();
    box->setText(QStringLiteral("pin"));
    panel->searchOrRestore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 10000));
    EXPECT_EQ(finished[0][0].toInt(), int(DocSearch::Accepted::Stale));
    EXPECT_EQ(finished[1][0].toInt(), int(DocSearch::Accepted::Hits));
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{"引脚模式", "pinMode"}));

    // Without lib.db the search cannot run: logged, the tree stays.
    fs::remove(run.file("database/lib.db"));
    enter(QStringLiteral("loop"));
    EXPECT_NE(log().find("没有搜索到任何内容"), std::string::npos);
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{"引脚模式", "pinMode"}));
}

TEST_F(DocPanelTest, SelectingANodeReplacesTheLogWithItsDescription) {
    window->appendLog("之前的日志");
    struct Case {
        std::string node;
        std::string view;
    };
    const Case cases[] = {
        {"程序结构", "描述：程序结构\n"},  // a group explains itself by its name
        {"设置", "描述：只运行一次\n"},
        {"函数", "描述：不交回值\n"},  // keywords show their explanation too
        {"引脚模式", "描述：设定引脚的模式\n第二行\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gbk_to_utf8(c.node));
        QTreeWidgetItem* item = find(c.node);
        ASSERT_NE(item, nullptr);
        tree->setCurrentItem(item);
        EXPECT_EQ(log(), c.view);
    }
    // A search hit's English name is explained through its entry.
    enter(QStringLiteral("Serial"));
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(log(), "描述：打开串口\n");
}

TEST_F(DocPanelTest, InsertActivateAndReferenceWorkOnTheSelectedNode) {
    CodeEditor* editor = window->editor();
    editor->setTextGbk("");
    tree->setCurrentItem(find("回路"));
    panel->nodeMenu()->actions()[0]->trigger();  // 插入
    EXPECT_EQ(editor->textGbk(), "回路");

    // Double-click activates the node: its text goes in at the caret.
    QTreeWidgetItem* group = find("数字口");
    tree->scrollToItem(group);
    const QRect rect = tree->visualItemRect(group);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(editor->textGbk(), "回路数字口");

    // The start page takes no text.
    window->tabs()->setCurrentIndex(0);
    panel->insertSelected();
    window->tabs()->setCurrentIndex(1);
    EXPECT_EQ(editor->textGbk(), "回路数字口");

    // 官方文档: a Chinese name goes through its English name, a dotted
    // name keeps the part after the dot.
    tree->setCurrentItem(find("串口开始"));
    panel->nodeMenu()->actions()[1]->trigger();
    tree->setCurrentItem(find("设置"));
    panel->openReferenceOfSelected();
    window->runCommand(MainWindow::Command::UserDocs);
    const auto urls = ui.callsOf("url");
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0].text, std::string(BuildConfig::referenceSite) + "/#begin.28.29");
    EXPECT_EQ(urls[1].text, std::string(BuildConfig::referenceSite) + "/#setup.28.29");
    EXPECT_EQ(urls[2].text, std::string(BuildConfig::docsSite) + "/");
}

TEST_F(DocPanelTest, RightClicksOpenTheNodeMenuOrTheTreeMenu) {
    QSignalSpy remove(panel, &DocTreeController::removeDocsRequested);
    QSignalSpy add(panel, &DocTreeController::addDocsRequested);
    EXPECT_EQ(panel->nodeMenu()->objectName(), QStringLiteral("右键树形框"));
    EXPECT_EQ(panel->treeMenu()->objectName(), QStringLiteral("右键树形框2"));
    QStringList items;
    for (QAction* a : panel->nodeMenu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("插入"), QStringLiteral("官方文档"), QStringLiteral("移除文档")}));
    ASSERT_EQ(panel->treeMenu()->actions().size(), 1);
    EXPECT_EQ(panel->treeMenu()->actions()[0]->text(), QStringLiteral("添加文档"));

    // On a node: the node becomes the selected one and its menu opens.
    QTreeWidgetItem* group = tree->topLevelItem(1);
    emit tree->customContextMenuRequested(tree->visualItemRect(group).center());
    EXPECT_TRUE(panel->nodeMenu()->isVisible());
    EXPECT_FALSE(panel->treeMenu()->isVisible());
    EXPECT_EQ(tree->currentItem(), group);
    panel->nodeMenu()->actions()[2]->trigger();
    panel->nodeMenu()->hide();
    EXPECT_EQ(remove.size(), 1);

    // On the free space below the nodes: the tree menu.
    tree->collapseAll();
    emit tree->customContextMenuRequested(QPoint(5, tree->viewport()->height() - 5));
    EXPECT_TRUE(panel->treeMenu()->isVisible());
    EXPECT_FALSE(panel->nodeMenu()->isVisible());
    // 添加文档 opens its modal window: close it as soon as it runs.
    QObject::connect(window->docSync(), &DocSyncController::extensionDocsShown,
                     [](ExtensionDocsWindow* w) { QTimer::singleShot(0, w, &QDialog::reject); });
    panel->treeMenu()->actions()[0]->trigger();
    panel->treeMenu()->hide();
    EXPECT_EQ(add.size(), 1);
    // Whatever the (absent) service answers, the main window takes input again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->online().mainWindowRunner().busy(); }, 30000));
}

// The editor keeps the Chinese sketch (a later Ctrl+S must not write the
// translation over it); debug.ino gets the English text.
TEST_F(DocPanelTest, SyncCodeHandsTheSketchToTheLauncherAsEnglish) {
    TempDir ide{"Arduino IDE"};
    const std::string record = ide.file("record.txt");
    std::ofstream(ide.file("arduino")) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                                       << record << "'\n";
    ::chmod(ide.file("arduino").c_str(), 0755);
    ui.paths.push_back(ide.path());

    const std::string chinese = window->editor()->textGbk();
    window->onToolbarClick(12);  // 同步代码
    ASSERT_EQ(ui.callsOf("folder").size(), 1u);
    const std::string english =
        "void setup() {\r\n  // 把你的安装代码放在这里，只运行一次:\r\n\r\n}\r\n\r\n"
        "void loop() {\r\n  // 把你的主要代码放在这里，反复运行:\r\n\r\n}";
    EXPECT_EQ(window->editor()->textGbk(), chinese);
    EXPECT_FALSE(window->editor()->isModified());
    EXPECT_NE(log().find("编译完成"), std::string::npos);
    const std::string sketch = run.path() + "/debug/debug.ino";
    EXPECT_EQ(NativeFile::read(sketch), gbk_to_utf8(english));
    EXPECT_NE(log().find("已交给Arduino：" + utf8_to_gbk(sketch)), std::string::npos) << gbk_to_utf8(log());
    ASSERT_TRUE(ui.waitForExit());
    EXPECT_EQ(NativeFile::read(record), "1\n" + sketch + "\n");

    // 清空Arduino路径: cleared, and the next hand-off asks again.
    window->runCommand(MainWindow::Command::ClearArduinoPath);
    EXPECT_EQ(ui.callsOf("message").back().text, "清空完成");
    window->onToolbarClick(12);
    EXPECT_EQ(ui.callsOf("folder").size(), 2u);
    EXPECT_EQ(ui.callsOf("process").size(), 1u);

    // A launcher that cannot be started (not executable) is reported.
    ::chmod(ide.file("arduino").c_str(), 0644);
    ui.paths.push_back(ide.path());
    window->onToolbarClick(12);
    EXPECT_EQ(ui.callsOf("message").back().text.rfind("无法启动Arduino：", 0), 0u)
        << gbk_to_utf8(ui.callsOf("message").back().text);
    window->runCommand(MainWindow::Command::ClearArduinoPath);

    // Without lib.db the hand-off stops with the missing-database message.
    fs::remove(run.file("database/lib.db"));
    window->onToolbarClick(12);
    EXPECT_EQ(ui.callsOf("message").back().caption, "异常提示");
    EXPECT_EQ(ui.callsOf("folder").size(), 3u);
    EXPECT_EQ(ui.callsOf("process").size(), 2u);
}

// What the compiler will refuse is listed after "编译完成", one line each
// with line and column; the sketch is handed over all the same.
TEST_F(DocPanelTest, SyncCodeListsTheProblemsAndStillHandsOver) {
    TempDir ide{"Arduino IDE"};
    std::ofstream(ide.file("arduino")) << "#!/bin/sh\n";
    ::chmod(ide.file("arduino").c_str(), 0755);
    ui.paths.push_back(ide.path());
    window->editor()->setTextGbk("函数 设置（）{\r\n  灯光 = 1;\r\n  引脚模式（13, 1;\r\n}\r\n函数 回路() {}");
    const std::string before = log();

    window->onToolbarClick(12);  // 同步代码
    ASSERT_EQ(ui.callsOf("process").size(), 1u);
    EXPECT_EQ(NativeFile::read(run.path() + "/debug/debug.ino"),
              gbk_to_utf8("void setup(){\r\n  灯光 = 1;\r\n  pinMode(13, 1;\r\n}\r\nvoid loop() {}"));
    const std::string added = log().substr(before.size());
    EXPECT_EQ(
        added,
        "编译完成\n"
        "第2行第3列：“灯光”不是关键字表里的词。Arduino 编译器不接受中文名字：自己起的名字请用英文字母、数字和下划线，"
        "关键字请检查写法\n"
        "第3行第7列：括号“（”没有配对的另一半\n"
        "已交给Arduino：" +
            utf8_to_gbk(run.path()) + "/debug/debug.ino\n")
        << gbk_to_utf8(added);
    EXPECT_EQ(window->editor()->textGbk().rfind("函数 设置（）", 0), 0u) << "the editor keeps the Chinese text";
}

// Emoji and Hangul (outside GBK) come through F5, F6 and the hand-off as
// they are, never as "?"; a problem found at one of them names it.
TEST_F(DocPanelTest, CharactersOutsideGbkSurviveTranslationAndTheHandOff) {
    TempDir ide{"Arduino IDE"};
    std::ofstream(ide.file("arduino")) << "#!/bin/sh\n";
    ::chmod(ide.file("arduino").c_str(), 0755);
    ui.paths.push_back(ide.path());
    const std::string chinese = u8str(u8"函数 设置() {\r\n  // 注释 😀 한글\r\n  😀;\r\n}\r\n函数 回路() {}");
    const std::string english = u8str(u8"void setup() {\r\n  // 注释 😀 한글\r\n  😀;\r\n}\r\nvoid loop() {}");
    window->editor()->setTextUtf8(chinese);

    window->onToolbarClick(12);  // 同步代码
    ASSERT_EQ(ui.callsOf("process").size(), 1u);
    EXPECT_EQ(NativeFile::read(run.path() + "/debug/debug.ino"), english);
    EXPECT_EQ(window->editor()->textUtf8(), chinese);
    const std::string logUtf8 = window->logBox()->toPlainText().toStdString();
    const std::string problem = u8str(u8"第3行第3列：代码里的中文符号“😀”");  // outside the macro: its text is GBK
    EXPECT_NE(logUtf8.find(problem), std::string::npos) << logUtf8;

    window->runCommand(MainWindow::Command::ToEnglish);
    EXPECT_EQ(window->editor()->textUtf8(), english);
    window->runCommand(MainWindow::Command::ToChinese);
    EXPECT_EQ(window->editor()->textUtf8(), chinese);
}

}  // namespace
