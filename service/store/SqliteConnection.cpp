#include "store/SqliteConnection.h"

#include "store/StoreError.h"

#include <sqlite3.h>

namespace {

// The process's writers, one at a time (see the header).
std::mutex& writers() {
    // A function-local static is built once, on first use, in a thread-safe way, and every
    // SqliteConnection in the process shares it.
    static std::mutex mutex;
    return mutex;
}

// Resets a statement when the step loop leaves, however it leaves.
struct StatementReset {
    // Resetting lets the cached statement be stepped again, and clearing drops the old bindings.
    // Both run even when fail() throws out of the step loop.
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busy_timeout_ms) {
    // NOMUTEX leaves the connection without SQLite's own locking, so only one thread may use a
    // connection at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
        // closed. A null handle means SQLite could not allocate one.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(message);
    }
    // Extended codes give fail() values such as SQLITE_IOERR_WRITE. Masking with 0xFF there brings
    // them back to SQLITE_IOERR.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    // journal_mode answers a row; the others none. A file that is no database
    // fails here already.
    query("PRAGMA journal_mode=WAL", {});
    execute("PRAGMA synchronous=FULL", {});
    execute("PRAGMA foreign_keys=ON", {});
}

SqliteConnection::~SqliteConnection() {
    // Every cached statement is finalized first, because sqlite3_close refuses to close a handle
    // that still has unfinalized statements.
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    sqlite3_close(db_);
}

void SqliteConnection::fail(const std::string& what) {
    const int code = sqlite3_errcode(db_);
    const std::string message = what + ": " + sqlite3_errmsg(db_);
    // Disk and file faults leave a connection that should not be reused.
    const int primary = code & 0xFF;
    if (primary == SQLITE_IOERR || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
        primary == SQLITE_CANTOPEN || primary == SQLITE_FULL)
        healthy_ = false;
    throw StoreError(message);
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql, const SqlValues& values) {
    auto found = statements_.find(sql);
    sqlite3_stmt* statement = nullptr;
    if (found != statements_.end()) {
        statement = found->second;
    } else {
        // If preparing fails, fail() throws before emplace, so a statement that failed to prepare
        // is never cached.
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            fail("prepare");
        statements_.emplace(sql, statement);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1, so values[0] binds to ?1.
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* number = std::get_if<long long>(&values[i]))
            rc = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string>(&values[i]))
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            fail("bind");
        }
    }
    return statement;
}

SqlRows SqliteConnection::query(const std::string& sql, const SqlValues& values) {
    sqlite3_stmt* statement = prepared(sql, values);
    StatementReset reset{statement};
    // A write outside a transaction takes its turn for the single statement.
    std::unique_lock<std::mutex> turn;
    // The process-wide lock is taken only for a statement that writes and only outside begin().
    // Inside a transaction this connection already holds the lock in writing_, and a second lock
    // on the same mutex would deadlock.
    if (!writing_.owns_lock() && !sqlite3_stmt_readonly(statement)) turn = std::unique_lock<std::mutex>(writers());
    SqlRows rows;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail("step");
        SqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.cells.emplace_back(std::nullopt);
            } else {
                // Every non-NULL value is read as text, so an integer comes back as its decimal
                // digits. The text is read before its byte count, and the string is built from
                // that count, so embedded zero bytes survive.
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.cells.emplace_back(
                    std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

long long SqliteConnection::execute(const std::string& sql, const SqlValues& values) {
    query(sql, values);
    // sqlite3_changes counts the rows changed by the most recent insert, update or delete on this
    // connection.
    return sqlite3_changes(db_);
}

void SqliteConnection::begin() {
    // The process lock comes first and then BEGIN IMMEDIATE, which takes SQLite's write lock at
    // once rather than at the first write. If BEGIN fails, the process lock is let go again before
    // the error is rethrown.
    writing_ = std::unique_lock<std::mutex>(writers());
    try {
        execute("BEGIN IMMEDIATE", {});
    } catch (...) {
        writing_.unlock();
        throw;
    }
}

void SqliteConnection::commit() {
    // If COMMIT throws, writing_ stays locked, so the caller still has to call rollback().
    execute("COMMIT", {});
    writing_.unlock();
}

void SqliteConnection::rollback() noexcept {
    // Autocommit off means a transaction is still open. ROLLBACK runs only then, and its result is
    // ignored so that the function stays noexcept.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (writing_.owns_lock()) writing_.unlock();
}
