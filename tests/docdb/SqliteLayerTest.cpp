/*
 * Exercises the SqliteDb connection and SqliteQuery statement wrappers on a temporary database
 * whose folder name holds Chinese and a blank. createDb creates the file with one table t(a text,
 * b integer) and closes it, so each test then opens an existing file the normal way. The tests
 * cover opening, text round trips, and the guards that make calls on a finalized statement or a
 * closed connection read empty or fail. They also cover error and last-SQL reporting, value
 * conversions, the schema-building helpers and parameter binding. The last test covers the rule
 * that live objects of one thread keep another thread out of the layer.
 */
#include "docdb/SqliteDb.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace {

class SqliteLayer : public ::testing::Test {
protected:
    TempDir dir{u8"数据 库"};
    std::string path = dir.file("lib.db");

    void createDb() {
        SqliteDb db;
        ASSERT_TRUE(db.open(path, true, "", 0, 1));
        ASSERT_TRUE(db.exec("create table t(a text, b integer)"));
        db.close();
    }
};

}  // namespace

TEST_F(SqliteLayer, OpeningAMissingFileFailsAndCreatesNothing) {
    SqliteDb db;
    // With 0 as the last argument, open does not create the file: the missing file fails and stays
    // absent, and the connection that was never opened refuses both query and exec.
    EXPECT_FALSE(db.open(path, true, "", 0, 0));
    EXPECT_FALSE(FileSystem::fileExists(path));
    EXPECT_FALSE(db.query("select 1").isValid());
    EXPECT_FALSE(db.exec("create table x(a)"));
}

TEST_F(SqliteLayer, ChineseTextRoundTripsByteIdentical) {
    createDb();
    SqliteDb db;
    ASSERT_TRUE(db.open(path, true, "", 0, 0));
    const std::string text = "数字写入▋ 'x' “引号”";
    // The doubled quotes in the literal are stored as single quotes, so the value read back equals
    // text.
    ASSERT_TRUE(db.exec("insert into t values('数字写入▋ ''x'' “引号”', 7)"));
    SqliteQuery q = db.query("select a, b from t");
    ASSERT_TRUE(q.isValid());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnText(0), text);
    EXPECT_EQ(q.columnInt(1), 7);
    EXPECT_EQ(q.columnName(0), "a");
    // Looks a column up by its name in the result; an unknown name gives -1.
    EXPECT_EQ(q.columnIndex("b"), 1);
    EXPECT_EQ(q.columnIndex("zz"), -1);
    // Stored as UTF-8 inside SQLite.
    EXPECT_EQ(q.columnBlob(0), gbk_to_utf8(text));
    // Only one row was inserted, so the second next ends the result.
    EXPECT_FALSE(q.next());
}

TEST_F(SqliteLayer, GuardsGiveEmptyValuesWithoutAStatement) {
    createDb();
    SqliteDb db;
    db.open(path);
    // "where 0" prepares a valid statement that yields no row, so the reads below run with no
    // current row and an index of -1.
    SqliteQuery q = db.query("select a from t where 0");
    ASSERT_TRUE(q.isValid());
    EXPECT_EQ(q.columnText(-1), "");
    EXPECT_EQ(q.columnInt(-1), 0);
    EXPECT_EQ(q.columnDateTime(-1), SqliteQuery::emptyDateTime);
    // After finalize there is no statement handle; the rest of the test checks each accessor in
    // that state.
    q.finalize();
    EXPECT_FALSE(q.isValid());
    EXPECT_EQ(q.columnText(0), "");
    EXPECT_EQ(q.columnCount(), 0);
    // Every statement operation on no statement fails or reads empty; none
    // may reach into SQLite with a null handle.
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.execute());
    EXPECT_FALSE(q.clearBindings());
    EXPECT_EQ(q.bindText(1, "值"), -1);
    EXPECT_EQ(q.bindInt(1, 1), -1);
    EXPECT_EQ(q.bindBlob(1, "x"), -1);
    EXPECT_EQ(q.columnBlob(0), "");
    EXPECT_EQ(q.columnName(0), "");
    EXPECT_EQ(q.bindParameterName(1), "");
    EXPECT_EQ(q.columnIndex("a"), -1);

    // And the connection operations once the connection is closed.
    ASSERT_TRUE(db.close());
    EXPECT_FALSE(db.exec("select 1"));
    EXPECT_FALSE(db.query("select 1").isValid());
    EXPECT_FALSE(db.tableExists("t"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(db.lastError(), "");
    EXPECT_EQ(db.fileName(), "");
    EXPECT_EQ(q.changes(), 0);
}

TEST_F(SqliteLayer, FailedPrepareKeepsLastSqlAndInvalidatesTheQuery) {
    createDb();
    SqliteDb db;
    db.open(path);
    ASSERT_TRUE(db.query("select * from t").isValid());
    // The unterminated quote fails to prepare, and lastSql is not replaced by the failed text.
    EXPECT_FALSE(db.query("select * from t where a = 'oops").isValid());
    EXPECT_EQ(SqliteDb::lastSql(), "select * from t");
    EXPECT_FALSE(db.lastError().empty());
    // A successful exec resets lastError.
    EXPECT_TRUE(db.exec("select 1"));
    EXPECT_EQ(db.lastError(), "");  // not "not an error"
}

TEST_F(SqliteLayer, ExistingFileOpensWithSynchronousOff) {
    createDb();
    SqliteDb db;
    ASSERT_TRUE(db.open(path));
    // Opening with the default arguments leaves synchronous at 0, which is OFF.
    SqliteQuery q = db.query("PRAGMA synchronous");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnInt(0), 0);
}

TEST_F(SqliteLayer, ColumnBoolAndDateTime) {
    createDb();
    SqliteDb db;
    db.open(path);
    struct Case {
        const char* value;
        bool expected;
    };
    // Among these values, "1", the listed lowercase words and 真 read as true, while "Yes" with a
    // capital letter, "2" and the empty string read as false: the test expects an exact,
    // case-sensitive match, not a numeric one.
    for (const Case c : {Case{"1", true},
                         {"yes", true},
                         {"on", true},
                         {"true", true},
                         {"真", true},
                         {"Yes", false},
                         {"2", false},
                         {"", false}}) {
        SCOPED_TRACE(c.value);
        SqliteQuery q = db.query(std::string("select '") + c.value + "'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.columnBool(0), c.expected);
    }
    SqliteQuery q = db.query("select '1899-12-31 12:00:00', 'garbage'");
    ASSERT_TRUE(q.next());
    // Noon on 1899-12-31 reads as 1.5: one day after 1899-12-30 plus half a day. Text that cannot
    // be parsed gives emptyDateTime.
    EXPECT_DOUBLE_EQ(q.columnDateTime(0), 1.5);
    EXPECT_DOUBLE_EQ(q.columnDateTime(1), SqliteQuery::emptyDateTime);
}

TEST_F(SqliteLayer, SchemaBuildersProduceTheirStatements) {
    SqliteDb db;
    ASSERT_TRUE(db.open(path, true, "", 0, 1));
    // FieldSpec holds the name, a type code, the default text, a length and flags, in that order,
    // as the expected strings below show.
    FieldSpec id{"id", 1, "", 0, FieldSpec::PrimaryKey | FieldSpec::AutoIncrement};
    FieldSpec name{"name", 9, "'x'", 20, FieldSpec::NotNull};
    // Each fragment starts with a blank, and the default text is wrapped in parentheses exactly as
    // given, quotes included.
    EXPECT_EQ(SqliteDb::columnTypeSql(name) + SqliteDb::columnConstraintSql(name), " TEXT(20) NOT NULL DEFAULT ('x')");
    EXPECT_EQ(SqliteDb::columnTypeSql(FieldSpec{"r", 6, "", 0, 0}), " REAL");
    EXPECT_EQ(SqliteDb::columnTypeSql(FieldSpec{"b", 11, "", 0, 0}), " BLOB");
    EXPECT_EQ(SqliteDb::columnTypeSql(FieldSpec{"n", 5, "", 0, 0}), "");
    ASSERT_TRUE(db.createTable("组", {id, name}));
    EXPECT_TRUE(db.tableExists("组"));
    // tableExists leaves its lookup as lastSql, with the table name spliced in as a quoted
    // literal.
    EXPECT_EQ(SqliteDb::lastSql(), "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND tbl_name='组'");
    // The fields are joined by commas with no blank, and the table name is quoted.
    EXPECT_EQ(db.tableSql("组"),
              "CREATE TABLE '组' (id INTEGER PRIMARY KEY AUTOINCREMENT,name TEXT(20) NOT NULL DEFAULT ('x'))");
    EXPECT_TRUE(db.addColumn("组", FieldSpec{"extra", 4, "", 0, 0}));
    EXPECT_TRUE(db.createIndex("组", "name", "idx_name"));
    EXPECT_NE(db.indexSql("组", "idx_name").find("CREATE INDEX"), std::string::npos);
    EXPECT_TRUE(db.createView("v", "select name from 组", false));
    EXPECT_EQ(db.viewSql("v"), "CREATE VIEW v AS select name from 组");
    EXPECT_TRUE(db.createTrigger("组", "trg", "select 1;", 2, 2, "name", false));
    // The two blanks between UPDATE and OF come from how the builder joins its parts; the expected
    // text keeps them.
    EXPECT_EQ(db.triggerSql("组", "trg"), "CREATE TRIGGER trg AFTER UPDATE  OF name ON 组 BEGIN select 1; END");
    std::vector<std::string> tables;
    // With false, only user tables are listed; with true, the AUTOINCREMENT key's bookkeeping
    // table is listed as well.
    EXPECT_EQ(db.listTables(tables, false), 1);
    EXPECT_EQ(tables, std::vector<std::string>{"组"});
    EXPECT_GE(db.listTables(tables, true), 2);  // sqlite_sequence too
    // begin and rollback enclose no statement, and both must still succeed.
    EXPECT_TRUE(db.begin());
    EXPECT_TRUE(db.rollback());
    EXPECT_TRUE(db.renameTable("组", "组2"));
    EXPECT_TRUE(db.dropTable("组2"));
    EXPECT_FALSE(db.tableExists("组2"));
}

TEST_F(SqliteLayer, BindingsAndExecute) {
    createDb();
    SqliteDb db;
    db.open(path);
    // Named parameters are numbered from 1, so :a is 1 and :b is 2.
    SqliteQuery q = db.query("insert into t values(:a, :b)");
    EXPECT_EQ(q.bindParameterCount(), 2);
    EXPECT_EQ(q.bindParameterName(1), ":a");
    // Binds return 0 on success and -1 for an index out of range, as with 9 below.
    EXPECT_EQ(q.bindText(1, "引脚"), 0);
    EXPECT_EQ(q.bindDouble(2, 3), 0);
    EXPECT_TRUE(q.execute());
    // changes counts the rows this execute affected.
    EXPECT_EQ(q.changes(), 1);
    EXPECT_EQ(q.bindInt(9, 1), -1);
    SqliteQuery r = db.query("select a, b from t");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.columnText(0), "引脚");
    EXPECT_DOUBLE_EQ(r.columnDouble(1), 3.0);
}

// One user at a time: a second thread waits for the first operation's
// objects to go before it can use the layer.
TEST_F(SqliteLayer, SecondThreadWaitsForTheFirstOperation) {
    createDb();
    // m and cv only let the worker tell the main thread it is about to open; workerDone is atomic
    // because it is read while the worker may still be running.
    std::mutex m;
    std::condition_variable cv;
    bool workerTried = false;
    std::atomic<bool> workerDone{false};
    std::thread worker;
    {
        SqliteDb db;
        db.open(path);
        SqliteQuery q = db.query("select 1");
        // The worker starts while db and q are still alive in this scope.
        worker = std::thread([&] {
            {
                std::lock_guard<std::mutex> lk(m);
                workerTried = true;
            }
            cv.notify_all();
            SqliteDb other;  // blocks until the main thread's objects are gone
            other.open(path);
            workerDone = true;
        });
        std::unique_lock<std::mutex> lk(m);
        // Waits at most ten seconds; lk stays held to the end of the scope, which the worker no
        // longer needs.
        ASSERT_TRUE(cv.wait_for(lk, std::chrono::seconds(10), [&] { return workerTried; }));
        // The worker is blocked while we still hold our statement: it has not
        // replaced our connection, so our query still steps.
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.columnInt(0), 1);
        EXPECT_FALSE(workerDone.load());
    }
    // Leaving the scope destroyed q, db and lk; only then can the worker's open finish, so join
    // returns and workerDone reads true.
    worker.join();
    EXPECT_TRUE(workerDone.load());
}
