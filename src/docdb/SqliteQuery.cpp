/*
 * Reads, steps and binds through the one statement held in SqliteState, so every SqliteQuery
 * handle works on the same statement and sees a finalize made through any other. Each handle holds
 * the shared recursive lock from construction to destruction, copies included. The value reads
 * (text, numbers, blob, bool, date) pass through guarded and give empty values for a missing
 * statement or a negative index. Texts read back are converted from UTF-8 to GBK, bound texts from
 * GBK to UTF-8. next() keeps each step result in the shared state, where ended() reads it and
 * reset() clears it.
 */
#include "SqliteQuery.h"

#include "SqliteState.h"
#include "platform/TextCodec.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {
SqliteState& S() { return SqliteState::instance(); }
sqlite3_stmt* stmt() { return S().statement; }
// True when a read must not reach SQLite: there is no current statement, or the column index is
// negative. The callers then return their empty value.
bool guarded(int index) { return stmt() == nullptr || index < 0; }

// Days from 1899-12-30 to the given civil date (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
    // The year is shifted to start in March, so February closes it and a leap day is the year's
    // last day. era is the 400-year cycle, floored for negative years, and doy counts days from 1
    // March. Only differences between results are used: columnDateTime subtracts the count for
    // 1899-12-30, so 1899-12-31 comes out as 1.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}
}  // namespace

// Each constructor, the copy one included, takes the recursive lock once and the destructor
// releases it once, so a handle's lifetime is one balanced hold on its thread.
SqliteQuery::SqliteQuery() { S().lock.lock(); }
SqliteQuery::SqliteQuery(const SqliteQuery&) { S().lock.lock(); }
SqliteQuery::~SqliteQuery() { S().lock.unlock(); }

// Consumes the rows. Afterwards the statement sits past its end, or at a failed step that stopped
// the count early, so a caller must reset() before reading.
int SqliteQuery::rowCount() {
    int n = 0;
    while (next()) ++n;
    return n;
}

bool SqliteQuery::execute() {
    // A row and the end both count as success. The reset right away lets the same prepared
    // statement run again with new bindings. After an error the statement is left as the step left
    // it.
    int rc = sqlite3_step(stmt());
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(stmt());
        return true;
    }
    return false;
}

bool SqliteQuery::isValid() const { return stmt() != nullptr; }

bool SqliteQuery::finalize() {
    int rc = sqlite3_finalize(stmt());
    // The shared pointer is cleared whatever the result, so every handle now reads as invalid and
    // its value reads return empty values.
    S().statement = nullptr;
    return rc == SQLITE_OK;
}

std::string SqliteQuery::columnText(int index) const { return utf8_to_gbk(columnTextUtf8(index)); }

int SqliteQuery::columnInt(int index) const { return guarded(index) ? 0 : sqlite3_column_int(stmt(), index); }
int64_t SqliteQuery::columnInt64(int index) const { return guarded(index) ? 0 : sqlite3_column_int64(stmt(), index); }
double SqliteQuery::columnDouble(int index) const {
    return guarded(index) ? 0.0 : sqlite3_column_double(stmt(), index);
}
float SqliteQuery::columnFloat(int index) const {
    return guarded(index) ? 0.0f : static_cast<float>(sqlite3_column_double(stmt(), index));
}

std::string SqliteQuery::columnTextUtf8(int index) const {
    if (guarded(index)) return std::string();
    const unsigned char* text = sqlite3_column_text(stmt(), index);
    if (!text) return std::string();
    // Copied by SQLite's byte count rather than up to a terminator; the cut below decides where
    // the text ends.
    std::string utf8(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt(), index)));
    // The text ends at its first zero byte.
    const size_t zero = utf8.find('\0');
    if (zero != std::string::npos) utf8.resize(zero);
    return utf8;
}

std::string SqliteQuery::columnBlob(int index) const {
    if (guarded(index)) return std::string();
    const void* blob = sqlite3_column_blob(stmt(), index);
    int bytes = sqlite3_column_bytes(stmt(), index);
    if (!blob || bytes <= 0) return std::string();
    return std::string(static_cast<const char*>(blob), static_cast<size_t>(bytes));
}

bool SqliteQuery::columnBool(int index) const {
    if (guarded(index)) return false;
    const std::string t = columnText(index);
    // The comparison is exact and made on the GBK text: "TRUE", " 1" and "2" all give false.
    return t == "1" || t == "yes" || t == "on" || t == "true" || t == "真";
}

double SqliteQuery::columnDateTime(int index) const {
    if (guarded(index)) return emptyDateTime;
    const std::string t = columnText(index);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    // Needs year, separator, month, the same separator, then day. "1899/12/31" passes, while
    // "1899-12/31" fails on its mixed separators. Any day from 1 to 31 is accepted for every
    // month.
    int n = std::sscanf(t.c_str(), "%d%c%d%c%d", &y, &sep1, &mo, &sep2, &d);
    if (n != 5 || sep1 != sep2 || (sep1 != '-' && sep1 != '/') || mo < 1 || mo > 12 || d < 1 || d > 31)
        return emptyDateTime;
    // The time is looked for from offset 8 on. Hours and minutes are both needed and seconds
    // default to 0; with fewer than two fields the time is dropped and the date alone counts.
    size_t timeAt = t.find_first_of(" T", 8);
    if (timeAt != std::string::npos) {
        int got = std::sscanf(t.c_str() + timeAt + 1, "%d:%d:%d", &h, &mi, &s);
        if (got < 2) h = mi = s = 0;
    }
    const long days = daysFromCivil(y, mo, d) - daysFromCivil(1899, 12, 30);
    // Example: "1899-12-31 12:00" gives 1 day plus 43200/86400, that is 1.5.
    return static_cast<double>(days) + (h * 3600 + mi * 60 + s) / 86400.0;
}

bool SqliteQuery::next() {
    // The step result is kept in the shared state so that ended() can tell the end from an error
    // after a loop over next() stops.
    S().lastStep = sqlite3_step(stmt());
    return S().lastStep == SQLITE_ROW;
}

bool SqliteQuery::ended() const { return S().lastStep == SQLITE_DONE; }
// This SQLite dereferences a null statement here (it has no API armour).
bool SqliteQuery::clearBindings() { return stmt() && sqlite3_clear_bindings(stmt()) == SQLITE_OK; }
bool SqliteQuery::reset() {
    // Clears the kept step result, so ended() stays false until the next step.
    S().lastStep = 0;
    return sqlite3_reset(stmt()) == SQLITE_OK;
}

std::string SqliteQuery::columnName(int index) const {
    if (!stmt()) return std::string();
    const char* n = sqlite3_column_name(stmt(), index);
    return n ? utf8_to_gbk(n) : std::string();
}
std::string SqliteQuery::columnDeclType(int index) const {
    if (!stmt()) return std::string();
    const char* n = sqlite3_column_decltype(stmt(), index);
    return n ? utf8_to_gbk(n) : std::string();
}
int SqliteQuery::columnBytes(int index) const { return stmt() ? sqlite3_column_bytes(stmt(), index) : 0; }

std::string SqliteQuery::errorMessage() const { return S().errorText(); }

int SqliteQuery::bindParameterCount() const { return stmt() ? sqlite3_bind_parameter_count(stmt()) : 0; }
int SqliteQuery::columnCount() const { return stmt() ? sqlite3_column_count(stmt()) : 0; }

int SqliteQuery::columnNames(std::vector<std::string>& names) const {
    names.clear();
    // Clears first, so the vector holds only this statement's names, in column order.
    for (int i = 0; i < columnCount(); ++i) names.push_back(columnName(i));
    return static_cast<int>(names.size());
}

std::string SqliteQuery::bindParameterName(int position) const {
    if (!stmt()) return std::string();
    const char* n = sqlite3_bind_parameter_name(stmt(), position);
    return n ? utf8_to_gbk(n) : std::string();
}

int SqliteQuery::bindText(int position, const std::string& text) { return bindTextUtf8(position, gbk_to_utf8(text)); }
int SqliteQuery::bindTextUtf8(int position, const std::string& utf8) {
    // Length -1 makes SQLite read up to the first zero byte, and SQLITE_TRANSIENT makes it copy
    // the bytes. Every bind gives 0 on success and -1 otherwise.
    return sqlite3_bind_text(stmt(), position, utf8.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK ? 0 : -1;
}
int SqliteQuery::bindInt(int position, int value) {
    return sqlite3_bind_int(stmt(), position, value) == SQLITE_OK ? 0 : -1;
}
int SqliteQuery::bindDouble(int position, int value) {
    return sqlite3_bind_double(stmt(), position, static_cast<double>(value)) == SQLITE_OK ? 0 : -1;
}
int SqliteQuery::bindNull(int position) { return sqlite3_bind_null(stmt(), position) == SQLITE_OK ? 0 : -1; }
int SqliteQuery::bindBlob(int position, const std::string& bytes) {
    return sqlite3_bind_blob(stmt(), position, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK
               ? 0
               : -1;
}
// Rows changed by the connection's most recent INSERT, UPDATE or DELETE, not by this statement in
// particular; 0 without a connection.
int SqliteQuery::changes() const { return S().connection ? sqlite3_changes(S().connection) : 0; }

// Compares the GBK names exactly and gives the first match, or -1.
int SqliteQuery::columnIndex(const std::string& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i) == name) return i;
    return -1;
}
