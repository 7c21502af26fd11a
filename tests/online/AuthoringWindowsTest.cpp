// Writing one's own documentation through the real zav-service: a user opens
// 提供文档, adds a group and three entries (one of each highlight type, one a
// function), publishes the group, and a fresh documentation editor lists it
// all again. Adding the published group to another user's editor
// (添加文档) is the synchronisation's part and not here yet.
#include "online/OnlineWindowTest.h"

#include "authoring/DocEditorWindow.h"
#include "authoring/EntryWindow.h"
#include "editor/QtTestEnvironment.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace onlinetest;

namespace {

class AuthoringWindowsTest : public OnlineWindowTest {
protected:
    DocEditorWindow* openEditor() {
        action(u8"提供文档")->trigger();
        return waitShown<DocEditorWindow>();
    }
    static QTreeWidgetItem* group(DocEditorWindow* editor, int index) { return editor->tree()->topLevelItem(index); }
    // Triggers 管理 → item (0 发布, 1 添加分组, 2 添加词汇, 3 删除).
    static void manage(DocEditorWindow* editor, int item) { editor->manageMenu()->actions().at(item)->trigger(); }
    bool calm(DocEditorWindow* editor) {
        auto* runner = editor->findChild<ServiceCallRunner*>();
        return QTest::qWaitFor([&] { return !runner->busy(); }, 15000);
    }
    std::vector<std::string> messagesSince(std::size_t from) const {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < ui.calls.size(); ++i)
            if (ui.calls[i].kind == "message") texts.push_back(ui.calls[i].text);
        return texts;
    }
    void addEntry(DocEditorWindow* editor, const std::string& cn, const std::string& en, int type, bool function) {
        manage(editor, 2);
        EntryWindow* entry = waitShown<EntryWindow>();
        ASSERT_NE(entry, nullptr);
        setText(entry, "entry_cn", cn);
        setText(entry, "entry_en", en);
        entry->findChild<QPlainTextEdit*>(QStringLiteral("entry_content"))->setPlainText(QStringLiteral("a & b = c"));
        entry->findChild<QComboBox*>(QStringLiteral("entry_type"))->setCurrentIndex(type);
        entry->findChild<QCheckBox*>(QStringLiteral("entry_is_function"))->setChecked(function);
        click(entry, "entry_submit");
        ASSERT_TRUE(waitGone<EntryWindow>());
    }
};

}  // namespace

TEST_F(AuthoringWindowsTest, AGroupWithThreeEntriesIsWrittenPublishedAndListedAgain) {
    // Logged out, 提供文档 goes through the login window first.
    action(u8"提供文档")->trigger();
    LoginDialog* login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    registerUser(login, "author", "secret1");
    logIn(login, "author", "secret1", false);
    DocEditorWindow* editor = waitShown<DocEditorWindow>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->size(), QSize(315, 419));
    ASSERT_TRUE(calm(editor));
    EXPECT_EQ(editor->tree()->topLevelItemCount(), 0);

    // Local refusals with nothing selected.
    ui.calls.clear();
    manage(editor, 0);
    manage(editor, 2);
    manage(editor, 3);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"请选择您需要发布的分组!", "请先选择一个分组！", "请先选择一个删除项！"}));

    // A group: asked for by name, shown bold and not yet published.
    ui.inputs.push_back("灯光控制");
    manage(editor, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->tree()->topLevelItemCount() == 1; }, 15000));
    EXPECT_EQ(ui.callsOf("input").at(0).text, "请输入分组名称");
    EXPECT_EQ(ui.callsOf("input").at(0).caption, "添加分组");
    QTreeWidgetItem* lights = group(editor, 0);
    EXPECT_EQ(lights->text(0), QString::fromUtf8(u8"未发布 灯光控制"));
    EXPECT_TRUE(lights->font(0).bold());
    EXPECT_GT(lights->data(0, DocEditorWindow::itemValueRole).toInt(), 0);

    // The entry window's own refusals: nothing is sent, the window stays.
    editor->tree()->setCurrentItem(lights);
    manage(editor, 2);
    EntryWindow* entry = waitShown<EntryWindow>();
    ASSERT_NE(entry, nullptr);
    ui.calls.clear();
    click(entry, "entry_submit");
    setText(entry, "entry_cn", "开灯");
    setText(entry, "entry_en", "led on");
    entry->findChild<QPlainTextEdit*>(QStringLiteral("entry_content"))->setPlainText(QStringLiteral("x"));
    click(entry, "entry_submit");
    entry->findChild<QComboBox*>(QStringLiteral("entry_type"))->setCurrentIndex(0);
    click(entry, "entry_submit");
    EXPECT_EQ(messages(), (std::vector<std::string>{"请填写完整后再进行提交!", "请选择一种高亮类型!",
                                                    "转译英文不能包含空格，请删去空格后再提交!"}));
    EXPECT_TRUE(entry->isVisible());
    entry->close();
    ASSERT_TRUE(waitGone<EntryWindow>());

    // Three entries, one of each highlight type, one a function; the third
    // with an entry selected goes to that entry's group.
    addEntry(editor, "开灯", "led_on", 0, true);
    addEntry(editor, "灯亮度", "LED_LEVEL", 1, false);
    editor->tree()->setCurrentItem(lights->child(0));
    addEntry(editor, "灯对象", "LedLight", 2, false);
    ASSERT_EQ(lights->childCount(), 3);
    EXPECT_EQ(lights->child(0)->text(0), QString::fromUtf8(u8"开灯"));
    EXPECT_EQ(lights->child(2)->text(0), QString::fromUtf8(u8"灯对象"));
    EXPECT_FALSE(lights->child(0)->font(0).bold());

    // Publishing: an entry is refused, the group goes, and then is refused.
    ui.calls.clear();
    editor->tree()->setCurrentItem(lights->child(1));
    manage(editor, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"请选择正确的分组而不是分支!"});
    editor->tree()->setCurrentItem(lights);
    manage(editor, 0);
    ASSERT_TRUE(calm(editor));
    EXPECT_EQ(lights->text(0), QString::fromUtf8(u8"已发布 灯光控制"));
    const std::size_t before = ui.calls.size();
    manage(editor, 0);
    EXPECT_EQ(messagesSince(before), std::vector<std::string>{"已经发布过的分组无需再次发布"});

    // A second group, deleted after the question (Cancel first keeps it).
    ui.inputs.push_back("临时");
    manage(editor, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->tree()->topLevelItemCount() == 2; }, 15000));
    editor->tree()->setCurrentItem(group(editor, 1));
    ui.calls.clear();
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    manage(editor, 3);
    EXPECT_EQ(ui.callsOf("message").at(0).caption, "确认需要删除吗？");
    EXPECT_EQ(editor->tree()->topLevelItemCount(), 2);
    ui.answers.push_back(PlatformUi::Answer::Ok);
    manage(editor, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->tree()->topLevelItemCount() == 1; }, 15000));
    // An entry goes without a question.
    ui.calls.clear();
    editor->tree()->setCurrentItem(lights->child(2));
    manage(editor, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lights->childCount() == 2; }, 15000));
    EXPECT_TRUE(ui.callsOf("message").empty());
    editor->close();
    ASSERT_TRUE(waitGone<DocEditorWindow>());

    // A new editor lists what the service kept.
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor->tree()->topLevelItemCount() == 1 && group(editor, 0)->childCount() == 2; }, 15000));
    EXPECT_EQ(group(editor, 0)->text(0), QString::fromUtf8(u8"已发布 灯光控制"));
    EXPECT_TRUE(group(editor, 0)->font(0).bold());
    EXPECT_EQ(group(editor, 0)->child(1)->text(0), QString::fromUtf8(u8"灯亮度"));
    editor->close();
}

TEST_F(AuthoringWindowsTest, AnExpiredTokenClosesTheEditorAndOpensTheLoginWindow) {
    signedIn("author2", "secret1");
    window->session().set_token("0123456789abcdef");
    action(u8"提供文档")->trigger();
    ASSERT_NE(waitShown<LoginDialog>(), nullptr);
    EXPECT_TRUE(waitGone<DocEditorWindow>());
    EXPECT_FALSE(window->session().is_logged_in());
    shown<LoginDialog>()->close();
}
