#include "editor/core/WordExplainer.h"

#include "DocFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(IsChineseWord, AcceptsOnlyIdeographsOfTheBasicBlock)
{
    struct Case { const char* text; bool expected; };
    const Case cases[] = {
        {"如果", true},
        {"中", true},
        {"", false},
        {"a", false},
        {"如果a", false},
        {"如 果", false},       // ASCII space
        {"如　果", false},      // ideographic space
        {"，", false},          // CJK punctuation
        {"\xA8\x83", false},   // a GBK block element, not an ideograph
        {"\x80", false},       // euro sign
        {"\xD6", false},       // a lone lead byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(isChineseWord(c.text), c.expected) << c.text;
}

TEST(ExplainWord, PicksTheFieldByTheShapeOfTheWord)
{
    DocList docs;
    docs.push_back(docGroup("数字_组"));
    docs.push_back(docEntry("如果", "if", 1, 0, "条件判断"));
    docs.push_back(docEntry("设置", "setup", 1, 1, "初始化一次"));
    docs.push_back(docEntry("串口_打印", "Serial.print", 1, 1, "打印"));
    docs.push_back(docEntry("setup", "other", 1, 0, "by name, never used"));

    struct Case { const char* word; const char* explanation; bool function; };
    const Case cases[] = {
        {"如果", "如果", false},          // Chinese non-function explains itself
        {"设置", "初始化一次", true},
        {"if", "条件判断", false},        // English words go by en
        {"setup", "初始化一次", true},
        {"串口_打印", "打印", true},      // "_" goes by name
        {"数字_组", "", false},           // a group record matches by name too
        {"unknown", "unknown", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explainWord(docs, c.word), c.explanation) << c.word;
        EXPECT_EQ(isFunctionName(docs, c.word), c.function) << c.word;
    }
}

TEST(ExplainWord, FirstMatchingRecordWins)
{
    const DocList docs = {docEntry("甲", "dup", 1, 0, "first"), docEntry("乙", "dup", 1, 1, "second")};
    EXPECT_EQ(explainWord(docs, "dup"), "first");
    EXPECT_TRUE(isFunctionName(docs, "dup")); // first record with is_fun = 1
}

TEST(HoverTipText, NamesTheWordThenItsExplanation)
{
    const DocList docs = {docEntry("如果", "if", 1, 0, "条件"), docEntry("延时", "delay", 1, 1, "等待")};
    // A Chinese keyword that is not a function explains itself by its name.
    EXPECT_EQ(hoverTipText(docs, "如果"), "函数  如果\r\n\r\n解释：如果");
    EXPECT_EQ(hoverTipText(docs, "delay"), "函数  delay\r\n\r\n解释：等待");
    EXPECT_EQ(std::string("函数  如果").substr(0, hoverTipHighlightLength), "函数");
}

} // namespace
