#pragma once
// The statement side of ZAV's SQLite layer: a handle onto the process-wide
// current statement that SqliteDb::query prepared. Holds the layer's lock
// while it lives (see SqliteDb.h for the one-user rule).
//
// Column indexes are 0-based, parameter positions 1-based. Reads from an
// invalid query (no current statement) or with a negative column index give
// empty values (empty text, 0, false) without calling SQLite.
#include <cstdint>
#include <string>
#include <vector>

class SqliteQuery {
public:
    SqliteQuery();
    SqliteQuery(const SqliteQuery&);
    SqliteQuery& operator=(const SqliteQuery&) = default;
    ~SqliteQuery();

    // Steps to the end counting rows; callers reset() before reading rows.
    int rowCount();
    // One step; on a row or done, resets and gives true.
    bool execute();
    bool isValid() const;
    bool finalize();
    std::string columnText(int index) const;
    // The stored UTF-8 bytes as they are (a file path, which is never GBK).
    std::string columnTextUtf8(int index) const;
    int columnInt(int index) const;
    int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    float columnFloat(int index) const;
    std::string columnBlob(int index) const;
    // True for "1", "yes", "on", "true", "真" (exact, GBK).
    bool columnBool(int index) const;
    // Days since 1899-12-30 with the time as fraction; accepts "YYYY-MM-DD",
    // "YYYY-MM-DD HH:MM[:SS]" (also with "T" or "/"). The empty value is
    // -657434 (100-01-01 00:00:00).
    double columnDateTime(int index) const;
    bool next();
    // True when the last next() went past the last row; false after a row and
    // after a failed step (then SqliteDb::errorCode() tells why), so a loop
    // over next() can tell "all rows read" from "stopped part way".
    bool ended() const;
    bool clearBindings();
    bool reset();
    std::string columnName(int index) const;
    std::string columnDeclType(int index) const;
    int columnBytes(int index) const;
    std::string errorMessage() const;
    int bindParameterCount() const;
    int columnCount() const;
    int columnNames(std::vector<std::string>& names) const;
    std::string bindParameterName(int position) const;
    int bindText(int position, const std::string& text);
    int bindTextUtf8(int position, const std::string& utf8);
    int bindInt(int position, int value);
    int bindDouble(int position, int value);
    int bindNull(int position);
    int bindBlob(int position, const std::string& bytes);
    int changes() const;
    int columnIndex(const std::string& name) const;

    static constexpr double emptyDateTime = -657434.0;
};
