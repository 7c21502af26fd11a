#include "ConfigStore.h"

#include "SqliteDb.h"
#include "platform/FileSystem.h"

bool ConfigStore::read(std::string& value) const {
    if (!FileSystem::fileExists(path_)) return false;
    SqliteDb db;
    db.open(path_, true, std::string(), 0, 0);
    SqliteQuery q = db.query("select * from config");
    if (!q.isValid()) return false;
    q.reset();
    // The path is stored as the file system names it (UTF-8), never as GBK.
    while (q.next()) value = q.columnTextUtf8(0);
    return true;
}

bool ConfigStore::store(const std::string& launcherPath) const {
    if (!FileSystem::fileExists(path_)) return false;
    SqliteDb db;
    db.open(path_, true, std::string(), 0, 0);
    // After a clear the table has no row and the update would change nothing:
    // add the row first so the chosen path is kept.
    bool ok = true;
    {
        SqliteQuery q = db.query("select count(*) from config");
        bool empty = q.isValid() && q.next() && q.columnInt(0) == 0;
        q.finalize();
        if (empty) ok = db.exec("insert into config(arduino_path) values('')");
    }
    if (ok) {
        SqliteQuery q = db.query("update config set arduino_path=?");
        ok = q.isValid() && q.bindTextUtf8(1, launcherPath) == 0 && q.execute();
        q.finalize();
    }
    db.close();
    return ok;
}

bool ConfigStore::clear() const {
    if (!FileSystem::fileExists(path_)) return false;
    SqliteDb db;
    db.open(path_, true, std::string(), 0, 0);
    bool ok = db.exec("delete from config");
    db.close();
    return ok;
}
