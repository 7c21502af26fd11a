// libFuzzer: Utf8Translation's bookkeeping on hostile bytes. The input is cut
// at zero bytes: the first piece is the text (any bytes: valid and invalid
// UTF-8, characters GBK lacks, the placeholder symbols themselves), the
// others become the Chinese words of a keyword table, so the placeholder
// search sees symbols taken by the table too. With a rule that changes
// nothing, every byte must come back in place, unless no placeholder was
// free; the count of stretches outside GBK must not depend on the rule.
#include "FuzzPieces.h"
#include "translate/KeywordTable.h"
#include "translate/Utf8Translation.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The rule never reports a problem, so no message is ever made; the real one
// is GBK text this clang build cannot compile as such.
std::string TranslationProblem::message() const { return text; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const std::vector<std::string> parts = fuzzPieces(data, size);
    DocList docs{DocRecord::group(1, "g")};
    for (size_t k = 1; k < parts.size(); ++k)
        if (!parts[k].empty()) docs.push_back(DocRecord::entry(int(k), 1, 1 + int(k % 3), parts[k], "w"));
    KeywordTable table;
    table.build(docs);

    const std::string& text = parts.front();
    const auto same = [](const std::string& gbk, std::vector<TranslationProblem>*) { return gbk; };
    const Utf8Translation::Outcome kept = Utf8Translation::translate(table, text, same);
    if (kept.text && *kept.text != text) std::abort();
    if (!kept.text && kept.outsideGbk == 0) std::abort();
    // A rule that loses every placeholder is refused, never half applied.
    const auto dropping = [](const std::string&, std::vector<TranslationProblem>*) { return std::string(); };
    const Utf8Translation::Outcome dropped = Utf8Translation::translate(table, text, dropping);
    if (dropped.outsideGbk != kept.outsideGbk) std::abort();
    if (dropped.outsideGbk > 0 && dropped.text) std::abort();
    return 0;
}
