#include "editor/core/HintIndex.h"

#include "editor/core/Pinyin.h"

#include <mutex>

namespace {

enum class Piece { Initial, Full };

// Whether `form` (the initials or full pinyin of the lowered word w) begins
// with the mix of w and t (mixInitials / mixFull), compared piece by piece
// without building the mix.
bool formBeginsWithMix(std::string_view w, std::string_view form, std::string_view t, Piece piece)
{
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
            if (piece == Piece::Initial && !expected.empty())
                expected = expected.substr(0, 1);
        }
        // (An equal single byte is its own piece; t and w are lowered already.)
        if (form.size() - pos < expected.size() || form.compare(pos, expected.size(), expected) != 0)
            return false;
        pos += expected.size();
    }
    return true;
}

} // namespace

HintIndex::Entry HintIndex::prepare(HintRow row)
{
    Entry e;
    e.lower = lowerAscii(row.word);
    e.initials = initials(e.lower);
    e.full = fullPinyin(e.lower);
    e.row = std::move(row);
    return e;
}

bool HintIndex::matches(const Entry& e, std::string_view t)
{
    if (e.lower.size() >= t.size() && e.lower.compare(0, t.size(), t) == 0)
        return true;
    if (!t.empty() && formBeginsWithMix(e.lower, e.initials, t, Piece::Initial))
        return true;
    return formBeginsWithMix(e.lower, e.full, t, Piece::Full);
}

void HintIndex::add(std::string word, int t_class, std::string content)
{
    HintRow row;
    row.word = std::move(word);
    row.t_class = t_class;
    row.content = std::move(content);
    Entry e = prepare(std::move(row));
    std::unique_lock lock(mutex_);
    entries_.push_back(std::move(e));
}

void HintIndex::addRows(std::vector<HintRow> rows)
{
    std::vector<Entry> prepared;
    prepared.reserve(rows.size());
    for (HintRow& r : rows) {
        r.id = 0;
        prepared.push_back(prepare(std::move(r)));
    }
    std::unique_lock lock(mutex_);
    entries_.reserve(entries_.size() + prepared.size());
    for (Entry& e : prepared)
        entries_.push_back(std::move(e));
}

std::vector<HintRow> HintIndex::search(std::string_view typed) const
{
    const std::string t = lowerAscii(typed);
    std::vector<HintRow> out;
    std::shared_lock lock(mutex_);
    for (const Entry& e : entries_) {
        if (matches(e, t))
            out.push_back(e.row);
    }
    return out;
}

std::size_t HintIndex::size() const
{
    std::shared_lock lock(mutex_);
    return entries_.size();
}

void fillHintIndex(HintIndex& index, const DocList& docs)
{
    std::vector<HintRow> rows;
    for (const DocRecord& r : docs) {
        if (r.kind != DocRecord::Entry)
            continue;
        rows.push_back(HintRow{0, r.name, r.t_class, r.content});
        rows.push_back(HintRow{0, r.en, r.t_class, r.content});
    }
    index.addRows(std::move(rows));
}
