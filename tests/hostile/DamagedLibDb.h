#pragma once
// The damaged and hostile lib.db files the hostile-input tests run through
// the loader, `zav translate` and the editor's start-up. Each is made by the
// test itself from a sound file: pages overwritten, the header overwritten,
// the wrong tables, no rows, `docs` as a recursive view, one enormous entry.
// A locked file is a sound file plus a LibDbLock held while the case runs.
//
// Header-only; links zav_docdb, zav_test_support and SQLite::SQLite3.
#include "docdb/DocListLoader.h"
#include "support/LibDbFixture.h"
#include "support/NativeFile.h"

#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

namespace DamagedLibDb {

// The keyword rows of the sound file; the sketch texts below use them.
inline LibDbFixture::Contents soundContents() {
    LibDbFixture::Contents c;
    c.groups = {{1, "程序结构"}, {2, "数字输入输出"}};
    c.entries = {
        {1, 1, 1, "函数", "void", "没有返回值的函数", 0},
        {2, 1, 2, "设置", "setup", "只运行一次", 1},
        {3, 1, 2, "回路", "loop", "反复运行", 1},
        {4, 2, 2, "数字写", "digitalWrite", "写一个引脚", 1},
        {5, 2, 3, "高", "HIGH", "高电平", 0},
    };
    // Enough further rows, with contents, to fill a few dozen pages: the
    // overwritten pages then hit the middle of the docs table.
    for (int i = 0; i < 300; ++i)
        c.entries.push_back({100 + i, 2, 4, "填充词" + std::to_string(i), "filler" + std::to_string(i),
                             std::string(300, static_cast<char>('a' + i % 26)), 0});
    return c;
}

inline const std::string chineseSketch = "函数 设置() {\n  数字写(13, 高);\n}\n";
inline const std::string englishSketch = "void setup() {\n  digitalWrite(13, HIGH);\n}\n";

// One byte pattern over `length` bytes from `offset`.
inline void overwrite(const std::string& nativePath, long offset, long length) {
    std::fstream f(nativePath, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    const std::string junk(static_cast<size_t>(length), '\x5A');
    f.write(junk.data(), length);
}

inline bool execRaw(const std::string& nativePath, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(nativePath.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The content of the huge entry: one line of this many bytes.
inline constexpr size_t hugeEntryBytes = 3 << 20;

struct Case {
    const char* name;
    DocListLoader::Result expected;
    // Writes the file at `nativePath`; false when that failed.
    bool (*make)(const std::string& nativePath);
    bool locked = false;
    size_t rows = 0;  // records an Ok load gives
};

inline bool makeSound(const std::string& path) { return LibDbFixture::create(path, soundContents()); }

inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"pages overwritten", DocListLoader::Result::Damaged,
         [](const std::string& p) {
             if (!makeSound(p)) return false;
             overwrite(p, 8 * 4096, 8192);  // 8 KB in the middle of the rows
             return true;
         }},
        {"header overwritten", DocListLoader::Result::Damaged,
         [](const std::string& p) {
             if (!makeSound(p)) return false;
             overwrite(p, 0, 4096);
             return true;
         }},
        {"wrong schema", DocListLoader::Result::WrongSchema,
         [](const std::string& p) {
             return execRaw(p,
                            "create table docs_type(id integer, name text);"
                            "create table docs(id integer, word text);"
                            "insert into docs_type values(1, 'g'); insert into docs values(1, 'w');");
         }},
        {"no docs table", DocListLoader::Result::WrongSchema,
         [](const std::string& p) { return execRaw(p, "create table docs_type(id integer, name text);"); }},
        {"no rows", DocListLoader::Result::Ok, [](const std::string& p) { return LibDbFixture::create(p); }, false, 0},
        {"recursive view", DocListLoader::Result::WrongSchema,
         [](const std::string& p) {
             return execRaw(p,
                            "create table docs_type(id integer, name text);"
                            "insert into docs_type values(1, 'g');"
                            "create view docs as with recursive r(n) as (select 1 union all select n + 1 from r) "
                            "select n as id, 1 as type, 1 as t_class, 'c' || n as cn, 'e' || n as en, "
                            "'' as content, 0 as is_fun from r;");
         }},
        {"locked", DocListLoader::Result::Locked, makeSound, true},
        {"one huge entry", DocListLoader::Result::Ok,
         [](const std::string& p) {
             LibDbFixture::Contents c = soundContents();
             c.entries.push_back({9000, 1, 0, "巨大", "huge", std::string(hugeEntryBytes, 'x'), 1});
             return LibDbFixture::create(p, c);
         },
         false, 2 + 305 + 1},
    };
    return all;
}

// Another connection holding an exclusive lock on the file while it lives,
// as another program writing it would. SQLite coordinates the locks of all
// connections to one file, within this process and across processes.
class LibDbLock {
public:
    // An empty path locks nothing.
    explicit LibDbLock(const std::string& nativePath) {
        if (!nativePath.empty() && sqlite3_open(nativePath.c_str(), &db_) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LibDbLock() { release(); }
    LibDbLock(const LibDbLock&) = delete;
    LibDbLock& operator=(const LibDbLock&) = delete;

    bool held() const { return held_; }
    void release() {
        if (!db_) return;
        if (held_) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace DamagedLibDb
