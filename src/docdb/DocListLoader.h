#pragma once
// Loading the documentation of lib.db into a DocList.
//
// Reads "select * from docs_type" (groups) and then "select * from docs"
// (entries) through the SQLite layer and appends the records in the order the
// rows come. Contents are Base64-decoded GBK. The caller empties the list
// first when it wants a fresh load, shows the messages, and owns the thread
// rule of the SQLite layer (see SqliteDb.h): load runs while the caller holds
// no other statement of its own.
#include "DocRecord.h"
#include "SqliteQuery.h"

#include <string>

class DocListLoader {
public:
    enum class Result {
        Ok,          // both tables read
        MissingFile, // no file at databaseDir + "lib.db": the caller shows the
                     // missing-database message and ends the program
        Unreadable,  // a table could not be queried; `out` keeps what was read.
                     // The caller appends unreadableLogLine() to the log box.
    };

    // `databaseDir` ends with the separator; the file is databaseDir + "lib.db".
    static Result load(const std::string& databaseDir, DocList& out);
    // The same from a database file given by its full path (GBK).
    static Result loadFile(const std::string& path, DocList& out);

    // The entry record of the current row of a "select * from docs"-shaped
    // query (columns id, type, t_class, cn, en, content, is_fun). Without
    // `full` only the ids, class and names are read, as search hits carry them.
    static DocRecord entryFromRow(const SqliteQuery& row, bool full);

    static std::string databasePath(const std::string& databaseDir) { return databaseDir + "lib.db"; }
    static constexpr const char* unreadableLogLine = "暂且无法获取本地数据";
};
