#pragma once
// A SqlConnection to PostgreSQL over libpq. Statements are prepared once per
// connection ("?" placeholders become $1, $2, ...) and run with their values
// as separate text parameters. Every statement ends after the statement
// time-out; a commit returns when the server reports it durable.
//
// When the server goes away (restart, network), the failing call throws
// StoreError and healthy() turns false, so the pool opens a fresh connection
// for later requests.
#include "store/SqlConnection.h"

#include <map>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

class PgConnection : public SqlConnection {
public:
    // Connects with any libpq URI; a connect time-out of 5 s applies unless
    // the URI names its own. Throws StoreError when the server cannot be
    // reached or refuses.
    PgConnection(const std::string& uri, int statement_timeout_ms);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    Dialect dialect() const override { return Dialect::postgresql; }
    SqlRows query(const std::string& sql, const SqlValues& values) override;
    long long execute(const std::string& sql, const SqlValues& values) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    bool healthy() const override;

    // "?" placeholders numbered as PostgreSQL wants them.
    static std::string numbered(const std::string& sql);

private:
    PGresult* run(const std::string& sql, const SqlValues& values);
    [[noreturn]] void fail(const std::string& what, PGresult* result);

    PGconn* connection_ = nullptr;
    std::map<std::string, std::string> prepared_;  // statement text -> name
    bool broken_ = false;
};
