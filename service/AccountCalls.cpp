/*
 * Registers accounts and logs users in. Each call reads its values through CallContext and either
 * answers through ApiAnswer or throws a Refusal. Registration is throttled per caller address and
 * checks the length and characters of the name and password. The account is then stored under a
 * lowered name key, with a hash from the shared PasswordHasher. Login checks a lock on the key
 * before the password, records each failure so the store can lock the key, clears the failures on
 * success, and hands out a fresh session token whose hash is what the store receives.
 */
#include "AccountCalls.h"

#include "CallContext.h"
#include "CallOutcome.h"
#include "PasswordHasher.h"
#include "ServiceLimits.h"
#include "ServiceTexts.h"
#include "SessionTokens.h"
#include "TextRules.h"
#include "platform/AsciiCase.h"
#include "store/ServiceStore.h"

namespace {

// Letters, digits, "_", "-", "." and the common CJK ideographs (U+4E00 to
// U+9FA5, all of which code page 936 holds).
bool usableNameCharacters(const std::string& utf8) {
    // Walks the string by character rather than by byte: one step for ASCII and three for a
    // three-byte sequence. Any other lead byte, as in a two- or four-byte sequence, refuses the
    // whole name.
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
            ++i;
            continue;
        }
        // A 1110xxxx lead byte with two bytes after it is required; when i + 2 equals the size,
        // the third byte is missing. Example: E4 B8 AD gives (4 << 12) | (0x38 << 6) | 0x2D =
        // 0x4E2D, which is inside the range.
        if ((c & 0xF0) != 0xE0 || i + 2 >= utf8.size()) return false;
        const unsigned long code = ((c & 0x0Ful) << 12) | ((utf8[i + 1] & 0x3Ful) << 6) | (utf8[i + 2] & 0x3Ful);
        if (code < 0x4E00 || code > 0x9FA5) return false;
        i += 3;
    }
    return true;
}

}  // namespace

AccountCalls::AccountCalls(PasswordHasher& hasher) : hasher_(hasher) {}

std::string AccountCalls::name_key(const std::string& name) { return AsciiCase::lower(name); }

ApiAnswer AccountCalls::register_user(const CallContext& call) {
    ServiceStore& store = call.store();
    // Throttling comes before any value is read, so an address over its limit is refused even for
    // a request that would fail validation anyway.
    if (store.count_address_event(call.remote_address(), "register", call.now(),
                                  ServiceLimits::registrationWindowSeconds) > ServiceLimits::registrationsPerAddress)
        throw Refusal{ServiceTexts::tooManyRegistrations};

    const std::string name = call.text("username");
    const std::string password = call.text("password");
    if (name.empty()) throw Refusal{ServiceTexts::nameEmpty};
    const std::size_t nameChars = TextRules::char_count(name);
    if (nameChars < ServiceLimits::nameMinChars || nameChars > ServiceLimits::nameMaxChars)
        throw Refusal{ServiceTexts::nameLength};
    // The character check follows the length check, so an overlong name reports its length rather
    // than its characters.
    if (!usableNameCharacters(name)) throw Refusal{ServiceTexts::nameCharacters};
    if (password.empty()) throw Refusal{ServiceTexts::passwordEmpty};
    const std::size_t passwordChars = TextRules::char_count(password);
    if (passwordChars < ServiceLimits::passwordMinChars || passwordChars > ServiceLimits::passwordMaxChars)
        throw Refusal{ServiceTexts::passwordLength};

    const std::string key = name_key(name);
    // Checked first so a taken name costs no hashing; the insert below
    // decides when two registrations race.
    if (store.find_user(key)) throw Refusal{ServiceTexts::nameTaken};
    const std::string hash = hasher_.hash(password);
    // An empty hash is answered as serviceBusy rather than as a problem with the password.
    if (hash.empty()) throw Refusal{ServiceTexts::serviceBusy};
    // The name is stored as typed for display, while key holds the lowered form by which
    // uniqueness is judged.
    if (!store.create_user(name, key, hash, call.now())) throw Refusal{ServiceTexts::nameTaken};
    return ApiAnswer::success(ServiceTexts::registered);
}

ApiAnswer AccountCalls::log_in(const CallContext& call) {
    ServiceStore& store = call.store();
    const std::string name = call.text("username");
    const std::string password = call.text("password");
    if (name.empty() || password.empty()) throw Refusal{ServiceTexts::loginEmpty};
    const std::string key = name_key(name);

    // The lock is checked before the user lookup, so a locked name is refused even with the right
    // password, and no hash is verified while the lock lasts.
    const long long lockedUntil = store.login_locked_until(key);
    if (lockedUntil > call.now()) {
        // Rounds the remaining seconds up to whole minutes: 61 seconds left gives (61 + 59) / 60 =
        // 2, and 1 second gives 1.
        const long long minutes = (lockedUntil - call.now() + 59) / 60;
        throw Refusal{ServiceTexts::loginLockedBefore, std::to_string(minutes), ServiceTexts::loginLockedAfter};
    }
    std::optional<StoredUser> user = store.find_user(key);
    // An unknown name and a wrong password take the same path: both count a failure against the
    // key and both answer loginWrong.
    if (!user || !hasher_.verify(user->password_hash, password)) {
        store.record_login_failure(key, call.now(), ServiceLimits::maxLoginFailures, ServiceLimits::loginLockSeconds);
        throw Refusal{ServiceTexts::loginWrong};
    }
    store.clear_login_failures(key);

    // The client receives the plain token, and only its hash goes to the store, so
    // CallContext::user hashes the sent token the same way to look it up.
    const std::string token = SessionTokens::make();
    store.create_token(SessionTokens::hash(token), user->id, call.now(), call.now() - call.token_idle_seconds());
    return ApiAnswer::success(ServiceTexts::loggedIn).member("token", token).member("username", user->name);
}
