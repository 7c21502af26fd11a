#pragma once
// Short-hands for DocLists in the translation tests (texts GBK).
#include "docdb/DocRecord.h"

#include <string>

inline DocRecord groupRecord(int id, const std::string& name) { return DocRecord::group(id, name); }

inline DocRecord entryRecord(int id, int type, int t_class, const std::string& cn, const std::string& en) {
    return DocRecord::entry(id, type, t_class, cn, en);
}
