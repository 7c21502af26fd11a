#pragma once
// The matching rule of the hint index written the plain way: build every
// string, then compare prefixes. The index must always agree with it.
#include "editor/core/HintRow.h"
#include "editor/core/Pinyin.h"

#include <string>
#include <vector>

inline bool referenceBeginsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

inline std::vector<HintRow> referenceSearch(const std::vector<HintRow>& rows, const std::string& typed) {
    const std::string t = lowerAscii(typed);
    std::vector<HintRow> out;
    for (const HintRow& row : rows) {
        const std::string w = lowerAscii(row.word);
        const bool hit = referenceBeginsWith(w, t) ||
                         (!t.empty() && referenceBeginsWith(initials(w), mixInitials(w, t))) ||
                         referenceBeginsWith(fullPinyin(w), mixFull(w, t));
        if (hit) out.push_back(row);
    }
    return out;
}
