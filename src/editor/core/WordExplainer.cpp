/*
 * Answers questions about one sketch word from a DocList: whether it is a Chinese word, which
 * documentation entry explains it, whether it names a function, and what its hover tip says.
 * findEntry is the shared lookup behind explainWord and hoverTipText, while isFunctionName scans
 * records of any kind by is_fun. isChineseWord converts the GBK text to UTF-8 and walks it one
 * code point at a time with nextCodePoint.
 */
#include "editor/core/WordExplainer.h"

#include "editor/core/DisplayCap.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns 0 for a
// malformed sequence (never a CJK ideograph, so the caller rejects the word).
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    // The lead byte's high bits give the sequence length; a byte of form 10xxxxxx or 11111xxx
    // cannot start one and is skipped as malformed.
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        extra = 3;
    } else {
        ++i;
        return 0;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        // A missing or non-continuation byte ends the decode with 0, leaving i on that byte.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

enum class MatchField { NameOfFunction, Name, En };

MatchField fieldFor(std::string_view word) {
    if (isChineseWord(word)) return MatchField::NameOfFunction;
    if (word.find('_') != std::string_view::npos) return MatchField::Name;
    return MatchField::En;
}

}  // namespace

bool isChineseWord(std::string_view text) {
    // Every ideograph of the range takes two bytes in GBK, so a non-empty
    // all-ideograph text always has the two bytes the length rule asks for.
    if (text.size() < 2) return false;
    const std::string utf8 = gbk_to_utf8(text);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        // The first code point outside the range, or a malformed 0, rejects the whole text.
        if (cp < 0x4E00 || cp > 0x9FA5) return false;
    }
    return true;
}

const DocRecord* findEntry(const DocList& docs, std::string_view word) {
    if (word.empty()) return nullptr;
    const bool ascii =
        std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (int pass = 0; pass < 2; ++pass) {
        // For an ASCII word, pass 0 gives false (en first) and pass 1 gives true (name); a
        // non-ASCII word flips both, so the name is tried first.
        const bool byName = (pass == 0) != ascii;
        for (const DocRecord& r : docs)
            if (r.kind == DocRecord::Entry && (byName ? r.name : r.en) == word) return &r;
    }
    return nullptr;
}

std::string explainWord(const DocList& docs, std::string_view word) {
    const DocRecord* entry = findEntry(docs, word);
    return entry ? entry->content : std::string(word);
}

bool isFunctionName(const DocList& docs, std::string_view word) {
    if (word.empty()) return false;
    const bool byName = fieldFor(word) != MatchField::En;
    for (const DocRecord& r : docs) {
        if (r.is_fun == 1 && (byName ? r.name : r.en) == word) return true;
    }
    return false;
}

std::string hoverTipText(const DocList& docs, std::string_view word) {
    const DocRecord* entry = findEntry(docs, word);
    if (!entry) return std::string();
    // Capitals means at least one A-Z and no a-z in en, so "A0" and "HIGH" qualify while
    // "digitalWrite" and "123" do not.
    const bool capitals =
        std::any_of(entry->en.begin(), entry->en.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
        std::none_of(entry->en.begin(), entry->en.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    std::string tip = entry->is_fun == 1 ? "函数" : capitals ? "常量" : "关键字";
    tip += "  ";
    tip += word;
    tip += "\r\n\r\n解释：";
    tip += DisplayCap::cap(entry->content, DisplayCap::tip);
    return tip;
}

int hoverTipHighlightLength(std::string_view tip) {
    // The label is followed by the first double space, so the offset of that space is the label's
    // byte length; with no double space the result is 0.
    const size_t gap = tip.find("  ");
    return gap == std::string_view::npos ? 0 : static_cast<int>(gap);
}
