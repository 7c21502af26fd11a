/*
 * Checks the lookups behind the hover tip and the "()" added on accepting. isChineseWord accepts
 * only GBK text made wholly of CJK ideographs. explainWord and isFunctionName find a word by its
 * Chinese name or its English name. hoverTipText formats a type label, the word and the
 * explanation, and hoverTipHighlightLength covers just the label.
 */
#include "editor/core/WordExplainer.h"

#include "DocFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(IsChineseWord, AcceptsOnlyIdeographsOfTheBasicBlock) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"如果", true},      {"中", true},     {"", false},
        {"a", false},        {"如果a", false}, {"如 果", false},  // ASCII space
        {"如　果", false},                                        // ideographic space
        {"，", false},                                            // CJK punctuation
        {"\xA8\x83", false},                                      // a GBK block element, not an ideograph
        {"\x80", false},                                          // euro sign
        {"\xD6", false},                                          // a lone lead byte
    };
    // An empty string, a space of either kind, punctuation, a non-ideograph and a lone or one-byte
    // sequence all fail. The whole text must be ideographs.
    for (const Case& c : cases) EXPECT_EQ(isChineseWord(c.text), c.expected) << c.text;
}

TEST(ExplainWord, PicksTheFieldByTheShapeOfTheWord) {
    DocList docs;
    docs.push_back(docGroup("数字_组"));
    docs.push_back(docEntry("如果", "if", 1, 0, "条件判断"));
    docs.push_back(docEntry("设置", "setup", 1, 1, "初始化一次"));
    docs.push_back(docEntry("串口_打印", "Serial.print", 1, 1, "打印"));
    // This entry's Chinese name "setup" equals the English name of 设置, so it shows which field an
    // ASCII word is looked up by first.
    docs.push_back(docEntry("setup", "other", 1, 0, "by name, never used"));

    struct Case {
        const char* word;
        const char* explanation;
        bool function;
    };
    // "setup" finds the 设置 record by its English name before the record whose name is "setup";
    // "other" is found only by its English name. A group returns its own name, an unknown word
    // returns itself, and an empty word returns empty.
    const Case cases[] = {
        {"如果", "条件判断", false},                                // keywords have their explanation too
        {"设置", "初始化一次", true},   {"if", "条件判断", false},  // ASCII words go by en first
        {"setup", "初始化一次", true},  {"other", "by name, never used", false},
        {"串口_打印", "打印", true},                                    // Chinese goes by name
        {"Serial.print", "打印", true}, {"数字_组", "数字_组", false},  // a group explains itself by its name
        {"unknown", "unknown", false},  {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explainWord(docs, c.word), c.explanation) << c.word;
        EXPECT_EQ(isFunctionName(docs, c.word), c.function) << c.word;
    }
}

TEST(ExplainWord, FirstMatchingRecordWins) {
    const DocList docs = {docEntry("甲", "dup", 1, 0, "first"), docEntry("乙", "dup", 1, 1, "second")};
    // Both records carry "dup". The explanation comes from the first one, but the word is a
    // function because the second record has the flag set.
    EXPECT_EQ(explainWord(docs, "dup"), "first");
    EXPECT_TRUE(isFunctionName(docs, "dup"));  // first record with is_fun = 1
}

TEST(HoverTipText, SaysWhatTheWordIsThenItsExplanation) {
    const DocList docs = {docGroup("程序结构"), docEntry("如果", "if", 1, 0, "条件"),
                          docEntry("延时", "delay", 1, 1, "等待"), docEntry("高电平", "HIGH", 1, 0, "5 伏"),
                          docEntry("模拟引脚0", "A0", 1, 0, "第一个模拟引脚")};
    struct Case {
        const char* word;
        const char* tip;
        const char* label;
    };
    // A tip is the label, two spaces, the word, a blank CRLF line, then "解释：" and the explanation.
    // An undocumented word and a group name both give an empty tip.
    const Case cases[] = {
        {"如果", "关键字  如果\r\n\r\n解释：条件", "关键字"},
        {"delay", "函数  delay\r\n\r\n解释：等待", "函数"},
        {"延时", "函数  延时\r\n\r\n解释：等待", "函数"},
        {"高电平", "常量  高电平\r\n\r\n解释：5 伏", "常量"},
        {"模拟引脚0", "常量  模拟引脚0\r\n\r\n解释：第一个模拟引脚", "常量"},
        {"ledPin", "", ""},  // nothing documented: no tip
        {"程序结构", "", ""},
    };
    for (const Case& c : cases) {
        const std::string tip = hoverTipText(docs, c.word);
        EXPECT_EQ(tip, c.tip) << c.word;
        // The highlight length covers exactly the label at the start of the tip, and is zero when
        // the tip is empty.
        EXPECT_EQ(tip.substr(0, hoverTipHighlightLength(tip)), c.label) << c.word;
    }
}

}  // namespace
