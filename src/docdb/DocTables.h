#pragma once
// What the documentation synchronisation and the extension-group commands
// change in lib.db: the ids of the added extension groups (my_docs) and the
// two documentation tables (docs_type, docs).
//
// Every operation opens the file given by its full path anew, never
// creates it (a missing file is a failure), and closes it before returning,
// so a caller on any thread holds the SQLite layer's lock only while the
// operation runs. Every change runs in one transaction: on a failure the file
// keeps exactly what it held before.
#include "DocRecord.h"

#include <string>

class DocTables {
public:
    explicit DocTables(std::string databasePath) : path_(std::move(databasePath)) {}

    // "select * from my_docs": each row's column-0 text followed by ",", in
    // row order ("7,9,"); empty when the table has no row or cannot be read.
    std::string extensionIds() const;

    // Replaces the documentation: "DELETE FROM docs_type", "DELETE FROM docs",
    // then one insert per record of `docs` in order (groups with their type as
    // id, entries with their content Base64-encoded). All or nothing: the
    // first failing statement rolls everything back and gives false.
    bool rewrite(const DocList& docs) const;

    enum class Change {
        Done,          // my_docs changed and both documentation tables emptied
        AlreadyAdded,  // add: the group is in my_docs already; nothing changed
        Failed,        // the file is missing or a statement failed; nothing changed
    };
    // "insert into my_docs(docs_id) values(id)" unless a row with that id is
    // there already, then the documentation tables are emptied so the next
    // start fetches them again with the new group.
    Change addExtensionGroup(int groupId) const;
    // "delete from my_docs where docs_id=id", then the documentation tables
    // are emptied.
    Change removeExtensionGroup(int groupId) const;

private:
    std::string path_;
};
