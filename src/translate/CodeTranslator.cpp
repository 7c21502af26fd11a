#include "CodeTranslator.h"

#include "Translator.h"

#include <algorithm>

namespace {

using Byte = unsigned char;

struct IdentTable {
    bool ident[256] = {};
    IdentTable() {
        for (int c = 0; c < 128; ++c)
            ident[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
};
const IdentTable identTable;

// ASCII letters, digits and underscore (false for every byte >= 0x80).
inline bool asciiIdent(Byte c) { return identTable.ident[c]; }
inline bool asciiDigit(Byte c) { return c >= '0' && c <= '9'; }
inline bool blank(Byte c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
inline bool lineEnd(Byte c) { return c == '\n' || c == '\r'; }

// Length of the GBK character at s[i]: 2 for a lead byte with a valid trail
// byte after it, else 1.
inline size_t charLen(const Byte* s, size_t i, size_t n) {
    const Byte c = s[i];
    if (c >= 0x81 && c <= 0xFE && i + 1 < n) {
        const Byte t = s[i + 1];
        if (t >= 0x40 && t <= 0xFE && t != 0x7F) return 2;
    }
    return 1;
}

// Identifier characters: ASCII letters, digits, underscore, and double-byte
// characters outside the symbol rows A1-A9 (ideographs and the like).
inline bool identAt(const Byte* s, size_t i, size_t n) {
    if (i >= n) return false;
    const Byte c = s[i];
    if (c < 0x80) return asciiIdent(c);
    return charLen(s, i, n) == 2 && !(c >= 0xA1 && c <= 0xA9);
}

// The ASCII character a full-width one stands for in code, or 0.
inline char fullWidthAscii(Byte lead, Byte trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFD && trail != 0xA4) return static_cast<char>(trail - 0x80);
    if (lead == 0xA1) {
        switch (trail) {
        case 0xA1: return ' ';  // ideographic space
        case 0xAB: return '~';
        case 0xBE: return '[';  // 【
        case 0xBF: return ']';  // 】
        case 0xB6: return '<';  // 《
        case 0xB7: return '>';  // 》
        }
    }
    return 0;
}

constexpr Byte quoteLead = 0xA1;
constexpr Byte leftDouble = 0xB0, rightDouble = 0xB1, leftSingle = 0xAE, rightSingle = 0xAF, fullStop = 0xA3;

CodeTranslator::Word describe(const std::string& text) {
    CodeTranslator::Word w;
    w.text = text;
    const auto* s = reinterpret_cast<const Byte*>(text.data());
    const size_t n = text.size();
    w.startsIdent = identAt(s, 0, n);
    w.startsAsciiIdent = asciiIdent(s[0]);
    w.endsAsciiIdent = asciiIdent(s[n - 1]);
    // The last character: step through the word from its start.
    size_t last = 0;
    for (size_t i = 0; i < n; i += charLen(s, i, n)) last = i;
    w.endsIdent = identAt(s, last, n);
    return w;
}

}  // namespace

CodeTranslator::CodeTranslator(const KeywordTable& table) {
    for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass; ++cls) {
        for (const KeywordPair& p : table.pairs(cls)) {
            if (p.chinese.empty() || p.english.empty()) continue;
            const int k = static_cast<int>(chinese_.size());
            chinese_.push_back(describe(p.chinese));
            english_.push_back(describe(p.english));
            // To English an identifier boundary is needed only on a side with
            // an ASCII identifier byte; to Chinese (whole tokens) on every
            // side with an identifier character.
            const Word& c = chinese_.back();
            const Word& e = english_.back();
            chineseBounds_.push_back(
                static_cast<uint8_t>((c.startsAsciiIdent ? leftBoundary : 0) | (c.endsAsciiIdent ? rightBoundary : 0)));
            englishBounds_.push_back(
                static_cast<uint8_t>((e.startsIdent ? leftBoundary : 0) | (e.endsIdent ? rightBoundary : 0)));
            fromChinese_.add(p.chinese, k);
            fromEnglish_.add(p.english, k);
            if (p.english == "include" || p.english == "include_next" || p.english == "import")
                includeWords_.push_back(p.chinese);
        }
    }
    includeWords_.insert(includeWords_.end(), {"include", "include_next", "import"});
    fromChinese_.freeze();
    fromEnglish_.freeze();
}

// One pass over one text in one direction.
class CodeScan {
public:
    CodeScan(const CodeTranslator& t, std::string_view text, bool toEnglish, std::vector<TranslationProblem>* problems)
        : t_(t),
          s_(reinterpret_cast<const Byte*>(text.data())),
          n_(text.size()),
          toEnglish_(toEnglish),
          problems_(problems) {
        // English words are longer than their Chinese ones.
        out_.reserve(toEnglish ? 2 * n_ + 16 : n_ + n_ / 4 + 16);
    }

    std::string run();

private:
    struct Found {
        size_t offset;
        TranslationProblem::Kind kind;
        std::string text;
    };
    struct Bracket {
        char ascii;
        size_t offset;
        size_t length;
        bool fullWidth;
    };

    // The ASCII meaning of the code character at i (full-width forms count
    // only when translating to English), or 0.
    char asciiAt(size_t i) const {
        if (i >= n_) return 0;
        if (s_[i] < 0x80) return static_cast<char>(s_[i]);
        if (toEnglish_ && charLen(s_, i, n_) == 2) return fullWidthAscii(s_[i], s_[i + 1]);
        return 0;
    }
    // Copies of the source are gathered while they are contiguous and
    // written in one piece: most of a text is copied as it is.
    void emitRaw(size_t from, size_t to) {
        if (from != copyEnd_) {
            flush();
            copyStart_ = from;
        }
        copyEnd_ = to;
    }
    void flush() {
        if (copyEnd_ > copyStart_) out_.append(reinterpret_cast<const char*>(s_) + copyStart_, copyEnd_ - copyStart_);
        copyStart_ = copyEnd_ = static_cast<size_t>(-1);
    }
    void put(char c) {
        flush();
        out_ += c;
    }
    void put(const std::string& text) {
        flush();
        out_ += text;
    }
    // Output that is no identifier character at its end.
    void emitOther(char c) {
        put(c);
        lastOutIdent_ = false;
        pendingWordEnd_ = false;
    }
    // The one-byte source character at i, no identifier character.
    void emitOtherAt(size_t i) {
        emitRaw(i, i + 1);
        lastOutIdent_ = false;
        pendingWordEnd_ = false;
    }
    // A character of the user's own text that is an identifier character.
    void emitUserIdent(size_t from, size_t to) {
        if (pendingWordEnd_) put(' ');
        emitRaw(from, to);
        lastOutIdent_ = true;
        pendingWordEnd_ = false;
    }
    void emitWord(const CodeTranslator::Word& w) {
        if (toEnglish_ && w.startsIdent && lastOutIdent_) put(' ');
        put(w.text);
        lastOutIdent_ = w.endsIdent;
        pendingWordEnd_ = toEnglish_ && w.endsIdent;
    }

    void report(size_t offset, TranslationProblem::Kind kind, size_t length) {
        if (problems_)
            found_.push_back({offset, kind, std::string(reinterpret_cast<const char*>(s_) + offset, length)});
    }
    // The run of the user's identifier characters in code: reported when it
    // holds a double-byte character.
    void extendRun(size_t from, size_t to, bool gbk) {
        if (!inRun_) {
            inRun_ = true;
            runStart_ = from;
            runHasGbk_ = false;
        }
        runEnd_ = to;
        runHasGbk_ = runHasGbk_ || gbk;
    }
    void closeRun() {
        if (inRun_ && runHasGbk_) report(runStart_, TranslationProblem::Kind::ChineseWord, runEnd_ - runStart_);
        inRun_ = false;
    }
    void bracket(char c, size_t offset, size_t length, bool fullWidth);

    // The length of the table word matched and emitted at i, or 0.
    size_t tryWord(size_t i);
    size_t identEnd(size_t i) const {
        while (i < n_) {
            if (s_[i] < 0x80) {
                if (!asciiIdent(s_[i])) break;
                ++i;
            } else {
                if (!identAt(s_, i, n_)) break;
                i += 2;  // identAt holds only for double-byte characters
            }
        }
        return i;
    }
    size_t numberEnd(size_t i) const;
    bool rawStringPrefixBefore(size_t i) const;

    size_t lineComment(size_t i, size_t openLen);
    size_t blockComment(size_t i, size_t openLen);
    size_t quoted(size_t i, char quote);
    size_t rawString(size_t i);
    size_t chineseQuoted(size_t i, Byte closeLead, Byte closeTrail, char ascii);
    size_t includeName(size_t i, size_t openLen);

    void finishProblems();

    const CodeTranslator& t_;
    const Byte* s_;
    size_t n_;
    bool toEnglish_;
    std::vector<TranslationProblem>* problems_;
    std::string out_;
    size_t copyStart_ = static_cast<size_t>(-1), copyEnd_ = static_cast<size_t>(-1);  // pending copy of the source

    bool lastOutIdent_ = false;    // the output ends with an identifier character
    bool pendingWordEnd_ = false;  // ... that ends a translated word
    bool prevIdent_ = false;       // the source character before the scan position is one
    bool lineStart_ = true;        // only blanks since the line began
    bool directivePending_ = false;
    bool includePending_ = false;  // an include word was the directive: "<" opens a file name
    size_t directiveEnd_ = 0;

    bool inRun_ = false;
    bool runHasGbk_ = false;
    size_t runStart_ = 0, runEnd_ = 0;
    std::vector<Found> found_;
    std::vector<Bracket> brackets_;
};

size_t CodeScan::tryWord(size_t i) {
    const WordTrie& trie = toEnglish_ ? t_.fromChinese_ : t_.fromEnglish_;
    if (!trie.startsWith(s_[i])) return 0;
    const std::vector<uint8_t>& bounds = toEnglish_ ? t_.chineseBounds_ : t_.englishBounds_;
    int best = WordTrie::noValue;
    size_t bestLen = 0;
    trie.prefixes(s_ + i, n_ - i, [&](size_t len, int k) {
        const uint8_t b = bounds[k];
        if ((b & CodeTranslator::leftBoundary) && prevIdent_) return;
        if ((b & CodeTranslator::rightBoundary) && identAt(s_, i + len, n_)) return;
        best = k;
        bestLen = len;
    });
    if (best == WordTrie::noValue) return 0;
    closeRun();
    emitWord(toEnglish_ ? t_.english_[best] : t_.chinese_[best]);
    prevIdent_ = (toEnglish_ ? t_.chinese_[best] : t_.english_[best]).endsIdent;
    return bestLen;
}

// A preprocessing number: a digit (or "." and a digit), then letters,
// digits, "_", ".", an exponent sign after e/E/p/P, and ' between digits.
size_t CodeScan::numberEnd(size_t i) const {
    ++i;
    while (i < n_) {
        const Byte c = s_[i];
        if ((c == '+' || c == '-') && (s_[i - 1] == 'e' || s_[i - 1] == 'E' || s_[i - 1] == 'p' || s_[i - 1] == 'P')) {
            ++i;
        } else if (c == '\'' && i + 1 < n_ && asciiIdent(s_[i + 1])) {
            i += 2;
        } else if (asciiIdent(c) || c == '.') {
            ++i;
        } else {
            break;
        }
    }
    return i;
}

bool CodeScan::rawStringPrefixBefore(size_t i) const {
    static const char* const prefixes[] = {"R", "u8R", "uR", "UR", "LR"};
    for (const char* p : prefixes) {
        const size_t len = std::char_traits<char>::length(p);
        if (i < len || std::char_traits<char>::compare(reinterpret_cast<const char*>(s_) + i - len, p, len) != 0)
            continue;
        if (i == len || !identAt(s_, i - len - 1, n_)) return true;
    }
    return false;
}

size_t CodeScan::lineComment(size_t i, size_t openLen) {
    emitOther('/');
    put('/');
    size_t j = i + openLen;
    const size_t from = j;
    while (j < n_ && !lineEnd(s_[j])) {
        if (s_[j] == '\\' && j + 1 < n_ && lineEnd(s_[j + 1])) {
            j += (s_[j + 1] == '\r' && j + 2 < n_ && s_[j + 2] == '\n') ? 3 : 2;
            continue;
        }
        j += charLen(s_, j, n_);
    }
    emitRaw(from, j);
    return j;
}

size_t CodeScan::blockComment(size_t i, size_t openLen) {
    emitOther('/');
    put('*');
    const size_t from = i + openLen;
    const std::string_view rest(reinterpret_cast<const char*>(s_) + from, n_ - from);
    const size_t close = rest.find("*/");
    const size_t end = close == std::string_view::npos ? n_ : from + close + 2;
    emitRaw(from, end);
    return end;
}

// A string or character literal: escapes skip the next character; an
// unescaped line end ends it unterminated (the line end stays code).
size_t CodeScan::quoted(size_t i, char quote) {
    size_t j = i + 1;
    while (j < n_) {
        const Byte c = s_[j];
        if (c == static_cast<Byte>(quote)) {
            ++j;
            break;
        }
        if (lineEnd(c)) break;
        if (c == '\\' && j + 1 < n_) {
            ++j;
            if (s_[j] == '\r' && j + 1 < n_ && s_[j + 1] == '\n') ++j;
        }
        j += charLen(s_, j, n_);
    }
    emitRaw(i, j);
    lastOutIdent_ = pendingWordEnd_ = false;
    return j;
}

// R"delim( ... )delim"; a malformed opening is read as an ordinary string.
size_t CodeScan::rawString(size_t i) {
    size_t j = i + 1;
    while (j < n_ && j - i <= 17 && s_[j] != '(' && s_[j] != ')' && s_[j] != '\\' && !blank(s_[j]) && !lineEnd(s_[j]) &&
           s_[j] != '"')
        ++j;
    if (j >= n_ || s_[j] != '(') return quoted(i, '"');
    const std::string close = ")" + std::string(reinterpret_cast<const char*>(s_) + i + 1, j - i - 1) + "\"";
    const std::string_view rest(reinterpret_cast<const char*>(s_) + j, n_ - j);
    const size_t at = rest.find(close);
    const size_t end = at == std::string_view::npos ? n_ : j + at + close.size();
    emitRaw(i, end);
    lastOutIdent_ = pendingWordEnd_ = false;
    return end;
}

// “…” or ‘…’ closed on the same line: ASCII quotes around the untouched
// inside. Unclosed, the opening quote stays and is reported.
size_t CodeScan::chineseQuoted(size_t i, Byte closeLead, Byte closeTrail, char ascii) {
    size_t j = i + 2;
    while (j < n_ && !lineEnd(s_[j]) && !(s_[j] == closeLead && j + 1 < n_ && s_[j + 1] == closeTrail))
        j += charLen(s_, j, n_);
    if (j >= n_ || lineEnd(s_[j])) {
        report(i, TranslationProblem::Kind::UnpairedQuote, 2);
        emitRaw(i, i + 2);
        lastOutIdent_ = pendingWordEnd_ = false;
        return i + 2;
    }
    emitOther(ascii);
    emitRaw(i + 2, j);
    put(ascii);
    return j + 2;
}

// The file name of an #include: everything up to ">" on the same line.
size_t CodeScan::includeName(size_t i, size_t openLen) {
    emitOther('<');
    size_t j = i + openLen;
    const size_t from = j;
    while (j < n_ && !lineEnd(s_[j])) {
        if (s_[j] == '>') {
            emitRaw(from, j);
            put('>');
            return j + 1;
        }
        const size_t len = charLen(s_, j, n_);
        if (toEnglish_ && len == 2 && fullWidthAscii(s_[j], s_[j + 1]) == '>') {
            emitRaw(from, j);
            put('>');
            return j + 2;
        }
        j += len;
    }
    emitRaw(from, j);
    return j;
}

void CodeScan::bracket(char c, size_t offset, size_t length, bool fullWidth) {
    if (!problems_) return;
    if (c == '(' || c == '[' || c == '{') {
        brackets_.push_back({c, offset, length, fullWidth});
        return;
    }
    const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
    auto it = std::find_if(brackets_.rbegin(), brackets_.rend(), [&](const Bracket& b) { return b.ascii == open; });
    if (it == brackets_.rend()) {
        if (fullWidth) report(offset, TranslationProblem::Kind::UnpairedBracket, length);
        return;
    }
    // Openers above the partner are left without one.
    for (auto above = brackets_.rbegin(); above != it; ++above)
        if (above->fullWidth) report(above->offset, TranslationProblem::Kind::UnpairedBracket, above->length);
    brackets_.erase(std::prev(it.base()), brackets_.end());
}

std::string CodeScan::run() {
    size_t i = 0;
    while (i < n_) {
        const Byte c = s_[i];
        if (lineEnd(c)) {
            closeRun();
            emitOtherAt(i);
            ++i;
            prevIdent_ = false;
            lineStart_ = true;
            directivePending_ = includePending_ = false;
            continue;
        }
        const size_t len = charLen(s_, i, n_);
        const char a = asciiAt(i);

        if (a == ' ' || a == '\t' || a == '\f' || a == '\v') {
            closeRun();
            if (len == 1)
                emitOtherAt(i);
            else
                emitOther(a);
            i += len;
            prevIdent_ = false;
            continue;
        }
        const bool atLineStart = lineStart_;
        lineStart_ = false;
        if (a == '/') {
            const char next = asciiAt(i + len);
            if (next == '/' || next == '*') {
                closeRun();
                const size_t openLen = len + charLen(s_, i + len, n_);
                i = next == '/' ? lineComment(i, openLen) : blockComment(i, openLen);
                prevIdent_ = false;
                continue;
            }
        }
        if (a == '"' && len == 1) {
            closeRun();
            i = rawStringPrefixBefore(i) ? rawString(i) : quoted(i, '"');
            prevIdent_ = false;
            continue;
        }
        if ((a == '"' || a == '\'') && len == 2) {  // full-width ＂…＂ or ＇…＇
            closeRun();
            i = chineseQuoted(i, s_[i], s_[i + 1], a);
            prevIdent_ = false;
            continue;
        }
        if (a == '\'' && len == 1) {
            closeRun();
            i = quoted(i, '\'');
            prevIdent_ = false;
            continue;
        }
        if (toEnglish_ && len == 2 && c == quoteLead) {
            const Byte trail = s_[i + 1];
            if (trail == leftDouble || trail == leftSingle) {
                closeRun();
                i = chineseQuoted(i, quoteLead, trail == leftDouble ? rightDouble : rightSingle,
                                  trail == leftDouble ? '"' : '\'');
                prevIdent_ = false;
                continue;
            }
            if (trail == rightDouble || trail == rightSingle) {
                closeRun();
                report(i, TranslationProblem::Kind::UnpairedQuote, 2);
                emitRaw(i, i + 2);
                lastOutIdent_ = pendingWordEnd_ = false;
                i += 2;
                prevIdent_ = false;
                continue;
            }
            if (trail == fullStop) {
                closeRun();
                const bool member = prevIdent_ && identAt(s_, i + 2, n_);
                emitOther(member ? '.' : ';');
                i += 2;
                prevIdent_ = false;
                continue;
            }
        }
        if (a == '#' && atLineStart) {
            closeRun();
            emitOther('#');
            i += len;
            prevIdent_ = false;
            directivePending_ = true;
            lineStart_ = false;
            continue;
        }
        if (a == '<' && includePending_) {
            closeRun();
            i = includeName(i, len);
            includePending_ = false;
            prevIdent_ = false;
            continue;
        }
        if (directivePending_) {
            directivePending_ = false;
            if (identAt(s_, i, n_)) {
                directiveEnd_ = identEnd(i);
                const std::string_view word(reinterpret_cast<const char*>(s_) + i, directiveEnd_ - i);
                includePending_ =
                    std::find(t_.includeWords_.begin(), t_.includeWords_.end(), word) != t_.includeWords_.end();
                // The word itself is translated below like any code.
            }
        } else if (i >= directiveEnd_) {
            includePending_ = false;
        }

        // A number: never a word, in either direction.
        if (!prevIdent_ && (asciiDigit(c) || (c == '.' && i + 1 < n_ && asciiDigit(s_[i + 1])))) {
            const size_t end = numberEnd(i);
            if (asciiDigit(c)) {
                if (inRun_) extendRun(i, end, false);
                emitUserIdent(i, end);
            } else {
                closeRun();
                if (pendingWordEnd_) put(' ');
                emitRaw(i, end);
                lastOutIdent_ = asciiIdent(s_[end - 1]);
                pendingWordEnd_ = false;
            }
            prevIdent_ = asciiIdent(s_[end - 1]);
            i = end;
            continue;
        }

        if (const size_t matched = tryWord(i)) {
            i += matched;
            continue;
        }
        if (toEnglish_ && c < 0x80 && asciiIdent(c)) {
            // The rest of a run of ASCII identifier characters: no word
            // starts inside it (a word beginning with an ASCII identifier
            // byte needs a boundary on its left, one beginning with a
            // double-byte character cannot start at an ASCII byte), so it
            // is the user's text as a whole.
            size_t end = i + 1;
            while (end < n_ && s_[end] < 0x80 && asciiIdent(s_[end])) ++end;
            extendRun(i, end, false);
            emitUserIdent(i, end);
            prevIdent_ = true;
            i = end;
            continue;
        }
        const bool ident = identAt(s_, i, n_);
        if (!toEnglish_ && ident) {
            // A whole token with no table word: copied as it is, so no
            // word can start inside it.
            const size_t end = identEnd(i);
            emitUserIdent(i, end);
            i = end;
            prevIdent_ = true;
            continue;
        }
        if (ident) {
            extendRun(i, i + len, len == 2);
            emitUserIdent(i, i + len);
            i += len;
            prevIdent_ = true;
            continue;
        }
        closeRun();
        if (a != 0) {
            if (a == '(' || a == ')' || a == '[' || a == ']' || a == '{' || a == '}') bracket(a, i, len, len == 2);
            if (asciiIdent(static_cast<Byte>(a))) {  // a full-width letter or digit
                if (pendingWordEnd_) put(' ');
                put(a);
                lastOutIdent_ = true;
                pendingWordEnd_ = false;
            } else if (len == 1) {
                emitOtherAt(i);
            } else {
                emitOther(a);
            }
        } else {
            if (toEnglish_) report(i, TranslationProblem::Kind::ChineseSymbol, len);
            emitRaw(i, i + len);
            lastOutIdent_ = pendingWordEnd_ = false;
        }
        prevIdent_ = a != 0 && asciiIdent(static_cast<Byte>(a));
        i += len;
    }
    closeRun();
    flush();
    finishProblems();
    return std::move(out_);
}

void CodeScan::finishProblems() {
    if (!problems_) return;
    for (const Bracket& b : brackets_)
        if (b.fullWidth) report(b.offset, TranslationProblem::Kind::UnpairedBracket, b.length);
    std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.offset < b.offset; });
    // One sweep for the lines and columns of all offsets.
    size_t pos = 0;
    int line = 1, column = 1;
    for (const Found& f : found_) {
        while (pos < f.offset) {
            const Byte c = s_[pos];
            if (c == '\n' || (c == '\r' && !(pos + 1 < n_ && s_[pos + 1] == '\n'))) {
                ++line;
                column = 1;
                ++pos;
            } else if (c == '\r') {
                ++pos;  // the CR of a CR LF
            } else {
                ++column;
                pos += charLen(s_, pos, n_);
            }
        }
        problems_->push_back({f.kind, line, column, f.text});
    }
}

std::string CodeTranslator::toEnglish(std::string_view text, std::vector<TranslationProblem>* problems) const {
    if (problems) problems->clear();
    return CodeScan(*this, text, true, problems).run();
}

std::string CodeTranslator::toChinese(std::string_view text) const {
    return CodeScan(*this, text, false, nullptr).run();
}

std::string CodeTranslator::translate(std::string_view text, int direction) const {
    if (direction == Translator::ToEnglish) return toEnglish(text);
    if (direction == Translator::ToChinese) return toChinese(text);
    return std::string(text);
}
