#pragma once
// The process-wide list of names the hint list offers, in the order they were
// added (never sorted, never shrunk).
//
// Threading: add/addRows may run on a worker (the background fill) while
// search runs on the UI thread. Rows are prepared outside the lock and
// appended under an exclusive lock; search reads under a shared lock, so a
// reader sees either none or all of the rows of one addRows call.
#include "docdb/DocRecord.h"
#include "editor/core/HintRow.h"

#include <shared_mutex>
#include <string_view>
#include <vector>

class HintIndex {
public:
    // Appends one row (id 0).
    void add(std::string word, int t_class, std::string content);
    // Appends the rows in their order, published together.
    void addRows(std::vector<HintRow> rows);

    // Every row whose word begins with `typed`, case-insensitively for ASCII
    // letters, tried in this order: literally; by pinyin initials (typed
    // characters that equal the word's own characters count as their
    // initials, so 如g matches 如果); by full pinyin (rug, ruguo). Rows come
    // in index order with the word as stored.
    std::vector<HintRow> search(std::string_view typed) const;

    std::size_t size() const;

private:
    // A row with the forms search compares against, computed once when added.
    struct Entry {
        HintRow row;
        std::string lower;     // the word, ASCII letters lowered
        std::string initials;  // initials(lower)
        std::string full;      // fullPinyin(lower)
    };
    static Entry prepare(HintRow row);
    static bool matches(const Entry& e, std::string_view typed);

    mutable std::shared_mutex mutex_;
    std::vector<Entry> entries_;
};

// Appends two rows for every documentation entry (kind 2) of `docs`, in
// order: (name, t_class, content), then (en, t_class, content). Meant for a
// worker thread; `docs` must not change while it runs.
void fillHintIndex(HintIndex& index, const DocList& docs);
