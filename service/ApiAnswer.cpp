/*
 * Builds the JSON text incrementally in one string; at each nesting level, first_ decides whether
 * a comma goes before the next member or element.
 */
#include "ApiAnswer.h"

#include "TextRules.h"

// first_ is still true here, so "code" is written without a leading comma and "msg" with one.
ApiAnswer::ApiAnswer(const char* code, std::string_view msg) : code_(code) {
    text_.reserve(256);
    text_ += '{';
    member("code", std::string_view(code));
    member("msg", msg);
}

void ApiAnswer::separate() {
    if (!first_) text_ += ',';
    first_ = false;
}

void ApiAnswer::start(std::string_view key) {
    separate();
    if (!key.empty()) {
        quoted(key);
        text_ += ':';
    }
}

void ApiAnswer::quoted(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    const bool utf8 = TextRules::valid_utf8(text);
    text_ += '"';
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += ch;
        } else if (c < 0x20) {
            switch (c) {
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                text_ += "\\u00";
                text_ += hex[c >> 4];
                text_ += hex[c & 0xF];
            }
        } else if (c >= 0x80 && !utf8) {
            text_ += "\\ufffd";
        } else {
            text_ += ch;
        }
    }
    text_ += '"';
}

ApiAnswer& ApiAnswer::member(std::string_view key, std::string_view text) {
    start(key);
    quoted(text);
    return *this;
}

ApiAnswer& ApiAnswer::member(std::string_view key, long long number) {
    start(key);
    text_ += std::to_string(number);
    return *this;
}

ApiAnswer& ApiAnswer::begin_array(std::string_view key) {
    start(key);
    text_ += '[';
    first_ = true;
    return *this;
}

ApiAnswer& ApiAnswer::end_array() {
    text_ += ']';
    // Clearing first_ marks the enclosing level as already holding an element, so a sibling after
    // the array gets its comma.
    first_ = false;
    return *this;
}

ApiAnswer& ApiAnswer::begin_object() {
    // An empty key writes no name, which is what an element inside an array needs.
    start({});
    text_ += '{';
    first_ = true;
    return *this;
}

ApiAnswer& ApiAnswer::end_object() {
    text_ += '}';
    first_ = false;
    return *this;
}
