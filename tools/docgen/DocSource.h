#pragma once
// The documentation as the group files under data/docs/ describe it, before
// it becomes lib.db. All texts are UTF-8 here; the writer converts to GBK.
#include <string>
#include <vector>

struct DocGroupSource {
    int id = 0;
    std::string name;
    std::string where;  // "file:line" of the group line, for messages
};

struct DocEntrySource {
    int id = 0;
    int group = 0;     // id of the group whose file holds the entry
    int t_class = -1;  // 0..3; -1 while the "class" line is missing
    std::string cn;
    std::string en;
    int is_fun = -1;    // 0 or 1; -1 while the "fun" line is missing
    std::string text;   // explanation, lines joined with CR LF
    std::string where;  // "file:line" of the entry line
};

struct DocSourceSet {
    std::vector<DocGroupSource> groups;
    std::vector<DocEntrySource> entries;
};
