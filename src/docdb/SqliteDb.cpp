/*
 * Wraps one process-wide SQLite connection and its single current prepared statement, both kept in
 * SqliteState. Access is serialised by a lock that each SqliteDb holds from construction to
 * destruction. open() replaces any earlier connection, query() replaces the current statement, and
 * close() finalizes that statement before closing. SQL arrives as GBK and is converted to UTF-8
 * before SQLite sees it, and error texts come back as GBK. The schema helpers splice names and
 * expressions into the SQL as given.
 */
#include "SqliteDb.h"

#include "SqliteState.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <sqlite3.h>

// A function-local static, made once on first use and shared by every SqliteDb in the process.
SqliteState& SqliteState::instance() {
    static SqliteState state;
    return state;
}

namespace {
SqliteState& S() { return SqliteState::instance(); }
}  // namespace

// Each object takes the shared lock for its whole lifetime. The copy constructor takes it too, so
// the single unlock in the destructor always matches a lock.
SqliteDb::SqliteDb() { S().lock.lock(); }
SqliteDb::SqliteDb(const SqliteDb&) { S().lock.lock(); }
SqliteDb::~SqliteDb() { S().lock.unlock(); }

bool SqliteDb::exec(const std::string& sql) {
    char* err = nullptr;
    // SQLite expects UTF-8, so the GBK text is converted first. No row callback is given, so any
    // rows the SQL produces are discarded.
    int rc = sqlite3_exec(S().connection, gbk_to_utf8(sql).c_str(), nullptr, nullptr, &err);
    // Any error message means false. SQLite allocated the message, so sqlite3_free releases it.
    if (err) {
        sqlite3_free(err);
        return false;
    }
    return rc == SQLITE_OK;
}

bool SqliteDb::open(const std::string& path, bool on_disk, const std::string& /*key*/, int /*flag*/, int create_mode) {
    // This is measured before anything is opened, because the create step below makes the file
    // exist. An in-memory database counts as not existing.
    const bool existed = on_disk && FileSystem::fileExists(path);
    const std::string name = on_disk ? path : std::string(":memory:");

    // The connection being replaced is released here: nothing keeps an old
    // handle once a new open has been asked for.
    if (S().statement) {
        sqlite3_finalize(S().statement);
        S().statement = nullptr;
    }
    if (S().connection) {
        sqlite3_close_v2(S().connection);
        S().connection = nullptr;
    }

    // Only create mode 1 makes a missing file, through a short-lived handle. With any other mode
    // the file stays missing, and the read-write open below fails because it has no create flag.
    if (on_disk && create_mode == 1 && !existed) {
        sqlite3* created = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &created, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // sqlite3_open_v2 can hand back a handle even on failure, and closing a null handle
            // does nothing, so it is closed either way.
            sqlite3_close_v2(created);
            return false;
        }
        sqlite3_close_v2(created);
    }
    if (sqlite3_open_v2(name.c_str(), &S().connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // Keep the failed handle: lastError() can still tell why.
        return false;
    }
    // Another program writing the file holds it for a moment; wait that long,
    // never without end.
    sqlite3_busy_timeout(S().connection, busyTimeoutMs);
    S().lastStep = 0;
    // No key step: this SQLite has no encryption and every caller passes an
    // empty key, so lib.db is a plain SQLite 3 file.
    if (!existed) return true;
    return exec("PRAGMA synchronous = OFF");
}

// The mask drops the extended part: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF = 5, which is
// SQLITE_BUSY. Callers therefore only compare primary codes.
int SqliteDb::errorCode() const { return sqlite3_errcode(S().connection) & 0xFF; }

void SqliteDb::limitTime(int milliseconds) {
    if (!S().connection) return;
    // Zero or a negative value removes the progress handler and lifts any earlier limit; without a
    // connection nothing happens.
    if (milliseconds <= 0) {
        sqlite3_progress_handler(S().connection, 0, nullptr, nullptr);
        return;
    }
    // The lambda captures nothing, so it converts to the plain function pointer SQLite takes, and
    // it reads the deadline from the shared state instead. A later call moves that deadline, and
    // an interrupted statement fails with SQLITE_INTERRUPT.
    S().deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Called every few thousand virtual-machine steps; non-zero interrupts.
    sqlite3_progress_handler(
        S().connection, 4000, [](void*) -> int { return std::chrono::steady_clock::now() > S().deadline ? 1 : 0; },
        nullptr);
}

bool SqliteDb::setCacheSize(int count, bool use_count) {
    return exec("PRAGMA cache_size =" + std::to_string(use_count ? count : 8000));
}

bool SqliteDb::close() {
    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is still unfinalized, so
    // the current statement goes first.
    if (S().statement) {
        sqlite3_finalize(S().statement);
        S().statement = nullptr;
    }
    int rc = sqlite3_close(S().connection);
    // On failure the handle is kept, so the connection stays usable and lastError() can still read
    // it.
    if (rc == SQLITE_OK) S().connection = nullptr;
    return rc == SQLITE_OK;
}

bool SqliteDb::isOpen() const { return sqlite3_errcode(S().connection) != SQLITE_NOMEM; }

std::string SqliteState::errorText() const {
    if (!connection) return std::string();
    std::string msg = utf8_to_gbk(sqlite3_errmsg(connection));
    // sqlite3_errmsg reports "not an error" after a successful call. That text becomes empty, so
    // callers test for a message with empty().
    return msg == "not an error" ? std::string() : msg;
}

std::string SqliteDb::lastError() const { return S().errorText(); }

bool SqliteDb::createTable(const std::string& name, const std::vector<FieldSpec>& fields) {
    std::string sql = "CREATE TABLE '" + name + "'";
    if (!fields.empty()) {
        sql += " (";
        for (const auto& f : fields) sql += f.name + columnTypeSql(f) + columnConstraintSql(f) + ",";
        // Each column ends with a comma, and pop_back removes the last one. The fields {id, code
        // 1, PrimaryKey} and {name, code 9, size 20} give CREATE TABLE 't' (id INTEGER PRIMARY
        // KEY,name TEXT(20)).
        sql.pop_back();
        sql += ")";
    }
    return exec(sql);
}

bool SqliteDb::clearTable(const std::string& name) { return exec("DELETE FROM '" + name + "'"); }
// IF EXISTS makes dropping a missing table succeed, while clearTable() keeps the table and removes
// only its rows.
bool SqliteDb::dropTable(const std::string& name) { return exec("DROP TABLE IF EXISTS '" + name + "'"); }
bool SqliteDb::renameTable(const std::string& o, const std::string& n) {
    return exec("ALTER TABLE '" + o + "' RENAME TO '" + n + "'");
}

bool SqliteDb::tableExists(const std::string& name) {
    // The check uses its own local statement, so the current statement of query() is left alone.
    // The text is still stored as lastSql.
    S().lastSql = "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND tbl_name='" + name + "'";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(S().connection, gbk_to_utf8(S().lastSql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    // False when the prepare failed, no row came back, or the count is zero.
    bool exists = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    return exists;
}

bool SqliteDb::addColumn(const std::string& table, const FieldSpec& f) {
    // SQLite's ADD COLUMN does not accept a PRIMARY KEY or UNIQUE column, so those flags make
    // exec() give false here.
    return exec("ALTER TABLE '" + table + "' ADD COLUMN " + f.name + columnTypeSql(f) + columnConstraintSql(f));
}
bool SqliteDb::createIndex(const std::string& table, const std::string& columns, const std::string& index) {
    // IF NOT EXISTS counts an existing index of that name as success, whatever columns it covers.
    return exec("CREATE INDEX IF NOT EXISTS " + index + " ON " + table + "(" + columns + ")");
}
bool SqliteDb::dropIndex(const std::string& index) { return exec("DROP INDEX IF EXISTS " + index); }
bool SqliteDb::createView(const std::string& name, const std::string& select, bool temporary) {
    return exec(std::string("CREATE ") + (temporary ? "TEMPORARY " : "") + "VIEW " + name + " AS " + select);
}
bool SqliteDb::dropView(const std::string& name) { return exec("DROP VIEW " + name); }

bool SqliteDb::createTrigger(const std::string& table, const std::string& name, const std::string& body, int timing,
                             int event, const std::string& columns, bool temporary) {
    std::string sql = std::string("CREATE ") + (temporary ? "TEMPORARY " : "") + "TRIGGER " + name + " ";
    // Timing 1 writes BEFORE and 2 writes AFTER, and other values write nothing, which SQLite
    // takes as BEFORE. For example, timing 2 with event 1 on table t gives CREATE TRIGGER trg
    // AFTER DELETE ON t BEGIN ... END.
    if (timing == 1) sql += "BEFORE ";
    if (timing == 2) sql += "AFTER ";
    // Event values other than 0, 1 and 2 write no event, and SQLite rejects the statement.
    if (event == 0) sql += "INSERT";
    if (event == 1) sql += "DELETE";
    if (event == 2) sql += "UPDATE " + (columns.empty() ? std::string() : " OF " + columns);
    sql += " ON " + table + " BEGIN " + body + " END";
    return exec(sql);
}
bool SqliteDb::dropTrigger(const std::string& name) { return exec("DROP TRIGGER " + name); }
bool SqliteDb::begin() { return exec("BEGIN TRANSACTION"); }
bool SqliteDb::commit() { return exec("COMMIT TRANSACTION"); }
bool SqliteDb::rollback() { return exec("ROLLBACK TRANSACTION"); }
void SqliteDb::interrupt() {
    // Makes the statement now running on the shared connection end with SQLITE_INTERRUPT; without
    // a connection nothing happens.
    if (S().connection) sqlite3_interrupt(S().connection);
}
bool SqliteDb::vacuum() { return exec("VACUUM"); }
bool SqliteDb::attach(const std::string& file, const std::string& alias) {
    return exec("ATTACH DATABASE  '" + file + "' AS " + alias);
}
bool SqliteDb::detach(const std::string& alias) { return exec("DETACH DATABASE " + alias); }

std::string SqliteDb::columnTypeSql(const FieldSpec& f) {
    // Codes 1 to 4 and 8 give INTEGER, 6 and 7 give REAL, 9, 10 and 12 give TEXT, and 11 gives
    // BLOB. Any other code declares no type. SQLite does not enforce the TEXT length.
    switch (f.typeCode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8: return " INTEGER";
    case 6:
    case 7: return " REAL";
    case 9:
    case 10:
    case 12: return " TEXT" + (f.size != 0 ? "(" + std::to_string(f.size) + ")" : std::string());
    case 11: return " BLOB";
    default: return std::string();
    }
}

std::string SqliteDb::columnConstraintSql(const FieldSpec& f) {
    std::string sql;
    // The clauses come in a fixed order: PRIMARY KEY, AUTOINCREMENT, NOT NULL, then DEFAULT.
    if (f.flags & FieldSpec::PrimaryKey) sql += " PRIMARY KEY";
    if (f.flags & FieldSpec::AutoIncrement) sql += " AUTOINCREMENT";
    if (f.flags & FieldSpec::NotNull) sql += " NOT NULL";
    // The default sits in parentheses, so it may be any expression: a defaultValue of "0" gives
    // DEFAULT (0).
    if (!f.defaultValue.empty()) sql += " DEFAULT (" + f.defaultValue + ")";
    return sql;
}

SqliteQuery SqliteDb::query(const std::string& sql) {
    // The statement being replaced is released: every query makes a new
    // current statement for all SqliteQuery handles.
    if (S().statement) {
        sqlite3_finalize(S().statement);
        S().statement = nullptr;
    }
    S().lastStep = 0;
    std::string utf8 = gbk_to_utf8(sql);
    // The length includes the terminating NUL, which tells SQLite that the text is NUL-terminated.
    int rc =
        sqlite3_prepare_v2(S().connection, utf8.c_str(), static_cast<int>(utf8.size() + 1), &S().statement, nullptr);
    // After a failed prepare no statement is current, and lastSql keeps the last statement that
    // prepared.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(S().statement);
        S().statement = nullptr;
    } else {
        S().lastSql = sql;
    }
    // The returned handle holds no statement of its own; it works on whatever statement is current
    // in the shared state.
    return SqliteQuery();
}

int SqliteDb::listTables(std::vector<std::string>& names, bool all) {
    names.clear();
    SqliteQuery q =
        query(all ? "select name as title from sqlite_master where type='table'"
                  : "select name as title from sqlite_master where type='table' and name not like('sqlite%')");
    // Gives 0 when the list query cannot be prepared.
    if (!q.isValid()) return 0;
    while (q.next())
        for (int c = 0; c < q.columnCount(); ++c) names.push_back(q.columnText(c));
    q.finalize();
    return static_cast<int>(names.size());
}

bool SqliteDb::rekey(const std::string&) {
    // No encryption in this SQLite: there is nothing to re-key.
    return false;
}

std::string SqliteDb::libVersion() { return sqlite3_libversion(); }

std::string SqliteDb::fileName() const {
    if (!S().connection) return std::string();
    const char* f = sqlite3_db_filename(S().connection, nullptr);
    return f ? std::string(f) : std::string();
}

std::string SqliteDb::lastRowText(const std::string& sql) {
    SqliteQuery q = query(sql);
    std::string result;
    while (q.next()) result = q.columnText(0);
    return result;
}

std::string SqliteDb::indexSql(const std::string& table, const std::string& index) {
    return lastRowText("select sql from sqlite_master where type='index' and name='" + index + "' and tbl_name='" +
                       table + "'");
}
std::string SqliteDb::viewSql(const std::string& view) {
    // The view's own name is matched as tbl_name too, because sqlite_master stores a view's name
    // there.
    return lastRowText("select sql from sqlite_master where type='view' and name='" + view + "' and tbl_name='" + view +
                       "'");
}
std::string SqliteDb::triggerSql(const std::string& table, const std::string& trigger) {
    return lastRowText("select sql from sqlite_master where type='trigger' and name='" + trigger + "' and tbl_name='" +
                       table + "'");
}
std::string SqliteDb::tableSql(const std::string& table) {
    // A table's sqlite_master row has tbl_name equal to its name, so both conditions name the same
    // table.
    return lastRowText("select sql from sqlite_master where type='table' and name='" + table + "' and tbl_name='" +
                       table + "'");
}

std::string SqliteDb::lastSql() {
    // The guard holds the shared lock while the stored text is copied out.
    SqliteDb guard;
    return S().lastSql;
}
