#pragma once
// "/index.php/Api/User/register" and ".../login": accounts with Argon2id
// password hashes, user names unique ignoring ASCII case, failed logins
// limited per name, registrations limited per address, and random session
// tokens that end after an idle time.
#include "ApiAnswer.h"

class CallContext;
class PasswordHasher;

class AccountCalls {
public:
    explicit AccountCalls(PasswordHasher& hasher);

    ApiAnswer register_user(const CallContext& call);
    ApiAnswer log_in(const CallContext& call);

    // The key under which a name is unique: ASCII letters lowered.
    static std::string name_key(const std::string& name);

private:
    PasswordHasher& hasher_;
};
