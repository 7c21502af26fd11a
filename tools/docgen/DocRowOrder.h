#pragma once
// The order of the docs rows in lib.db, which is the order in which
// translation applies the word pairs: every word of class 1 first, then
// class 2, then class 3 (entries of no class last; they are never applied).
//
// Translation replaces each word everywhere in the text, inside longer words
// too, so a word must be applied before any word it would damage. Within a
// class the rows are therefore ordered so that an entry comes before every
// entry whose English name (ignoring ASCII case) or Chinese name occurs inside
// its own; otherwise entries keep ascending id order. Across classes the order
// is fixed, so containment there cannot be repaired by ordering: conflicts()
// names such pairs, and the data has to avoid them.
#include "docgen/DocSource.h"
#include <cstddef>
#include <string>
#include <vector>

class DocRowOrder {
public:
    // Indexes into `entries` in row order. When names of one class contain
    // each other in a circle (A's English inside B's, B's Chinese inside A's),
    // no order works: a message goes to `warnings` and the circle is broken
    // by id.
    static std::vector<size_t> order(const std::vector<DocEntrySource>& entries, std::vector<std::string>& warnings);

    // Pairs of translated entries (class 1..3) where, in the row order
    // `rows`, an earlier entry's name occurs inside a later entry's name.
    static std::vector<std::string> conflicts(const std::vector<DocEntrySource>& entries,
                                              const std::vector<size_t>& rows);

    // Whether `inner` occurs in `outer` (different texts): English ignoring
    // ASCII case, Chinese at character boundaries of UTF-8.
    static bool englishInside(const std::string& inner, const std::string& outer);
    static bool chineseInside(const std::string& inner, const std::string& outer);
};
