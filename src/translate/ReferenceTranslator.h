#pragma once
// The translation rule of Translator written out literally: one full byte
// scan and one fresh result text per pair. Kept as the oracle that the fast
// Translator is checked against, and as the baseline of its benchmark.
// Pure functions, thread-safe.
#include "Translator.h"

#include <string>

class ReferenceTranslator {
public:
    static std::string substitute(const std::string& gbkText, const std::string& from, const std::string& to);
    static std::string apply(const Translator::WordLists& lists, std::string gbkText);
    static std::string translate(const KeywordTable& table, const std::string& gbkText,
                                 Translator::Direction direction);
};
