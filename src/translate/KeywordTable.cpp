#include "KeywordTable.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Each word followed by one space, then spaces removed at both ends.
std::string joinWords(const std::vector<KeywordPair>& pairs, std::string KeywordPair::*word) {
    std::string text;
    for (const KeywordPair& p : pairs) {
        text += p.*word;
        text += ' ';
    }
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

void KeywordTable::clear() {
    for (Class& c : classes_) c = Class();
}

// The walk is "for each group, for each entry" (see the header), but it is
// not run that way: with thousands of extension groups and many entries that
// is groups x entries steps. Two facts make one pass over the entries plus
// one pass over each group's own entries give the same result:
//  - Classes are settled while the first group is walked. An entry that is
//    not skipped in a later group's walk was not skipped in the first one
//    either (the placed words only grow), so it was offered to its class
//    then, and offering it again changes nothing.
//  - In the walk of a group only the entries of that group change the placed
//    words, and only they are placed; the other entries are looked at and
//    passed over.
// So the first group's walk goes over every entry, and every later group's
// over its own entries only, in DocList order, found through an index by
// group id built once.
void KeywordTable::build(const DocList& docs, DocTreeLayout* layout) {
    clear();
    if (layout) layout->clear();

    std::vector<size_t> entries;
    std::unordered_map<int, std::vector<size_t>> entriesOfGroup;
    for (size_t i = 0; i < docs.size(); ++i) {
        if (docs[i].kind != DocRecord::Entry) continue;
        entries.push_back(i);
        entriesOfGroup[docs[i].type].push_back(i);
    }
    static const std::vector<size_t> none;

    // Views into `docs`, which outlives this call.
    std::unordered_set<std::string_view> placed;
    std::array<std::unordered_set<std::string_view>, lastClass> classWords;
    bool first = true;

    for (size_t g = 0; g < docs.size(); ++g) {
        const DocRecord& group = docs[g];
        if (group.kind != DocRecord::Group) continue;
        DocTreeLayout::Group* node = nullptr;
        if (layout) {
            layout->groups.push_back({g, {}});
            node = &layout->groups.back();
        }
        const auto own = entriesOfGroup.find(group.id);
        const std::vector<size_t>& walked = first ? entries : own == entriesOfGroup.end() ? none : own->second;
        for (size_t e : walked) {
            const DocRecord& entry = docs[e];
            if (placed.count(entry.en)) continue;
            if (entry.type == group.id) {
                placed.insert(entry.en);
                if (node) node->entries.push_back(e);
            }
            if (first && entry.t_class >= firstClass && entry.t_class <= lastClass &&
                classWords[entry.t_class - 1].insert(entry.en).second)
                classes_[entry.t_class - 1].pairs.push_back({entry.name, entry.en});
        }
        first = false;
    }

    for (Class& c : classes_) {
        c.chineseText = joinWords(c.pairs, &KeywordPair::chinese);
        c.englishText = joinWords(c.pairs, &KeywordPair::english);
    }
}

const KeywordTable::Class& KeywordTable::at(int cls) const {
    static const Class none;
    if (cls < firstClass || cls > lastClass) return none;
    return classes_[cls - 1];
}

const std::vector<KeywordPair>& KeywordTable::pairs(int cls) const { return at(cls).pairs; }
const std::string& KeywordTable::chineseText(int cls) const { return at(cls).chineseText; }
const std::string& KeywordTable::englishText(int cls) const { return at(cls).englishText; }
