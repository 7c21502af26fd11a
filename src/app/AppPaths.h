#pragma once
// The program's directories, all under the run directory (the directory of
// the executable). Set once when the main window is created and read-only
// afterwards, so any thread may read it. Paths are the file system's own
// bytes (see FileSystem) joined with this platform's separator; directory
// fields end with it except debugDir.
#include <string>

struct AppPaths {
    std::string runDir;       // no trailing separator
    std::string configDir;    // runDir/config/
    std::string libDir;       // runDir/lib/
    std::string databaseDir;  // runDir/database/
    std::string debugDir;     // runDir/debug (no trailing separator)
    std::string fontFile;     // runDir/font/font_1.ttf

    static AppPaths fromRunDirectory(const std::string& runDir);
    // Paths of the running executable's directory.
    static AppPaths forExecutable();

    std::string databaseFile() const { return databaseDir + "lib.db"; }
    std::string userIni() const { return configDir + "user.ini"; }
    std::string debugSketch() const;  // debugDir/debug.ino
};
