// The editor's code-aware rule with the shipped lib.db: the table's
// invariants the round trip relies on, the wrong results the plain rule gave
// on ordinary sketches, the round trip over generated English sketches, and
// the Chinese sketches of data/sketches/natural translating without problems.
#include "NativeFile.h"
#include "docdb/DocListLoader.h"
#include "platform/TextCodec.h"
#include "translate/CodeTranslator.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

namespace {

// Converts GBK bytes to UTF-8 so failure messages print readable text.
std::string show(const std::string& gbk) { return gbk_to_utf8(gbk); }

// A C identifier: not empty, no leading digit, and only ASCII letters, digits and underscores.
bool plainIdentifier(const std::string& w) {
    if (w.empty() || (w[0] >= '0' && w[0] <= '9')) return false;
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Identifier characters of the rule (ASCII letters, digits, "_" and
// double-byte characters outside the symbol rows A1-A9), beginning with a
// double-byte one.
bool chineseWordShape(const std::string& w) {
    // At least two bytes, with a lead byte of 0x81 or above, so the word starts with a double-byte
    // character; "ab" fails here.
    if (w.size() < 2 || static_cast<unsigned char>(w[0]) < 0x81) return false;
    for (size_t i = 0; i < w.size();) {
        const auto c = static_cast<unsigned char>(w[i]);
        if (c < 0x80) {
            const bool identChar =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (!identChar) return false;
            ++i;
            continue;
        }
        // A byte of 0x80 or 0xFF, a lead byte without a trail byte, or a lead byte in the symbol
        // rows ends the check. The trail byte itself is not inspected; i += 2 skips it.
        if (c < 0x81 || c > 0xFE || i + 1 >= w.size() || (c >= 0xA1 && c <= 0xA9)) return false;
        i += 2;
    }
    return true;
}

// The shipped lib.db, its keyword table and a translator are built once for the suite and shared
// by all tests through static pointers. The table and translator are built even when loading
// fails, so SetUp fails each test in that case.
class CodeRuleTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        docs_ = new DocList;
        loaded_ = DocListLoader::loadFile(ZAV_LIBDB, *docs_) == DocListLoader::Result::Ok;
        table_ = new KeywordTable;
        table_->build(*docs_);
        translator_ = new CodeTranslator(*table_);
    }
    static void TearDownTestSuite() {
        delete translator_;
        delete table_;
        delete docs_;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << "cannot load " << ZAV_LIBDB; }

    // Pairs of every class from firstClass to lastClass inclusive, in that order.
    static std::vector<KeywordPair> allPairs() {
        std::vector<KeywordPair> all;
        for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass; ++cls)
            for (const KeywordPair& p : table_->pairs(cls)) all.push_back(p);
        return all;
    }

    static bool loaded_;
    static DocList* docs_;
    static KeywordTable* table_;
    static CodeTranslator* translator_;
};

bool CodeRuleTable::loaded_ = false;
DocList* CodeRuleTable::docs_ = nullptr;
KeywordTable* CodeRuleTable::table_ = nullptr;
CodeTranslator* CodeRuleTable::translator_ = nullptr;

// What English -> Chinese -> English giving back the same bytes relies on.
TEST_F(CodeRuleTable, EveryWordHasTheShapeTheRoundTripNeeds) {
    std::vector<std::string> bad;
    // Each map keeps the first partner seen for a word; emplace returning false marks a repeat. A
    // Chinese word with two English partners, or an English word used twice, would make one
    // direction ambiguous.
    std::map<std::string, std::string> chineseSeen, englishSeen;
    for (const KeywordPair& p : allPairs()) {
        const std::string who = show(p.chinese) + "/" + p.english + ": ";
        if (!plainIdentifier(p.english)) bad.push_back(who + "the English word is not a plain identifier");
        if (!chineseWordShape(p.chinese))
            bad.push_back(who + "the Chinese word must be letters of a name and begin with a Chinese character");
        if (!chineseSeen.emplace(p.chinese, p.english).second)
            bad.push_back(who + "Chinese word shared with " + chineseSeen[p.chinese]);
        if (!englishSeen.emplace(p.english, p.chinese).second) bad.push_back(who + "English word used twice");
    }
    // All problems go into one message, so a single run lists every bad pair.
    std::string all;
    for (const auto& b : bad) all += "\n  " + b;
    EXPECT_TRUE(bad.empty()) << all;
}

TEST_F(CodeRuleTable, EveryPairTranslatesBothWays) {
    for (const KeywordPair& p : allPairs()) {
        // "(x);" places each word in a call. The Chinese side is compared through show so a
        // failure prints readable text.
        EXPECT_EQ(show(translator_->toChinese(p.english + "(x);")), show(p.chinese + "(x);"));
        EXPECT_EQ(translator_->toEnglish(p.chinese + "(x);"), p.english + "(x);") << show(p.chinese);
    }
}

// Ordinary sketches the plain rule turned into wrong programs.
TEST_F(CodeRuleTable, TheWrongResultsOfThePlainRuleAreGone) {
    // English code that must come back unchanged from its Chinese form.
    const char* const english[] = {
        "String input;",
        "set_sleep_mode(SLEEP_MODE_PWR_DOWN);",
        "char c = tolower(x);",
        "#include <string.h>",
        "char readChar() { return Serial.read(); }",
        "#if defined(__AVR_ATmega328P__)\nint x;\n#endif",
        "byte b = 0xa5;",
        "analogReference(DEFAULT);",
        "Serial.begin(9600, SERIAL_7E1);",
        "File f = SD.open(\"a.txt\", FILE_WRITE);",
        "if (results.decode()) {}",
        "WiFi.begin(); stepper.setMaxSpeed(100);",
        "void setup() { Serial.println(\"setup begin input\"); } // setup, begin",
    };
    for (const char* e : english) {
        // Each English line must come back byte for byte after going through Chinese.
        const std::string chinese = translator_->toChinese(e);
        EXPECT_EQ(translator_->toEnglish(chinese), e) << show(chinese);
    }
    // Translator::translate is the plain rule. Its round trip of "String input;" is expected to
    // still differ from the input.
    const std::string plainString = Translator::translate(*table_, "String input;", Translator::ToChinese);
    EXPECT_NE(Translator::translate(*table_, plainString, Translator::ToEnglish), "String input;")
        << "the plain rule is kept as it is";

    struct Case {
        std::string chinese, english;
    };
    // Outside string literals the Chinese becomes English, while the Chinese inside the literal is
    // kept.
    const Case chinese[] = {
        {"串口.打印行(\"设置完成，开始测量\");", "Serial.println(\"设置完成，开始测量\");"},
        {"常量整数 x = 1;", "const int x = 1;"},
        {"无符号长整数 t;", "unsigned long t;"},
        {"否则如果(x) {}", "else if(x) {}"},
        {"字符串 s = 串口.读取字符串();", "String s = Serial.readString();"},
    };
    for (const Case& c : chinese) EXPECT_EQ(translator_->toEnglish(c.chinese), c.english) << show(c.chinese);
}

// English -> Chinese -> English gives back the same bytes for generated
// sketches: table words, names holding table words, numbers, punctuation,
// comments, strings, character literals and #include lines in random order.
TEST_F(CodeRuleTable, EnglishSketchesSurviveTheRoundTripByteForByte) {
    std::vector<std::string> pieces;
    // Pieces are every table word, plus names holding table words, each number form, punctuation,
    // whitespace, comments, strings, raw strings, preprocessor lines, and lone quotes and an
    // unclosed comment.
    for (const KeywordPair& p : allPairs()) pieces.push_back(p.english);
    for (const char* s : {"input",
                          "output",
                          "tolower",
                          "readChar",
                          "string",
                          "SLEEP_MODE_PWR_DOWN",
                          "__AVR_ATmega328P__",
                          "interval",
                          "ledPin",
                          "high",
                          "Print",
                          "WiFi",
                          "decode",
                          "DEFAULT",
                          "defined",
                          "x",
                          "i",
                          "R",
                          "u8",
                          "L",
                          "0xa5",
                          "1e5",
                          "1e+5",
                          "5UL",
                          "3.14f",
                          "1'000",
                          "0b1010",
                          ".5",
                          "(",
                          ")",
                          "{",
                          "}",
                          "[",
                          "]",
                          ";",
                          ",",
                          ".",
                          "->",
                          "::",
                          "+",
                          "-",
                          "*",
                          "/",
                          "%",
                          "<",
                          ">",
                          "=",
                          "!",
                          "&",
                          "|",
                          "^",
                          "~",
                          "?",
                          ":",
                          "#",
                          "\\",
                          " ",
                          " ",
                          " ",
                          "\t",
                          "\n",
                          "\r\n",
                          "// 设置完成，开始 int input\n",
                          "/* int 串口 \n setup */",
                          "\"设置完成，开始测量 int \\\" \"",
                          "'\\''",
                          "'a'",
                          "\"a\\\\\"",
                          "R\"x(int \" setup)x\"",
                          "#include <string.h>\n",
                          "#include \"String.h\"\n",
                          "#if defined(__AVR_ATmega328P__)\n",
                          "#define LED 13\n",
                          "“",
                          "中文",
                          "'",
                          "\"",
                          "/*"})
        pieces.push_back(s);
    // A fixed seed makes the 400 sketches the same on every run, so a failure can be repeated.
    std::mt19937 rng(20261212);
    int english = 0;  // sketches whose code is ASCII, the ones the property is about
    for (int sketch = 0; sketch < 400; ++sketch) {
        std::string text;
        // Each sketch joins 1 to 80 randomly chosen pieces.
        const int count = 1 + static_cast<int>(rng() % 80);
        for (int k = 0; k < count; ++k) text += pieces[rng() % pieces.size()];
        const std::string chinese = translator_->toChinese(text);
        const std::string back = translator_->toEnglish(chinese);
        // A sketch that does not come back is skipped only when reading it as Chinese reports
        // problems, that is, when its code is not ASCII; any other mismatch fails the assertion
        // below.
        if (back != text) {
            // Only sketches whose code is ASCII are English sketches.
            std::vector<TranslationProblem> problems;
            translator_->toEnglish(text, &problems);
            if (!problems.empty()) continue;
        }
        ASSERT_EQ(show(back), show(text)) << "via " << show(chinese);
        ++english;
    }
    // More than 200 of the 400 must be checked, so the skip cannot hide most of the property.
    EXPECT_GT(english, 200) << "the generator must make mostly English sketches";
}

// A user copies an example into a sketch: it must translate without a
// problem (no table word as a parameter name, no Chinese name of its own).
TEST_F(CodeRuleTable, EveryExampleTranslatesWithoutProblems) {
    const std::string label = "例子：";
    std::string bad;
    for (const DocRecord& r : *docs_) {
        if (r.kind != DocRecord::Entry) continue;
        // Searching again from at + 1 finds every example label in one entry, not only the first.
        for (size_t at = r.content.find(label); at != std::string::npos; at = r.content.find(label, at + 1)) {
            const size_t from = at + label.size();
            // With no CRLF after the label, find returns npos, and substr then takes the rest of
            // the content.
            const std::string example = r.content.substr(from, r.content.find("\r\n", from) - from);
            std::vector<TranslationProblem> problems;
            translator_->toEnglish(example, &problems);
            for (const auto& p : problems)
                bad += "\n  " + std::to_string(r.id) + " " + show(example) + ": " + show(p.message());
        }
    }
    EXPECT_TRUE(bad.empty()) << bad;
}

TEST_F(CodeRuleTable, NaturallyWrittenChineseSketchesTranslateWithoutProblems) {
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ZAV_SKETCHES) / "natural")) {
        if (e.path().extension() != ".ino") continue;
        ++seen;
        // Files are stored as UTF-8 and turned into GBK, the form the translator works on, before
        // translating.
        const std::string chinese = utf8_to_gbk(NativeFile::read(e.path()));
        std::vector<TranslationProblem> problems;
        const std::string english = translator_->toEnglish(chinese, &problems);
        std::string listed;
        for (const auto& p : problems) listed += "\n  " + show(p.message());
        EXPECT_TRUE(problems.empty()) << e.path() << listed;
        // Code is ASCII now: every non-ASCII byte left is in a comment or a
        // string, which the compile corpus checks by compiling.
        EXPECT_NE(english, chinese);
    }
    // At least one .ino file must be found, so an empty folder cannot pass.
    EXPECT_GT(seen, 0);
}

}  // namespace
