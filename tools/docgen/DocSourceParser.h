#pragma once
// Reads the documentation group files (format in data/docs/README.md) and
// checks what one file alone cannot: unique ids and unique names across
// every file. Problems come back as "file:line: message" texts; the parser
// never throws and keeps going after an error so that one run reports all
// of them. Pure functions, no shared state.
#include "docgen/DocSource.h"
#include <string>
#include <vector>

class DocSourceParser {
public:
    // Parses one file's UTF-8 text; `label` names the file in messages.
    // Appends the group and its entries to `out`, problems to `errors`.
    static void parse(const std::string& label, const std::string& text, DocSourceSet& out,
                      std::vector<std::string>& errors);

    // Checks across files: group and entry ids unique, no Chinese name twice,
    // no English name twice (ignoring ASCII case, since English is matched
    // that way when a sketch is turned into Chinese).
    static void validate(const DocSourceSet& set, std::vector<std::string>& errors);

    // True when `name` is usable as a table word: not empty, no blank of any
    // kind (a blank would shift the positional pairing of the word lists).
    static bool isUsableWord(const std::string& name);
};
