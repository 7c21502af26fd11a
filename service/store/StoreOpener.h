#pragma once
// Opens the store a --db value names: a "postgresql://" or "postgres://"
// address (any libpq connection URI) selects PostgreSQL, anything else is the
// path of an SQLite file (created when missing). The schema is created or
// migrated before it returns.
#include "store/ServiceStore.h"

#include <memory>
#include <string>

struct StoreSettings {
    std::string db;
    int pool_size = 16;
    int statement_timeout_ms = 5000;
};

class StoreOpener {
public:
    static bool is_postgresql(const std::string& db);
    // Throws StoreError with a readable reason.
    static std::unique_ptr<ServiceStore> open(const StoreSettings& settings);
};
