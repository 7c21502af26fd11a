#pragma once
// Translation that keeps a sketch a correct program: the editor's rule
// (Translator keeps the plain word-for-word substitution for `zav translate
// --plain` and as a reference).
//
// The text (GBK) is read once, front to back, and split into code and the
// parts translation never touches: comments (// with backslash-continued
// lines, /* */), string literals with their escapes (raw strings R"d(...)d"
// too), character literals, and the file name of an #include line. Only code
// is translated:
//
// - To English: at each character the longest Chinese table word that
//   starts there wins (equal words: class order, then table order). A table
//   word that begins or ends with an ASCII letter, digit or underscore
//   matches only where no identifier character touches it on that side.
//   Where the English word would run into an identifier character of its
//   neighbour (another translated word or the user's own text), one space
//   separates them: 常量整数 gives "const int". Full-width punctuation typed
//   with a Chinese input method becomes ASCII (（）［］｛｝【】，；：！？＝＋－＊／
//   ＜＞《》＆｜ and the rest of the full-width ASCII block; 。 is "." between
//   two identifier characters and ";" elsewhere; the ideographic space is a
//   space), and “…” or ‘…’ closed on the same line becomes "…" or '…' with
//   the inside untouched. What the Arduino compiler will still refuse is
//   reported as TranslationProblems.
// - To Chinese: only whole tokens match, with exact case; the digits and
//   letters of a number (0xa5, 1e5, 5UL) are never a word.
//
// Identifier characters are ASCII letters, digits and underscore and the
// double-byte characters outside the GBK symbol rows (lead bytes A1-A9).
// For an English sketch, English -> Chinese -> English gives back the same
// bytes as long as every Chinese table word consists of identifier characters
// and begins with a double-byte one, and no two pairs share a word (the data
// check of the shipped table enforces these).
//
// Cost: one pass, linear in the text (each position looks at most the
// longest table word ahead). Built once per table; the translate functions
// are const and thread-safe.
#include "KeywordTable.h"
#include "TranslationProblem.h"
#include "WordTrie.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CodeTranslator {
public:
    explicit CodeTranslator(const KeywordTable& table);

    // `problems`, when given, receives what the compiler will refuse, in
    // text order.
    std::string toEnglish(std::string_view gbkText, std::vector<TranslationProblem>* problems = nullptr) const;
    std::string toChinese(std::string_view gbkText) const;
    // Translator::ToEnglish or Translator::ToChinese; any other number gives
    // the text back unchanged.
    std::string translate(std::string_view gbkText, int direction) const;

    // One word of a pair as the scan needs it.
    struct Word {
        std::string text;
        bool startsIdent = false;       // first character is an identifier character
        bool endsIdent = false;         // last character is an identifier character
        bool startsAsciiIdent = false;  // first byte is an ASCII letter, digit or underscore
        bool endsAsciiIdent = false;    // last byte is one
    };

private:
    friend class CodeScan;
    static constexpr uint8_t leftBoundary = 1, rightBoundary = 2;

    std::vector<Word> chinese_;  // pair k's Chinese word
    std::vector<Word> english_;  // pair k's English word
    // Where pair k's word, read from the text, needs an identifier boundary
    // (leftBoundary | rightBoundary): compact, for the hot loop.
    std::vector<uint8_t> chineseBounds_;
    std::vector<uint8_t> englishBounds_;
    WordTrie fromChinese_;
    WordTrie fromEnglish_;
    std::vector<std::string> includeWords_;  // directive words naming an include, both languages
};
