#include "editor/core/WordExplainer.h"

#include "editor/core/DisplayCap.h"
#include "platform/TextCodec.h"

namespace {

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns 0 for a
// malformed sequence (never a CJK ideograph, so the caller rejects the word).
char32_t nextCodePoint(const std::string& s, std::size_t& i)
{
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
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

enum class MatchField { NameOfFunction, Name, En };

MatchField fieldFor(std::string_view word)
{
    if (isChineseWord(word))
        return MatchField::NameOfFunction;
    if (word.find('_') != std::string_view::npos)
        return MatchField::Name;
    return MatchField::En;
}

} // namespace

bool isChineseWord(std::string_view text)
{
    // Every ideograph of the range takes two bytes in GBK, so a non-empty
    // all-ideograph text always has the two bytes the length rule asks for.
    if (text.size() < 2)
        return false;
    const std::string utf8 = gbk_to_utf8(text);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp < 0x4E00 || cp > 0x9FA5)
            return false;
    }
    return true;
}

std::string explainWord(const DocList& docs, std::string_view word)
{
    if (word.empty())
        return std::string(word);
    const MatchField field = fieldFor(word);
    for (const DocRecord& r : docs) {
        bool hit = false;
        switch (field) {
        case MatchField::NameOfFunction: hit = r.name == word && r.is_fun == 1; break;
        case MatchField::Name: hit = r.name == word; break;
        case MatchField::En: hit = r.en == word; break;
        }
        if (hit)
            return r.content;
    }
    return std::string(word);
}

bool isFunctionName(const DocList& docs, std::string_view word)
{
    if (word.empty())
        return false;
    const bool byName = fieldFor(word) != MatchField::En;
    for (const DocRecord& r : docs) {
        if (r.is_fun == 1 && (byName ? r.name : r.en) == word)
            return true;
    }
    return false;
}

std::string hoverTipText(const DocList& docs, std::string_view word)
{
    std::string tip = "函数  ";
    tip += word;
    tip += "\r\n\r\n解释：";
    tip += DisplayCap::cap(explainWord(docs, word), DisplayCap::tip);
    return tip;
}
