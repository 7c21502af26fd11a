#pragma once
// UTF-8 bytes as a std::string from a u8"" literal (a char8_t array in this
// build) or a UTF-8 table entry, for tests that build or compare UTF-8 text.
// The program's own std::strings are GBK: use plain literals for those.
#include "platform/Utf8Literal.h"

#include <string>

inline std::string u8str(Utf8Literal text) { return text.str(); }
