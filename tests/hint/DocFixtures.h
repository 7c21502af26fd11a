#pragma once
// Small DocList records for the typing-assistance tests.
#include "docdb/DocRecord.h"

inline DocRecord docEntry(const char* name, const char* en, int tClass, int isFun, const char* content)
{
    DocRecord r;
    r.kind = DocRecord::Entry;
    r.name = name;
    r.en = en;
    r.t_class = tClass;
    r.is_fun = isFun;
    r.content = content;
    return r;
}

inline DocRecord docGroup(const char* name)
{
    DocRecord r;
    r.kind = DocRecord::Group;
    r.name = name;
    return r;
}
