#pragma once
// Everything the service keeps, as the request handlers see it: accounts,
// login limits, session tokens, cloud code and users' documentation. One
// implementation (SqlStore) serves SQLite and PostgreSQL; no handler knows
// which one it runs on.
//
// Every operation is atomic (one statement or one transaction) and durable
// when it returns; operations that must hold across several service processes
// (one account per name, one code row per user and title, counts against
// limits) rely on the database's constraints and locks, never on process
// memory. Times are seconds since 1970. Texts are UTF-8.
//
// Thread-safe. Failures of the database throw StoreError.
#include <optional>
#include <string>
#include <vector>

struct StoredUser {
    long long id = 0;
    std::string name;
    std::string password_hash;
};

struct StoredCode {
    std::string title;
    std::string describe;
    int is_private = 1;
    long long created_at = 0;
};

struct StoredGroup {
    long long id = 0;
    long long owner_id = 0;
    std::string name;
    bool published = false;
};

struct StoredEntry {
    long long id = 0;
    long long group_id = 0;
    std::string cn;
    std::string en;
    std::string content;
    int is_fun = 0;
    int t_class = 1;
};

class ServiceStore {
public:
    enum class Saved { created, duplicate, limit_reached };
    enum class Deleted { group, entry, not_found };
    enum class Published { published, already, not_found };

    virtual ~ServiceStore() = default;

    // --- accounts --------------------------------------------------------
    // Counts one event of `action` from `address` and returns the count in
    // the current window of `window_seconds` (this event included).
    virtual long long count_address_event(const std::string& address, const std::string& action, long long now,
                                          long long window_seconds) = 0;
    virtual std::optional<StoredUser> find_user(const std::string& name_key) = 0;
    // The new user's id; nullopt when the name (compared by key) is taken.
    virtual std::optional<long long> create_user(const std::string& name, const std::string& name_key,
                                                 const std::string& password_hash, long long now) = 0;
    // When the name may try to log in again (0 when it may now).
    virtual long long login_locked_until(const std::string& name_key) = 0;
    // Counts a failed login; the `max_failures`-th in a row locks the name
    // until now + lock_seconds and starts counting afresh.
    virtual void record_login_failure(const std::string& name_key, long long now, int max_failures,
                                      long long lock_seconds) = 0;
    virtual void clear_login_failures(const std::string& name_key) = 0;

    // --- session tokens (stored as hashes) --------------------------------
    // Stores a token; tokens idle since before `expired_before` go.
    virtual void create_token(const std::string& token_hash, long long user_id, long long now,
                              long long expired_before) = 0;
    // The user of a token used since `expired_before`; marks it used now
    // when its last use is older than `touch_before`. nullopt for an unknown
    // or expired token (an expired one is removed).
    virtual std::optional<long long> token_user(const std::string& token_hash, long long now, long long expired_before,
                                                long long touch_before) = 0;

    // --- cloud code --------------------------------------------------------
    virtual Saved save_code(long long user_id, const std::string& title, const std::string& code,
                            const std::string& describe, int is_private, long long now, int max_count) = 0;
    // In upload order.
    virtual std::vector<StoredCode> list_code(long long user_id) = 0;
    virtual std::optional<std::string> find_code(long long user_id, const std::string& title) = 0;
    virtual bool delete_code(long long user_id, const std::string& title) = 0;

    // --- documentation groups and entries (one id space, above 10000) ------
    // The new group's id; nullopt when the owner has max_groups already.
    virtual std::optional<long long> add_group(long long owner_id, const std::string& name, long long now,
                                               int max_groups) = 0;
    enum class EntryAdded { created, no_group, limit_reached };
    virtual EntryAdded add_entry(long long owner_id, const StoredEntry& entry, long long now, int max_entries,
                                 long long& new_id) = 0;
    virtual std::vector<StoredGroup> own_groups(long long owner_id) = 0;
    virtual std::vector<StoredEntry> own_entries(long long owner_id) = 0;
    // Deletes an own group with its entries, or an own entry.
    virtual Deleted delete_item(long long owner_id, long long id) = 0;
    virtual Published publish_group(long long owner_id, long long group_id) = 0;
    // Published groups, by id.
    virtual std::vector<StoredGroup> published_groups() = 0;
    // The entries of one group when it is published; empty otherwise.
    virtual std::vector<StoredEntry> published_entries(long long group_id) = 0;
};
