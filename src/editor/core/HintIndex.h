#pragma once
// The process-wide list of names the hint list offers, in the order they were
// added (never sorted, never shrunk).
//
// Threading: add/addRows may run on a worker (the background fill) while
// search runs on the UI thread. Rows are prepared outside the lock and
// appended under an exclusive lock; search reads under a shared lock, so a
// reader sees either none or all of the rows of one addRows call.
//
// A row never moves or changes once added: the pointers search returns stay
// valid, and may be read from any thread, for the life of the index.
#include "docdb/DocRecord.h"
#include "editor/core/HintRow.h"

#include <deque>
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
    std::vector<const HintRow*> search(std::string_view typed) const;

    std::size_t size() const;

private:
    // A row with the forms search compares against, computed once when added.
    struct Entry {
        HintRow row;
        std::string lower;     // the word, ASCII letters lowered
        std::string initials;  // initials(lower)
        std::string full;      // fullPinyin(lower)
    };
    // The first byte of the lowered word and of its initials (-1 when empty):
    // a row can match only if one of them is the typed text's first byte, so
    // search scans these compact keys and tests only the candidates.
    struct FirstBytes {
        short lower;
        short initial;
    };
    static Entry prepare(HintRow row);
    static FirstBytes firstBytesOf(const Entry& e);
    static bool matches(const Entry& e, std::string_view typed);
    void append(std::vector<Entry> prepared);

    mutable std::shared_mutex mutex_;
    std::deque<Entry> entries_;           // deque: appending never moves a row
    std::vector<FirstBytes> firstBytes_;  // one per entry, same order
};

// Appends two rows for every documentation entry (kind 2) of `docs`, in
// order: (name, t_class, content), then (en, t_class, content). Meant for a
// worker thread; `docs` must not change while it runs.
void fillHintIndex(HintIndex& index, const DocList& docs);
