#include "DocListLoader.h"

#include "Base64.h"
#include "SqliteDb.h"
#include "platform/FileSystem.h"

#include <cstdlib>

DocListLoader::Result DocListLoader::load(const std::string& databaseDir, DocList& out) {
    return loadFile(databasePath(databaseDir), out);
}

DocListLoader::Result DocListLoader::loadFile(const std::string& path, DocList& out) {
    if (!FileSystem::fileExists(path)) return Result::MissingFile;

    SqliteDb db;
    db.open(path, true, std::string(), 0, 0);

    SqliteQuery groups = db.query("select * from docs_type");
    if (!groups.isValid()) return Result::Unreadable;
    groups.reset();
    // The id is read as text and converted, so a text "7" is group 7.
    while (groups.next()) out.push_back(DocRecord::group(std::atoi(groups.columnText(0).c_str()), groups.columnText(1)));

    SqliteQuery entries = db.query("select * from docs");
    if (!entries.isValid()) return Result::Unreadable;
    entries.reset();
    while (entries.next()) out.push_back(entryFromRow(entries, true));
    return Result::Ok;
}

DocRecord DocListLoader::entryFromRow(const SqliteQuery& row, bool full) {
    DocRecord r = DocRecord::entry(row.columnInt(0), row.columnInt(1), row.columnInt(2), row.columnText(3),
                                   row.columnText(4));
    if (full) {
        r.content = base64_decode(row.columnText(5), false);
        r.is_fun = row.columnInt(6);
    }
    return r;
}
