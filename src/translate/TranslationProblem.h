#pragma once
// Something in a sketch translated to English that the Arduino compiler will
// refuse and that the user can fix in the Chinese text: a Chinese word left in
// code (a word not in the keyword table, or a Chinese name the user gave: the
// AVR compiler rejects non-ASCII names), a Chinese symbol left in code, a
// full-width bracket without its partner, or a Chinese quote without its
// partner. Positions are those of the text the user wrote (the translation
// keeps every line break, so lines agree with the English text too); a column
// counts characters, a double-byte character as one. Texts are GBK.
#include <string>

struct TranslationProblem {
    enum class Kind {
        ChineseWord,      // `text`: the word, ASCII letters and digits joined to it included
        ChineseSymbol,    // `text`: the symbol
        UnpairedBracket,  // `text`: the full-width bracket as written
        UnpairedQuote,    // `text`: the Chinese quote as written
    };

    Kind kind = Kind::ChineseWord;
    int line = 1;    // 1-based
    int column = 1;  // 1-based, in characters
    std::string text;

    // One line for the log box, in plain Chinese, naming the word.
    std::string message() const;

    bool operator==(const TranslationProblem& o) const {
        return kind == o.kind && line == o.line && column == o.column && text == o.text;
    }
};
