#include "DocListLoader.h"

#include "Base64.h"
#include "SqliteDb.h"
#include "platform/FileSystem.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace {

thread_local std::string lastDetail;

// SQLite's message as one short line (the integrity check gives several).
void setDetail(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    if (text.size() > 160) {
        size_t cut = 0;  // never inside a double-byte character
        while (cut < 160) cut += static_cast<unsigned char>(text[cut]) >= 0x81 ? 2 : 1;
        text.resize(std::min(cut, text.size()));
        text += "...";
    }
    lastDetail = std::move(text);
}

// Why the connection's last call failed, as a load result.
DocListLoader::Result failureOf(const SqliteDb& db) {
    setDetail(db.lastError());
    switch (db.errorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DocListLoader::Result::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return DocListLoader::Result::Damaged;
    case SQLITE_INTERRUPT: return DocListLoader::Result::Refused;
    default: return DocListLoader::Result::Unreadable;
    }
}

// Both tables must be plain tables: a view (a recursive one never ends) or a
// virtual table is not documentation the program wrote. Names compare
// without regard to ASCII case, as SQLite's do.
DocListLoader::Result checkSchema(SqliteDb& db) {
    SqliteQuery q = db.query(
        "select lower(name), type, lower(coalesce(sql, '')) from sqlite_master "
        "where lower(name) in ('docs_type', 'docs')");
    if (!q.isValid()) return failureOf(db);
    bool groups = false, entries = false;
    while (q.next()) {
        const std::string name = q.columnText(0);
        const bool plain = q.columnText(1) == "table" && q.columnText(2).rfind("create virtual", 0) != 0;
        if (!plain) return DocListLoader::Result::WrongSchema;
        (name == "docs" ? entries : groups) = true;
    }
    if (!q.ended()) return failureOf(db);
    return groups && entries ? DocListLoader::Result::Ok : DocListLoader::Result::WrongSchema;
}

// "PRAGMA quick_check" gives the single row "ok" for a sound file.
DocListLoader::Result checkIntegrity(SqliteDb& db) {
    SqliteQuery q = db.query("PRAGMA quick_check");
    if (!q.isValid()) return failureOf(db);
    if (!q.next()) return q.ended() ? DocListLoader::Result::Damaged : failureOf(db);
    if (q.columnText(0) != "ok") {
        setDetail(q.columnText(0));
        return DocListLoader::Result::Damaged;
    }
    return DocListLoader::Result::Ok;
}

// Runs `sql` and hands each row to `take` until the end, the row bound or a
// failure.
template <typename Take>
DocListLoader::Result readRows(SqliteDb& db, const char* sql, int columns, int& rowsLeft, Take take) {
    SqliteQuery q = db.query(sql);
    if (!q.isValid()) return failureOf(db);
    if (q.columnCount() < columns) return DocListLoader::Result::WrongSchema;
    q.reset();
    while (q.next()) {
        if (--rowsLeft < 0) {
            lastDetail.clear();
            return DocListLoader::Result::Refused;
        }
        take(q);
    }
    return q.ended() ? DocListLoader::Result::Ok : failureOf(db);
}

DocListLoader::Result loadOpen(SqliteDb& db, const std::string& path, DocList& out,
                               const DocListLoader::Limits& limits) {
    using Result = DocListLoader::Result;
    if (!db.open(path, true, std::string(), 0, 0)) return failureOf(db);
    db.limitTime(limits.timeLimitMs);

    Result r = checkSchema(db);
    if (r == Result::Ok && limits.integrityCheck) r = checkIntegrity(db);
    if (r != Result::Ok) return r;

    int rowsLeft = limits.maxRows;
    // The id is read as text and converted, so a text "7" is group 7.
    r = readRows(db, "select * from docs_type", 2, rowsLeft, [&](const SqliteQuery& row) {
        out.push_back(DocRecord::group(std::atoi(row.columnText(0).c_str()), row.columnText(1)));
    });
    if (r != Result::Ok) return r;
    return readRows(db, "select * from docs", 7, rowsLeft,
                    [&](const SqliteQuery& row) { out.push_back(DocListLoader::entryFromRow(row, true)); });
}

}  // namespace

DocListLoader::Result DocListLoader::load(const std::string& databaseDir, DocList& out) {
    return loadFile(databasePath(databaseDir), out, Limits());
}

DocListLoader::Result DocListLoader::loadFile(const std::string& path, DocList& out) {
    return loadFile(path, out, Limits());
}

DocListLoader::Result DocListLoader::load(const std::string& databaseDir, DocList& out, const Limits& limits) {
    return loadFile(databasePath(databaseDir), out, limits);
}

DocListLoader::Result DocListLoader::loadFile(const std::string& path, DocList& out, const Limits& limits) {
    lastDetail.clear();
    if (!FileSystem::fileExists(path)) return Result::MissingFile;
    SqliteDb db;
    const Result r = loadOpen(db, path, out, limits);
    // The connection stays open (readers leave it to the next open), but
    // without the load's time limit.
    db.limitTime(0);
    return r;
}

std::string DocListLoader::lastErrorDetail() { return lastDetail; }

DocRecord DocListLoader::entryFromRow(const SqliteQuery& row, bool full) {
    DocRecord r =
        DocRecord::entry(row.columnInt(0), row.columnInt(1), row.columnInt(2), row.columnText(3), row.columnText(4));
    if (full) {
        r.content = base64_decode(row.columnText(5), false);
        r.is_fun = row.columnInt(6);
    }
    return r;
}
