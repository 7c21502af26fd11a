#pragma once
// Argon2id password hashes (libsodium's crypto_pwhash_str: the text carries
// its own salt and cost, so any cost verifies). Hashing takes a lot of memory
// on purpose, so only a few hashes run at once; the other requests wait for a
// slot.
//
// Thread-safe.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

class PasswordHasher {
public:
    enum class Cost { interactive, moderate, minimum };
    // Parses "interactive", "moderate" or "minimum" (the last for tests only).
    static std::optional<Cost> cost_named(const std::string& name);

    PasswordHasher(Cost cost, int parallel);

    // The hash text; empty when the memory for it could not be had.
    std::string hash(const std::string& password);
    bool verify(const std::string& stored, const std::string& password);

private:
    class Slot;
    Cost cost_;
    int free_;
    std::mutex mutex_;
    std::condition_variable freed_;
};
