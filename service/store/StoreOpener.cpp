/*
 * Picks the connection kind from the --db value and hands a ConnectionPool of that kind to a
 * SqlStore. The pool's lease wait and each connection's time-out both come from
 * statement_timeout_ms.
 */
#include "store/StoreOpener.h"

#include "store/PgConnection.h"
#include "store/SqlStore.h"
#include "store/SqliteConnection.h"
#include "store/StoreError.h"

#include <chrono>

bool StoreOpener::is_postgresql(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<ServiceStore> StoreOpener::open(const StoreSettings& settings) {
    const std::chrono::milliseconds leaseWait(settings.statement_timeout_ms);
    if (is_postgresql(settings.db)) {
        const std::string uri = settings.db;
        const int timeoutMs = settings.statement_timeout_ms;
        // The lambda captures copies of the URI and time-out, so the pool can open new connections
        // after settings has gone.
        auto pool = std::make_unique<ConnectionPool>(
            [uri, timeoutMs] { return std::make_unique<PgConnection>(uri, timeoutMs); }, settings.pool_size, leaseWait);
        return std::make_unique<SqlStore>(std::move(pool));
    }
    const std::string path = settings.db;
    const int busyMs = settings.statement_timeout_ms;
    auto pool = std::make_unique<ConnectionPool>(
        [path, busyMs] { return std::make_unique<SqliteConnection>(path, busyMs); }, settings.pool_size, leaseWait);
    return std::make_unique<SqlStore>(std::move(pool));
}
