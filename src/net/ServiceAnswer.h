#pragma once
// The outcome of one web service call made through CloudApi::call.
#include "net/JsonDoc.h"

#include <string>

struct ServiceAnswer {
    enum class Outcome {
        success,         // any code but "101" / "102" (authoring calls test for "100" themselves)
        failed,          // code "101": its msg was shown
        session_ended,   // code "102": the session was ended and the view told
        bad_answer,      // empty or unreadable answer: reported, go no further
        network_failed,  // no answer at all (no connection, time limit): reported
    };

    Outcome outcome = Outcome::bad_answer;
    std::string code;  // "code" as text: 101 and "101" read the same
    std::string msg;
    JsonDoc doc;  // the parsed answer, for the call's own members

    bool succeeded() const { return outcome == Outcome::success; }
};
