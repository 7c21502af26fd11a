/*
 * Holds the list as keys file1..file10 in one INI section. Every change reads the list back
 * through paths(), edits it in memory, and has store() rewrite all ten keys.
 */
#include "RecentFiles.h"

#include "platform/AsciiCase.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace {

std::string keyFor(std::size_t i) { return "file" + std::to_string(i + 1); }

}  // namespace

bool RecentFiles::storable(const std::string& path) {
    // The string is built with length 3 so that NUL is among the characters searched for.
    if (path.empty() || path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !blank(path.front()) && !blank(path.back());
}

std::vector<std::string> RecentFiles::paths() const {
    const auto entries = IniFile::readSection(iniPath_, section);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < capacity; ++i) {
        const std::string key = keyFor(i);
        for (const auto& [k, v] : entries) {
            // Keys match regardless of ASCII case, and the first matching entry wins; empty values
            // and repeats are skipped, so later paths move up.
            if (!AsciiCase::equal(k, key)) continue;
            if (!v.empty() && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
            break;
        }
    }
    return out;
}

bool RecentFiles::add(const std::string& path) {
    if (!storable(path)) return false;
    std::vector<std::string> list = paths();
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    // Adding to a full list gives 11 entries; the oldest is cut.
    if (list.size() > capacity) list.resize(capacity);
    return store(list);
}

bool RecentFiles::remove(const std::string& path) {
    std::vector<std::string> list = paths();
    const auto end = std::remove(list.begin(), list.end(), path);
    // A path that is not listed leaves the file untouched and counts as success.
    if (end == list.end()) return true;
    list.erase(end, list.end());
    return store(list);
}

bool RecentFiles::clear() { return store({}); }

bool RecentFiles::store(const std::vector<std::string>& list) const {
    // Every key is written, emptied ones included, so no older entry remains.
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t i = 0; i < capacity; ++i) entries.emplace_back(keyFor(i), i < list.size() ? list[i] : "");
    return IniFile::write(iniPath_, section, entries);
}
