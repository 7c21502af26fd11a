// The code-aware rule on a small table: regions, longest match with
// identifier spacing, whole tokens with exact case, full-width punctuation,
// and the problems reported for the compiler.
#include "DocListBuilder.h"
#include "platform/TextCodec.h"
#include "translate/CodeTranslator.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Kind = TranslationProblem::Kind;

// Builds one shared CodeTranslator on first use from a small table with one group and 22 pairs;
// every helper and most tests use it. The table holds overlapping words such as 整数/int and
// 长整数/long for longest-match cases, and Chinese words that end in ASCII, such as 模拟引脚5/A5 and
// 串口8N1/SERIAL_8N1, for boundary cases.
const CodeTranslator& translator() {
    static const CodeTranslator t = [] {
        KeywordTable table;
        table.build({
            groupRecord(1, "结构"),
            entryRecord(1, 1, 1, "函数", "void"),
            entryRecord(2, 1, 1, "如果", "if"),
            entryRecord(3, 1, 1, "否则", "else"),
            entryRecord(4, 1, 1, "包含文件", "include"),
            entryRecord(5, 1, 1, "返回", "return"),
            entryRecord(6, 1, 2, "设置", "setup"),
            entryRecord(7, 1, 2, "开始", "begin"),
            entryRecord(8, 1, 2, "打印行", "println"),
            entryRecord(9, 1, 2, "读取", "read"),
            entryRecord(10, 1, 3, "整数", "int"),
            entryRecord(11, 1, 3, "长整数", "long"),
            entryRecord(12, 1, 3, "无符号", "unsigned"),
            entryRecord(13, 1, 3, "常量", "const"),
            entryRecord(14, 1, 3, "输入", "INPUT"),
            entryRecord(15, 1, 3, "字符串", "String"),
            entryRecord(16, 1, 3, "字符", "char"),
            entryRecord(17, 1, 3, "串口", "Serial"),
            entryRecord(18, 1, 3, "低电平", "LOW"),
            entryRecord(19, 1, 3, "模拟引脚5", "A5"),
            entryRecord(20, 1, 3, "串口8N1", "SERIAL_8N1"),
            entryRecord(21, 1, 3, "执行", "do"),
            entryRecord(22, 1, 2, "取字符", "charAt"),
        });
        return CodeTranslator(table);
    }();
    return t;
}

// Forwards to the shared translator; problems defaults to null so tests that only check the text
// can leave it out.
std::string toEnglish(const std::string& chinese, std::vector<TranslationProblem>* problems = nullptr) {
    return translator().toEnglish(chinese, problems);
}

// One expectation: what labels the failure, and from and to are plain literals, so they hold GBK
// text.
struct Case {
    const char* what;
    std::string from, to;
};

// Uses EXPECT rather than ASSERT so every failing case in a list is reported, not just the first.
// The input and the result are printed as UTF-8 so the failure log is readable.
void expectCases(const std::vector<Case>& cases, int direction) {
    for (const Case& c : cases) {
        const std::string got = translator().translate(c.from, direction);
        EXPECT_EQ(got, c.to) << c.what << "\n  from: " << gbk_to_utf8(c.from) << "\n  got:  " << gbk_to_utf8(got);
    }
}

}  // namespace

TEST(CodeTranslatorRegions, OnlyCodeIsTranslatedInBothDirections) {
    // In the GBK trail byte case, 0x95 followed by a backslash forms one character, so the
    // backslash escapes nothing. The string closes at the next quote and the 整数 after it becomes
    // int; had the backslash counted as an escape, 整数 would have stayed inside the string.
    expectCases(
        {
            {"line comment", "整数 x; // 设置完成，开始测量", "int x; // 设置完成，开始测量"},
            {"block comment", "/* 如果 */整数/*开始*/x", "/* 如果 */int/*开始*/x"},
            {"block comment over lines", "/* 如果\n 返回 */ 返回", "/* 如果\n 返回 */ return"},
            {"string", "串口.打印行(\"设置完成，开始测量\");", "Serial.println(\"设置完成，开始测量\");"},
            {"escaped quote and backslash in a string", "\"a\\\"整数\\\\\" 整数", "\"a\\\"整数\\\\\" int"},
            {"// inside a string", "\"http://开始\" 开始", "\"http://开始\" begin"},
            {"string quote inside a comment", "// \"开始\n开始", "// \"开始\nbegin"},
            {"// inside a block comment", "/* // 开始 */ 开始", "/* // 开始 */ begin"},
            {"/* inside a line comment", "// /* 开始\n开始 */", "// /* 开始\nbegin */"},
            {"comment opener inside a string", "\"/* 开始\" 开始 \"*/\"", "\"/* 开始\" begin \"*/\""},
            {"character literal", "字符 c = '\\'';字符 d", "char c = '\\'';char d"},
            {"#include file name", "#包含文件 <字符串.h>\n字符串 s;", "#include <字符串.h>\nString s;"},
            {"#include with blanks", "  #  包含文件<输入.h>", "  #  include<输入.h>"},
            {"raw string", "R\"x(开始 \" 开始)x\" 开始", "R\"x(开始 \" 开始)x\" begin"},
            {"comment continued by a backslash", "// 开始 \\\n开始\n开始", "// 开始 \\\n开始\nbegin"},
            {"unterminated comment at the end", "整数 /* 开始", "int /* 开始"},
            {"unterminated string at the end", "整数 \"开始", "int \"开始"},
            {"unterminated string ends at the line end", "\"开始\n开始", "\"开始\nbegin"},
            {"GBK trail byte 0x5C is no escape", "\"\x95\\\" 整数", "\"\x95\\\" int"},
        },
        Translator::ToEnglish);
    // The reverse direction keeps the same regions: words in comments, strings, character literals
    // and #include file names stay English, and only code tokens such as int and char become
    // Chinese.
    expectCases(
        {
            {"comment", "int x; // setup, begin", "整数 x; // setup, begin"},
            {"string with // and escapes", "Serial.println(\"http://x \\\" int\"); int",
             "串口.打印行(\"http://x \\\" int\"); 整数"},
            {"#include <string.h> keeps its name", "#include <string.h>\n#include \"String.h\"",
             "#包含文件 <string.h>\n#包含文件 \"String.h\""},
            {"character literal", "char c = 'A'; char", "字符 c = 'A'; 字符"},
            {"unterminated block comment", "int /* int", "整数 /* int"},
        },
        Translator::ToChinese);
}

TEST(CodeTranslatorWords, ChineseToEnglishLongestMatchAndSpacing) {
    // 长整数 gives long, not 长 plus int, because the longest table word wins. 模拟引脚55 stays whole
    // because the word's final ASCII 5 is followed by another digit, so no boundary ends it. A
    // space goes in only where a word would touch a name; punctuation needs none.
    expectCases(
        {
            {"no spaces between keywords", "常量整数 x = 1;", "const int x = 1;"},
            {"three words", "常量无符号长整数 t;", "const unsigned long t;"},
            {"else if", "否则如果(x) 返回0;", "else if(x) return 0;"},
            {"longest match wins over a shorter word", "长整数", "long"},
            {"user name after a word", "整数x", "int x"},
            {"user name before a word", "x整数", "x int"},
            {"punctuation needs no space", "串口.开始(9600);", "Serial.begin(9600);"},
            {"ASCII-ended word needs a boundary", "模拟引脚5 模拟引脚55", "A5 模拟引脚55"},
            {"ASCII-ended word at the end", "串口8N1", "SERIAL_8N1"},
            {"user's Chinese name stays, spaced off", "整数灯光 = 1;", "int 灯光 = 1;"},
            {"empty text", "", ""},
        },
        Translator::ToEnglish);
}

TEST(CodeTranslatorWords, EnglishToChineseWholeTokensExactCase) {
    // Only whole tokens in exact case match. low, tolower, readChar and done stay, while LOW and
    // do change. Numbers such as 0xa5 and 1e5 are not tokens, but a standalone A5 is one. In #if
    // only the if matches, so defined and #endif are left alone.
    expectCases(
        {
            {"String is a word, string is not", "String input; string s;", "字符串 input; string s;"},
            {"part of an identifier", "SLEEP_MODE_PWR_DOWN tolower readChar", "SLEEP_MODE_PWR_DOWN tolower readChar"},
            {"exact case", "int Int INT low LOW", "整数 Int INT low 低电平"},
            {"a number is no word", "0xa5 A5 1e5 5UL 1'000", "0xa5 模拟引脚5 1e5 5UL 1'000"},
            {"macro names", "#if defined(__AVR_ATmega328P__)\n#endif", "#如果 defined(__AVR_ATmega328P__)\n#endif"},
            {"member call", "Serial.begin(9600);", "串口.开始(9600);"},
            {"do inside a word", "done do", "done 执行"},
        },
        Translator::ToChinese);
}

TEST(CodeTranslatorFullWidth, PunctuationBecomesAsciiInCodeOnly) {
    // 。 becomes ; where a statement ends and a dot between two names, as in 串口。开始. Chinese quotes
    // open a real string, so the full-width brackets inside it stay full-width. ／／ becomes // and
    // opens a comment, so the 开始（ after it is left untouched.
    expectCases(
        {
            {"brackets, comma, semicolon", "如果（x，y）｛返回；｝", "if(x,y){return;}"},
            {"square and lenticular brackets", "a［1］+b【2】", "a[1]+b[2]"},
            {"operators", "x＝a＋b－c＊d／e＜f＞g＆h｜i！？：", "x=a+b-c*d/e<f>g&h|i!?:"},
            {"。 ends a statement", "返回。\nx = 1。 // 好。", "return;\nx = 1; // 好。"},
            {"。 between names is a dot", "串口。开始（9600）。", "Serial.begin(9600);"},
            {"Chinese quotes around a string", "串口.打印行（“你好，世界（1）”）；",
             "Serial.println(\"你好，世界（1）\");"},
            {"single Chinese quotes", "字符 c = ‘a’；", "char c = 'a';"},
            {"nothing changes in strings and comments", "\"（，）\" // （，）", "\"（，）\" // （，）"},
            {"full-width // opens a comment", "整数 x；／／ 开始（", "int x;// 开始（"},
            {"ideographic space", "整数　x", "int x"},
            {"#include with full-width angle brackets", "#包含文件 《Wire.h》", "#include <Wire.h>"},
        },
        Translator::ToEnglish);
    // English to Chinese never touches full-width text.
    expectCases({{"kept", "x，y（“a”）", "x，y（“a”）"}}, Translator::ToChinese);
}

TEST(CodeTranslatorProblems, WhatTheCompilerWillRefuseWithLineAndColumn) {
    // expected is compared in order, so each list is written in the order the problems occur in
    // the text.
    struct ProblemCase {
        const char* what;
        std::string chinese;
        std::vector<TranslationProblem> expected;
    };
    // Columns count characters, not GBK bytes: in 整数 灯光 the name starts at column 4, where byte
    // counting would give 6. A \r\n pair ends one line. A full-width opener may close with an
    // ASCII bracket, and an unclosed “ leaves the rest of its line as code, so 你好 is also
    // reported.
    const ProblemCase cases[] = {
        {"clean sketch", "函数 设置（） {\r\n  串口.开始(9600)；\r\n}\r\n", {}},
        {"user's Chinese names",
         "整数 灯光 = 13;\r\n函数 闪烁() {}\r\n",
         {{Kind::ChineseWord, 1, 4, "灯光"}, {Kind::ChineseWord, 2, 4, "闪烁"}}},
        {"ASCII joined to the name belongs to it", "整数 led灯2 = 1;", {{Kind::ChineseWord, 1, 4, "led灯2"}}},
        {"a word not in the table between table words", "整数读写整数", {{Kind::ChineseWord, 1, 3, "读写"}}},
        {"nothing in strings and comments", "\"灯光\" // 灯光\n/* 灯光 */", {}},
        {"Chinese symbol", "x、y…", {{Kind::ChineseSymbol, 1, 2, "、"}, {Kind::ChineseSymbol, 1, 4, "…"}}},
        {"unpaired full-width bracket", "如果（x {\n}", {{Kind::UnpairedBracket, 1, 3, "（"}}},
        {"unpaired full-width closer", "x = 1）;", {{Kind::UnpairedBracket, 1, 6, "）"}}},
        {"mixed pair is fine", "如果（x) {}", {}},
        {"unclosed Chinese quote: the rest of the line is code",
         "打印行(“你好);\nx”",
         {{Kind::UnpairedQuote, 1, 5, "“"}, {Kind::ChineseWord, 1, 6, "你好"}, {Kind::UnpairedQuote, 2, 2, "”"}}},
    };
    for (const ProblemCase& c : cases) {
        std::vector<TranslationProblem> problems;
        toEnglish(c.chinese, &problems);
        // The size check must pass before the loop, because the loop indexes c.expected by the
        // position in problems.
        ASSERT_EQ(problems.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < problems.size(); ++k)
            EXPECT_EQ(problems[k], c.expected[k]) << c.what << ": got " << gbk_to_utf8(problems[k].message()) << " at "
                                                  << problems[k].line << ":" << problems[k].column;
    }
}

TEST(CodeTranslatorProblems, MessagesNameTheWordInPlainChinese) {
    std::vector<TranslationProblem> problems;
    toEnglish("整数 x;\n整数 灯光;（", &problems);
    ASSERT_EQ(problems.size(), 2u);
    // rfind(prefix, 0) == 0 is a starts-with test. The bracket is at column 7: 整数 takes 1 to 2,
    // the space 3, 灯光 4 to 5, the semicolon 6.
    EXPECT_EQ(problems[0].message().rfind("第2行第4列：“灯光”", 0), 0u) << gbk_to_utf8(problems[0].message());
    EXPECT_EQ(problems[1].message().rfind("第2行第7列：括号“（”", 0), 0u) << gbk_to_utf8(problems[1].message());
}

TEST(CodeTranslatorTable, FirstPairWinsAndEmptyWordsAreSkipped) {
    KeywordTable table;
    table.build({
        groupRecord(1, "结构"),
        entryRecord(1, 1, 1, "甲", "alpha"),
        entryRecord(2, 1, 2, "甲", "beta"),
        entryRecord(3, 1, 2, "乙", "alpha2"),
        entryRecord(4, 1, 3, "", "gamma"),
        entryRecord(5, 1, 3, "丙", ""),
    });
    const CodeTranslator t(table);
    // 甲 keeps alpha, the first pair listed. Pairs with an empty side are dropped, so 丙 and gamma
    // pass through unchanged.
    EXPECT_EQ(t.toEnglish("甲 乙 丙"), "alpha alpha2 丙");
    // Both beta and alpha map back to 甲, so the reverse lookup has an entry for every English
    // word.
    EXPECT_EQ(t.toChinese("alpha beta alpha2 gamma"), "甲 甲 乙 gamma");
    // A direction value of 3 returns the text unchanged.
    EXPECT_EQ(t.translate("甲", 3), "甲");

    const CodeTranslator empty{KeywordTable()};
    // With no table words, only the full-width brackets change.
    EXPECT_EQ(empty.toEnglish("函数 设置（）"), "函数 设置()");
}

// Any bytes at all (lone lead bytes, invalid trail bytes, the one-byte 0x80,
// unterminated regions at the very end): the scan stays inside the text,
// and without table words nothing changes but full-width punctuation.
TEST(CodeTranslatorRobustness, ArbitraryBytesAreCopiedWithoutAWord) {
    const CodeTranslator empty{KeywordTable()};
    // The fixed seed makes all 2000 texts the same on every run, so a failure can be reproduced.
    std::mt19937 rng(18);
    const std::string pieces[] = {"\"",      "'", "/", "*",  "\\", "\n", "\r", "#",    "<",    ">",    "R\"x(", ")x\"",
                                  "include", "a", "1", "（", "“",  "”",  "。", "\x81", "\xFF", "\x80", "\xA1",  "\xA3"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Each text has 0 to 39 pieces. One in four is a random byte; the rest are region openers,
        // closers and lone lead or trail bytes.
        const int count = static_cast<int>(rng() % 40);
        for (int k = 0; k < count; ++k) {
            if (rng() % 4 == 0)
                text += static_cast<char>(rng() % 256);
            else
                text += pieces[rng() % std::size(pieces)];
        }
        EXPECT_EQ(empty.toChinese(text), text);
        const bool fullWidth = text.find('\xA1') != std::string::npos || text.find('\xA3') != std::string::npos;
        std::vector<TranslationProblem> problems;
        const std::string english = empty.toEnglish(text, &problems);
        // Only texts with neither 0xA1 nor 0xA3 must come back unchanged. With either byte the
        // output may change, so for those texts only the problems are checked.
        if (!fullWidth) {
            EXPECT_EQ(english, text);
        }
        // Even on arbitrary bytes, every reported problem has a position of at least 1:1 and names
        // some text.
        for (const auto& p : problems) {
            EXPECT_GE(p.line, 1);
            EXPECT_GE(p.column, 1);
            EXPECT_FALSE(p.text.empty());
        }
        // With words, both directions still read every byte once.
        translator().toEnglish(text, &problems);
        translator().toChinese(text);
    }
}
