#pragma once
// The JSON answers of the service: one UTF-8 object with "code" and "msg"
// first, then the call's own members. Codes are sent as texts ("100"
// success, "101" refusal, "102" session ended); ids and counts as numbers.
#include <nlohmann/json.hpp>

#include <string>

using ApiJson = nlohmann::ordered_json;

namespace ApiAnswer {
inline ApiJson make(const char* code, const std::string& msg) {
    ApiJson answer;
    answer["code"] = code;
    answer["msg"] = msg;
    return answer;
}
inline ApiJson success(const std::string& msg) { return make("100", msg); }
inline ApiJson refusal(const std::string& msg) { return make("101", msg); }
inline ApiJson session_ended(const std::string& msg) { return make("102", msg); }
// Never throws: a text that is not UTF-8 (which the checks keep out) would
// come out with replacement characters rather than end the request.
inline std::string text(const ApiJson& answer) {
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace ApiAnswer
