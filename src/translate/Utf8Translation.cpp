/*
 * Translates UTF-8 with a GBK rule. The text is cut into GBK pieces and pieces GBK cannot hold.
 * When every piece fits, the rule runs on the GBK text directly. Otherwise each foreign piece
 * becomes one free placeholder symbol, the rule runs on that marked text, and the symbols found
 * afterwards are replaced by the kept UTF-8 bytes in order. Problem lines are converted back to
 * UTF-8, with a placeholder named by the real character.
 */
#include "Utf8Translation.h"

#include "platform/TextCodec.h"

namespace {

// Only a byte counted here that has a byte after it is taken with that byte as one character. A
// lead byte at the very end is a character of its own.
bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81; }

// Calls each(offset, line, column) for the occurrences of the double-byte
// `symbol` in GBK text, on character boundaries only (a trail byte followed
// by a lead byte is no match). Lines and columns count as TranslationProblem
// does: 1-based, a double-byte character is one column.
template <typename Each>
void eachSymbol(const std::string& gbk, const std::string& symbol, Each each) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < gbk.size();) {
        const bool wide = isLeadByte(gbk[i]) && i + 1 < gbk.size();
        // Compares exactly two bytes, so `symbol` must be two bytes long, as every placeholder is.
        if (wide && gbk[i] == symbol[0] && gbk[i + 1] == symbol[1]) each(i, line, column);
        if (gbk[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        i += wide ? 2 : 1;
    }
}

// One placeholder in the marked text: its position as eachSymbol counts it, and the UTF-8 bytes it
// stands for.
struct Kept {
    int line = 0;
    int column = 0;
    std::string utf8;
};

// Only the first occurrence changes, so a message naming the symbol once shows the real character
// once.
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

const std::vector<std::string>& Utf8Translation::placeholders() {
    // ■ □ ◆ ◇ ● ○ △ ▲ ※ 〓 ♀ ♂, written as their GBK bytes so that the fuzz
    // build (clang, which has no -fexec-charset) means the same.
    static const std::vector<std::string> symbols{"\xA1\xF6", "\xA1\xF5", "\xA1\xF4", "\xA1\xF3",
                                                  "\xA1\xF1", "\xA1\xF0", "\xA1\xF7", "\xA1\xF8",
                                                  "\xA1\xF9", "\xA1\xFE", "\xA1\xE2", "\xA1\xE1"};
    return symbols;
}

Utf8Translation::Outcome Utf8Translation::translate(const KeywordTable& table, std::string_view utf8,
                                                    const GbkRule& rule) {
    Outcome outcome;
    const std::vector<Utf8Piece> pieces = utf8_to_gbk_pieces(utf8);
    std::string gbk;
    for (const Utf8Piece& p : pieces) {
        if (p.isGbk)
            gbk += p.text;
        else
            ++outcome.outsideGbk;
    }
    std::vector<TranslationProblem> problems;
    // Nothing to protect: problems are only turned into UTF-8 lines, and the text is always set on
    // this path.
    if (outcome.outsideGbk == 0) {
        outcome.text = gbk_to_utf8(rule(gbk, &problems));
        for (const TranslationProblem& p : problems) outcome.problemLines.push_back(gbk_to_utf8(p.message()));
        return outcome;
    }

    const std::string* symbol = nullptr;
    // A candidate is free when it is found neither on a character boundary in the GBK stretches
    // nor as bytes in any class text. The first free one in placeholders() order is used. When
    // none is free, text stays empty.
    for (const std::string& candidate : placeholders()) {
        bool used = false;
        eachSymbol(gbk, candidate, [&](std::size_t, int, int) { used = true; });
        for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass && !used; ++cls)
            used = table.chineseText(cls).find(candidate) != std::string::npos ||
                   table.englishText(cls).find(candidate) != std::string::npos;
        if (!used) {
            symbol = &candidate;
            break;
        }
    }
    if (!symbol) return outcome;

    std::string marked;
    for (const Utf8Piece& p : pieces) marked += p.isGbk ? p.text : *symbol;
    std::vector<Kept> kept;
    // kept gets one entry per symbol found in the marked text. The loop below pairs the k-th entry
    // with the k-th piece outside GBK.
    eachSymbol(marked, *symbol, [&](std::size_t, int line, int column) { kept.push_back(Kept{line, column, {}}); });
    std::size_t k = 0;
    for (const Utf8Piece& p : pieces)
        if (!p.isGbk) kept[k++].utf8 = p.text;

    const std::string translated = rule(marked, &problems);
    std::vector<std::size_t> at;
    eachSymbol(translated, *symbol, [&](std::size_t i, int, int) { at.push_back(i); });
    // When the rule lost or added a symbol, the pieces cannot be put back in their places. text
    // stays empty so the caller keeps its own text.
    if (at.size() != kept.size()) return outcome;
    std::string result;
    std::size_t from = 0;
    // Each GBK stretch before a symbol is converted to UTF-8 and followed by the kept bytes. from
    // then moves past the two symbol bytes.
    for (std::size_t n = 0; n < at.size(); ++n) {
        result += gbk_to_utf8(translated.substr(from, at[n] - from)) + kept[n].utf8;
        from = at[n] + symbol->size();
    }
    outcome.text = result + gbk_to_utf8(translated.substr(from));

    // A problem at a placeholder names the character the user sees there.
    const std::string shownSymbol = gbk_to_utf8(*symbol);
    for (const TranslationProblem& p : problems) {
        std::string line = gbk_to_utf8(p.message());
        // A problem belongs to a placeholder when its text is the symbol and its line and column
        // are those recorded in the marked text.
        if (p.text == *symbol)
            for (const Kept& c : kept)
                if (c.line == p.line && c.column == p.column) line = replaceFirst(line, shownSymbol, c.utf8);
        outcome.problemLines.push_back(line);
    }
    return outcome;
}
