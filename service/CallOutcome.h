#pragma once
// How a call ends other than with success: thrown by the call's code, turned
// into the answer by ServiceApi. A Refusal answers "101" with its Chinese msg;
// SessionEnded answers "102" (missing, unknown or expired token).
//
// A Refusal's msg is made only from the fixed UTF-8 texts of ServiceTexts,
// with at most one value (a parameter name, a number) after the first.
#include "platform/Utf8Literal.h"

#include <string>
#include <string_view>

struct Refusal {
    explicit Refusal(Utf8Literal text) : msg(text.str()) {}
    Refusal(Utf8Literal before, std::string_view value, Utf8Literal after = {})
        : msg(before.str().append(value).append(after.view())) {}

    std::string msg;
};

struct SessionEnded {};
