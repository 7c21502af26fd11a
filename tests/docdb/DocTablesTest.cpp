// DocTables on real lib.db files: my_docs ids, the rewrite in one
// transaction, adding and removing extension groups.
#include "docdb/Base64.h"
#include "docdb/DocListLoader.h"
#include "docdb/DocTables.h"
#include "docdb/SqliteDb.h"
#include "platform/TextCodec.h"

#include "support/LibDbFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class DocTablesTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so dir must come before path and path before
    // tables. The non-ASCII folder name puts a Chinese path under every test.
    TempDir dir{u8"文档"};
    std::string path = dir.file("lib.db");
    DocTables tables{path};

    // Two groups and two entries, four records in all, which the failure tests expect to find
    // unchanged.
    LibDbFixture::Contents previous() const {
        LibDbFixture::Contents c;
        c.groups = {{1, "程序结构"}, {12, "扩展"}};
        c.entries = {{1001, 1, 1, "函数", "void", "不交回值", 0}, {1201, 12, 2, "闪烁", "blink", "灯闪一下", 1}};
        return c;
    }
    DocList load() const {
        DocList docs;
        EXPECT_EQ(DocListLoader::loadFile(path, docs), DocListLoader::Result::Ok);
        return docs;
    }
    std::vector<int> myDocs() const { return LibDbFixture::myDocs(path); }
    void exec(const std::string& sql) { ASSERT_TRUE(LibDbFixture::exec(path, sql)) << sql; }
};

}  // namespace

TEST_F(DocTablesTest, ExtensionIdsFollowMyDocsRowOrder) {
    LibDbFixture::Contents c;
    ASSERT_TRUE(LibDbFixture::create(path, c));
    EXPECT_EQ(tables.extensionIds(), "");
    exec("insert into my_docs values(9)");
    exec("insert into my_docs values(7)");
    // The ids come back in my_docs row order, each followed by a comma; both an empty table and a
    // missing file give "".
    EXPECT_EQ(tables.extensionIds(), "9,7,");
    EXPECT_EQ(DocTables(path + ".missing").extensionIds(), "");
}

TEST_F(DocTablesTest, RewriteReplacesBothTablesAndStoresContentsAsBase64) {
    ASSERT_TRUE(LibDbFixture::create(path, previous()));
    const DocList fetched = {
        DocRecord::group(2, "输入输出"), DocRecord::group(7, "它's"),
        DocRecord::entry(2001, 2, 2, "数字写入", "digitalWrite", "写引脚。\r\n例：数字写入(13, 高);", 1),
        DocRecord::entry(7001, 7, 3, "引'号", "quote", "", 0)};
    ASSERT_TRUE(tables.rewrite(fetched));

    const DocList docs = load();
    ASSERT_EQ(docs.size(), 4u);
    // Names are stored as given, so a quote inside one is kept.
    EXPECT_EQ(docs[1].name, "它's") << "a quote in a name is kept";
    EXPECT_EQ(docs[2].content, "写引脚。\r\n例：数字写入(13, 高);");
    EXPECT_EQ(docs[2].is_fun, 1);
    EXPECT_EQ(docs[3].name, "引'号");

    SqliteDb db;
    db.open(path);
    SqliteQuery q = db.query("select content from docs where id=2001");
    ASSERT_TRUE(q.next());
    // The content column holds the Base64 of the explanation; the loader decodes it, which is why
    // docs[2].content compares as plain text.
    EXPECT_EQ(q.columnText(0), base64_encode("写引脚。\r\n例：数字写入(13, 高);"));
    // The query is finalized before close.
    q.finalize();
    db.close();
}

TEST_F(DocTablesTest, AFailedRewriteKeepsThePreviousDocumentation) {
    // A unique id makes the second entry's insert fail half-way.
    ASSERT_TRUE(LibDbFixture::create(path, {}));
    // Recreating docs with id as primary key makes the two entries with id 5 collide, so rewrite
    // fails on its second insert.
    exec("drop table docs");
    exec(
        "create table docs(id integer primary key, type integer, t_class integer, cn text, en text, content text, "
        "is_fun integer)");
    LibDbFixture::Contents c = previous();
    {
        SqliteDb db;
        db.open(path);
        ASSERT_TRUE(LibDbFixture::insert(db, c));
        db.close();
    }
    const DocList before = load();
    const DocList fetched = {DocRecord::group(2, "输入输出"), DocRecord::entry(5, 2, 1, "甲", "a"),
                             DocRecord::entry(5, 2, 1, "乙", "b")};
    EXPECT_FALSE(tables.rewrite(fetched));
    const DocList after = load();
    ASSERT_EQ(after.size(), before.size());
    // The same count and the same names in the same order show that the failed rewrite left the
    // earlier rows in place.
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].name, before[i].name);

    // Rewrite on a missing file fails rather than creating the database.
    EXPECT_FALSE(DocTables(path + ".missing").rewrite(fetched)) << "a missing file is never created";
}

TEST_F(DocTablesTest, AddingAGroupOnceEmptiesTheDocumentationAndASecondAddChangesNothing) {
    ASSERT_TRUE(LibDbFixture::create(path, previous()));
    // Adding a group inserts its id into my_docs and empties docs, so the load finds no records.
    EXPECT_EQ(tables.addExtensionGroup(12), DocTables::Change::Done);
    EXPECT_EQ(myDocs(), std::vector<int>{12});
    EXPECT_TRUE(load().empty());

    ASSERT_TRUE(tables.rewrite({DocRecord::group(12, "扩展"), DocRecord::entry(1201, 12, 2, "闪烁", "blink")}));
    // Once the group is present, a second add reports AlreadyAdded and touches neither my_docs nor
    // the rewritten docs.
    EXPECT_EQ(tables.addExtensionGroup(12), DocTables::Change::AlreadyAdded);
    EXPECT_EQ(myDocs(), std::vector<int>{12}) << "no second row: it would only double the next download";
    EXPECT_EQ(load().size(), 2u);
}

TEST_F(DocTablesTest, RemovingAGroupDropsItsRowAndEmptiesTheDocumentation) {
    LibDbFixture::Contents c = previous();
    c.myDocs = {12, 15};
    ASSERT_TRUE(LibDbFixture::create(path, c));
    // Removal deletes only row 12, leaving 15, and empties docs as adding does.
    EXPECT_EQ(tables.removeExtensionGroup(12), DocTables::Change::Done);
    EXPECT_EQ(myDocs(), std::vector<int>{15});
    EXPECT_TRUE(load().empty());
}

TEST_F(DocTablesTest, AFailedGroupChangeKeepsEverything) {
    LibDbFixture::Contents c = previous();
    ASSERT_TRUE(LibDbFixture::create(path, c));
    exec("drop table my_docs");
    // Without my_docs both the add and the remove report Failed, and docs keeps all four records;
    // a missing file also gives Failed.
    EXPECT_EQ(tables.addExtensionGroup(12), DocTables::Change::Failed);
    EXPECT_EQ(tables.removeExtensionGroup(12), DocTables::Change::Failed);
    EXPECT_EQ(load().size(), 4u) << "the documentation stays when my_docs cannot be changed";
    EXPECT_EQ(DocTables(path + ".missing").addExtensionGroup(12), DocTables::Change::Failed);
}
