/*
 * Reads the group's entries into a row order and checks any row order for names that would break
 * each other. order() buckets entries by class rank, sorts each bucket by id, and within ranks 1
 * to 3 repeatedly takes the lowest-id entry not blocked by mustPrecede. conflicts() then compares
 * every earlier translated row with every later one. Both rely on englishInside and chineseInside.
 */
#include "docgen/DocRowOrder.h"

#include "platform/AsciiCase.h"
#include <algorithm>

namespace {

// Classes 1 to 3 keep their value; 0, the -1 of a missing line or any other value gives 4, so such
// entries sort after class 3.
int classRank(int t_class) { return t_class >= 1 && t_class <= 3 ? t_class : 4; }

// `a` must come before `b`: b's name occurs inside a's.
bool mustPrecede(const DocEntrySource& a, const DocEntrySource& b) {
    return DocRowOrder::englishInside(b.en, a.en) || DocRowOrder::chineseInside(b.cn, a.cn);
}

}  // namespace

bool DocRowOrder::englishInside(const std::string& inner, const std::string& outer) {
    // An empty inner text, or one not shorter than outer, never counts, so a name never contains
    // itself or an equal-length name.
    if (inner.empty() || inner.size() >= outer.size()) return false;
    return AsciiCase::lower(outer).find(AsciiCase::lower(inner)) != std::string::npos;
}

bool DocRowOrder::chineseInside(const std::string& inner, const std::string& outer) {
    if (inner.empty() || inner.size() >= outer.size()) return false;
    // UTF-8 is self-synchronising: a match of whole characters can only start
    // at a character boundary, so a plain search is exact.
    return outer.find(inner) != std::string::npos;
}

std::vector<size_t> DocRowOrder::order(const std::vector<DocEntrySource>& entries, std::vector<std::string>& warnings) {
    std::vector<size_t> rows;
    for (int rank = 1; rank <= 4; ++rank) {
        std::vector<size_t> pending;
        for (size_t i = 0; i < entries.size(); ++i)
            if (classRank(entries[i].t_class) == rank) pending.push_back(i);
        // Sorting by id first makes the lowest unblocked index below also the lowest unblocked id.
        std::sort(pending.begin(), pending.end(), [&](size_t a, size_t b) { return entries[a].id < entries[b].id; });
        if (rank == 4) {
            rows.insert(rows.end(), pending.begin(), pending.end());
            break;
        }
        // Kahn's walk: repeatedly take the lowest-id entry that no remaining
        // entry must precede.
        const size_t n = pending.size();
        // before[a][b] means pending[a] must precede pending[b]; blockers[b] counts untaken
        // entries that still must precede it. Example: id 5 "Print" and id 9 "Println" give
        // before[1][0], blockers[0] = 1, so 9 is taken first, then 5.
        std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
        std::vector<int> blockers(n, 0);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                if (a != b && mustPrecede(entries[pending[a]], entries[pending[b]])) {
                    before[a][b] = true;
                    ++blockers[b];
                }
        std::vector<bool> taken(n, false);
        for (size_t round = 0; round < n; ++round) {
            size_t pick = n;
            for (size_t k = 0; k < n && pick == n; ++k)
                if (!taken[k] && blockers[k] == 0) pick = k;
            // Every untaken entry is still blocked, which happens only inside a cycle; the
            // lowest-id one is forced out and its remaining blockers are ignored.
            if (pick == n) {
                for (size_t k = 0; k < n && pick == n; ++k)
                    if (!taken[k]) pick = k;
                const auto& e = entries[pending[pick]];
                warnings.push_back(e.where + ": entry " + std::to_string(e.id) + " (" + e.en + " / " + e.cn +
                                   ") is part of a circle of names containing each other; no order can translate "
                                   "all of them");
            }
            taken[pick] = true;
            rows.push_back(pending[pick]);
            // Each of the n rounds takes exactly one untaken entry, so every pending index lands
            // in rows once.
            for (size_t b = 0; b < n; ++b)
                if (before[pick][b]) --blockers[b];
        }
    }
    return rows;
}

std::vector<std::string> DocRowOrder::conflicts(const std::vector<DocEntrySource>& entries,
                                                const std::vector<size_t>& rows) {
    std::vector<std::string> found;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& early = entries[rows[i]];
        if (classRank(early.t_class) == 4) continue;
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const auto& late = entries[rows[j]];
            if (classRank(late.t_class) == 4) continue;
            auto describe = [](const DocEntrySource& e) {
                return e.en + " / " + e.cn + " (entry " + std::to_string(e.id) + ", class " +
                       std::to_string(e.t_class) + ")";
            };
            // Pairs across classes are checked as well, because the class order is fixed and
            // cannot be rearranged to avoid them.
            if (englishInside(early.en, late.en))
                found.push_back(early.where + ": English \"" + early.en + "\" is applied before, and breaks, " +
                                describe(late));
            if (chineseInside(early.cn, late.cn))
                found.push_back(early.where + ": Chinese \"" + early.cn + "\" is applied before, and breaks, " +
                                describe(late));
        }
    }
    return found;
}
