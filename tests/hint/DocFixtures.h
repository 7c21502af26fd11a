#pragma once
// Small DocList records for the typing-assistance tests.
#include "docdb/DocRecord.h"

inline DocRecord docEntry(const char* name, const char* en, int tClass, int isFun, const char* content) {
    return DocRecord::entry(0, 0, tClass, name, en, content, isFun);
}

inline DocRecord docGroup(const char* name) { return DocRecord::group(0, name); }
