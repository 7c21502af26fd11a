/*
 * Splits a request's form text into key/value pairs in their original order and provides
 * byte-level percent-decoding. One optional key can take its value as the whole rest of the text.
 */
#include "FormValues.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

FormValues::FormValues(std::string_view text, std::string_view raw_tail_key) {
    std::size_t at = 0;
    // Using <= lets the pair after the last "&" be read; at goes past the size only after that.
    while (at <= text.size()) {
        const std::size_t keyEnd = at + raw_tail_key.size();
        // The raw tail key is recognised only at the start of a pair and only when "=" follows it.
        // Example: "token=ab&keyword=a&b=c" with key "keyword" gives token "ab" and keyword
        // "a&b=c".
        if (!raw_tail_key.empty() && keyEnd < text.size() && text.compare(at, raw_tail_key.size(), raw_tail_key) == 0 &&
            text[keyEnd] == '=') {
            values_.emplace_back(std::string(raw_tail_key), std::string(text.substr(keyEnd + 1)));
            return;
        }
        std::size_t end = text.find('&', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(at, end - at);
        // Empty pairs from "&&" or a trailing "&" are skipped; a pair without "=" is kept with an
        // empty value.
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                values_.emplace_back(std::string(pair), std::string());
            else
                values_.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        }
        at = end + 1;
    }
}

std::optional<std::string> FormValues::raw(std::string_view key) const {
    for (const auto& value : values_)
        if (value.first == key) return value.second;
    return std::nullopt;
}

std::optional<std::string> FormValues::percent_decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Example: "%4" at the end or "%zG" fails, while "%e4" and "%E4" both give the byte 0xE4.
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}
