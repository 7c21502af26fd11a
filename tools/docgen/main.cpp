// zav_docgen OUTPUT.db GROUP-FILE...
// Builds the shipped lib.db from the documentation group files (format in
// data/docs/README.md). Format errors end the run with status 1 and leave
// OUTPUT untouched; names that break each other during translation are
// reported as warnings (the data check under tests/data fails on them).
#include "docgen/DocRowOrder.h"
#include "docgen/DocSourceParser.h"
#include "docgen/LibDbWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zav_docgen OUTPUT.db GROUP-FILE...\n");
        return 2;
    }
    DocSourceSet set;
    std::vector<std::string> errors;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            errors.push_back(std::string(argv[i]) + ": cannot read");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        DocSourceParser::parse(argv[i], text.str(), set, errors);
    }
    DocSourceParser::validate(set, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "zav_docgen: error: %s\n", e.c_str());
        std::fprintf(stderr, "zav_docgen: %zu error(s); %s not written\n", errors.size(), argv[1]);
        return 1;
    }
    std::vector<std::string> warnings;
    std::vector<size_t> rows = DocRowOrder::order(set.entries, warnings);
    for (const auto& c : DocRowOrder::conflicts(set.entries, rows)) warnings.push_back(c);
    for (const auto& w : warnings) std::fprintf(stderr, "zav_docgen: warning: %s\n", w.c_str());

    std::string error;
    if (!LibDbWriter::write(argv[1], set, rows, error)) {
        std::fprintf(stderr, "zav_docgen: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("zav_docgen: wrote %zu groups and %zu entries to %s\n", set.groups.size(), set.entries.size(), argv[1]);
    return 0;
}
