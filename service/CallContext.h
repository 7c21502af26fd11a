#pragma once
// One request as a call's code reads it: its values, decoded and checked one
// by one, the caller's address, the time, and the user its token names.
// Every problem throws: Refusal with a Chinese msg naming the value, or
// SessionEnded for a token that names nobody.
#include "FormValues.h"

#include <string>

class ServiceStore;

class CallContext {
public:
    CallContext(FormValues values, std::string remote_address, long long now, ServiceStore& store,
                long long token_idle_seconds);

    const std::string& remote_address() const { return remoteAddress_; }
    long long now() const { return now_; }
    ServiceStore& store() const { return store_; }
    long long token_idle_seconds() const { return tokenIdleSeconds_; }

    // A UTF-8 text value (encodings U and A): percent-decoded, well-formed
    // UTF-8, no zero byte; control characters refused unless allow_lines
    // (then tab, CR and LF pass).
    std::string text(const char* key, bool allow_lines = false) const;
    // A value sent as GBK bytes (encoding G), returned as UTF-8.
    std::string gbk_text(const char* key) const;
    // The value as sent (encoding R); Refusal when missing.
    std::string raw(const char* key) const;
    // A raw value that may be missing (empty then).
    std::string raw_or_empty(const char* key) const;
    // A decimal id (raw or percent-encoded digits), 1 .. 10^15.
    long long id(const char* key, bool gbk_encoded) const;

    // The id of the user whose token is the "token" value; SessionEnded when
    // it is missing, unknown or idle for too long.
    long long user() const;

private:
    FormValues values_;
    std::string remoteAddress_;
    long long now_;
    ServiceStore& store_;
    long long tokenIdleSeconds_;
};
