#pragma once
// Builds small lib.db files for tests, through the program's own SQLite layer:
// the four tables config(arduino_path), docs_type(id,name),
// docs(id,type,t_class,cn,en,content,is_fun) and my_docs(docs_id) with the
// rows a test gives. Values are GBK (plain literals are GBK in this build);
// content is stored as Base64 of its GBK bytes, as the program stores it.
//
// Header-only; the test links zav_docdb. Use from one thread: each call holds
// the process-wide SQLite lock only while it runs and closes the connection
// before returning.
#include "docdb/Base64.h"
#include "docdb/SqlQuote.h"
#include "docdb/SqliteDb.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

namespace LibDbFixture {

struct Group {
    int id = 0;
    std::string name;
};

struct Entry {
    int id = 0;
    int type = 0;     // group id
    int t_class = 0;  // keyword class 1..3, other values: none
    std::string cn;
    std::string en;
    std::string content;  // plain GBK text; stored Base64-encoded
    int is_fun = 0;
};

struct Contents {
    std::vector<Group> groups;
    std::vector<Entry> entries;
    std::vector<std::string> arduinoPaths;  // config rows (usually zero or one)
    std::vector<int> myDocs;                // my_docs rows
};

inline const char* const createStatements[] = {
    "create table config(arduino_path text)",
    "create table docs_type(id integer, name text)",
    "create table docs(id integer, type integer, t_class integer, cn text, en text, content text, is_fun integer)",
    "create table my_docs(docs_id integer)",
};

// Inserts rows into the tables of an open database.
inline bool insert(SqliteDb& db, const Contents& c) {
    bool ok = db.begin();
    // Launcher paths are the file system's own names, stored as they are.
    for (const std::string& p : c.arduinoPaths) {
        SqliteQuery q = db.query("insert into config(arduino_path) values(?)");
        ok = ok && q.isValid() && q.bindTextUtf8(1, p) == 0 && q.execute();
    }
    for (const Group& g : c.groups)
        ok = ok && db.exec("insert into docs_type(id,name) values(" + std::to_string(g.id) + ",'" +
                           SqlQuote::single(g.name) + "')");
    for (const Entry& e : c.entries)
        ok = ok &&
             db.exec("insert into docs(id,type,t_class,cn,en,content,is_fun) values(" + std::to_string(e.id) + "," +
                     std::to_string(e.type) + "," + std::to_string(e.t_class) + ",'" + SqlQuote::single(e.cn) + "','" +
                     SqlQuote::single(e.en) + "','" + base64_encode(e.content) + "'," + std::to_string(e.is_fun) + ")");
    for (int id : c.myDocs) ok = ok && db.exec("insert into my_docs(docs_id) values(" + std::to_string(id) + ")");
    return db.commit() && ok;
}

// Creates a new database file at `path` (which must not exist yet) with the
// four tables and `contents`. True when everything was written.
inline bool create(const std::string& path, const Contents& contents = {}) {
    SqliteDb db;
    if (!db.open(path, true, std::string(), 0, 1)) return false;
    bool ok = true;
    for (const char* sql : createStatements) ok = ok && db.exec(sql);
    ok = ok && insert(db, contents);
    db.close();
    return ok;
}

// Runs one statement on the database at `path`; true when it succeeded.
inline bool exec(const std::string& path, const std::string& sql) {
    SqliteDb db;
    db.open(path);
    const bool ok = db.exec(sql);
    db.close();
    return ok;
}

// The docs_id of every my_docs row, in row order.
inline std::vector<int> myDocs(const std::string& path) {
    SqliteDb db;
    db.open(path);
    std::vector<int> ids;
    {
        SqliteQuery q = db.query("select docs_id from my_docs");
        while (q.next()) ids.push_back(q.columnInt(0));
    }
    db.close();
    return ids;
}

}  // namespace LibDbFixture
