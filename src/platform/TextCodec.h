#pragma once
// Code page 936 (GBK) <-> UTF-8.
//
// Text inside ZAV is GBK bytes in std::string; it becomes UTF-8 only at the
// editing component, SQLite, the web service and the file system. Both
// directions always convert the whole input: a character the target cannot
// represent, or an invalid byte sequence in the source, becomes one "?" and
// the conversion goes on with the next character.
//
// Thread-safe (each thread keeps its own converter).
#include <string>
#include <string_view>
#include <vector>

std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

// UTF-8 text cut into the stretches GBK can hold, converted to GBK, and the
// stretches it cannot (characters outside code page 936, invalid sequences),
// kept as their UTF-8 bytes. Neighbouring pieces are never of one kind, and
// converting the GBK pieces back and joining everything gives the input.
struct Utf8Piece {
    bool isGbk = true;
    std::string text;  // GBK when isGbk, else the untouched UTF-8 bytes
};
std::vector<Utf8Piece> utf8_to_gbk_pieces(std::string_view utf8);
