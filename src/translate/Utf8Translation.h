#pragma once
// Translating UTF-8 text (what the editor holds, what `zav translate --utf8`
// reads) with a rule that works on GBK.
//
// Characters GBK cannot hold (emoji, Hangul, the editor's markers for kept
// bytes) and invalid sequences are in no table word, so they are kept as
// they are: each stands in the GBK text as one placeholder symbol that no
// table word and no GBK stretch of the text contains, and comes back in its
// place afterwards. Symbols are no identifier characters, so the rules treat
// each as a barrier no word crosses, and they pass through both rules
// untouched. Problems the rule reports at a placeholder name the character
// that really stands there.
//
// Qt-free, stateless and thread-safe.
#include "KeywordTable.h"
#include "TranslationProblem.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Utf8Translation {
public:
    // GBK in, GBK out; fills `problems` when it is given and the rule has any.
    using GbkRule = std::function<std::string(const std::string& gbk, std::vector<TranslationProblem>* problems)>;

    struct Outcome {
        // The translation (UTF-8); nullopt when no placeholder was free or the
        // rule did not keep them all: then nothing may replace the text.
        std::optional<std::string> text;
        // One log line (UTF-8) per problem the rule reported, in text order.
        std::vector<std::string> problemLines;
        // Characters and invalid sequences that are outside GBK.
        std::size_t outsideGbk = 0;
    };

    static Outcome translate(const KeywordTable& table, std::string_view utf8, const GbkRule& rule);

    // The placeholder candidates, in the order they are tried (GBK).
    static const std::vector<std::string>& placeholders();
};
