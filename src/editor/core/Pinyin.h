#pragma once
// Pinyin of GBK text, for matching what the user types against Chinese names.
//
// A character is one GBK character: one byte below 0x80, or two bytes whose
// first byte is 0x80 or above (a lead byte at the very end of a text is a
// character of its own, with no pinyin). Only GB2312 hanzi (lead byte
// 0xB0..0xF7, trail byte 0xA1..0xFE) have pinyin: the first Mandarin reading,
// lower case, without tone, u-umlaut written "v" (lv, nv).
//
// Pure functions over a constant table; safe on any thread.
#include <cstddef>
#include <string>
#include <string_view>

// Byte length of the character starting at s[i] (1 or 2; 1 for a lead byte
// that ends the text). i must be below s.size().
inline std::size_t gbkCharLength(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]) < 0x80 || i + 1 >= s.size() ? 1 : 2;
}

// The toneless syllable of one character `c` (its bytes); empty for anything
// that is not a GB2312 hanzi.
std::string_view pinyin(std::string_view c);

// `s` with ASCII A-Z lowered; the bytes of double-byte characters stay as
// they are (a trail byte may lie in 'A'..'Z').
std::string lowerAscii(std::string_view s);

// One letter per character: a double-byte character gives the first letter
// of its pinyin (nothing when it has none), a single byte gives itself; the
// result is lowered.
std::string initials(std::string_view s);

// Each double-byte character replaced by its pinyin, single bytes kept.
std::string fullPinyin(std::string_view s);

// What the user typed, `t`, read against the word `w` character by
// character: where the i-th characters of both are equal, that character's
// initials (mixInitials) or pinyin (mixFull); elsewhere the typed character
// as it is. So a typed "如g" against 如果 reads "rg" and "ruguo"'s prefix
// "rug" stays "rug".
std::string mixInitials(std::string_view w, std::string_view t);
std::string mixFull(std::string_view w, std::string_view t);
