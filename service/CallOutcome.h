#pragma once
// How a call ends other than with success: thrown by the call's code, turned
// into the answer by ServiceApi. A Refusal answers "101" with its Chinese msg;
// SessionEnded answers "102" (missing, unknown or expired token).
#include <string>

struct Refusal {
    std::string msg;
};

struct SessionEnded {};
