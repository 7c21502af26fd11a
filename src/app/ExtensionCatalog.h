#pragma once
// The list of every published documentation group with its entries, as the
// extension documents window ("添加文档") shows it, read from the answers of
// the all-groups call (getAlldocs) and the entry-list call (getdocslist).
//
// Only an answer whose code is "100" adds anything; any other code leaves the
// catalogue as it is. Members are read by path: 'data[i].name', 'data[i].Id'
// of a group; 'data[i].type', 'data[i].cn', 'data[i].Id' of an entry, which
// goes under every group whose id equals its type. Pure; any thread.
#include <string>
#include <vector>

class JsonDoc;

class ExtensionCatalog {
public:
    struct Entry {
        int id = 0;
        std::string cn;  // GBK
    };
    struct Group {
        int id = 0;
        std::string name;  // GBK
        std::vector<Entry> entries;
    };

    // All-groups answer: appends its groups. True when the code was "100".
    bool takeGroups(const std::string& code, const JsonDoc& answer);
    // Entry-list answer: adds its entries to their groups. True when "100".
    bool takeEntries(const std::string& code, const JsonDoc& answer);

    // The value of the entry-list call: each group id followed by ",".
    std::string groupIds() const;
    const std::vector<Group>& groups() const { return groups_; }

    static constexpr const char* successCode = "100";

private:
    std::vector<Group> groups_;
};
