/*
 * Runs name searches over lib.db and keeps only the newest result on the GUI thread. begin()
 * raises a generation counter and hands a ticket to the worker. run() builds a statement from the
 * ticket text and turns each row into a partial entry. accept() compares generations, so only the
 * newest outcome replaces the results.
 */
#include "DocSearch.h"

#include "DocListLoader.h"
#include "SqlQuote.h"
#include "SqliteDb.h"

DocSearch::Ticket DocSearch::begin(const std::string& text) {
    searchText_ = text;
    // Pre-increment, so the first ticket has generation 1 and each later begin() or invalidate()
    // outdates every earlier ticket.
    return Ticket{++generation_, text};
}

std::string DocSearch::statement(const std::string& text) {
    const std::string quoted = SqlQuote::single(text);
    return "select * from docs where cn like '%" + quoted + "%' or en like '%" + quoted + "%'";
}

DocSearch::Outcome DocSearch::run(const std::string& databasePath, const Ticket& ticket) {
    Outcome out;
    out.generation = ticket.generation;
    SqliteDb db;
    // Create mode 0: a missing lib.db is never created; the query then fails.
    db.open(databasePath, true, std::string(), 0, 0);
    SqliteQuery q = db.query(statement(ticket.text));
    // If the statement cannot be prepared, the outcome stays invalid with no hits, and accept()
    // reports it as Failed.
    if (!q.isValid()) return out;
    out.valid = true;
    q.reset();
    while (q.next()) out.hits.push_back(DocListLoader::entryFromRow(q, false));
    return out;
}

DocSearch::Accepted DocSearch::accept(Outcome outcome) {
    // A stale outcome leaves the results and the search text of the newer search untouched.
    if (outcome.generation != generation_) return Accepted::Stale;
    results_ = std::move(outcome.hits);
    // The results are replaced before the validity test, so a failed search still clears the
    // earlier hits.
    if (!outcome.valid) return Accepted::Failed;
    return results_.empty() ? Accepted::NoHits : Accepted::Hits;
}

std::vector<std::string> DocSearch::nodeTexts(const DocList& hits) {
    std::vector<std::string> texts;
    texts.reserve(hits.size() * 2);
    for (const DocRecord& hit : hits) {
        texts.push_back(hit.name);
        texts.push_back(hit.en);
    }
    return texts;
}
