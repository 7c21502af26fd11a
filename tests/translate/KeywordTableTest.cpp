#include "DocListBuilder.h"
#include "ReferenceKeywordBuild.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Words = std::vector<std::string>;

Words chineseOf(const KeywordTable& t, int cls) {
    Words w;
    for (const KeywordPair& p : t.pairs(cls)) w.push_back(p.chinese);
    return w;
}

Words englishOf(const KeywordTable& t, int cls) {
    Words w;
    for (const KeywordPair& p : t.pairs(cls)) w.push_back(p.english);
    return w;
}

}  // namespace

TEST(KeywordTable, ClassesFollowTableOrderAndTreeFollowsGroups) {
    const DocList docs = {
        groupRecord(1, "结构"),
        groupRecord(2, "函数库"),
        entryRecord(10, 2, 2, "数字写", "digitalWrite"),
        entryRecord(11, 1, 1, "函数", "void"),
        entryRecord(12, 1, 1, "整数", "int"),
        entryRecord(13, 2, 4, "串口", "Serial"),  // class 4: tree only
        entryRecord(14, 2, 3, "高", "HIGH"),
        entryRecord(15, 1, 2, "设置", "setup"),
    };
    KeywordTable table;
    DocTreeLayout layout;
    table.build(docs, &layout);

    EXPECT_EQ(chineseOf(table, 1), (Words{"函数", "整数"}));
    EXPECT_EQ(englishOf(table, 2), (Words{"digitalWrite", "setup"}));
    EXPECT_EQ(table.chineseText(2), "数字写 设置");
    EXPECT_EQ(table.englishText(3), "HIGH");
    EXPECT_EQ(table.englishText(1), "void int");
    for (int cls : {0, 4, -1}) {
        EXPECT_TRUE(table.pairs(cls).empty());
        EXPECT_EQ(table.chineseText(cls), "");
    }

    ASSERT_EQ(layout.groups.size(), 2u);
    EXPECT_EQ(layout.groups[0].group, 0u);
    EXPECT_EQ(layout.groups[0].entries, (std::vector<size_t>{3, 4, 7}));
    EXPECT_EQ(layout.groups[1].group, 1u);
    EXPECT_EQ(layout.groups[1].entries, (std::vector<size_t>{2, 5, 6}));
}

TEST(KeywordTable, FirstEnglishWordWinsWithinAClassButNotAcrossClasses) {
    const DocList docs = {
        groupRecord(1, "一"),
        entryRecord(1, 1, 1, "输出", "OUTPUT"),
        entryRecord(2, 1, 2, "输出模式", "OUTPUT"),  // same English, other class
        entryRecord(3, 1, 1, "写出", "OUTPUT"),      // same class as entry 1
        entryRecord(4, 1, 1, "小写", "output"),      // differs in case: its own word
    };
    KeywordTable table;
    DocTreeLayout layout;
    table.build(docs, &layout);
    // Entry 1 is placed under group 1, which makes later "OUTPUT" entries
    // skipped entirely, also in other classes.
    EXPECT_EQ(chineseOf(table, 1), (Words{"输出", "小写"}));
    EXPECT_TRUE(table.pairs(2).empty());
    EXPECT_EQ(layout.groups[0].entries, (std::vector<size_t>{1, 4}));

    // When the first entry belongs to a later group it is not placed while the
    // first group is walked, so an entry of another class with the same word
    // still joins its own class; one of the same class does not.
    const DocList later = {
        groupRecord(1, "一"),
        groupRecord(2, "二"),
        entryRecord(1, 2, 1, "输出", "OUTPUT"),
        entryRecord(2, 1, 2, "输出模式", "OUTPUT"),
        entryRecord(3, 1, 1, "写出", "OUTPUT"),
    };
    table.build(later, &layout);
    EXPECT_EQ(chineseOf(table, 1), (Words{"输出"}));
    EXPECT_EQ(chineseOf(table, 2), (Words{"输出模式"}));
    // The tree shows the word once, under the first group, as entry 2;
    // entry 1 appears nowhere although its pair is the one translated.
    EXPECT_EQ(layout.groups[0].entries, (std::vector<size_t>{3}));
    EXPECT_TRUE(layout.groups[1].entries.empty());
}

TEST(KeywordTable, EntriesOfMissingGroupsJoinClassesOnlyWhenSomeGroupExists) {
    DocList docs = {
        groupRecord(1, "一"),
        entryRecord(1, 9, 1, "孤儿", "orphan"),
        entryRecord(2, 1, 1, "函数", "void"),
    };
    KeywordTable table;
    DocTreeLayout layout;
    table.build(docs, &layout);
    EXPECT_EQ(englishOf(table, 1), (Words{"orphan", "void"}));
    EXPECT_EQ(layout.groups[0].entries, (std::vector<size_t>{2}));

    docs.erase(docs.begin());  // no group at all
    table.build(docs, &layout);
    for (int cls = 1; cls <= 3; ++cls) {
        EXPECT_TRUE(table.pairs(cls).empty());
        EXPECT_EQ(table.englishText(cls), "");
    }
    EXPECT_TRUE(layout.groups.empty());
}

TEST(KeywordTable, RebuildStartsFromEmptyAndClearEmpties) {
    KeywordTable table;
    table.build({groupRecord(1, "一"), entryRecord(1, 1, 1, "函数", "void")});
    table.build({groupRecord(1, "一"), entryRecord(1, 1, 3, "高", "HIGH")});
    EXPECT_TRUE(table.pairs(1).empty());
    EXPECT_EQ(table.chineseText(3), "高");
    table.clear();
    EXPECT_TRUE(table.pairs(3).empty());
    EXPECT_EQ(table.chineseText(3), "");
}

TEST(KeywordTable, EmptyWordsAndWordsWithSpacesShiftThePairing) {
    struct Case {
        const char* what;
        DocList docs;
        Words source;  // direction 1
        Words target;
    };
    const Case cases[] = {
        {"empty word in the middle keeps the pairing",
         {groupRecord(1, "一"), entryRecord(1, 1, 1, "甲", "a"), entryRecord(2, 1, 1, "", "b"),
          entryRecord(3, 1, 1, "丙", "c")},
         {"甲", "", "丙", ""},
         {"a", "b", "c", ""}},
        {"empty word at the start of a class is trimmed away",
         {groupRecord(1, "一"), entryRecord(1, 1, 1, "", "a"), entryRecord(2, 1, 1, "乙", "b")},
         {"乙", ""},
         {"a", "b", ""}},
        {"a word with a space adds a word",
         {groupRecord(1, "一"), entryRecord(1, 1, 1, "数字 写", "digitalWrite"), entryRecord(2, 1, 2, "读", "read")},
         {"数字", "写", "读"},
         {"digitalWrite", "read"}},
        {"classes joined in order 1, 2, 3 even when class 1 is empty",
         {groupRecord(1, "一"), entryRecord(1, 1, 3, "高", "HIGH"), entryRecord(2, 1, 2, "读", "read")},
         {"", "读", "高"},
         {"", "read", "HIGH"}},
        {"no pair at all", {groupRecord(1, "一")}, {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        KeywordTable table;
        table.build(c.docs);
        const Translator::WordLists lists = Translator::wordLists(table, Translator::ToEnglish);
        EXPECT_EQ(lists.source, c.source) << c.what;
        EXPECT_EQ(lists.target, c.target) << c.what;
        const Translator::WordLists back = Translator::wordLists(table, Translator::ToChinese);
        EXPECT_EQ(back.source, c.target) << c.what;
        EXPECT_EQ(back.target, c.source) << c.what;
    }
}

TEST(KeywordTable, ShiftedPairingAppliesOnlyMatchingCount) {
    // "数字 写" makes three Chinese words against two English ones: 数字 pairs
    // with digitalWrite, 写 with read, and 读 finds no partner.
    KeywordTable table;
    table.build(
        {groupRecord(1, "一"), entryRecord(1, 1, 1, "数字 写", "digitalWrite"), entryRecord(2, 1, 2, "读", "read")});
    EXPECT_EQ(Translator::translate(table, "数字 写 读", Translator::ToEnglish), "digitalWrite read 读");
}

TEST(TranslatorWords, SplitKeepsInnerEmptyWordsAndDropsOneTrailing) {
    EXPECT_EQ(Translator::splitWords(""), Words{});
    EXPECT_EQ(Translator::splitWords("a"), Words{"a"});
    EXPECT_EQ(Translator::splitWords("a  b"), (Words{"a", "", "b"}));
    EXPECT_EQ(Translator::splitWords(" a "), (Words{"", "a"}));
    EXPECT_EQ(Translator::splitWords("a  "), (Words{"a", ""}));
    EXPECT_EQ(Translator::splitWords(" "), Words{""});
}

// The indexed build against the plain groups x entries walk, on generated
// DocLists full of what makes the order matter: English words repeated within
// and across groups and classes, entries of missing groups, groups sharing an
// id, group records after entries, classes outside 1..3.
TEST(KeywordTable, IndexedBuildMatchesThePlainWalk) {
    std::mt19937 rng(19);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int n = 0; n < 400; ++n) {
        DocList docs;
        const int groups = below(8), entries = below(60), words = 1 + below(30);
        for (int g = 0; g < groups; ++g) docs.push_back(groupRecord(1 + below(10), "组" + std::to_string(g)));
        for (int e = 0; e < entries; ++e) {
            const std::string en = "w" + std::to_string(below(words));
            DocRecord r = entryRecord(e, 1 + below(11), below(6), "词" + std::to_string(e), en);
            // Now and then a group record among the entries.
            if (below(15) == 0) docs.push_back(groupRecord(1 + below(10), "晚组"));
            docs.push_back(r);
        }
        const ReferenceKeywordBuild expected(docs);
        KeywordTable table;
        DocTreeLayout layout;
        table.build(docs, &layout);
        SCOPED_TRACE("case " + std::to_string(n));
        for (int cls = 1; cls <= 3; ++cls) {
            const auto& want = expected.classes[std::size_t(cls - 1)];
            ASSERT_EQ(table.pairs(cls).size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k) {
                EXPECT_EQ(table.pairs(cls)[k].chinese, want[k].chinese);
                EXPECT_EQ(table.pairs(cls)[k].english, want[k].english);
            }
        }
        ASSERT_EQ(layout.groups.size(), expected.layout.groups.size());
        for (std::size_t g = 0; g < layout.groups.size(); ++g) {
            EXPECT_EQ(layout.groups[g].group, expected.layout.groups[g].group);
            EXPECT_EQ(layout.groups[g].entries, expected.layout.groups[g].entries);
        }
    }
}
