#pragma once
// The three keyword classes behind translation and highlighting.
//
// Class k (1, 2, 3) is the ordered list of (Chinese, English) pairs of the
// entries whose t_class is k; no two pairs of one class share an English word
// (byte comparison). Each class is also exposed as two texts, its Chinese and
// its English words in list order separated by single spaces with no space at
// either end; translation and the highlighter take the table in that form,
// so pair k of a class is word k of both texts only while no word is empty at
// an end of a text or contains a space.
//
// Threading: written only by build()/clear(); readers use it once the build
// has finished (the editor sets its keyword-lists-built flag after build).
#include "DocTreeLayout.h"
#include "KeywordPair.h"
#include "docdb/DocRecord.h"

#include <array>
#include <string>
#include <vector>

class KeywordTable {
public:
    static constexpr int firstClass = 1;
    static constexpr int lastClass = 3;

    // Rebuilds the classes from scratch in one walk over `docs`, the walk that
    // also lays out the documentation tree (recorded in `layout` when given):
    // for each group record in order, for each entry record in order, an
    // entry whose English word was already placed in the tree is skipped; an
    // entry of this group is placed under it (its English word now counts as
    // placed); and an entry of class 1-3 joins its class unless that class
    // already holds its English word. Entries therefore join their class while
    // the first group is walked even when their own group is missing, and
    // nothing joins a class when `docs` holds no group at all.
    void build(const DocList& docs, DocTreeLayout* layout = nullptr);
    void clear();

    // The pairs of class `cls`; empty for a number outside 1..3.
    const std::vector<KeywordPair>& pairs(int cls) const;
    // The space-separated words of class `cls`; empty outside 1..3.
    const std::string& chineseText(int cls) const;
    const std::string& englishText(int cls) const;

private:
    struct Class {
        std::vector<KeywordPair> pairs;
        std::string chineseText;
        std::string englishText;
    };
    const Class& at(int cls) const;

    std::array<Class, lastClass> classes_;
};
