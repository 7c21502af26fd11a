#pragma once
// Which store a service test executable runs its suite on, and a service on
// a fresh database of that store. The suite is compiled once per store
// (ZAV_TEST_STORE_POSTGRESQL for the PostgreSQL half).
#include "support/LiveService.h"
#ifdef ZAV_TEST_STORE_POSTGRESQL
#include "support/PostgresCluster.h"
#endif

#include <memory>
#include <string>
#include <vector>

namespace TestStores {

inline bool isPostgresql(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

#ifdef ZAV_TEST_STORE_POSTGRESQL
// A new database in the process's throw-away cluster.
inline std::string freshDatabase() { return PostgresCluster::shared().freshDatabase(); }
#else
// An empty text: LiveService makes a fresh SQLite file of its own.
inline std::string freshDatabase() { return std::string(); }
#endif

inline std::unique_ptr<LiveService> start(std::vector<std::string> args = {}, std::string db = freshDatabase()) {
    return std::make_unique<LiveService>(std::move(args), std::move(db));
}

}  // namespace TestStores
