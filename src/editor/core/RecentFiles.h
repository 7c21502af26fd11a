#pragma once
// The sketches opened or saved last, most recent first, kept in user.ini in a
// section of their own ("recent_files": keys file1 .. file10), so the login
// section and every other line of the file stay as they are.
//
// Paths are stored as the bytes given (the file system's own names); a path
// an INI line cannot carry as it is (empty, a line break or NUL inside,
// blanks at either end, which the file's reader trims) is refused rather than
// stored changed. Every call reads the file afresh; Qt-free.
#include <cstddef>
#include <string>
#include <vector>

class RecentFiles {
public:
    static constexpr const char* section = "recent_files";
    static constexpr std::size_t capacity = 10;

    explicit RecentFiles(std::string iniPath) : iniPath_(std::move(iniPath)) {}

    // At most `capacity` paths, most recent first, no duplicates.
    std::vector<std::string> paths() const;
    // Puts `path` first (moving it when listed), dropping the oldest beyond
    // capacity. False when the path cannot be stored or user.ini not written.
    bool add(const std::string& path);
    bool remove(const std::string& path);
    bool clear();

    static bool storable(const std::string& path);

private:
    bool store(const std::vector<std::string>& paths) const;

    std::string iniPath_;
};
