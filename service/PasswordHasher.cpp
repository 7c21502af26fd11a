/*
 * Runs libsodium's Argon2id hashing and verification behind a counting semaphore. Slot's
 * constructor waits on freed_ until free_ is positive and takes one. Its destructor gives it back
 * and wakes one waiter, so at most `parallel` hash or verify calls run at once.
 */
#include "PasswordHasher.h"

#include <sodium.h>

class PasswordHasher::Slot {
public:
    explicit Slot(PasswordHasher& owner) : owner_(owner) {
        std::unique_lock<std::mutex> lock(owner_.mutex_);
        owner_.freed_.wait(lock, [this] { return owner_.free_ > 0; });
        --owner_.free_;
    }
    ~Slot() {
        {
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            ++owner_.free_;
        }
        owner_.freed_.notify_one();
    }

private:
    PasswordHasher& owner_;
};

std::optional<PasswordHasher::Cost> PasswordHasher::cost_named(const std::string& name) {
    if (name == "interactive") return Cost::interactive;
    if (name == "moderate") return Cost::moderate;
    if (name == "minimum") return Cost::minimum;
    return std::nullopt;
}

// A parallel below 1 becomes 1, so the count never starts at zero and blocks every caller for
// good.
PasswordHasher::PasswordHasher(Cost cost, int parallel) : cost_(cost), free_(parallel < 1 ? 1 : parallel) {}

std::string PasswordHasher::hash(const std::string& password) {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    std::size_t memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (cost_ == Cost::moderate) {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        memory = crypto_pwhash_MEMLIMIT_MODERATE;
    } else if (cost_ == Cost::minimum) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        memory = crypto_pwhash_MEMLIMIT_MIN;
    }
    char out[crypto_pwhash_STRBYTES];
    // The slot is held until the function returns, covering the whole libsodium call, and is
    // released on the empty-string failure path too.
    Slot slot(*this);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::string();
    return out;
}

bool PasswordHasher::verify(const std::string& stored, const std::string& password) {
    Slot slot(*this);
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}
