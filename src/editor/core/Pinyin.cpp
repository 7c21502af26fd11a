/*
 * Finds the syllable of a GB2312 hanzi in a flat cell table indexed by lead and trail offsets. It
 * builds initials, full pinyin and typed-against-word mixes by walking the text one GBK character
 * at a time. The syllable views are built once on first use; nothing else keeps state.
 */
#include "editor/core/Pinyin.h"

#include "platform/AsciiCase.h"

#include <array>

namespace {

#include "editor/core/PinyinTable.inc"

constexpr unsigned FirstLead = 0xB0, LastLead = 0xF7;
constexpr unsigned FirstTrail = 0xA1, LastTrail = 0xFE;
// There are 94 trail bytes per lead; the cell of lead 0xB1, trail 0xA3 is (0xB1 - 0xB0) * 94 +
// (0xA3 - 0xA1) = 96.
constexpr unsigned TrailsPerLead = LastTrail - FirstTrail + 1;

// The cell table must cover every lead/trail pair in range, or pinyin() could read past its end.
static_assert(sizeof(kPinyinCells) / sizeof(kPinyinCells[0]) == (LastLead - FirstLead + 1) * TrailsPerLead,
              "one syllable number per GB2312 hanzi cell");

constexpr std::size_t SyllableCount = sizeof(kPinyinSyllables) / sizeof(kPinyinSyllables[0]);

// The syllables as views, measured once.
const std::array<std::string_view, SyllableCount>& syllables() {
    // A function-local static: C++ initialises it exactly once, even when several threads make the
    // first call together.
    static const std::array<std::string_view, SyllableCount> views = [] {
        std::array<std::string_view, SyllableCount> v;
        for (std::size_t i = 0; i < SyllableCount; ++i) v[i] = kPinyinSyllables[i];
        return v;
    }();
    return views;
}

enum class Piece { Initial, Full };

// Appends the initials or pinyin of the character c to out.
void appendPiece(std::string& out, std::string_view c, Piece piece) {
    if (static_cast<unsigned char>(c[0]) < 0x80) {
        // A single byte counts as its own initial, lowered; full pinyin keeps it as it is.
        out += piece == Piece::Initial ? AsciiCase::lower(c[0]) : c[0];
        return;
    }
    const std::string_view py = pinyin(c);
    // A double-byte character without pinyin adds nothing, so the result can have fewer letters
    // than the text has characters.
    if (py.empty()) return;
    if (piece == Piece::Initial)
        out += py[0];
    else
        out += py;
}

std::string convert(std::string_view s, Piece piece) {
    std::string out;
    out.reserve(s.size() * (piece == Piece::Initial ? 1 : 3));
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = gbkCharLength(s, i);
        appendPiece(out, s.substr(i, n), piece);
        i += n;
    }
    return out;
}

std::string mix(std::string_view w, std::string_view t, Piece piece) {
    std::string out;
    std::size_t wi = 0;
    for (std::size_t ti = 0; ti < t.size();) {
        const std::size_t tn = gbkCharLength(t, ti);
        const std::string_view tc = t.substr(ti, tn);
        std::string_view wc;
        if (wi < w.size()) {
            const std::size_t wn = gbkCharLength(w, wi);
            wc = w.substr(wi, wn);
            wi += wn;
        }
        // Equal bytes at the same character index are converted; once w runs out, wc stays empty
        // and never equals tc. For w 如果 and t 如g, 如 gives r and g passes as it is: rg.
        if (wc == tc)
            appendPiece(out, tc, piece);
        else
            out += tc;
        ti += tn;
    }
    return out;
}

}  // namespace

std::string_view pinyin(std::string_view c) {
    // A single byte, or a lead byte cut off at the end, has no syllable.
    if (c.size() != 2) return {};
    const unsigned lead = static_cast<unsigned char>(c[0]);
    const unsigned trail = static_cast<unsigned char>(c[1]);
    if (lead < FirstLead || lead > LastLead || trail < FirstTrail || trail > LastTrail) return {};
    return syllables()[kPinyinCells[(lead - FirstLead) * TrailsPerLead + (trail - FirstTrail)]];
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t n = gbkCharLength(out, i);
        // Stepping by whole characters skips trail bytes, so a trail byte in 'A'..'Z' is never
        // lowered.
        if (n == 1) out[i] = AsciiCase::lower(out[i]);
        i += n;
    }
    return out;
}

std::string initials(std::string_view s) { return convert(s, Piece::Initial); }

std::string fullPinyin(std::string_view s) { return convert(s, Piece::Full); }

std::string mixInitials(std::string_view w, std::string_view t) { return mix(w, t, Piece::Initial); }

std::string mixFull(std::string_view w, std::string_view t) { return mix(w, t, Piece::Full); }
