#pragma once
// The connection side of ZAV's thin layer over SQLite 3.
//
// There is one connection, one current statement and one "last SQL" text for
// the whole process; SqliteDb and SqliteQuery objects are handles onto them.
// Texts crossing the layer are GBK: SQL and bound texts are turned into UTF-8
// on the way in, every text read back into GBK; the *Utf8 calls take and give
// the stored bytes as they are. File names are the file system's own (see
// FileSystem) and are never converted.
//
// One user at a time: constructing a SqliteDb (or a SqliteQuery) takes a
// process-wide recursive lock that is released when the object is destroyed.
// A caller therefore makes its SqliteDb at the start of an operation, and
// every other thread that wants the database waits until that operation's
// objects are gone; the same thread may nest objects freely. Objects must be
// destroyed on the thread that made them and never handed to another thread.
//
// Replaced handles are released: open() closes the connection it replaces and
// query() finalizes the statement it replaces. Operations never throw; they
// report through their results.
#include "FieldSpec.h"
#include "SqliteQuery.h"

#include <string>
#include <vector>

class SqliteDb {
public:
    SqliteDb();
    SqliteDb(const SqliteDb&);
    SqliteDb& operator=(const SqliteDb&) = default;
    ~SqliteDb();

    bool exec(const std::string& sql);
    // Opens `path` (on_disk) or ":memory:". create_mode 1 creates a missing
    // file; 0 never does. `flag` plays no part. An existing file is opened with
    // "PRAGMA synchronous = OFF", whose result is the result. The key is
    // ignored (this SQLite has no encryption).
    bool open(const std::string& path, bool on_disk = true, const std::string& key = std::string(), int flag = 0,
              int create_mode = 0);
    bool setCacheSize(int count = 8000, bool use_count = false);
    bool close();
    bool isOpen() const;
    std::string lastError() const;
    bool createTable(const std::string& name, const std::vector<FieldSpec>& fields);
    bool clearTable(const std::string& name);
    bool dropTable(const std::string& name);
    bool renameTable(const std::string& oldName, const std::string& newName);
    bool tableExists(const std::string& name);
    bool addColumn(const std::string& table, const FieldSpec& field);
    bool createIndex(const std::string& table, const std::string& columns, const std::string& index);
    bool dropIndex(const std::string& index);
    bool createView(const std::string& name, const std::string& select, bool temporary);
    bool dropView(const std::string& name);
    bool createTrigger(const std::string& table, const std::string& name, const std::string& body, int timing,
                       int event, const std::string& columns, bool temporary);
    bool dropTrigger(const std::string& name);
    bool begin();
    bool commit();
    bool rollback();
    void interrupt();
    bool vacuum();
    bool attach(const std::string& file, const std::string& alias);
    bool detach(const std::string& alias);
    static std::string columnTypeSql(const FieldSpec& field);
    static std::string columnConstraintSql(const FieldSpec& field);
    SqliteQuery query(const std::string& sql);
    int listTables(std::vector<std::string>& names, bool all);
    bool rekey(const std::string& key);
    static std::string libVersion();
    std::string fileName() const;
    std::string indexSql(const std::string& table, const std::string& index);
    std::string viewSql(const std::string& view);
    std::string triggerSql(const std::string& table, const std::string& trigger);
    std::string tableSql(const std::string& table);

    // The text of the last statement handed to SQLite for preparing (GBK).
    static std::string lastSql();

    // How long open() lets a statement wait for a lock another program holds
    // on the file before it fails with SQLITE_BUSY.
    static constexpr int busyTimeoutMs = 3000;
    // The primary SQLite result code of the connection's last call
    // (SQLITE_OK, SQLITE_BUSY, SQLITE_CORRUPT, SQLITE_NOTADB, ...); what a
    // caller reads to tell why a query or step failed.
    int errorCode() const;
    // From now on, statements on this connection that run longer than
    // `milliseconds` in all are interrupted (their step or prepare fails with
    // SQLITE_INTERRUPT); 0 lifts the limit. The limit ends with the
    // connection: the next open() starts without one.
    void limitTime(int milliseconds);

private:
    std::string lastRowText(const std::string& sql);
};
