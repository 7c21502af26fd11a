/*
 * Changes lib.db for the extension-group commands and the documentation synchronisation. Every
 * change goes through inTransaction(), which opens the file without creating it and runs a
 * callback between BEGIN and COMMIT. It rolls back when the callback or the commit fails, then
 * closes the file. Insert statements are built as text from records, with quoted texts escaped by
 * SqlQuote. extensionIds() reads my_docs without a transaction.
 */
#include "DocTables.h"

#include "Base64.h"
#include "SqlQuote.h"
#include "SqliteDb.h"
#include "platform/FileSystem.h"

#include <functional>

namespace {

std::string groupInsert(const DocRecord& g) {
    // A group's type is written as its id; DocRecord::group() sets both to the same value.
    return "insert into docs_type(id,name) values(" + std::to_string(g.type) + ",'" + SqlQuote::single(g.name) + "')";
}

std::string entryInsert(const DocRecord& e) {
    // Numbers go in bare through to_string. cn and en are escaped, so a cn of a'b is written as
    // 'a''b'. Content is Base64-encoded, and that alphabet holds no quote.
    return "insert into docs(id,type,t_class,cn,en,content,is_fun) values(" + std::to_string(e.id) + "," +
           std::to_string(e.type) + "," + std::to_string(e.t_class) + ",'" + SqlQuote::single(e.name) + "','" +
           SqlQuote::single(e.en) + "','" + base64_encode(e.content) + "'," + std::to_string(e.is_fun) + ")";
}

// && stops at the first failure and leaves docs unemptied; the surrounding transaction then rolls
// back the whole change.
bool emptyDocumentation(SqliteDb& db) { return db.exec("DELETE FROM docs_type") && db.exec("DELETE FROM docs"); }

// Opens the file, runs `change` inside one transaction and closes the file.
// The transaction commits only when `change` gives true.
bool inTransaction(const std::string& path, const std::function<bool(SqliteDb&)>& change) {
    // A missing file fails here, before any open, so no change ever runs on a new empty database.
    if (!FileSystem::fileExists(path)) return false;
    SqliteDb db;
    if (!db.open(path, true, std::string(), 0, 0) || !db.begin()) {
        db.close();
        return false;
    }
    // A failed commit counts as a failure too, so a rollback is attempted after either kind of
    // failure.
    const bool ok = change(db) && db.commit();
    if (!ok) db.rollback();
    db.close();
    return ok;
}

}  // namespace

std::string DocTables::extensionIds() const {
    if (!FileSystem::fileExists(path_)) return std::string();
    SqliteDb db;
    db.open(path_, true, std::string(), 0, 0);
    std::string ids;
    {
        // The query lives in its own scope, so its handle is gone before close() runs.
        SqliteQuery q = db.query("select * from my_docs");
        if (q.isValid() && q.rowCount() > 0) {
            // Rows 7 and 9 give "7,9,": every id, the last one included, is followed by a comma.
            q.reset();
            while (q.next()) ids += q.columnText(0) + ",";
        }
    }
    db.close();
    return ids;
}

bool DocTables::rewrite(const DocList& docs) const {
    return inTransaction(path_, [&docs](SqliteDb& db) {
        if (!emptyDocumentation(db)) return false;
        for (const DocRecord& r : docs)
            if (!db.exec(r.kind == DocRecord::Group ? groupInsert(r) : entryInsert(r))) return false;
        return true;
    });
}

DocTables::Change DocTables::addExtensionGroup(int groupId) const {
    bool already = false;
    const bool ok = inTransaction(path_, [&](SqliteDb& db) {
        {
            SqliteQuery q = db.query("select count(*) from my_docs where docs_id=" + std::to_string(groupId));
            if (!q.isValid() || !q.next()) return false;
            already = q.columnInt(0) > 0;
            // The count statement is finalized before the insert runs on the same connection.
            q.finalize();
        }
        // Returning true commits an empty transaction, and the `already` flag then turns the
        // result into AlreadyAdded.
        if (already) return true;
        return db.exec("insert into my_docs(docs_id) values(" + std::to_string(groupId) + ")") &&
               emptyDocumentation(db);
    });
    if (!ok) return Change::Failed;
    return already ? Change::AlreadyAdded : Change::Done;
}

DocTables::Change DocTables::removeExtensionGroup(int groupId) const {
    const bool ok = inTransaction(path_, [groupId](SqliteDb& db) {
        // This is Done even when no row had that id: deleting zero rows succeeds, and both
        // documentation tables are emptied anyway.
        return db.exec("delete from my_docs where docs_id=" + std::to_string(groupId)) && emptyDocumentation(db);
    });
    return ok ? Change::Done : Change::Failed;
}
