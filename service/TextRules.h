#pragma once
// Tests on the UTF-8 texts requests carry. Pure functions, thread-safe.
#include <string>
#include <string_view>

namespace TextRules {
// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool valid_utf8(std::string_view text);
// Code points in a valid UTF-8 text.
std::size_t char_count(std::string_view utf8);
// Every character exists in code page 936, the editor's own text encoding, so
// the text comes back to the editor unchanged.
bool fits_gbk(std::string_view utf8);
// A GBK text made only of well-formed characters.
bool valid_gbk(std::string_view gbk);
// Any byte below 0x20 or 0x7F; with allow_lines, tab, CR and LF are allowed.
bool has_control(std::string_view text, bool allow_lines);
// A blank of any kind: ASCII blanks, U+3000, U+00A0.
bool has_blank(std::string_view utf8);
// `needle` occurs in `text`, ASCII letters compared ignoring case.
bool contains_ignoring_case(std::string_view text, std::string_view needle);
}  // namespace TextRules
