/*
 * GBK text helpers for building requests and reading answers. gbk_find steps one character at a
 * time so a match starts only where a character starts, and text_between, text_before and the
 * cookie reader build on it. Callers' 1-based positions become byte indices through startIndex.
 * Cookie strings are split on ';', their items compared by the trimmed text before '=', and
 * rejoined with '; '.
 */
#include "net/HttpText.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <vector>

namespace {

unsigned char fold(unsigned char c, bool ignore_case) {
    return (ignore_case && c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Length in bytes of the GBK character starting at `i`.
std::size_t charLength(const std::string& text, std::size_t i) {
    // A lead byte of 0x81 or more starts a two-byte character, except as the last byte, which
    // counts as one so the search never steps past the end.
    return (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The next search starts behind the inserted text, so a replacement that contains `what` is
    // not replaced again: 'aa' with 'a' becoming 'aa' gives 'aaaa'.
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
    return text;
}

// Start 5 gives index 4; 0 and negatives give 0.
std::size_t startIndex(int start) { return start < 1 ? 0 : static_cast<std::size_t>(start - 1); }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    // Empty pieces are skipped, so 'a;;b;' gives just 'a' and 'b'.
    while (begin <= text.size()) {
        std::size_t end = text.find(separator, begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin) items.push_back(text.substr(begin, end - begin));
        begin = end + separator.size();
    }
    return items;
}

std::string cookieName(const std::string& item) { return trim_blanks(item.substr(0, item.find('='))); }

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::size_t gbk_find(const std::string& text, const std::string& needle, std::size_t from, bool ignore_case) {
    if (needle.empty()) return from <= text.size() ? from : std::string::npos;
    // Candidates advance by whole characters from `from`, so a trail byte is never tried as the
    // start of a match.
    for (std::size_t i = from; i + needle.size() <= text.size(); i += charLength(text, i)) {
        std::size_t k = 0;
        while (k < needle.size() && fold(static_cast<unsigned char>(text[i + k]), ignore_case) ==
                                        fold(static_cast<unsigned char>(needle[k]), ignore_case))
            ++k;
        if (k == needle.size()) return i;
    }
    return std::string::npos;
}

std::string trim_blanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string url_encode(const std::string& text, bool keep_plain, bool to_utf8) {
    if (text.empty()) return std::string();
    const std::string bytes = to_utf8 ? gbk_to_utf8(text) : text;
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        // Without keep_plain even plain bytes are escaped, so 'a' gives '%61'.
        bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.';
        if (keep_plain && plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string text_between(const std::string& text, const std::string& left, const std::string& right, int start,
                         bool ignore_case) {
    const std::string quote = "\"";
    // With the placeholder replaced, left 'x=#引号' and right '#引号' on the text x="5" yield 5.
    const std::string l = replaceAll(left, "#引号", quote);
    const std::string r = replaceAll(right, "#引号", quote);
    std::size_t from = gbk_find(text, l, startIndex(start), ignore_case);
    if (from == std::string::npos) return std::string();
    from += l.size();
    std::size_t to = gbk_find(text, r, from, ignore_case);
    if (to == std::string::npos) return std::string();
    return text.substr(from, to - from);
}

std::string text_before(const std::string& text, const std::string& marker, int start, bool ignore_case) {
    std::size_t at = gbk_find(text, marker, startIndex(start), ignore_case);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

std::string merge_cookies(std::string& old, const std::string& fresh) {
    // The caller's string loses its spaces before the merge; the final join puts one back after
    // each ';'.
    old = replaceAll(old, " ", "");
    std::vector<std::string> items = split(replaceAll(fresh, " ", ""), ";");
    const std::vector<std::string> oldItems = split(old, ";");
    const std::size_t freshCount = items.size();
    for (const auto& item : oldItems) {
        bool mentioned = false;
        // An old item survives only when no fresh item has its name: old 'a=1; b=2' with fresh
        // 'b=3;c=deleted' keeps a=1 and drops b=2.
        for (std::size_t i = 0; i < freshCount && !mentioned; ++i) mentioned = cookieName(items[i]) == cookieName(item);
        if (!mentioned) items.push_back(item);
    }
    std::vector<std::string> kept;
    for (const auto& item : items) {
        // Deletion markers are removed after the name check, so a fresh 'c=deleted' also removes
        // an old c; the example ends as 'b=3; a=1'.
        if (endsWith(item, "=deleted")) continue;
        bool seen = false;
        for (const auto& k : kept) seen = seen || k == item;
        if (!seen) kept.push_back(item);
    }
    std::string merged;
    for (const auto& item : kept) merged += (merged.empty() ? "" : "; ") + item;
    old = merged;
    return merged;
}

std::string cookies_from_headers(const std::string& raw_headers) {
    std::string cookies;
    for (const auto& line : split(raw_headers, "\r\n")) {
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos || line.substr(0, colon) != "Set-Cookie") continue;
        // With a ';' only the part before it is taken, which drops attributes such as path and
        // expiry.
        std::string value = line.find(';') == std::string::npos ? replaceAll(line, "Set-Cookie:", "")
                                                                : text_between(line, "Set-Cookie:", ";");
        cookies += trim_blanks(value) + "; ";
    }
    // Drops the '; ' after the last cookie; with no cookies the result stays empty.
    if (cookies.size() >= 2) cookies.resize(cookies.size() - 2);
    return cookies;
}

long leading_number(const std::string& text) {
    long value = 0;
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1000000000L);
    return value;
}
