// The shipped lib.db, loaded the way the editor loads it: translation is only
// as correct as this table. Failures name the entries to fix in data/docs.
#include "docdb/DocListLoader.h"
#include "platform/AsciiCase.h"
#include "platform/TextCodec.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Records are GBK; converting them lets failure messages print readable names.
std::string show(const std::string& gbk) { return gbk_to_utf8(gbk); }

std::string joinLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}

// Any byte at or below ' ' counts as blank, which covers control characters as well as the space;
// the GBK two-byte ideographic space counts too.
bool hasBlank(const std::string& gbk) {
    for (unsigned char c : gbk)
        if (c <= ' ') return true;
    return gbk.find("\xA1\xA1") != std::string::npos;  // ideographic space
}

// Only ideographs U+4E00..U+9FA5: the form in which the editor recognises a
// Chinese word (hover help and "()" after a hinted function).
bool onlyIdeographs(const std::string& gbk) {
    // Decodes the UTF-8 form. Each character must use a three-byte lead (0xE0..0xEF) whose value
    // falls in the range above; anything shorter, longer or truncated fails, and an empty name
    // fails too.
    const std::string u = gbk_to_utf8(gbk);
    for (size_t i = 0; i < u.size();) {
        unsigned char c = static_cast<unsigned char>(u[i]);
        if (c < 0xE0 || c >= 0xF0 || i + 3 > u.size()) return false;
        char32_t cp = ((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F);
        if (cp < 0x4E00 || cp > 0x9FA5) return false;
        i += 3;
    }
    return !u.empty();
}

class ShippedTable : public ::testing::Test {
protected:
    // Loads lib.db and builds the keyword table and tree layout once for the whole suite. The load
    // result is kept so that every test can fail on it in SetUp.
    static void SetUpTestSuite() {
        docs_ = new DocList;
        result_ = DocListLoader::loadFile(ZAV_LIBDB, *docs_);
        table_ = new KeywordTable;
        layout_ = new DocTreeLayout;
        // build fills both table_ and layout_; the group and pairing tests below read these rather
        // than docs_ directly.
        table_->build(*docs_, layout_);
    }
    static void TearDownTestSuite() {
        delete docs_;
        delete table_;
        delete layout_;
    }
    void SetUp() override { ASSERT_EQ(result_, DocListLoader::Result::Ok) << "cannot load " << ZAV_LIBDB; }

    // The pointers point into *docs_ and stay valid until TearDownTestSuite deletes it.
    static std::vector<const DocRecord*> entries() {
        std::vector<const DocRecord*> out;
        for (const auto& r : *docs_)
            if (r.kind == DocRecord::Entry) out.push_back(&r);
        return out;
    }

    static DocList* docs_;
    static KeywordTable* table_;
    static DocTreeLayout* layout_;
    static DocListLoader::Result result_;
};

DocList* ShippedTable::docs_ = nullptr;
KeywordTable* ShippedTable::table_ = nullptr;
DocTreeLayout* ShippedTable::layout_ = nullptr;
DocListLoader::Result ShippedTable::result_ = DocListLoader::Result::Unreadable;

TEST_F(ShippedTable, HasTheSixOfficialGroupsAndPlacesEveryEntryInOne) {
    std::set<int> groupIds;
    for (const auto& r : *docs_)
        if (r.kind == DocRecord::Group) {
            groupIds.insert(r.id);
            EXPECT_FALSE(r.name.empty()) << "group " << r.id;
        }
    // Exactly groups 1 to 6 are expected, no more and no fewer.
    EXPECT_EQ(groupIds, (std::set<int>{1, 2, 3, 4, 5, 6}));

    std::map<size_t, int> placed;
    for (const auto& g : layout_->groups)
        for (size_t e : g.entries) ++placed[e];
    std::vector<std::string> lost;
    for (size_t i = 0; i < docs_->size(); ++i) {
        const DocRecord& r = (*docs_)[i];
        if (r.kind == DocRecord::Entry && placed[i] != 1)
            lost.push_back(std::to_string(r.id) + " " + show(r.en) + " placed " + std::to_string(placed[i]) + "x");
    }
    EXPECT_TRUE(lost.empty()) << "entries not shown exactly once in the tree:" << joinLines(lost);
}

TEST_F(ShippedTable, EveryEntryIsOneTranslatedWordWithAnExplanation) {
    std::vector<std::string> bad;
    for (const DocRecord* e : entries()) {
        const std::string who = std::to_string(e->id) + " " + show(e->name) + "/" + show(e->en) + ": ";
        if (e->name.empty() || hasBlank(e->name)) bad.push_back(who + "Chinese name empty or with a blank");
        if (e->en.empty() || hasBlank(e->en)) bad.push_back(who + "English name empty or with a blank");
        if (e->t_class < 1 || e->t_class > 3)
            bad.push_back(who + "in no keyword class: the hint list would offer a word that never translates");
        if (e->content.empty()) bad.push_back(who + "no explanation");
        if (e->is_fun != 0 && e->is_fun != 1) bad.push_back(who + "is_fun is neither 0 nor 1");
        // A function's Chinese name has to pass onlyIdeographs, because only that form gets hover
        // help and "()".
        if (e->is_fun == 1 && !onlyIdeographs(e->name))
            bad.push_back(who + "a function whose Chinese name is not all ideographs gets no hover help");
    }
    EXPECT_TRUE(bad.empty()) << joinLines(bad);
}

TEST_F(ShippedTable, EveryEntryJoinsItsClassWithAUniqueEnglishWord) {
    size_t classed = 0;
    for (const DocRecord* e : entries())
        if (e->t_class >= 1 && e->t_class <= 3) ++classed;
    size_t paired = 0;
    for (int cls = 1; cls <= 3; ++cls) {
        std::set<std::string> english;
        for (const auto& p : table_->pairs(cls)) {
            // insert returns false for a repeat, which flags an English word given twice within
            // one class.
            EXPECT_TRUE(english.insert(p.english).second) << "class " << cls << " repeats " << show(p.english);
            ++paired;
        }
    }
    // Every entry with class 1 to 3 must appear as exactly one pair; fewer pairs than classed
    // entries means build dropped some.
    EXPECT_EQ(paired, classed) << "some entries were dropped from their class (a repeated English word)";
}

// Translation applies class 1, 2, 3 in order, every occurrence, inside longer
// words too: an earlier word must never occur inside a later one.
TEST_F(ShippedTable, NoWordIsAppliedBeforeALongerWordContainingIt) {
    std::vector<KeywordPair> order;
    for (int cls = 1; cls <= 3; ++cls)
        for (const auto& p : table_->pairs(cls)) order.push_back(p);
    std::vector<std::string> broken;
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j) {
            // Lower-casing both words means "do" breaks a later "DOUBLE" just as it breaks
            // "double".
            const std::string a = AsciiCase::lower(order[i].english), b = AsciiCase::lower(order[j].english);
            if (b.find(a) != std::string::npos)
                broken.push_back("English " + show(order[i].english) + " breaks later " + show(order[j].english));
            // Replacing the earlier Chinese word with "#" inside the later one must change
            // nothing. For example, 写入 before 数字写入 turns it into 数字#, which is reported.
            if (Translator::substitute(order[j].chinese, order[i].chinese, "#") != order[j].chinese)
                broken.push_back("Chinese " + show(order[i].chinese) + " breaks later " + show(order[j].chinese));
        }
    EXPECT_TRUE(broken.empty()) << joinLines(broken);
}

TEST_F(ShippedTable, EachClassTranslatesIntoItsPartnerWordsBothWays) {
    for (int cls = 1; cls <= 3; ++cls) {
        // englishText and chineseText give a class's words in matching order, so a correct table
        // translates one whole into the other, in each direction.
        EXPECT_EQ(show(Translator::translate(*table_, table_->englishText(cls), Translator::ToChinese)),
                  show(table_->chineseText(cls)))
            << "class " << cls;
        EXPECT_EQ(show(Translator::translate(*table_, table_->chineseText(cls), Translator::ToEnglish)),
                  show(table_->englishText(cls)))
            << "class " << cls;
    }
}

TEST_F(ShippedTable, DefaultSketchBecomesArduinoCode) {
    const std::string sketch = "函数 设置() {\r\n  引脚模式(板载指示灯, 输出);\r\n}\r\n\r\n函数 回路() {\r\n}\r\n";
    // The "\r\n" line breaks and the punctuation must come through unchanged; only the keywords
    // are replaced.
    EXPECT_EQ(Translator::translate(*table_, sketch, Translator::ToEnglish),
              "void setup() {\r\n  pinMode(LED_BUILTIN, OUTPUT);\r\n}\r\n\r\nvoid loop() {\r\n}\r\n");
}

}  // namespace
