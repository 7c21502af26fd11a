/*
 * Wraps one request's values together with the time, the caller's address, the store and the idle
 * limit. Each value read either returns a checked result or throws a Refusal or SessionEnded.
 */
#include "CallContext.h"

#include "CallOutcome.h"
#include "ServiceLimits.h"
#include "ServiceTexts.h"
#include "SessionTokens.h"
#include "TextRules.h"
#include "platform/TextCodec.h"
#include "store/ServiceStore.h"

#include <algorithm>
#include <utility>

CallContext::CallContext(FormValues values, std::string remote_address, long long now, ServiceStore& store,
                         long long token_idle_seconds)
    : values_(std::move(values)),
      remoteAddress_(std::move(remote_address)),
      now_(now),
      store_(store),
      tokenIdleSeconds_(token_idle_seconds) {}

std::string CallContext::raw(const char* key) const {
    std::optional<std::string> value = values_.raw(key);
    if (!value) throw Refusal{ServiceTexts::missingValue, key};
    return *value;
}

std::string CallContext::raw_or_empty(const char* key) const { return values_.raw(key).value_or(std::string()); }

std::string CallContext::text(const char* key, bool allow_lines) const {
    // Decoding comes before the UTF-8 and zero-byte checks, so an encoded "%00" is caught just
    // like a raw zero byte.
    std::optional<std::string> decoded = FormValues::percent_decoded(raw(key));
    if (!decoded) throw Refusal{ServiceTexts::badEncoding, key};
    if (!TextRules::valid_utf8(*decoded) || decoded->find('\0') != std::string::npos)
        throw Refusal{ServiceTexts::badText, key};
    if (TextRules::has_control(*decoded, allow_lines))
        throw Refusal{ServiceTexts::controlCharacters, ServiceTexts::fieldName(key)};
    return *decoded;
}

std::string CallContext::gbk_text(const char* key) const {
    std::optional<std::string> decoded = FormValues::percent_decoded(raw(key));
    if (!decoded) throw Refusal{ServiceTexts::badEncoding, key};
    if (!TextRules::valid_gbk(*decoded) || decoded->find('\0') != std::string::npos)
        throw Refusal{ServiceTexts::badText, key};
    // GBK validity is checked on the decoded bytes before conversion, so gbk_to_utf8 only receives
    // well-formed GBK.
    return gbk_to_utf8(*decoded);
}

long long CallContext::id(const char* key, bool gbk_encoded) const {
    // With gbk_encoded false the digits are taken as sent, without decoding, so "%31" is refused
    // rather than read as 1.
    const std::string digits = gbk_encoded ? gbk_text(key) : raw(key);
    // At most 15 digits keep the value at or below 999,999,999,999,999, well inside long long, so
    // the loop cannot overflow. "0" or "000" parse to zero and are refused after the loop.
    if (digits.empty() || digits.size() > 15) throw Refusal{ServiceTexts::itemId};
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') throw Refusal{ServiceTexts::itemId};
        value = value * 10 + (c - '0');
    }
    if (value < 1) throw Refusal{ServiceTexts::itemId};
    return value;
}

long long CallContext::user() const {
    const std::string token = raw_or_empty("token");
    if (!SessionTokens::well_formed(token)) throw SessionEnded{};
    // A short idle time (tests, strict sites) is honoured by touching more often.
    const long long touchEvery = std::min(ServiceLimits::tokenTouchSeconds, tokenIdleSeconds_ / 2);
    std::optional<long long> user =
        store_.token_user(SessionTokens::hash(token), now_, now_ - tokenIdleSeconds_, now_ - touchEvery);
    if (!user) throw SessionEnded{};
    return *user;
}
