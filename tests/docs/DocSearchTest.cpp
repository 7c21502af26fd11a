// The documentation search against a real lib.db: what it finds, how hits
// become tree nodes, quotes in the search text, and overlapping searches.
#include "DocsLibDb.h"
#include "TempDir.h"
#include "docdb/ConfigStore.h"
#include "docdb/DocReference.h"
#include "docdb/DocSearch.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace docs_test;

namespace {

class DocSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = dir.file("lib.db");
        ASSERT_TRUE(writeLibDb(db, {
                                       group(1, "数字口"),
                                       entry(10, 1, 1, "引脚模式", "pinMode", "设置引脚", 1),
                                       entry(11, 1, 2, "模拟引脚", "analogPIN"),
                                       entry(12, 1, 1, "延时", "delay"),
                                       entry(13, 1, 3, "别的'引号", "it's"),
                                       entry(14, 2, 4, "输出", "OUTPUT"),
                                   }));
    }

    DocSearch::Outcome search(const std::string& text) { return DocSearch::run(db, searcher.begin(text)); }

    TempDir dir;
    std::string db;
    DocSearch searcher;
};

TEST_F(DocSearchTest, FindsBothNamesOfEveryMatchingEntry) {
    struct Case {
        std::string text;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        // ASCII letters match in any case, in cn or en.
        {"PiN", {"引脚模式", "pinMode", "模拟引脚", "analogPIN"}},
        // Chinese text matches as a substring.
        {"引脚", {"引脚模式", "pinMode", "模拟引脚", "analogPIN"}},
        {"延", {"延时", "delay"}},
        // A quote in the text is part of what is searched for, not a failure.
        {"'", {"别的'引号", "it's"}},
        {"t's", {"别的'引号", "it's"}},
        {"的'引", {"别的'引号", "it's"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gbk_to_utf8(c.text));
        ASSERT_EQ(searcher.accept(search(c.text)), DocSearch::Accepted::Hits);
        EXPECT_EQ(DocSearch::nodeTexts(searcher.results()), c.nodes);
        EXPECT_EQ(searcher.searchText(), c.text);
    }
}

TEST_F(DocSearchTest, HitsCarryTheEntryFieldsOnly) {
    ASSERT_EQ(searcher.accept(search("pinMode")), DocSearch::Accepted::Hits);
    ASSERT_EQ(searcher.results().size(), 1u);
    const DocRecord& hit = searcher.results()[0];
    EXPECT_EQ(hit.kind, DocRecord::Entry);
    EXPECT_EQ(hit.id, 10);
    EXPECT_EQ(hit.type, 1);
    EXPECT_EQ(hit.t_class, 1);
    EXPECT_EQ(hit.name, "引脚模式");
    EXPECT_EQ(hit.en, "pinMode");
    EXPECT_EQ(hit.is_fun, 0);
    EXPECT_EQ(hit.content, "");
}

TEST_F(DocSearchTest, NoMatchAndFailureAreToldApart) {
    ASSERT_EQ(searcher.accept(search("延")), DocSearch::Accepted::Hits);

    // Nothing matches: the outcome says so without a failure, and the old
    // results are replaced by the empty list.
    EXPECT_EQ(searcher.accept(search("不存在的词")), DocSearch::Accepted::NoHits);
    EXPECT_TRUE(searcher.results().empty());

    // No database: the statement cannot run; nothing is created.
    const std::string missing = dir.file("gone/lib.db");
    EXPECT_EQ(searcher.accept(DocSearch::run(missing, searcher.begin("延"))), DocSearch::Accepted::Failed);
    EXPECT_TRUE(searcher.results().empty());
    EXPECT_FALSE(FileSystem::fileExists(missing));
}

TEST_F(DocSearchTest, TheNewestSearchWins) {
    // Two searches started before either finished: only the second counts,
    // whichever order their outcomes arrive in.
    DocSearch::Ticket first = searcher.begin("延");
    DocSearch::Ticket second = searcher.begin("pin");
    DocSearch::Outcome late = DocSearch::run(db, first);
    EXPECT_EQ(searcher.accept(DocSearch::run(db, second)), DocSearch::Accepted::Hits);
    EXPECT_EQ(searcher.accept(late), DocSearch::Accepted::Stale);
    EXPECT_EQ(DocSearch::nodeTexts(searcher.results()),
              (std::vector<std::string>{"引脚模式", "pinMode", "模拟引脚", "analogPIN"}));
    EXPECT_EQ(searcher.searchText(), "pin");

    // Restoring the full tree drops a search still under way.
    DocSearch::Ticket running = searcher.begin("延");
    searcher.invalidate();
    EXPECT_EQ(searcher.accept(DocSearch::run(db, running)), DocSearch::Accepted::Stale);
    EXPECT_EQ(searcher.results().size(), 2u);
}

TEST_F(DocSearchTest, SearchOnAWorkerNeverMixesWithOtherDatabaseUsers) {
    // The worker searches while this thread stores and reads the Arduino
    // path on the same process-wide connection: each keeps its own results.
    const DocSearch::Ticket ticket = searcher.begin("pin");
    auto worker = std::async(std::launch::async, [&] {
        for (int i = 0; i < 100; ++i) {
            DocSearch::Outcome o = DocSearch::run(db, ticket);
            if (!o.valid || DocSearch::nodeTexts(o.hits) !=
                                std::vector<std::string>{"引脚模式", "pinMode", "模拟引脚", "analogPIN"})
                return false;
        }
        return true;
    });
    ConfigStore config(db);
    bool configOk = true;
    for (int i = 0; i < 100; ++i) {
        const std::string path = "/opt/arduino-" + std::to_string(i) + "/arduino";
        std::string read;
        configOk = configOk && config.store(path) && config.read(read) && read == path;
    }
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_TRUE(worker.get());
    EXPECT_TRUE(configOk);
}

TEST(DocReferenceTest, AddressOfATreeNode) {
    const DocList docs = {
        group(1, "串口"),
        entry(1, 1, 1, "串口开始", "Serial.begin"),
        entry(2, 1, 1, "数字写", "digitalWrite"),
        entry(3, 1, 1, "写_高", "write_high"),
        entry(4, 1, 1, "数字写", "digitalWriteLater"),
    };
    const std::string site = "https://ref.example/fn";
    struct Case {
        std::string text;
        bool chinese;
        std::string address;
    };
    const Case cases[] = {
        {"Serial.begin", false, site + "/#begin.28.29"},
        {"digitalWrite", false, site + "/#digitalWrite.28.29"},
        // A Chinese name is looked up (first entry wins), then split at dots.
        {"数字写", true, site + "/#digitalWrite.28.29"},
        {"串口开始", true, site + "/#begin.28.29"},
        // A name with "_" is looked up by its Chinese name too.
        {"写_高", false, site + "/#write_high.28.29"},
        // Not found: the address with an empty name; group names are no entries.
        {"没有", true, site + "/#.28.29"},
        {"串口", true, site + "/#.28.29"},
        {"a.b.c", false, site + "/#b.28.29"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gbk_to_utf8(c.text));
        EXPECT_EQ(DocReference::address(c.text, c.chinese, docs, site), c.address);
    }
}

}  // namespace
