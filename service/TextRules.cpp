/*
 * Byte-level checks on request texts: UTF-8 well-formedness and code point counting, GBK
 * round-trip tests through the codec, and scans for control bytes, blanks and an ASCII
 * case-insensitive substring.
 */
#include "TextRules.h"

#include "platform/AsciiCase.h"
#include "platform/TextCodec.h"

namespace TextRules {

bool valid_utf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned long code = 0;
        // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, so this range starts at
        // 0xC2; a lead of 0xF5 or above would go past U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms decode below their range: E0 80 80 gives code 0, under 0x800, and is
        // refused. Surrogates D800 to DFFF are refused at any length.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::size_t char_count(std::string_view utf8) {
    std::size_t count = 0;
    // Counts each byte that is not a continuation byte (10xxxxxx), so the result is a code point
    // count only for valid UTF-8.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool fits_gbk(std::string_view utf8) { return gbk_to_utf8(utf8_to_gbk(utf8)) == utf8; }

bool valid_gbk(std::string_view gbk) { return utf8_to_gbk(gbk_to_utf8(gbk)) == gbk; }

bool has_control(std::string_view text, bool allow_lines) {
    for (unsigned char c : text) {
        if (allow_lines && (c == '\t' || c == '\r' || c == '\n')) continue;
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

bool has_blank(std::string_view utf8) {
    for (unsigned char c : utf8)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') return true;
    // The byte loop above finds only ASCII blanks, so the two multi-byte blanks are searched for
    // as whole UTF-8 sequences.
    return utf8.find("\xE3\x80\x80") != std::string_view::npos || utf8.find("\xC2\xA0") != std::string_view::npos;
}

bool contains_ignoring_case(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return false;
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at)
        if (AsciiCase::equal(text.substr(at, needle.size()), needle)) return true;
    return false;
}

}  // namespace TextRules
