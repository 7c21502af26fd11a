#pragma once
// Process-wide state shared by SqliteDb and SqliteQuery: the one connection,
// the one current statement, the last SQL text, and the lock that enforces
// the one-user-at-a-time rule. Internal to the docdb library.
#include <chrono>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

struct SqliteState {
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string lastSql;
    std::recursive_mutex lock;
    // Result code of the last SqliteQuery::next() (SQLITE_ROW, SQLITE_DONE or
    // an error); 0 before the first step of the current statement.
    int lastStep = 0;
    // When statements on the connection are interrupted (SqliteDb::limitTime).
    std::chrono::steady_clock::time_point deadline;

    static SqliteState& instance();
    // The connection's current SQLite message in GBK; empty without a
    // connection and for the neutral "not an error".
    std::string errorText() const;
};
