#pragma once
// One record of the in-memory documentation: a group (kind 1, from docs_type
// or a group list of the web service) or an entry (kind 2, from docs).
// Texts are GBK.
#include <string>
#include <vector>

struct DocRecord {
    static constexpr int Group = 1;
    static constexpr int Entry = 2;

    int kind = 0;         // Group or Entry
    std::string name;     // group name, or the entry's Chinese name (cn)
    int type = 0;         // group id (own id for a group, its group's for an entry)
    int t_class = 0;      // keyword class 1..3 (0 for groups; other values: no class)
    std::string en;       // English (Arduino C++) name; empty for groups
    int id = 0;           // group or entry id
    int is_fun = 0;       // 1 when the name is a function
    std::string content;  // explanation (decoded), empty for groups

    static DocRecord group(int id, std::string name) {
        DocRecord r;
        r.kind = Group;
        r.id = r.type = id;
        r.name = std::move(name);
        return r;
    }
    static DocRecord entry(int id, int type, int t_class, std::string cn, std::string en,
                           std::string content = std::string(), int is_fun = 0) {
        DocRecord r;
        r.kind = Entry;
        r.id = id;
        r.type = type;
        r.t_class = t_class;
        r.name = std::move(cn);
        r.en = std::move(en);
        r.content = std::move(content);
        r.is_fun = is_fun;
        return r;
    }
};

// The ordered documentation: every group record first, then every entry, each
// in the order the database (or the web service) gave them.
using DocList = std::vector<DocRecord>;
