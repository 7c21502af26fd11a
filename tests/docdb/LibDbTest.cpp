/*
 * Tests DocListLoader, ConfigStore and SqlQuote against a real lib.db in a temporary folder whose
 * name holds Chinese characters. The LibDb fixture builds the schema for each test, with one empty
 * config row and empty docs tables. Each test then adds its own rows through exec, which goes
 * through LibDbFixture and reports the statement that failed. Loader results are checked field by
 * field, so the order of the records and the decoding of content are part of what is tested.
 */
#include "docdb/Base64.h"
#include "docdb/ConfigStore.h"
#include "docdb/DocListLoader.h"
#include "docdb/SqlQuote.h"
#include "docdb/SqliteDb.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include "support/LibDbFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A lib.db with the shipped schema; rows are added per test.
class LibDb : public ::testing::Test {
protected:
    TempDir dir{u8"程序"};
    // Ends in a slash because paths are built by plain concatenation, and DocListLoader::load
    // takes this directory rather than the file.
    std::string databaseDir = dir.path() + "/database/";
    std::string path = databaseDir + "lib.db";

    void SetUp() override {
        ASSERT_TRUE(FileSystem::makePath(databaseDir));
        SqliteDb db;
        // With 1 as the last argument, open succeeds on a file that does not exist yet; the
        // SqliteLayer missing-file test shows that 0 there refuses it.
        ASSERT_TRUE(db.open(path, true, "", 0, 1));
        ASSERT_TRUE(db.exec("create table config(arduino_path text)"));
        // One row holding an empty string: read then returns "", unlike the no-row case, where
        // read leaves the caller's value alone.
        ASSERT_TRUE(db.exec("insert into config values('')"));
        ASSERT_TRUE(db.exec("create table docs_type(id integer, name text)"));
        ASSERT_TRUE(
            db.exec("create table docs(id integer, type integer, t_class integer, cn text, en text, "
                    "content text, is_fun integer)"));
        ASSERT_TRUE(db.exec("create table my_docs(docs_id integer)"));
        db.close();
    }
    // A fatal assertion inside this helper returns only from the helper; the streamed SQL names
    // the statement that failed.
    void exec(const std::string& sql) { ASSERT_TRUE(LibDbFixture::exec(path, sql)) << sql; }
};

}  // namespace

TEST_F(LibDb, LoadsGroupsThenEntriesInRowOrder) {
    exec("insert into docs_type values(2, '输入输出')");
    exec("insert into docs_type values('7', '扩展')");  // id stored as text
    // Content is stored base64-encoded, and the loader hands back the decoded text with its CRLF
    // and Chinese unchanged, as docs[2].content checks.
    exec("insert into docs values(20, 7, 2, '数字写入', 'digitalWrite', '" +
         base64_encode("写一个引脚的电平。\r\n例子：数字写入(13, 高电平);") + "', 1)");
    exec("insert into docs values(10, 2, 1, '函数', 'void', '', 0)");

    DocList docs;
    // Two group rows and two entry rows give four records: groups first in docs_type row order,
    // then entries in docs row order, so id 20 comes before id 10.
    ASSERT_EQ(DocListLoader::load(databaseDir, docs), DocListLoader::Result::Ok);
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[0].kind, DocRecord::Group);
    EXPECT_EQ(docs[0].name, "输入输出");
    // A group record carries its id both as id and as type.
    EXPECT_EQ(docs[1].id, 7);
    EXPECT_EQ(docs[1].type, 7);
    EXPECT_EQ(docs[2].kind, DocRecord::Entry);
    EXPECT_EQ(docs[2].id, 20);
    EXPECT_EQ(docs[2].type, 7);
    EXPECT_EQ(docs[2].t_class, 2);
    EXPECT_EQ(docs[2].name, "数字写入");
    EXPECT_EQ(docs[2].en, "digitalWrite");
    EXPECT_EQ(docs[2].content, "写一个引脚的电平。\r\n例子：数字写入(13, 高电平);");
    EXPECT_EQ(docs[2].is_fun, 1);
    EXPECT_EQ(docs[3].content, "");
}

TEST_F(LibDb, LoadAppendsAndReportsMissingFileOrMissingTable) {
    // One default record is there at the start, so appending can be told apart from replacing: the
    // empty tables add nothing and the size stays 1.
    DocList docs{DocRecord{}};
    ASSERT_EQ(DocListLoader::load(databaseDir, docs), DocListLoader::Result::Ok);
    EXPECT_EQ(docs.size(), 1u);  // appends; emptying is the caller's job

    DocList none;
    // A directory without lib.db is reported as MissingFile.
    EXPECT_EQ(DocListLoader::load(databaseDir + "missing/", none), DocListLoader::Result::MissingFile);

    exec("insert into docs_type values(1, '结构')");
    exec("drop table docs");
    // The tables are checked before any row is read.
    DocList partial;
    // One group row exists but docs is gone; partial stays empty, so that group row was not
    // appended before the failure was found.
    EXPECT_EQ(DocListLoader::load(databaseDir, partial), DocListLoader::Result::WrongSchema);
    EXPECT_TRUE(partial.empty());
}

TEST_F(LibDb, ConfigStoreReadStoreClearAndStoreAgain) {
    ConfigStore store(path);
    std::string value = "memory";
    // The fixture's empty row overwrites the caller's "memory" with "".
    ASSERT_TRUE(store.read(value));
    EXPECT_EQ(value, "");

    // A path holding a blank, Chinese text, and double and single quotes must come back unchanged,
    // so store has to quote it.
    const std::string launcher = "/opt/我的 \"arduino\" 'ide'/arduino";
    ASSERT_TRUE(store.store(launcher));
    ASSERT_TRUE(store.read(value));
    EXPECT_EQ(value, launcher);

    ASSERT_TRUE(store.clear());
    value = "kept";
    ASSERT_TRUE(store.read(value));
    EXPECT_EQ(value, "kept");  // no row: the value in memory stays

    // After clear there is no row left to update, so store has to insert one; the count(*) below
    // checks that exactly one row results.
    ASSERT_TRUE(store.store("/second/arduino"));  // adds the row again
    ASSERT_TRUE(store.read(value));
    EXPECT_EQ(value, "/second/arduino");
    SqliteDb db;
    db.open(path);
    SqliteQuery q = db.query("select count(*) from config");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnInt(0), 1);
}

TEST_F(LibDb, ConfigStoreFailsWithoutDatabase) {
    // none.db does not exist: every operation fails, read leaves value as it was, and nothing
    // creates the file.
    ConfigStore store(databaseDir + "none.db");
    std::string value = "v";
    EXPECT_FALSE(store.read(value));
    EXPECT_FALSE(store.store("x"));
    EXPECT_FALSE(store.clear());
    EXPECT_EQ(value, "v");
    EXPECT_FALSE(FileSystem::fileExists(databaseDir + "none.db"));
}

TEST_F(LibDb, QuotedValuesCannotChangeAStatement) {
    // Unescaped, this value would close the literal and append a second statement.
    const std::string name = "it's'); drop table docs; --";
    exec("insert into docs_type(id,name) values(9,'" + SqlQuote::single(name) + "')");
    // In SQL, '引''号' is the literal 引'号; the double quote in en needs no escaping inside single
    // quotes.
    exec("insert into docs values(1, 9, 1, '引''号', 'a\"b', '', 0)");
    SqliteDb db;
    db.open(path);
    const std::string search = "'";
    // SqlQuote::single doubles the lone quote, so the pattern becomes '%''%' and matches the cn
    // value 引'号.
    SqliteQuery q = db.query("select * from docs where cn like '%" + SqlQuote::single(search) + "%' or en like '%" +
                             SqlQuote::single(search) + "%'");
    ASSERT_TRUE(q.isValid());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnText(3), "引'号");
    SqliteQuery g = db.query("select name from docs_type");
    ASSERT_TRUE(g.next());
    // The stored name equals the raw input, and docs still exists, so the payload stayed data.
    EXPECT_EQ(g.columnText(0), name);
    EXPECT_TRUE(db.tableExists("docs"));
    // dbl doubles double quotes, for names quoted with them: a"b becomes a""b.
    EXPECT_EQ(SqlQuote::dbl("a\"b"), "a\"\"b");
}
