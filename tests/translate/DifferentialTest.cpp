// The fast Translator against the literal ReferenceTranslator on generated
// texts and word lists: the outputs must be the same bytes, always.
#include "translate/ReferenceTranslator.h"
#include "translate/Translator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }

    // A text of about `length` bytes. With a small alphabet, matches (also
    // misaligned ones and ones formed where a substitution meets its
    // neighbours) are frequent.
    std::string text(size_t length, bool small) {
        std::string t;
        while (t.size() < length) t += small ? smallPiece() : piece();
        if (chance(10)) t += static_cast<char>(0x81 + below(0x7E));  // lone lead byte at the end
        return t;
    }

    // A word: usually a stretch of `source` with letter case flipped here and
    // there, sometimes fresh bytes, sometimes empty.
    std::string word(const std::string& source, bool small) {
        if (chance(6)) return std::string();
        std::string w;
        if (!source.empty() && chance(75)) {
            const size_t start = below(static_cast<int>(source.size()));
            const size_t len = 1 + below(6);
            w = source.substr(start, len);
        } else {
            const int pieces = 1 + below(3);
            for (int i = 0; i < pieces; ++i) w += small ? smallPiece() : piece();
        }
        for (char& c : w)
            if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && chance(30)) c ^= 0x20;
        return w;
    }

private:
    std::string piece() {
        static const char* const ascii[] = {"int", "Serial", "digitalWrite", "(",   ")", ";",   " ",  "\n", "[1]",
                                            "{1}", "_",      "HIGH",         "low", "x", "// ", "\"", "0"};
        static const char* const hanzi[] = {"函数", "设置", "回路", "整数", "数字", "中", "闹心", "写", "读", "，"};
        switch (below(4)) {
        case 0: return ascii[below(std::size(ascii))];
        case 1: return hanzi[below(std::size(hanzi))];
        case 2: {  // any lead byte (0x80, the one-byte euro sign of code page
                   // 936, counts as one too), often with an ASCII letter after it
            std::string c(1, static_cast<char>(0x80 + below(0x7F)));
            c += static_cast<char>(chance(50) ? "aAbBzZ@["[below(8)] : 0x40 + below(0xBF));
            return c;
        }
        default: return std::string(1, static_cast<char>(0x20 + below(0x5F)));
        }
    }
    std::string smallPiece() {
        static const char* const pieces[] = {"a",
                                             "A",
                                             "b",
                                             "\xC4",
                                             "\xD6",
                                             "\xD0",
                                             " ",
                                             "\xC4"
                                             "a",
                                             "中",
                                             "ab",
                                             "\x80"};
        return pieces[below(std::size(pieces))];
    }

    std::mt19937 rng_;
};

std::string escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        char buf[8];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

void expectSame(const Translator::WordLists& lists, const std::string& text, int caseNumber) {
    const std::string expected = ReferenceTranslator::apply(lists, text);
    const std::string actual = Translator::apply(lists, text);
    if (expected == actual) return;
    std::string pairs;
    for (size_t k = 0; k < std::min(lists.source.size(), lists.target.size()); ++k)
        pairs += "  [" + escaped(lists.source[k]) + "] -> [" + escaped(lists.target[k]) + "]\n";
    ADD_FAILURE() << "case " << caseNumber << "\ntext: " << escaped(text) << "\npairs:\n"
                  << pairs << "reference: " << escaped(expected) << "\nfast:      " << escaped(actual);
}

}  // namespace

TEST(TranslatorDifferential, SameBytesAsReferenceOnSmallGeneratedCases) {
    Generator g(20261212);
    for (int n = 0; n < 3000; ++n) {
        const bool small = n % 2 == 0;
        const std::string text = g.text(g.below(160), small);
        Translator::WordLists lists;
        const int count = g.below(24);
        for (int k = 0; k < count; ++k) {
            std::string from = g.word(text, small);
            // Words that are parts of earlier words.
            if (!lists.source.empty() && g.chance(15)) from = lists.source[g.below(k)].substr(0, 1 + g.below(2));
            lists.source.push_back(from);
            lists.target.push_back(g.word(text, small));
        }
        if (g.chance(20)) lists.source.push_back(g.word(text, small));  // an unpaired extra word
        expectSame(lists, text, n);
    }
}

TEST(TranslatorDifferential, SameBytesAsReferenceOnLargerTexts) {
    Generator g(7);
    for (int n = 0; n < 12; ++n) {
        const bool small = n % 3 == 0;
        const std::string text = g.text(8000, small);
        Translator::WordLists lists;
        for (int k = 0; k < 150; ++k) {
            lists.source.push_back(g.word(text, small));
            // Targets no longer than their sources keep the text from growing
            // without bound when nearly every pair matches.
            lists.target.push_back(g.word(text, small).substr(0, small ? lists.source.back().size() : 8));
        }
        expectSame(lists, text, n);
    }
}
