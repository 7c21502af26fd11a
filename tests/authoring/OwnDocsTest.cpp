/*
 * Tests for the helpers that turn the service's JSON answers into the user's own groups and
 * entries, and for the helpers that decide which refusal message publishing a group or submitting
 * an entry gets before anything is sent. Each answer is parsed with parsedAnswer, and the helpers
 * read the parsed document. An empty refusal string means the action may go ahead.
 */
#include "authoring/OwnDocs.h"

#include "net/JsonDoc.h"
#include "platform/TextCodec.h"
#include "support/ServiceJson.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

TEST(OwnDocs, GroupsAndEntriesAsTheServiceListsThem) {
    // Ids and is_only come both as strings and as numbers, and "code" too; published follows
    // is_only being 1.
    const JsonDoc groups = parsedAnswer(u8str(
        u8R"({"code":100,"data":[{"Id":"10001","name":"灯光","is_only":"1"},{"Id":10002,"name":"电机","is_only":0},)"
        u8R"({"Id":"x","name":"bad"}]})"));
    const auto g = OwnDocs::groups(groups);
    ASSERT_EQ(g.size(), 2u) << "an element without a usable id is left out";
    EXPECT_EQ(g[0].id, 10001);
    EXPECT_EQ(g[0].name, "灯光");
    EXPECT_TRUE(g[0].published);
    EXPECT_EQ(g[1].id, 10002);
    EXPECT_FALSE(g[1].published);
    EXPECT_EQ(OwnDocs::group_text(g[0].name, true), "已发布 灯光");
    EXPECT_EQ(OwnDocs::group_text(g[1].name, false), "未发布 电机");

    const JsonDoc entries =
        parsedAnswer(u8str(u8R"({"code":"100","data":[{"Id":"10005","type":"10001","cn":"开灯"}]})"));
    const auto e = OwnDocs::entries(entries);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].id, 10005);
    EXPECT_EQ(e[0].group, 10001);
    EXPECT_EQ(e[0].cn, "开灯");

    // An answer with no "data" gives an empty list rather than an error.
    EXPECT_TRUE(OwnDocs::groups(parsedAnswer(u8str(u8R"({"code":100})"))).empty());
    // id_of yields 0 for empty text, zero, a negative number, trailing letters and an eleven-digit
    // value, so 0 doubles as "no usable id".
    for (const char* bad : {"", "0", "-3", "12a", "99999999999"}) EXPECT_EQ(OwnDocs::id_of(bad), 0) << bad;
}

TEST(OwnDocs, PublishingRefusalsAndTheNewText) {
    // The checks go in order: nothing selected, then a selection that is not a group, then a group
    // already marked 已发布. A group still marked 未发布 passes.
    EXPECT_EQ(OwnDocs::publish_refusal(false, false, ""), "请选择您需要发布的分组!");
    EXPECT_EQ(OwnDocs::publish_refusal(true, false, "开灯"), "请选择正确的分组而不是分支!");
    EXPECT_EQ(OwnDocs::publish_refusal(true, true, "已发布 灯光"), "已经发布过的分组无需再次发布");
    EXPECT_EQ(OwnDocs::publish_refusal(true, true, "未发布 灯光"), "");
    EXPECT_EQ(OwnDocs::published_text("未发布 灯光"), "已发布 灯光");
    // Only the prefix changes, not a name that says 未发布 itself.
    EXPECT_EQ(OwnDocs::published_text("未发布 未发布的"), "已发布 未发布的");
}

TEST(OwnDocs, EntryRefusalsComeBeforeAnythingIsSent) {
    struct Case {
        std::string cn, en, content;
        int type;
        std::string refusal;
    };
    // The case for "1led" expects whatever "a-b" gets, so both share the message for an English
    // word that is not an identifier; that message is checked to be non-empty below.
    const Case cases[] = {
        {"", "led_on", "d", 0, "请填写完整后再进行提交!"},
        {"开灯", "", "d", 0, "请填写完整后再进行提交!"},
        {"开灯", "led_on", "", 0, "请填写完整后再进行提交!"},
        {"开灯", "led_on", "d", -1, "请选择一种高亮类型!"},
        {"开 灯", "led_on", "d", 0, "中文函数不能包含空格，请删去空格后再提交!"},
        {"开　灯", "led_on", "d", 0, "中文函数不能包含空格，请删去空格后再提交!"},  // ideographic space
        {"开灯", "led on", "d", 2, "转译英文不能包含空格，请删去空格后再提交!"},
        {"开灯", "1led", "d", 1, OwnDocs::entry_refusal("开灯", "a-b", "d", 1)},
        {"开灯", "led_on2", "请输入您的函数介绍，例如您的函数参数以及返回值和类型，150字以内", 2, ""},
        {"开灯", "_x", "a & b = c", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnDocs::entry_refusal(c.cn, c.en, c.content, c.type), c.refusal) << c.cn << "|" << c.en;
    EXPECT_FALSE(OwnDocs::entry_refusal("开灯", "a-b", "d", 1).empty());
    // A GBK character whose trail byte is A1 followed by one whose lead byte
    // is A1 is no ideographic space.
    EXPECT_EQ(OwnDocs::entry_refusal("\xB0\xA1\xA1\xA2", "x", "d", 0), "");
}
