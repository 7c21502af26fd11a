#pragma once
// Writes the shipped lib.db: tables config (one row, empty arduino_path),
// docs_type(id, name), docs(id, type, t_class, cn, en, content, is_fun) and an
// empty my_docs(docs_id), with the column order the program reads by
// position. docs gets no primary key and no index, so "select * from docs"
// returns the rows in insertion order, which is the translation order.
//
// The file is built under a temporary name next to `path` and renamed over
// it at the end, so a failed run never leaves a half-written lib.db behind.
// Uses the process-wide SQLite layer: call it from one thread at a time.
#include "docgen/DocSource.h"
#include <cstddef>
#include <string>
#include <vector>

class LibDbWriter {
public:
    // `path` is UTF-8 (a native path). Groups are written in ascending id
    // order, entries in the order of `rows` (indexes into set.entries).
    // Returns false with `error` set when anything fails.
    static bool write(const std::string& path, const DocSourceSet& set, const std::vector<size_t>& rows,
                      std::string& error);
};
