#include "ConfigStore.h"

#include "SqlQuote.h"
#include "SqliteDb.h"
#include "platform/FileSystem.h"

bool ConfigStore::read(std::string& value) const {
    if (!FileSystem::fileExists(path_)) return false;
    SqliteDb db;
    db.open(path_, true, std::string(), 0, 0);
    SqliteQuery q = db.query("select * from config");
    if (!q.isValid()) return false;
    q.reset();
    while (q.next()) value = q.columnText(0);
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
    ok = ok && db.exec("update config set arduino_path=\"" + SqlQuote::dbl(launcherPath) + "\"");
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
