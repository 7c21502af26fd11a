#pragma once
// Reads and changes a service's database behind its back, for what a test
// cannot reach through the service itself (a token's age, how a password is
// stored). Works on both stores: an SQLite file path or a postgresql://
// address, as LiveService::db() gives it. Every failure fails the test.
#include "service/TestStores.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StoreProbe {
public:
    using Rows = std::vector<std::vector<std::string>>;

    static Rows run(const std::string& db, const std::string& sql) {
        return TestStores::isPostgresql(db) ? runPostgresql(db, sql) : runSqlite(db, sql);
    }

    // The first column of the first row ("" when there is none).
    static std::string value(const std::string& db, const std::string& sql) {
        Rows rows = run(db, sql);
        return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
    }

private:
    static Rows runSqlite(const std::string& path, const std::string& sql) {
        Rows rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
        sqlite3_busy_timeout(db, 10000);
        char* error = nullptr;
        auto collect = [](void* out, int n, char** values, char**) {
            std::vector<std::string> row;
            for (int i = 0; i < n; ++i) row.push_back(values[i] ? values[i] : "");
            static_cast<Rows*>(out)->push_back(row);
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "") << sql;
        sqlite3_free(error);
        sqlite3_close(db);
        return rows;
    }

    static Rows runPostgresql(const std::string& uri, const std::string& sql) {
        Rows rows;
        PGconn* connection = PQconnectdb(uri.c_str());
        EXPECT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
        PGresult* result = PQexec(connection, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        EXPECT_TRUE(status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) << PQerrorMessage(connection) << sql;
        for (int r = 0; status == PGRES_TUPLES_OK && r < PQntuples(result); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < PQnfields(result); ++c) row.push_back(PQgetvalue(result, r, c));
            rows.push_back(row);
        }
        PQclear(result);
        PQfinish(connection);
        return rows;
    }
};
