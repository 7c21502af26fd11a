#pragma once
// The official documentation groups 1-6, read at start-up from the same group
// files (data/docs/group-*.txt) that make the editor's lib.db, with the entries
// in lib.db's row order (the order in which translation applies them). Read
// once, then only read: shared by every request thread without a lock.
#include "docgen/DocSource.h"

#include <string>
#include <vector>

class OfficialDocs {
public:
    // Reads every group-*.txt of `folder`; false with `error` ("file:line:
    // message" lines) when a file is unreadable or malformed, or none exists.
    bool load(const std::string& folder, std::string& error);

    const std::vector<DocGroupSource>& groups() const { return groups_; }
    // Entries in row order.
    const std::vector<DocEntrySource>& entries() const { return entries_; }
    bool is_official_id(long long id) const;

private:
    std::vector<DocGroupSource> groups_;
    std::vector<DocEntrySource> entries_;
};
