#pragma once
// One connection to the database behind the store, as SqlStore uses it: fixed
// statement texts with "?" placeholders (never text built from request
// values), the values bound separately, rows read back as text. Implemented
// for SQLite (SqliteConnection) and PostgreSQL (PgConnection), which prepare
// each statement text once per connection and reuse it.
//
// A connection is used by one thread at a time (ConnectionPool hands it out).
// Every failure throws StoreError; after one that broke the connection itself
// healthy() turns false and the pool throws the connection away.
#include <optional>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::nullptr_t, long long, std::string>;
using SqlValues = std::vector<SqlValue>;

struct SqlRow {
    std::vector<std::optional<std::string>> cells;

    std::string text(std::size_t i) const { return cells.at(i).value_or(std::string()); }
    long long number(std::size_t i) const {
        const std::optional<std::string>& cell = cells.at(i);
        return cell && !cell->empty() ? std::stoll(*cell) : 0;
    }
};
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
public:
    enum class Dialect { sqlite, postgresql };

    virtual ~SqlConnection() = default;
    virtual Dialect dialect() const = 0;

    // Runs a statement and returns the rows it gives (a RETURNING clause
    // included).
    virtual SqlRows query(const std::string& sql, const SqlValues& values = {}) = 0;
    // Runs a statement that gives no rows; returns how many rows it changed.
    virtual long long execute(const std::string& sql, const SqlValues& values = {}) = 0;

    // A transaction that will write: taken with the write lock at once on
    // SQLite (so two writers never deadlock on an upgrade).
    virtual void begin() = 0;
    // Returns only when the transaction is durable.
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;

    virtual bool healthy() const = 0;
};
