#pragma once
// Base64 as lib.db stores docs.content and the cloud library stores code.
//
// base64_encode: standard alphabet, "=" padding, no line breaks; empty input
// gives empty text.
// base64_decode: skips ASCII blanks, the GBK ideographic space (A1 A1) and
// CR LF; works in groups of four characters where any character outside the
// alphabet (such as "=") ends its group early, and drops the bytes an early
// end leaves over. With strip_zero_tail, zero bytes at the end are removed.
// Pure functions, thread-safe.
#include <string>
#include <string_view>

std::string base64_encode(std::string_view bytes);
std::string base64_decode(std::string_view text, bool strip_zero_tail = false);
