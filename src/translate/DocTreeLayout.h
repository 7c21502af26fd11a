#pragma once
// The documentation tree as the keyword-table walk over a DocList lays it
// out: one node per group record, in DocList order, each holding the entries
// placed under it. Nodes refer to records by their index in that DocList, so
// a layout is only meaningful together with the list it was made from.
//
// Filled by KeywordTable::build; the tree builders of the editor turn it into
// tree items. Plain data: the thread that fills it hands it on as a value.
#include <cstddef>
#include <vector>

struct DocTreeLayout {
    struct Group {
        std::size_t group = 0;             // DocList index of the group record
        std::vector<std::size_t> entries;  // DocList indexes of its entries, in order
    };

    std::vector<Group> groups;

    void clear() { groups.clear(); }
};
