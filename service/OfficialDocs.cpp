/*
 * Loads the documentation group files once. It lists the folder's group-*.txt files and sorts the
 * paths so they always parse in the same order. Each file is parsed into one DocSourceSet and the
 * whole set is validated. Only when no error was collected are groups_ (sorted by id) and entries_
 * (in DocRowOrder's order) replaced. is_official_id then searches the loaded groups.
 */
#include "OfficialDocs.h"

#include "docgen/DocRowOrder.h"
#include "docgen/DocSourceParser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

bool OfficialDocs::load(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code form ends the loop quietly on a missing or unreadable folder, and ec is
    // checked just after it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("group-", 0) == 0 && it->path().extension() == ".txt") files.push_back(it->path().string());
    }
    if (ec || files.empty()) {
        error = folder + ": no documentation group files (group-*.txt)";
        return false;
    }
    std::sort(files.begin(), files.end());
    DocSourceSet set;
    std::vector<std::string> errors;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An unreadable file is collected rather than returned, so one load reports every bad file
        // at once.
        if (!in) {
            errors.push_back(file + ": cannot read");
            continue;
        }
        DocSourceParser::parse(file, text.str(), set, errors);
    }
    DocSourceParser::validate(set, errors);
    if (!errors.empty()) {
        error.clear();
        for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    std::vector<std::string> warnings;
    // The members change only after all files parsed and validated, so a failed load leaves their
    // earlier contents as they were.
    groups_ = set.groups;
    std::sort(groups_.begin(), groups_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    entries_.clear();
    for (std::size_t row : DocRowOrder::order(set.entries, warnings)) entries_.push_back(set.entries[row]);
    return true;
}

bool OfficialDocs::is_official_id(long long id) const {
    for (const DocGroupSource& group : groups_)
        if (group.id == id) return true;
    return false;
}
