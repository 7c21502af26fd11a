#pragma once
// key=value settings in [section]s, read and written like the Windows
// private-profile functions that user.ini was made for.
//
// - A missing file, section or key reads as the default.
// - Section and key names compare case-insensitively (ASCII); blanks around
//   names and values are ignored.
// - Values are stored as the GBK bytes given, unencoded and unquoted.
// - A write keeps every other line of the file as it was, adds the section or
//   key when missing, creates the file and any missing directory, and replaces
//   the file atomically.
//
// Each call reads the file afresh; calls are thread-safe but not serialised
// against other processes.
#include "platform/FileSystem.h"

#include <string>
#include <utility>
#include <vector>

class IniFile {
public:
    static std::string read(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultValue = std::string());
    static bool write(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& value, FileSystem::Access access = FileSystem::Access::Usual);
    // Several keys of one section in one replacement of the file.
    static bool write(const std::string& path, const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& entries,
                      FileSystem::Access access = FileSystem::Access::Usual);
    // Every key=value of the section, in file order (empty when missing).
    static std::vector<std::pair<std::string, std::string>> readSection(const std::string& path,
                                                                        const std::string& section);
};
