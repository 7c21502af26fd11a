#pragma once
// The documentation search: finds every entry of lib.db whose Chinese or
// English name contains the search text, and keeps the hits of the newest
// search as `SearchResults`.
//
// Statement: "select * from docs where cn like '%" + text + "%' or en like
// '%" + text + "%'", the text escaped for its single quotes, so a search for a
// text holding "'" finds what matches instead of failing. LIKE ignores the
// case of ASCII letters; Chinese text matches exactly; "%" and "_" in the text
// keep their LIKE meaning.
//
// Threads. begin(), accept(), invalidate() and the accessors belong to the GUI
// thread; run() is static and runs on a worker. run() makes its SqliteDb /
// SqliteQuery at its start and drops them before it returns, so it holds the
// SQLite layer's lock only while it reads (a synchronisation or any other
// database user waits for it, and it waits for them). Hand its Outcome to the
// GUI thread only after run() has returned, never while it holds the lock.
//
// Overlapping searches: the newest wins. Each begin() starts a new
// generation; accept() takes only the outcome of the newest generation and
// drops older ones, so a second Enter while a search runs can never mix two
// result lists, and `SearchResults` is written on the GUI thread alone.
// invalidate() drops every running search (used when the full tree is
// restored, so a late search cannot replace it).
#include "DocRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class DocSearch {
public:
    // What a worker is given: the text to find and the generation it belongs to.
    struct Ticket {
        std::uint64_t generation = 0;
        std::string text;
    };
    // What a worker hands back.
    struct Outcome {
        std::uint64_t generation = 0;
        bool valid = false;  // false: the statement could not be run (no database, no table)
        DocList hits;        // kind 2 with id, type, t_class, name (cn) and en; is_fun 0, content empty
    };
    // What accept() made of an outcome.
    enum class Accepted {
        Stale,   // a newer search (or a tree restore) superseded it; nothing changed
        Failed,  // log nothingFoundLogLine; the tree keeps its nodes
        NoHits,  // the tree says that nothing was found
        Hits,    // clear the tree and show nodeTexts(results()) as root nodes
    };

    static constexpr const char* nothingFoundLogLine = "没有搜索到任何内容";

    // GUI thread: stores `text` as the search text and starts a generation.
    Ticket begin(const std::string& text);
    // Any thread: runs the search of `ticket` against the lib.db at `databasePath`.
    static Outcome run(const std::string& databasePath, const Ticket& ticket);
    // GUI thread: takes the outcome when it is the newest; then `SearchResults`
    // holds its hits (emptied first, also when it failed).
    Accepted accept(Outcome outcome);
    // GUI thread: drops every search that is still running.
    void invalidate() { ++generation_; }

    // The statement run for `text` (escaped).
    static std::string statement(const std::string& text);
    // The root nodes the tree shows for the hits, in order: for each hit its
    // Chinese name, then its English name.
    static std::vector<std::string> nodeTexts(const DocList& hits);

    const DocList& results() const { return results_; }
    const std::string& searchText() const { return searchText_; }

private:
    std::uint64_t generation_ = 0;
    DocList results_;
    std::string searchText_;
};
