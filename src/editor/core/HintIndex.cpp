#include "editor/core/HintIndex.h"

#include "editor/core/Pinyin.h"

#include <mutex>

namespace {

enum class Piece { Initial, Full };

// Whether `form` (the initials or full pinyin of the lowered word w) begins
// with the mix of w and t (mixInitials / mixFull), compared piece by piece
// without building the mix.
bool formBeginsWithMix(std::string_view w, std::string_view form, std::string_view t, Piece piece) {
    std::size_t pos = 0;
    std::size_t wi = 0;
    for (std::size_t ti = 0; ti < t.size();) {
        const std::size_t tn = gbkCharLength(t, ti);
        const std::string_view tc = t.substr(ti, tn);
        ti += tn;
        std::string_view wc;
        if (wi < w.size()) {
            const std::size_t wn = gbkCharLength(w, wi);
            wc = w.substr(wi, wn);
            wi += wn;
        }
        std::string_view expected = tc;
        if (wc == tc && static_cast<unsigned char>(tc[0]) >= 0x80) {
            // Equal double-byte character: its initial or syllable.
            expected = pinyin(tc);
            if (piece == Piece::Initial && !expected.empty()) expected = expected.substr(0, 1);
        }
        // (An equal single byte is its own piece; t and w are lowered already.)
        if (form.size() - pos < expected.size() || form.compare(pos, expected.size(), expected) != 0) return false;
        pos += expected.size();
    }
    return true;
}

}  // namespace

HintIndex::Entry HintIndex::prepare(HintRow row) {
    Entry e;
    e.lower = lowerAscii(row.word);
    e.initials = initials(e.lower);
    e.full = fullPinyin(e.lower);
    e.row = std::move(row);
    return e;
}

bool HintIndex::matches(const Entry& e, std::string_view t) {
    if (e.lower.size() >= t.size() && e.lower.compare(0, t.size(), t) == 0) return true;
    if (!t.empty() && formBeginsWithMix(e.lower, e.initials, t, Piece::Initial)) return true;
    return formBeginsWithMix(e.lower, e.full, t, Piece::Full);
}

HintIndex::FirstBytes HintIndex::firstBytesOf(const Entry& e) {
    const auto first = [](const std::string& s) -> short { return s.empty() ? -1 : static_cast<unsigned char>(s[0]); };
    return FirstBytes{first(e.lower), first(e.initials)};
}

void HintIndex::append(std::vector<Entry> prepared) {
    std::vector<FirstBytes> keys;
    keys.reserve(prepared.size());
    for (const Entry& e : prepared) keys.push_back(firstBytesOf(e));
    std::unique_lock lock(mutex_);
    firstBytes_.insert(firstBytes_.end(), keys.begin(), keys.end());
    for (Entry& e : prepared) entries_.push_back(std::move(e));
}

void HintIndex::add(std::string word, int t_class, std::string content) {
    std::vector<HintRow> one(1);
    one[0].word = std::move(word);
    one[0].t_class = t_class;
    one[0].content = std::move(content);
    addRows(std::move(one));
}

void HintIndex::addRows(std::vector<HintRow> rows) {
    std::vector<Entry> prepared;
    prepared.reserve(rows.size());
    for (HintRow& r : rows) {
        r.id = 0;
        prepared.push_back(prepare(std::move(r)));
    }
    append(std::move(prepared));
}

std::vector<const HintRow*> HintIndex::search(std::string_view typed) const {
    const std::string t = lowerAscii(typed);
    std::vector<const HintRow*> out;
    std::shared_lock lock(mutex_);
    if (t.empty()) {
        for (const Entry& e : entries_) out.push_back(&e.row);
        return out;
    }
    // Literal prefix, initials and full pinyin all start with the typed first
    // byte unless the row's own first byte or first initial is that byte:
    // the equal-first-character case shows in `lower`, and the initials and
    // the full pinyin begin with the same letter.
    const short t0 = static_cast<unsigned char>(t[0]);
    const std::size_t n = firstBytes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const FirstBytes k = firstBytes_[i];
        if (k.lower != t0 && k.initial != t0) continue;
        const Entry& e = entries_[i];
        if (matches(e, t)) out.push_back(&e.row);
    }
    return out;
}

std::size_t HintIndex::size() const {
    std::shared_lock lock(mutex_);
    return entries_.size();
}

void fillHintIndex(HintIndex& index, const DocList& docs) {
    std::vector<HintRow> rows;
    for (const DocRecord& r : docs) {
        if (r.kind != DocRecord::Entry) continue;
        rows.push_back(HintRow{0, r.name, r.t_class, r.content});
        rows.push_back(HintRow{0, r.en, r.t_class, r.content});
    }
    index.addRows(std::move(rows));
}
