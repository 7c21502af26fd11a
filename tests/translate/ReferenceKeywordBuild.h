#pragma once
// The keyword-table walk written the plain way: for each group record, for
// each entry record, in DocList order. Groups x entries steps; the oracle the
// indexed KeywordTable::build is checked against (tests and fuzzing) and its
// benchmark baseline.
#include "docdb/DocRecord.h"
#include "translate/DocTreeLayout.h"
#include "translate/KeywordPair.h"

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

struct ReferenceKeywordBuild {
    std::array<std::vector<KeywordPair>, 3> classes;
    DocTreeLayout layout;

    explicit ReferenceKeywordBuild(const DocList& docs) {
        std::unordered_set<std::string> seen;
        std::array<std::unordered_set<std::string>, 3> classWords;
        for (std::size_t g = 0; g < docs.size(); ++g) {
            if (docs[g].kind != DocRecord::Group) continue;
            layout.groups.push_back({g, {}});
            for (std::size_t e = 0; e < docs.size(); ++e) {
                const DocRecord& entry = docs[e];
                if (entry.kind != DocRecord::Entry) continue;
                if (seen.count(entry.en)) continue;
                if (entry.type == docs[g].id) {
                    seen.insert(entry.en);
                    layout.groups.back().entries.push_back(e);
                }
                if (entry.t_class < 1 || entry.t_class > 3) continue;
                if (classWords[std::size_t(entry.t_class - 1)].insert(entry.en).second)
                    classes[std::size_t(entry.t_class - 1)].push_back({entry.name, entry.en});
            }
        }
    }
};
