#pragma once
// A small lib.db for the documentation and hand-off tests, made from the
// DocList a test also hands to the code under test (LibDbFixture writes it).
#include "LibDbFixture.h"
#include "docdb/DocRecord.h"
#include "docdb/SqliteDb.h"
#include "platform/FileSystem.h"

#include <string>
#include <vector>

namespace docs_test {

inline DocRecord group(int id, const std::string& name) { return DocRecord::group(id, name); }

inline DocRecord entry(int id, int type, int tClass, const std::string& cn, const std::string& en,
                       const std::string& content = std::string(), int isFun = 0) {
    return DocRecord::entry(id, type, tClass, cn, en, content, isFun);
}

// What the config table holds: no table at all, or its one row.
enum class Config { NoTable, Row };

// Creates lib.db at `path` (its folder is made first) holding `docs`.
// Returns false when any statement failed.
inline bool writeLibDb(const std::string& path, const DocList& docs, Config config = Config::Row,
                       const std::string& arduinoPath = std::string()) {
    const auto slash = path.rfind(FileSystem::separator);
    if (slash != std::string::npos && !FileSystem::makePath(path.substr(0, slash))) return false;
    LibDbFixture::Contents contents;
    if (config == Config::Row) contents.arduinoPaths.push_back(arduinoPath);
    for (const DocRecord& r : docs) {
        if (r.kind == DocRecord::Group)
            contents.groups.push_back({r.id, r.name});
        else
            contents.entries.push_back({r.id, r.type, r.t_class, r.name, r.en, r.content, r.is_fun});
    }
    if (!LibDbFixture::create(path, contents)) return false;
    if (config != Config::NoTable) return true;
    SqliteDb db;
    db.open(path);
    const bool dropped = db.exec("drop table config");
    db.close();
    return dropped;
}

// Every row of column 0 of `sql`, the stored UTF-8 bytes as they are.
inline std::vector<std::string> column0(const std::string& path, const std::string& sql) {
    std::vector<std::string> out;
    SqliteDb db;
    db.open(path, true, std::string(), 0, 0);
    SqliteQuery q = db.query(sql);
    if (!q.isValid()) return out;
    q.reset();
    while (q.next()) out.push_back(q.columnTextUtf8(0));
    q.finalize();
    return out;
}

}  // namespace docs_test
