#pragma once
// ServiceStore over SQL, the same statements for SQLite and PostgreSQL (both
// speak upserts and RETURNING); only the schema's column types differ. Every
// statement is a fixed text with "?" placeholders.
//
// The constructor creates or migrates the schema (schema_version), inside one
// transaction that also excludes other service processes starting at the same
// moment.
//
// Changes that must be counted against a limit first lock their user's row
// (an UPDATE of users.last_write), so two processes adding for one user at the
// same moment are taken one after the other.
#include "store/ConnectionPool.h"
#include "store/ServiceStore.h"

#include <memory>

class SqlStore : public ServiceStore {
public:
    // Throws StoreError when the schema cannot be created or is newer than
    // this service knows.
    explicit SqlStore(std::unique_ptr<ConnectionPool> pool);

    long long count_address_event(const std::string& address, const std::string& action, long long now,
                                  long long window_seconds) override;
    std::optional<StoredUser> find_user(const std::string& name_key) override;
    std::optional<long long> create_user(const std::string& name, const std::string& name_key,
                                         const std::string& password_hash, long long now) override;
    long long login_locked_until(const std::string& name_key) override;
    void record_login_failure(const std::string& name_key, long long now, int max_failures,
                              long long lock_seconds) override;
    void clear_login_failures(const std::string& name_key) override;

    void create_token(const std::string& token_hash, long long user_id, long long now,
                      long long expired_before) override;
    std::optional<long long> token_user(const std::string& token_hash, long long now, long long expired_before,
                                        long long touch_before) override;

    Saved save_code(long long user_id, const std::string& title, const std::string& code, const std::string& describe,
                    int is_private, long long now, int max_count) override;
    std::vector<StoredCode> list_code(long long user_id) override;
    std::optional<std::string> find_code(long long user_id, const std::string& title) override;
    bool delete_code(long long user_id, const std::string& title) override;

    std::optional<long long> add_group(long long owner_id, const std::string& name, long long now,
                                       int max_groups) override;
    EntryAdded add_entry(long long owner_id, const StoredEntry& entry, long long now, int max_entries,
                         long long& new_id) override;
    std::vector<StoredGroup> own_groups(long long owner_id) override;
    std::vector<StoredEntry> own_entries(long long owner_id) override;
    Deleted delete_item(long long owner_id, long long id) override;
    Published publish_group(long long owner_id, long long group_id) override;
    std::vector<StoredGroup> published_groups() override;
    std::vector<StoredEntry> published_entries(long long group_id) override;

    // The schema version this service creates and understands.
    static constexpr int schemaVersion = 1;

private:
    void migrate();

    std::unique_ptr<ConnectionPool> pool_;
};
