#pragma once
// Short-hands for DocLists in the translation tests (texts GBK).
#include "docdb/DocRecord.h"

#include <string>

inline DocRecord groupRecord(int id, const std::string& name) {
    DocRecord r;
    r.kind = DocRecord::Group;
    r.id = r.type = id;
    r.name = name;
    return r;
}

inline DocRecord entryRecord(int id, int type, int t_class, const std::string& cn, const std::string& en) {
    DocRecord r;
    r.kind = DocRecord::Entry;
    r.id = id;
    r.type = type;
    r.t_class = t_class;
    r.name = cn;
    r.en = en;
    return r;
}
