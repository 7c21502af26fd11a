#pragma once
// A SqlConnection on an SQLite file in WAL mode with synchronous=FULL, so a
// commit has reached the disk when it returns and a killed process leaves a
// database that opens without any repair step. Several connections (of one or
// several processes) share the file; a writer waits for the write lock up to
// the busy time-out. Within one process the writers take turns on a mutex
// first: SQLite's own busy wait sleeps in steps of up to 100 ms, which many
// writing threads would otherwise spend mostly asleep.
#include "store/SqlConnection.h"

#include <map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection : public SqlConnection {
public:
    // Opens (creating when missing) the file; throws StoreError when the file
    // cannot be opened or is no SQLite database.
    SqliteConnection(const std::string& path, int busy_timeout_ms);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Dialect dialect() const override { return Dialect::sqlite; }
    SqlRows query(const std::string& sql, const SqlValues& values) override;
    long long execute(const std::string& sql, const SqlValues& values) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    bool healthy() const override { return healthy_; }

private:
    sqlite3_stmt* prepared(const std::string& sql, const SqlValues& values);
    [[noreturn]] void fail(const std::string& what);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    bool healthy_ = true;
    // Held from begin() to commit()/rollback().
    std::unique_lock<std::mutex> writing_;
};
