#pragma once
// File-system access for the rest of ZAV.
//
// Paths are the one text of the program that is not GBK: they hold the file
// system's own bytes (UTF-8 on Linux) from the dialog or directory listing
// that produced them to the system call that uses them, and are never
// converted on the way, so a name GBK cannot hold (😀.ino, a run folder with
// Hangul) opens and saves like any other; messages that name a file are made
// in UTF-8 for the same reason. Contents are raw bytes, never converted.
// Every call is self-contained and thread-safe.
#include <optional>
#include <string>
#include <vector>

class FileSystem {
public:
    // This platform's path separator ("/" here; the Windows build used "\").
    static constexpr char separator = '/';

    static bool fileExists(const std::string& path);  // a regular file
    static bool directoryExists(const std::string& path);
    // Creates the directory and any missing parents; true when it exists after.
    static bool makePath(const std::string& path);

    // Whole file as bytes; nullopt when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path);
    // Writes through a temporary file in the same directory and renames it over
    // `path`, so a failed write never truncates the old file. On failure returns
    // false and, when `error` is given, a short reason (GBK).
    // Who may read the written file: `Usual` keeps the permissions of the
    // file being replaced (new files 0644); `OwnerOnly` makes it 0600, for
    // files that hold secrets (user.ini keeps a token and a password).
    enum class Access { Usual, OwnerOnly };
    static bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                                Access access = Access::Usual);

    // Names (not paths) of the regular files in `dir` whose extension, compared
    // case-insensitively, is one of `extensions` (given with the dot), sorted
    // as their GBK forms sort (Chinese names roughly by pinyin), then by bytes.
    static std::vector<std::string> listFiles(const std::string& dir, const std::vector<std::string>& extensions);

    // Directory of the running executable, without a trailing separator.
    static std::string executableDirectory();

    static bool removeFile(const std::string& path);
};
