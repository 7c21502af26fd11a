/*
 * Checks the byte-substitution rule of the fast Translator against the literal ReferenceTranslator
 * on hand-picked cases, then whole keyword translation over a small table. Each substitution case
 * runs through both implementations and must give the same expected string from each. The
 * translation tests build their table with defaultTable and translate in each direction. All texts
 * are GBK bytes.
 */
#include "DocListBuilder.h"
#include "translate/KeywordTable.h"
#include "translate/ReferenceTranslator.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

namespace {

// One group holding five entries: void and int in class 1, and setup, loop and run in class 2. The
// default sketch has no run in its code, so the run pair only touches the sketch's comment.
KeywordTable defaultTable() {
    KeywordTable t;
    t.build({
        groupRecord(1, "结构"),
        entryRecord(1, 1, 1, "函数", "void"),
        entryRecord(2, 1, 1, "整数", "int"),
        entryRecord(3, 1, 2, "设置", "setup"),
        entryRecord(4, 1, 2, "回路", "loop"),
        entryRecord(5, 1, 2, "运行", "run"),
    });
    return t;
}

}  // namespace

TEST(Substitution, RuleCases) {
    struct Case {
        const char* what;
        std::string text, from, to, expected;
    };
    // These trace the rule: ASCII letters compare without case, matches run left to right without
    // overlapping, and a match may only start where a GBK character starts. For example, "aaaaa"
    // with "aa" matches at 0 and at 2, giving "bb" and a leftover "a". In "\x81abcbc" the "a" is
    // the trail byte of \x81, so "bc" is found at 2 and at 4.
    const Case cases[] = {
        {"every occurrence, ASCII case ignored", "int a; INT b; Int", "int", "整数", "整数 a; 整数 b; 整数"},
        {"inside longer identifiers too", "printInt(x)", "int", "整数", "pr整数整数(x)"},
        {"empty word changes nothing", "abc", "", "X", "abc"},
        {"empty text stays empty", "", "a", "X", ""},
        {"empty target deletes", "a-b-c", "-", "", "abc"},
        {"occurrences never overlap", "aaaaa", "aa", "b", "bba"},
        {"word longer than the text", "ab", "abc", "X", "ab"},
        {"word at the very end", "x = HIGH", "high", "高", "x = 高"},
        {"non-letters compared exactly", "a[1] A{1}", "a[1]", "Z", "Z A{1}"},
        {"Chinese word between Chinese text", "若真则", "真", "true", "若true则"},
        // 闹心 is C4 D6 D0 C4: the bytes of 中 (D6 D0) straddle its two characters.
        {"no match across a character boundary", "闹心", "中", "X", "闹心"},
        {"a trail byte that is an ASCII letter is not a start",
         "\x81"
         "abc",
         "abc", "X",
         "\x81"
         "abc"},
        {"matching resumes at the next character",
         "\x81"
         "abcbc",
         "bc", "X",
         "\x81"
         "aXX"},
        {"lone lead byte at the end", "ab\xD6", "\xD6", "X", "abX"},
        {"a match may end inside a character", "A\xC4\xD6\xD0\xC4", "a\xC4", "", "\xD6\xD0\xC4"},
        {"case-insensitive also on trail bytes",
         "\xC4"
         "a",
         "\xC4"
         "A",
         "X", "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReferenceTranslator::substitute(c.text, c.from, c.to), c.expected) << c.what;
        EXPECT_EQ(Translator::substitute(c.text, c.from, c.to), c.expected) << c.what;
    }
}

TEST(Substitution, PairsApplyInOrderEachOnThePreviousResult) {
    struct Case {
        const char* what;
        Translator::WordLists lists;
        std::string text, expected;
    };
    // Each pair rewrites the result of the one before it. For "甲乙", 甲→乙 first gives "乙乙", and 乙→丙
    // then gives "丙丙". Source words with no target at the same index are skipped.
    const Case cases[] = {
        {"a later pair rewrites an earlier pair's output", {{"甲", "乙"}, {"乙", "丙"}}, "甲乙", "丙丙"},
        {"order decides, not length", {{"数", "数字"}, {"X", "Y"}}, "数字", "X字"},
        {"longer first keeps the longer word", {{"数字", "数"}, {"N", "X"}}, "数字数", "NX"},
        // a + C4 D6 D0 C4: once the first pair has eaten "a" and the lead byte
        // C4, the bytes D6 D0 start a character and are 中.
        {"an earlier pair can realign the text", {{"a\xC4", "中"}, {"-", "Z"}}, "a闹心", "-Z\xC4"},
        {"extra source words are ignored", {{"甲", "乙", "丙"}, {"a", "b"}}, "甲乙丙", "ab丙"},
        {"empty words are no-ops that keep the pairing", {{"甲", "", "丙"}, {"a", "b", "c"}}, "甲乙丙", "a乙c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReferenceTranslator::apply(c.lists, c.text), c.expected) << c.what;
        EXPECT_EQ(Translator::apply(c.lists, c.text), c.expected) << c.what;
    }
}

TEST(Translation, DefaultSketchBothDirections) {
    const KeywordTable table = defaultTable();
    // Substitution has no notion of comments, so 运行 inside the comment turns into run. The reverse
    // direction turns it back, which keeps the round trip exact.
    const std::string chinese =
        "函数 设置() {\n"
        "  // 把你的安装代码放在这里，只运行一次:\n"
        "}\n"
        "函数 回路() {\n"
        "}\n";
    const std::string english =
        "void setup() {\n"
        "  // 把你的安装代码放在这里，只run一次:\n"
        "}\n"
        "void loop() {\n"
        "}\n";
    EXPECT_EQ(Translator::translate(table, chinese, Translator::ToEnglish), english);
    EXPECT_EQ(ReferenceTranslator::translate(table, chinese, Translator::ToEnglish), english);
    EXPECT_EQ(Translator::translate(table, english, Translator::ToChinese), chinese);
    // English words match inside identifiers and in any letter case.
    EXPECT_EQ(Translator::translate(table, "Setup_Loop(runner, POINT);", Translator::ToChinese),
              "设置_回路(运行ner, PO整数);");
}

TEST(Translation, NothingChangesWithoutUsableLists) {
    const KeywordTable table = defaultTable();
    // Directions other than ToEnglish and ToChinese return the text unchanged. An empty table or
    // an empty text does the same.
    for (int direction : {0, 3, -1})
        EXPECT_EQ(Translator::translate(table, "函数 设置()", static_cast<Translator::Direction>(direction)),
                  "函数 设置()");
    EXPECT_EQ(Translator::translate(KeywordTable(), "函数 设置()", Translator::ToEnglish), "函数 设置()");
    EXPECT_EQ(Translator::translate(table, "", Translator::ToEnglish), "");
}
