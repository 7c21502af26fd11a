#pragma once
// Escaping of values spliced into ZAV's fixed SQL texts.
//
// Statements are fixed texts with values written in between quotes; these
// helpers make a value safe for its quotes, so a name, search text or path
// holding the quote character neither breaks nor alters the statement.
#include <string>

class SqlQuote {
public:
    // Value for use between single quotes: every ' doubled.
    static std::string single(const std::string& value);
    // Value for use between double quotes: every " doubled.
    static std::string dbl(const std::string& value);
};
