#pragma once
// Text helpers with which callers build requests and read answers of the web
// service. All texts are GBK; positions are 1-based like the callers count
// them. Searches only match at character boundaries (a GBK trail byte is never
// taken for an ASCII letter), and "ignore case" folds ASCII letters only.
//
// Pure functions; thread-safe.
#include <string>

// Form-value encoding. With keep_plain the bytes "-", ".", digits and ASCII
// letters are copied; every other byte becomes "%XX" (upper-case hex), a space
// included ("%20", never "+"). With to_utf8 the GBK text is converted to UTF-8
// first, so "中" gives "%E4%B8%AD".
std::string url_encode(const std::string& text, bool keep_plain, bool to_utf8);

// The text between the first `left` at or after `start` and the next `right`
// after it; empty when either is missing. In both markers "#引号" stands for a
// double quote.
std::string text_between(const std::string& text, const std::string& left, const std::string& right, int start = 1,
                         bool ignore_case = false);

// The text in front of the first `marker` at or after `start`; empty when the
// marker does not occur.
std::string text_before(const std::string& text, const std::string& marker, int start = 1, bool ignore_case = false);

// Merges cookie strings 'a=1; b=2': items of `fresh` replace items of `old`
// with the same name, old items the server did not mention survive after the
// fresh ones, items whose value is "deleted" disappear, spaces are dropped and
// repeated items kept once. The result is returned and also stored in `old`.
std::string merge_cookies(std::string& old, const std::string& fresh);

// The cookies a raw answer header block sets: the name=value part of every
// "Set-Cookie" line, joined by "; ". Attributes (path, expiry, ...) are dropped.
std::string cookies_from_headers(const std::string& raw_headers);

// Position (0-based) of `needle` in `text` at or after byte `from`, starting
// at a character boundary; std::string::npos when absent.
std::size_t gbk_find(const std::string& text, const std::string& needle, std::size_t from, bool ignore_case);

// Surrounding spaces, tabs, CR and LF removed.
std::string trim_blanks(const std::string& text);

// Value of the leading decimal digits (0 when the text does not begin with a
// digit), capped at 1000000000 so a long digit run cannot overflow.
long leading_number(const std::string& text);
