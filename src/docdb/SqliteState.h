#pragma once
// Process-wide state shared by SqliteDb and SqliteQuery: the one connection,
// the one current statement, the last SQL text, and the lock that enforces
// the one-user-at-a-time rule. Internal to the docdb library.
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

struct SqliteState {
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string lastSql;
    std::recursive_mutex lock;

    static SqliteState& instance();
    // The connection's current SQLite message in GBK; empty without a
    // connection and for the neutral "not an error".
    std::string errorText() const;
};
