// libFuzzer: the fast Translator against the literal ReferenceTranslator, and
// the indexed KeywordTable::build against the plain walk. Any difference
// aborts. The input is cut at zero bytes: the first piece is the text, the
// others alternate source and target words. When the first byte is odd, the
// words become DocList records instead (group or entry, id, type, class and
// English word drawn from a few bytes each, so ids and words collide often)
// and the text is translated with the table built from them.
#include "FuzzPieces.h"
#include "translate/KeywordTable.h"
#include "translate/ReferenceKeywordBuild.h"
#include "translate/ReferenceTranslator.h"
#include "translate/Translator.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The plain rule substitutes word after word, each in the result of the ones
// before, so a replacement holding a later word grows the text every time
// ("b" -> "bb" sixty times: 2^60 bytes). Such inputs say nothing about the
// rule and only run the fuzzer out of time and memory. An upper bound of the
// result: each word multiplies the length at most by its replacement's
// length over its own.
constexpr double resultLimit = 1 << 20;

template <typename Each>
bool mayGrowPast(size_t textSize, Each eachPair) {
    double bound = double(textSize > 0 ? textSize : 1);
    eachPair([&](const std::string& from, const std::string& to) {
        if (!from.empty() && to.size() > from.size()) bound *= std::ceil(double(to.size()) / double(from.size()));
    });
    return bound > resultLimit;
}

void same(const std::string& fast, const std::string& reference) {
    if (fast != reference) std::abort();
}

void checkBuild(const DocList& docs, const std::string& text) {
    KeywordTable table;
    DocTreeLayout layout;
    table.build(docs, &layout);
    const ReferenceKeywordBuild expected(docs);
    for (int cls = 1; cls <= 3; ++cls) {
        const auto& got = table.pairs(cls);
        const auto& want = expected.classes[size_t(cls - 1)];
        if (got.size() != want.size()) std::abort();
        for (size_t k = 0; k < got.size(); ++k)
            if (got[k].chinese != want[k].chinese || got[k].english != want[k].english) std::abort();
    }
    if (layout.groups.size() != expected.layout.groups.size()) std::abort();
    for (size_t g = 0; g < layout.groups.size(); ++g)
        if (layout.groups[g].group != expected.layout.groups[g].group ||
            layout.groups[g].entries != expected.layout.groups[g].entries)
            std::abort();
    for (Translator::Direction direction : {Translator::ToEnglish, Translator::ToChinese}) {
        const bool toEnglish = direction == Translator::ToEnglish;
        if (mayGrowPast(text.size(), [&](auto add) {
                for (int cls = 1; cls <= 3; ++cls)
                    for (const KeywordPair& p : table.pairs(cls))
                        add(toEnglish ? p.chinese : p.english, toEnglish ? p.english : p.chinese);
            }))
            continue;
        same(Translator::translate(table, text, direction), ReferenceTranslator::translate(table, text, direction));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 8192) return 0;
    const bool records = data[0] & 1;
    std::vector<std::string> parts = fuzzPieces(data + 1, size - 1);
    const std::string text = parts.front();
    if (!records) {
        Translator::WordLists lists;
        for (size_t k = 1; k < parts.size(); ++k) (k % 2 ? lists.source : lists.target).push_back(parts[k]);
        const bool grows = mayGrowPast(text.size(), [&](auto add) {
            static const std::string none;
            for (size_t i = 0; i < lists.source.size(); ++i)
                add(lists.source[i], i < lists.target.size() ? lists.target[i] : none);
        });
        if (!grows) same(Translator::apply(lists, text), ReferenceTranslator::apply(lists, text));
        return 0;
    }
    DocList docs;
    for (size_t k = 1; k < parts.size(); ++k) {
        const std::string& p = parts[k];
        if (p.size() < 4) continue;
        const auto b = [&](size_t i) { return static_cast<unsigned char>(p[i]); };
        if (b(0) % 3 == 0) {
            docs.push_back(DocRecord::group(b(1) % 6, p.substr(4)));
        } else {
            // The Chinese word: the rest of the piece; the English word: one
            // of a few, or the rest again.
            const std::string en = b(3) % 4 ? "w" + std::to_string(b(3) % 7) : p.substr(4);
            docs.push_back(DocRecord::entry(int(k), b(1) % 6, b(2) % 5, p.substr(4), en));
        }
    }
    checkBuild(docs, text);
    return 0;
}
