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
    while (groups.next()) {
        DocRecord r;
        r.kind = DocRecord::Group;
        // The id is read as text and converted, so a text "7" is group 7.
        r.id = std::atoi(groups.columnText(0).c_str());
        r.type = r.id;
        r.name = groups.columnText(1);
        out.push_back(std::move(r));
    }

    SqliteQuery entries = db.query("select * from docs");
    if (!entries.isValid()) return Result::Unreadable;
    entries.reset();
    while (entries.next()) {
        DocRecord r;
        r.kind = DocRecord::Entry;
        r.id = entries.columnInt(0);
        r.type = entries.columnInt(1);
        r.t_class = entries.columnInt(2);
        r.name = entries.columnText(3);
        r.en = entries.columnText(4);
        r.content = base64_decode(entries.columnText(5), false);
        r.is_fun = entries.columnInt(6);
        out.push_back(std::move(r));
    }
    return Result::Ok;
}
