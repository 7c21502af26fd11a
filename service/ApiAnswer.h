#pragma once
// One answer of the service, written front to back as UTF-8 JSON text: an
// object whose first members are "code" and "msg", then the call's own
// members. Codes are sent as texts ("100" success, "101" refusal, "102"
// session ended); ids and counts as numbers. Built directly as text (no
// document tree): lists of many items are the service's busiest answers.
//
// Members are added in order; begin_array/begin_object nest (objects inside
// an array take no key). Texts must be UTF-8; a byte sequence that is not
// comes out as U+FFFD rather than as broken JSON.
// The "msg" of an answer is one of the fixed UTF-8 texts of ServiceTexts, or
// the msg of a Refusal made from them.
#include "CallOutcome.h"
#include "platform/Utf8Literal.h"

#include <string>
#include <string_view>

class ApiAnswer {
public:
    static ApiAnswer success(Utf8Literal msg) { return ApiAnswer("100", msg.view()); }
    static ApiAnswer refusal(Utf8Literal msg) { return ApiAnswer("101", msg.view()); }
    static ApiAnswer refusal(const Refusal& refused) { return ApiAnswer("101", refused.msg); }
    static ApiAnswer session_ended(Utf8Literal msg) { return ApiAnswer("102", msg.view()); }

    const std::string& code() const { return code_; }

    ApiAnswer& member(std::string_view key, std::string_view text);
    ApiAnswer& member(std::string_view key, const char* text) { return member(key, std::string_view(text)); }
    ApiAnswer& member(std::string_view key, long long number);
    ApiAnswer& member(std::string_view key, int number) { return member(key, static_cast<long long>(number)); }
    ApiAnswer& begin_array(std::string_view key);
    ApiAnswer& end_array();
    ApiAnswer& begin_object();
    ApiAnswer& end_object();

    // The complete text (closes the outer object).
    std::string text() const { return text_ + "}"; }

private:
    ApiAnswer(const char* code, std::string_view msg);
    void separate();
    // A comma where one is due, then the key (none inside an array).
    void start(std::string_view key);
    void quoted(std::string_view text);

    std::string code_;
    std::string text_;
    bool first_ = true;  // no member or element yet at the current level
};
