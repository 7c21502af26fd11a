/*
 * Writes the SQLite file under a temporary name and renames it over the target only after every
 * statement has committed. build() assembles the whole statement list first: the fixed schema,
 * groups sorted by id, then docs rows in the order of rows. It then runs the list in a single
 * transaction.
 */
#include "docgen/LibDbWriter.h"

#include "docdb/Base64.h"
#include "docdb/SqlQuote.h"
#include "docdb/SqliteDb.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// Stored texts are GBK: conversion happens before quoting, so quoting works on the bytes the
// database keeps.
std::string quoted(const std::string& utf8) { return "'" + SqlQuote::single(utf8_to_gbk(utf8)) + "'"; }

bool build(const std::string& tempPath, const DocSourceSet& set, const std::vector<size_t>& rows, std::string& error) {
    SqliteDb db;
    if (!db.open(utf8_to_gbk(tempPath), true, std::string(), 0, 1)) {
        error = "cannot create " + tempPath + ": " + gbk_to_utf8(db.lastError());
        return false;
    }
    std::vector<std::string> sql = {
        "create table config(arduino_path text)",
        "insert into config(arduino_path) values('')",
        "create table docs_type(id integer, name text)",
        "create table docs(id integer, type integer, t_class integer, cn text, en text, content text, "
        "is_fun integer)",
        "create table my_docs(docs_id integer)",
    };
    // A copy is sorted because the caller's set is const and its group order stays untouched.
    std::vector<DocGroupSource> groups = set.groups;
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (const auto& g : groups)
        sql.push_back("insert into docs_type(id,name) values(" + std::to_string(g.id) + "," + quoted(g.name) + ")");
    for (size_t r : rows) {
        const DocEntrySource& e = set.entries[r];
        sql.push_back("insert into docs(id,type,t_class,cn,en,content,is_fun) values(" + std::to_string(e.id) + "," +
                      std::to_string(e.group) + "," + std::to_string(e.t_class) + "," + quoted(e.cn) + "," +
                      quoted(e.en) + ",'" + base64_encode(utf8_to_gbk(e.text)) + "'," + std::to_string(e.is_fun) + ")");
    }
    bool ok = db.begin();
    // The first failing statement stops the loop and sets error. Its text is cut to 120 characters
    // in the message.
    for (size_t i = 0; ok && i < sql.size(); ++i) {
        ok = db.exec(sql[i]);
        if (!ok) error = "statement failed: " + gbk_to_utf8(sql[i]).substr(0, 120) + ": " + gbk_to_utf8(db.lastError());
    }
    if (ok) ok = db.commit();
    // A statement error is kept in preference to a commit error.
    if (!ok && error.empty()) error = "cannot commit: " + gbk_to_utf8(db.lastError());
    db.close();
    return ok;
}

}  // namespace

bool LibDbWriter::write(const std::string& path, const DocSourceSet& set, const std::vector<size_t>& rows,
                        std::string& error) {
    namespace fs = std::filesystem;
    const std::string tempPath = path + ".tmp";
    std::error_code ec;
    // A leftover temporary file from an earlier run is removed first; the error code is ignored.
    fs::remove(tempPath, ec);
    if (!build(tempPath, set, rows, error)) {
        fs::remove(tempPath, ec);
        return false;
    }
    // The rename replaces any existing file at path only after the whole build succeeded. On
    // failure the temporary file is deleted.
    fs::rename(tempPath, path, ec);
    if (ec) {
        error = "cannot rename " + tempPath + " to " + path + ": " + ec.message();
        fs::remove(tempPath, ec);
        return false;
    }
    return true;
}
