#pragma once
// Word-for-word translation of a sketch text with the keyword classes: the
// plain rule, kept for `zav translate --plain` (the editor translates with
// CodeTranslator, which leaves strings and comments alone).
//
// Direction 1 (ToEnglish) replaces Chinese words by their English words,
// direction 2 (ToChinese) the reverse. The source and target word lists are
// the class texts joined with single spaces in class order 1, 2, 3 and split
// again at every single space (empty words kept, one trailing empty part
// dropped); pair k of the lists is applied to the result of pair k-1, for the
// first min(source, target) pairs.
//
// Each pair is a plain substitution on GBK bytes: scanning from the first
// byte, where the next bytes equal the source word ignoring ASCII letter case
// the target word is written and the scan goes on after them; elsewhere one
// character is copied, a byte of 0x80 or above together with the byte after
// it, so a match never starts inside a double-byte character. Nothing
// protects strings, comments or parts of longer identifiers: that is the
// intended behaviour. ReferenceTranslator is the byte-by-byte statement of
// the same rule; results are identical, this one only skips work (pairs that
// cannot occur, stretches without a candidate, copies without a match).
//
// Pure functions: thread-safe as long as the table is not being rebuilt.
#include "KeywordTable.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

class Translator {
public:
    enum Direction { ToEnglish = 1, ToChinese = 2 };

    struct WordLists {
        std::vector<std::string> source;
        std::vector<std::string> target;
    };

    // The word lists for `direction`; both empty for any other number.
    static WordLists wordLists(const KeywordTable& table, Direction direction);
    // `text` cut at every single space; empty parts are words, except one
    // trailing empty part (so an empty text has no word).
    static std::vector<std::string> splitWords(const std::string& text);

    // Each word is substituted in the result of the ones before, so a table
    // whose replacement holds a later word grows the text every time ("b" ->
    // "bb" forty times: 2^40 bytes). A result that would pass resultLimit()
    // of its input is refused: translate() and apply() throw ResultTooLarge.
    struct ResultTooLarge : std::length_error {
        ResultTooLarge() : std::length_error("translation result too large") {}
    };
    static constexpr size_t resultLimit(size_t inputBytes) { return (size_t(64) << 20) + 16 * inputBytes; }

    static std::string translate(const KeywordTable& table, const std::string& gbkText, Direction direction);
    // Applies the first min(source, target) pairs of `lists` in order.
    static std::string apply(const WordLists& lists, std::string gbkText);
    // One pair alone.
    static std::string substitute(std::string gbkText, const std::string& from, const std::string& to);
};
