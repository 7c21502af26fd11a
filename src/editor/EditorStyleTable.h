#pragma once
// The editor's look in one table: every style the C++ lexer and the editing
// component use, with font, size and colours, plus the other colours of the
// editor (caret, selection, call tips). CodeEditor::configure applies it.
//
// Colours are (red, green, blue); -1 means "not set, keep the component's
// default". Font names are UTF-8 (Qt side). On this platform "新宋体" and
// "微软雅黑" do not exist; fontconfig substitutes a CJK font for them.
#include "platform/Utf8Literal.h"

#include <array>
#include <cstdint>

namespace EditorStyle {

struct Rgb {
    int r = -1, g = -1, b = -1;
    constexpr bool isSet() const { return r >= 0; }
    // Scintilla's colour integer: red in the lowest byte.
    constexpr long colour() const { return long(r) | (long(g) << 8) | (long(b) << 16); }
};

struct StyleSpec {
    int style;
    Utf8Literal font;  // nullptr: not set
    int size;          // 0: not set
    Rgb fore;
    Rgb back;
};

inline constexpr Rgb none{};
inline constexpr Rgb paper{30, 30, 30};
inline constexpr Utf8Literal codeFont = u8"Ubuntu Mono";
inline constexpr int codeSize = 12;
inline constexpr Rgb caretLineBack{40, 40, 40};

// Colours raised from the original scheme's (128,128,128), (96,96,96),
// (0,128,128) and (36,126,175), which stayed under a 4.5:1 contrast against
// the dark paper (down to 2.6:1): same hues, just light enough to reach 4.5:1
// against the paper and, for text, against the caret line too. A doc line
// comment stays a little dimmer than a comment, as before.
inline constexpr Rgb commentFore{150, 150, 150};
inline constexpr Rgb docLineCommentFore{144, 144, 144};
inline constexpr Rgb numberFore{0, 160, 160};
inline constexpr Rgb lineNumberFore{41, 144, 200};
// The least contrast (WCAG 2 ratio) text of these styles keeps.
inline constexpr double minimumContrast = 4.5;

// Scintilla style numbers (C++ lexer and predefined styles).
enum : int {
    Default = 0,
    Comment = 1,
    CommentLine = 2,
    CommentDoc = 3,
    Number = 4,
    Word = 5,
    String = 6,
    Character = 7,
    Uuid = 8,
    Preprocessor = 9,
    Operator = 10,
    Identifier = 11,
    StringEol = 12,
    Verbatim = 13,
    Regex = 14,
    CommentLineDoc = 15,
    Word2 = 16,
    CommentDocKeyword = 17,
    CommentDocKeywordError = 18,
    GlobalClass = 19,
    StyleDefault = 32,
    LineNumber = 33,
    BraceLight = 34,
    BraceBad = 35,
    IndentGuide = 37,
};

// In the order they are applied; STYLE_DEFAULT comes after the lexer styles so
// that no style is reset from it.
inline constexpr std::array<StyleSpec, 25> styles{{
    {Default, codeFont, codeSize, none, paper},
    {Comment, codeFont, codeSize, commentFore, paper},
    {CommentLine, codeFont, codeSize, commentFore, paper},
    {CommentDoc, codeFont, codeSize, commentFore, paper},
    {Number, codeFont, codeSize, numberFore, paper},
    {Word, codeFont, codeSize, {255, 255, 0}, paper},
    {String, codeFont, codeSize, {255, 80, 128}, paper},
    {Character, codeFont, codeSize, {255, 168, 255}, paper},
    {Uuid, codeFont, codeSize, {144, 0, 255}, paper},
    {Preprocessor, codeFont, codeSize, {128, 160, 128}, paper},
    {Operator, codeFont, codeSize, {192, 192, 192}, paper},
    {Identifier, codeFont, codeSize, {255, 255, 255}, paper},
    {StringEol, codeFont, codeSize, {255, 255, 0}, paper},
    {Verbatim, codeFont, codeSize, {144, 0, 255}, paper},
    {Regex, codeFont, codeSize, {255, 255, 255}, paper},
    {CommentLineDoc, codeFont, codeSize, docLineCommentFore, paper},
    {Word2, codeFont, codeSize, {255, 128, 0}, paper},
    {CommentDocKeyword, codeFont, codeSize, {192, 192, 192}, paper},
    {CommentDocKeywordError, codeFont, codeSize, {255, 0, 0}, paper},
    {GlobalClass, codeFont, codeSize, {69, 201, 176}, paper},
    {BraceLight, codeFont, codeSize, {255, 255, 0}, {96, 96, 96}},
    {BraceBad, codeFont, codeSize, {255, 255, 0}, {255, 0, 0}},
    {LineNumber, u8"微软雅黑", 11, lineNumberFore, paper},
    {IndentGuide, nullptr, 0, {128, 128, 128}, {255, 255, 255}},
    {StyleDefault, u8"新宋体", 11, none, paper},
}};

// Lexer styles the table above leaves out would keep the component's black on
// white in the dark editor; each looks like a listed style instead.
struct DerivedStyle {
    int style;
    int like;
};
inline constexpr std::array<DerivedStyle, 8> derivedStyles{{
    {20, String},      // raw string
    {21, Verbatim},    // triple-quoted verbatim
    {22, String},      // hash-quoted string
    {23, Comment},     // comment in a preprocessor line
    {24, CommentDoc},  // doc comment in a preprocessor line
    {25, Number},      // user-defined literal
    {26, Comment},     // task marker
    {27, String},      // escape sequence
}};
// Code in an inactive preprocessor branch (#if 0) is lexed with style + 64:
// the active style's font and background with a dimmed foreground.
inline constexpr int inactiveOffset = 64;
inline constexpr int inactiveStyleCount = 28;
inline constexpr Rgb inactiveFore{110, 110, 110};

// The style of each keyword class 1..3 (index cls - 1). Its Chinese words are
// coloured through an identifier substyle that copies this style.
inline constexpr std::array<int, 3> keywordClassStyle{Word, Word2, GlobalClass};
// The keyword set of the C++ lexer that holds each class's words.
inline constexpr std::array<int, 3> keywordClassSet{0, 1, 3};

inline constexpr Rgb callTipBack{246, 248, 252};
inline constexpr Rgb callTipFore{0, 0, 0};
inline constexpr Rgb callTipHighlight{0, 0, 255};
inline constexpr Rgb caretFore{255, 255, 255};
inline constexpr Rgb selectionBack{96, 96, 96};
inline constexpr Rgb selectionFore{255, 255, 255};

inline constexpr int tabWidth = 2;
inline constexpr int symbolMarginWidth = 15;
inline constexpr int lineNumberMarginStartWidth = 9;
// Width of the line-number margin: 7 pixels per digit of the line count, plus one.
constexpr int lineNumberMarginWidth(int lineCount) {
    int digits = 1;
    for (int n = lineCount; n >= 10; n /= 10) ++digits;
    return (digits + 1) * 7;
}

}  // namespace EditorStyle
