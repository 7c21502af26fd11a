#include "Translator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// ASCII letters folded to lower case; every other byte stays as it is.
struct FoldTable {
    std::array<unsigned char, 256> lower{};
    FoldTable() {
        for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
};
const FoldTable fold;

inline unsigned char lower(unsigned char c) { return fold.lower[c]; }

inline bool equalIgnoringAsciiCase(const unsigned char* a, const unsigned char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

constexpr size_t none = SIZE_MAX;

// Runs the pairs one after another over one text. Besides the text it keeps
// the count of every byte value in it (letters folded to lower case), kept
// exact through each substitution, and a superset of the byte pairs (folded
// likewise) that occur anywhere in it, whatever the character alignment. A
// word with a byte or a byte pair missing cannot occur, so its pair is
// skipped without a scan; otherwise the scan looks for the word's rarest
// byte only. Substitutions only add to the pair set (the pairs of the new
// word and those formed where pieces meet); stale members merely cost a scan
// that finds nothing.
class Substituter {
public:
    explicit Substituter(std::string text) : limit_(Translator::resultLimit(text.size())), text_(std::move(text)) {
        const auto* t = reinterpret_cast<const unsigned char*>(text_.data());
        const size_t n = text_.size();
        for (size_t i = 0; i < n; ++i) ++counts_[lower(t[i])];
        for (size_t i = 0; i + 1 < n; ++i) notePair(t[i], t[i + 1]);
    }

    void apply(const std::string& fromWord, const std::string& toWord);
    std::string take() { return std::move(text_); }

private:
    void notePair(unsigned char a, unsigned char b) {
        const unsigned key = (unsigned(lower(a)) << 8) | lower(b);
        pairs_[key >> 6] |= uint64_t(1) << (key & 63);
    }
    bool hasPair(unsigned char a, unsigned char b) const {
        const unsigned key = (unsigned(lower(a)) << 8) | lower(b);
        return pairs_[key >> 6] >> (key & 63) & 1;
    }
    // The offset of the word's rarest byte in the text, or none when one of
    // its bytes or byte pairs does not occur at all.
    size_t anchor(const unsigned char* w, size_t m) const {
        size_t best = 0;
        for (size_t i = 0; i < m; ++i) {
            if (counts_[lower(w[i])] == 0) return none;
            if (counts_[lower(w[i])] < counts_[lower(w[best])]) best = i;
        }
        for (size_t i = 0; i + 1 < m; ++i)
            if (!hasPair(w[i], w[i + 1])) return none;
        return best;
    }
    // Appends bytes to the result; `fresh` marks bytes that are not a piece of
    // the current text, whose own pairs must join the set.
    void emit(const char* p, size_t n, bool fresh) {
        if (n == 0) return;
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        if (next_.size() + n > limit_) throw Translator::ResultTooLarge();
        if (!next_.empty()) notePair(static_cast<unsigned char>(next_.back()), u[0]);
        if (fresh)
            for (size_t i = 0; i + 1 < n; ++i) notePair(u[i], u[i + 1]);
        next_.append(p, n);
    }

    size_t limit_;  // the largest result allowed
    std::string text_;
    std::string next_;  // the result under construction, swapped in at the end
    std::array<size_t, 256> counts_{};
    std::array<uint64_t, 65536 / 64> pairs_{};
};

// The candidate starts of a word in a text: positions c in [0, last] whose
// byte at c + offset equals the word's byte there in either letter case.
// Each case keeps its last memchr answer, which stays valid while the scan
// has not passed it.
class CandidateFinder {
public:
    CandidateFinder(const unsigned char* text, size_t last, size_t offset, unsigned char byte)
        : text_(text + offset), last_(last), lo_(lower(byte)), hi_(lo_ >= 'a' && lo_ <= 'z' ? lo_ - 32 : lo_) {}

    size_t next(size_t from) {
        if (from > last_) return none;
        if (nextLo_ == unknown || (nextLo_ != none && nextLo_ < from)) nextLo_ = find(lo_, from);
        if (hi_ == lo_) return nextLo_;
        if (nextHi_ == unknown || (nextHi_ != none && nextHi_ < from)) nextHi_ = find(hi_, from);
        return std::min(nextLo_, nextHi_);
    }

private:
    static constexpr size_t unknown = SIZE_MAX - 1;
    size_t find(unsigned char c, size_t from) const {
        const void* hit = std::memchr(text_ + from, c, last_ + 1 - from);
        return hit ? static_cast<size_t>(static_cast<const unsigned char*>(hit) - text_) : none;
    }

    const unsigned char* text_;  // shifted by the offset: index c is a start
    size_t last_;
    unsigned char lo_;
    unsigned char hi_;
    size_t nextLo_ = unknown;
    size_t nextHi_ = unknown;
};

void Substituter::apply(const std::string& fromWord, const std::string& toWord) {
    const size_t n = text_.size();
    const size_t m = fromWord.size();
    if (m == 0 || n < m) return;
    const auto* w = reinterpret_cast<const unsigned char*>(fromWord.data());
    const size_t offset = anchor(w, m);
    if (offset == none) return;

    const auto* t = reinterpret_cast<const unsigned char*>(text_.data());
    const size_t last = n - m;  // the last position a match can start at
    CandidateFinder finder(t, last, offset, w[offset]);
    size_t matches = 0;
    bool changed = false;
    size_t copied = 0;  // text_[0, copied) is in next_ already
    // `pos` is always a position the byte-by-byte scan stands on: the start,
    // the end of a match, or the start of a character after it.
    size_t pos = 0;
    while (pos <= last) {
        const size_t c = finder.next(pos);
        if (c == none) break;
        // No candidate starts in [pos, c), hence no match: from pos the scan
        // steps a character at a time. A byte below 0x80 always ends a
        // character (single or trail byte), so the scan stands on q, the
        // start of the run of bytes >= 0x80 before c, and steps through the
        // run in lead/trail pairs: it stands on c when the run up to c is of
        // even length, else c is a trail byte and the scan resumes after it.
        size_t q = c;
        while (q > pos && t[q - 1] >= 0x80) --q;
        if ((c - q) & 1) {
            pos = c + 1;
            continue;
        }
        if (equalIgnoringAsciiCase(t + c, w, m)) {
            const bool firstMatch = !changed;  // the target word's own pairs are noted once
            if (firstMatch) {
                changed = true;
                next_.clear();
                next_.reserve(n + (toWord.size() > m ? (toWord.size() - m) * 16 : 0));
            }
            emit(text_.data() + copied, c - copied, false);
            emit(toWord.data(), toWord.size(), firstMatch);
            ++matches;
            pos = c + m;
            copied = pos;
        } else {
            pos = c + (t[c] >= 0x80 ? 2 : 1);
        }
    }
    if (!changed) return;
    emit(text_.data() + copied, n - copied, false);
    text_.swap(next_);
    for (unsigned char c : fromWord) counts_[lower(c)] -= matches;
    for (unsigned char c : toWord) counts_[lower(c)] += matches;
}

}  // namespace

std::vector<std::string> Translator::splitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        const size_t space = text.find(' ', start);
        if (space == std::string::npos) {
            if (start < text.size()) words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

Translator::WordLists Translator::wordLists(const KeywordTable& table, Direction direction) {
    if (direction != ToEnglish && direction != ToChinese) return {};
    std::string chinese, english;
    for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass; ++cls) {
        if (cls != KeywordTable::firstClass) {
            chinese += ' ';
            english += ' ';
        }
        chinese += table.chineseText(cls);
        english += table.englishText(cls);
    }
    WordLists lists;
    lists.source = splitWords(direction == ToEnglish ? chinese : english);
    lists.target = splitWords(direction == ToEnglish ? english : chinese);
    return lists;
}

std::string Translator::apply(const WordLists& lists, std::string text) {
    const size_t count = std::min(lists.source.size(), lists.target.size());
    if (count == 0 || text.empty()) return text;
    Substituter s(std::move(text));
    for (size_t k = 0; k < count; ++k) s.apply(lists.source[k], lists.target[k]);
    return s.take();
}

std::string Translator::translate(const KeywordTable& table, const std::string& text, Direction direction) {
    return apply(wordLists(table, direction), text);
}

std::string Translator::substitute(std::string text, const std::string& from, const std::string& to) {
    if (from.empty() || text.empty()) return text;
    Substituter s(std::move(text));
    s.apply(from, to);
    return s.take();
}
