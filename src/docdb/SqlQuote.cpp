/*
 * Copies a value byte by byte and doubles each quote of the chosen kind, so O'Neil becomes
 * O''Neil.
 */
#include "SqlQuote.h"

namespace {
std::string doubled(const std::string& value, char quote) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        out += c;
        if (c == quote) out += c;
    }
    return out;
}
}  // namespace

std::string SqlQuote::single(const std::string& value) { return doubled(value, '\''); }
std::string SqlQuote::dbl(const std::string& value) { return doubled(value, '"'); }
