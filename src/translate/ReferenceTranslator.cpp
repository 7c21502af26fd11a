/*
 * Applies keyword pairs with one literal byte scan per pair. substitute() walks the text once:
 * where the source word matches ignoring ASCII case it writes the target word, otherwise it copies
 * one character. apply() gives each pair the result of the pair before it.
 */
#include "ReferenceTranslator.h"

#include <algorithm>

namespace {

// ASCII letters only, whatever locale the process has set.
unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool equalIgnoringAsciiCase(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (lowerAscii(static_cast<unsigned char>(a[i])) != lowerAscii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::string ReferenceTranslator::substitute(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || text.empty()) return text;
    const size_t n = text.size();
    const size_t m = from.size();
    std::string out;
    size_t i = 0;
    // i never passes n, because a two-byte copy needs i + 1 < n, so n - i cannot wrap. When fewer
    // than m bytes are left no match is possible, and append copies them unchanged. Example: "ABc"
    // with "bc" -> "X" copies "A", matches "Bc" at 1 and gives "AX".
    while (n - i >= m) {
        if (equalIgnoringAsciiCase(text.data() + i, from.data(), m)) {
            out += to;
            i += m;
        } else if (static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < n) {
            out += text[i];
            out += text[i + 1];
            i += 2;
        } else {
            out += text[i];
            i += 1;
        }
    }
    out.append(text, i, std::string::npos);
    return out;
}

std::string ReferenceTranslator::apply(const Translator::WordLists& lists, std::string text) {
    const size_t count = std::min(lists.source.size(), lists.target.size());
    for (size_t k = 0; k < count; ++k) text = substitute(text, lists.source[k], lists.target[k]);
    return text;
}

std::string ReferenceTranslator::translate(const KeywordTable& table, const std::string& text,
                                           Translator::Direction direction) {
    return apply(Translator::wordLists(table, direction), text);
}
