/*
 * Wraps one libpq connection. The constructor connects and sets the session's statement time-out.
 * run prepares each distinct statement text once and executes it with text parameters. query and
 * execute turn the result into rows or a changed-row count. fail throws StoreError, and it marks
 * the connection broken only when libpq reports it disconnected.
 */
#include "store/PgConnection.h"

#include "store/StoreError.h"

#include <libpq-fe.h>

namespace {

// libpq's messages span lines; the service logs one line per event.
std::string oneLine(std::string message) {
    for (char& c : message)
        if (c == '\n' || c == '\t') c = ' ';
    while (!message.empty() && message.back() == ' ') message.pop_back();
    return message;
}

// Frees a result however the call leaves.
struct ResultHolder {
    PGresult* result;
    ~ResultHolder() { PQclear(result); }
};

}  // namespace

std::string PgConnection::numbered(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        // Placeholders are numbered left to right from 1, e.g. "a = ? AND b = ?" becomes "a = $1
        // AND b = $2".
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

PgConnection::PgConnection(const std::string& uri, int statement_timeout_ms) {
    // Later keywords win, so a connect_timeout in the URI overrides ours.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "zav-service", uri.c_str(), nullptr};
    // dbname carries the whole URI, and the final 1 (expand_dbname) makes libpq expand it into its
    // parts.
    connection_ = PQconnectdbParams(keys, values, 1);
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
        const std::string message = oneLine(connection_ ? PQerrorMessage(connection_) : "out of memory");
        PQfinish(connection_);
        connection_ = nullptr;
        throw StoreError(message);
    }
    // With false, set_config keeps the time-out for the whole session instead of one transaction.
    query("SELECT set_config('statement_timeout', ?, false)", {std::to_string(statement_timeout_ms)});
}

PgConnection::~PgConnection() { PQfinish(connection_); }

bool PgConnection::healthy() const { return !broken_ && PQstatus(connection_) == CONNECTION_OK; }

void PgConnection::fail(const std::string& what, PGresult* result) {
    const std::string message = oneLine(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
    // A statement error leaves the connection usable; only a lost connection sets broken_, which
    // healthy() reports to the pool.
    if (PQstatus(connection_) != CONNECTION_OK) broken_ = true;
    PQclear(result);
    throw StoreError(what + ": " + message);
}

PGresult* PgConnection::run(const std::string& sql, const SqlValues& values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names s1, s2, ... follow the map's size, so each new text gets an unused name.
        const std::string name = "s" + std::to_string(prepared_.size() + 1);
        PGresult* made = PQprepare(connection_, name.c_str(), numbered(sql).c_str(), 0, nullptr);
        if (PQresultStatus(made) != PGRES_COMMAND_OK) fail("prepare", made);
        PQclear(made);
        found = prepared_.emplace(sql, name).first;
    }
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Numbers are sent as decimal text. A nullptr value keeps a null pointer, which libpq
        // sends as SQL NULL.
        if (const auto* number = std::get_if<long long>(&values[i])) {
            texts[i] = std::to_string(*number);
            pointers[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&values[i])) {
            pointers[i] = text->c_str();
        }
    }
    PGresult* result = PQexecPrepared(connection_, found->second.c_str(), static_cast<int>(values.size()),
                                      pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // fail clears the result before throwing, so only a successful result reaches the caller, who
    // must free it.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) fail("statement", result);
    return result;
}

SqlRows PgConnection::query(const std::string& sql, const SqlValues& values) {
    ResultHolder held{run(sql, values)};
    SqlRows rows;
    const int count = PQntuples(held.result);
    const int columns = PQnfields(held.result);
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        SqlRow row;
        row.cells.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(held.result, r, c))
                row.cells.emplace_back(std::nullopt);
            else
                row.cells.emplace_back(std::string(PQgetvalue(held.result, r, c),
                                                   static_cast<std::size_t>(PQgetlength(held.result, r, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

long long PgConnection::execute(const std::string& sql, const SqlValues& values) {
    ResultHolder held{run(sql, values)};
    const char* changed = PQcmdTuples(held.result);
    // PQcmdTuples gives an empty string for commands without a row count, such as BEGIN, and that
    // case returns 0.
    return changed && *changed ? std::stoll(changed) : 0;
}

void PgConnection::begin() { execute("BEGIN", {}); }

void PgConnection::commit() { execute("COMMIT", {}); }

void PgConnection::rollback() noexcept {
    // With no transaction open there is nothing to undo. The ROLLBACK result is discarded
    // unchecked, so rollback never throws.
    if (PQtransactionStatus(connection_) == PQTRANS_IDLE) return;
    PGresult* result = PQexec(connection_, "ROLLBACK");
    PQclear(result);
}
