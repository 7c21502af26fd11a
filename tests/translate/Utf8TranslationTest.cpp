// UTF-8 text through the GBK rules: characters GBK cannot hold come back in
// their places, whatever placeholder symbols the text or the table already
// use, and problems at them name them.
#include "DocListBuilder.h"
#include "platform/TextCodec.h"
#include "translate/CodeTranslator.h"
#include "translate/Utf8Translation.h"

#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

KeywordTable tableWith(std::vector<DocRecord> extra = {}) {
    std::vector<DocRecord> docs{groupRecord(1, "结构"), entryRecord(1, 1, 1, "函数", "void"),
                                entryRecord(2, 1, 2, "设置", "setup")};
    docs.insert(docs.end(), extra.begin(), extra.end());
    KeywordTable table;
    table.build(docs);
    return table;
}

Utf8Translation::Outcome toEnglish(const KeywordTable& table, const std::string& utf8) {
    const CodeTranslator translator(table);
    return Utf8Translation::translate(table, utf8,
                                      [&](const std::string& gbk, std::vector<TranslationProblem>* problems) {
                                          return translator.toEnglish(gbk, problems);
                                      });
}

TEST(Utf8Translation, KeepsWhatGbkCannotHoldInPlace) {
    const KeywordTable table = tableWith();
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {u8str(u8"函数 设置() {}"), "void setup() {}"},
        {u8str(u8"函数 设置() { // 😀 한글 ñ\n}"), u8str(u8"void setup() { // 😀 한글 ñ\n}")},
        {u8str(u8"😀函数 设置😀() {}"), u8str(u8"😀void setup😀() {}")},
        {u8str(u8"\"😀\" 函数"), u8str(u8"\"😀\" void")},
        // Invalid UTF-8 and the placeholder symbols the text itself holds.
        {"\xFF " + std::string(u8str(u8"函数")) + " \xC3", "\xFF void \xC3"},
        {u8str(u8"■□ 😀 函数"), u8str(u8"■□ 😀 void")},
    };
    for (const Case& c : cases) {
        const Utf8Translation::Outcome o = toEnglish(table, c.in);
        ASSERT_TRUE(o.text) << c.in;
        EXPECT_EQ(*o.text, c.out) << c.in;
    }
}

TEST(Utf8Translation, AProblemAtAKeptCharacterNamesIt) {
    const Utf8Translation::Outcome o = toEnglish(tableWith(), u8str(u8"函数 设置() {\n  x😀;\n}"));
    ASSERT_TRUE(o.text);
    ASSERT_EQ(o.problemLines.size(), 1u);
    const std::string expected = u8str(u8"第2行第4列：代码里的中文符号“😀”");  // outside the macro: its text is GBK
    EXPECT_EQ(o.problemLines[0].rfind(expected, 0), 0u) << o.problemLines[0];
}

TEST(Utf8Translation, WithNoFreePlaceholderNothingIsReturned) {
    // The text holds every placeholder but one, and the table that one.
    std::string text = u8str(u8"😀 函数 ");
    const std::vector<std::string>& symbols = Utf8Translation::placeholders();
    for (std::size_t k = 0; k + 1 < symbols.size(); ++k) text += gbk_to_utf8(symbols[k]);
    const KeywordTable table = tableWith({entryRecord(3, 1, 2, "甲" + symbols.back(), "a")});
    const Utf8Translation::Outcome o = toEnglish(table, text);
    EXPECT_FALSE(o.text);
    EXPECT_EQ(o.outsideGbk, 1u);
}

}  // namespace
