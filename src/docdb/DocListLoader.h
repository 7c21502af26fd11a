#pragma once
// Loading the documentation of lib.db into a DocList.
//
// Reads "select * from docs_type" (groups) and then "select * from docs"
// (entries) through the SQLite layer and appends the records in the order the
// rows come. Contents are Base64-decoded GBK. The caller empties the list
// first when it wants a fresh load, shows the messages, and owns the thread
// rule of the SQLite layer (see SqliteDb.h): load runs while the caller holds
// no other statement of its own.
//
// A load is Ok only when every row of both tables was read. Before reading,
// the file's integrity is checked ("PRAGMA quick_check", milliseconds for the
// shipped file) and both tables must be plain tables with enough columns; a
// file that fails any of this, or whose reading stops part way, is reported
// as such, never as a success with part of the rows. The load is bounded in
// rows and in time, so a crafted file cannot keep it busy without end.
// On a failure `out` keeps what was read so far; callers do not use it.
#include "DocRecord.h"
#include "SqliteQuery.h"

#include <string>

class DocListLoader {
public:
    enum class Result {
        Ok,           // both tables read to their end
        MissingFile,  // no file at databaseDir + "lib.db": the caller shows the
                      // missing-database message and ends the program
        Unreadable,   // the file cannot be opened or read (permissions, I/O)
        WrongSchema,  // docs_type or docs missing, not a plain table, or with
                      // fewer columns than the load reads
        Damaged,      // not an SQLite file, the integrity check failed, or a
                      // read failed part way
        Locked,       // another program held the file past the busy time-out
        Refused,      // more rows than Limits::maxRows, or the reading took
                      // longer than Limits::timeLimitMs
    };

    struct Limits {
        int maxRows = 500000;     // groups and entries together
        int timeLimitMs = 10000;  // the whole load, integrity check included
        bool integrityCheck = true;
    };

    // `databaseDir` ends with the separator; the file is databaseDir + "lib.db".
    static Result load(const std::string& databaseDir, DocList& out);
    static Result load(const std::string& databaseDir, DocList& out, const Limits& limits);
    // The same from a database file given by its full path.
    static Result loadFile(const std::string& path, DocList& out);
    static Result loadFile(const std::string& path, DocList& out, const Limits& limits);

    // The SQLite message of the last failed load (GBK, may be empty): the
    // detail a message can add. Same thread as the load.
    static std::string lastErrorDetail();

    // The entry record of the current row of a "select * from docs"-shaped
    // query (columns id, type, t_class, cn, en, content, is_fun). Without
    // `full` only the ids, class and names are read, as search hits carry them.
    static DocRecord entryFromRow(const SqliteQuery& row, bool full);

    static std::string databasePath(const std::string& databaseDir) { return databaseDir + "lib.db"; }
    static constexpr const char* unreadableLogLine = "暂且无法获取本地数据";
};
