/*
 * Builds every program path from one run directory.
 */
#include "AppPaths.h"

#include "platform/FileSystem.h"

AppPaths AppPaths::fromRunDirectory(const std::string& runDir) {
    const std::string sep(1, FileSystem::separator);
    AppPaths p;
    p.runDir = runDir;
    // With runDir "/opt/zav" and separator '/', configDir becomes "/opt/zav/config/".
    p.configDir = runDir + sep + "config" + sep;
    p.libDir = runDir + sep + "lib" + sep;
    p.databaseDir = runDir + sep + "database" + sep;
    p.debugDir = runDir + sep + "debug";
    p.fontFile = runDir + sep + "font" + sep + "font_1.ttf";
    return p;
}

AppPaths AppPaths::forExecutable() { return fromRunDirectory(FileSystem::executableDirectory()); }

// The separator is added here because debugDir, unlike the other directories, has no trailing one.
std::string AppPaths::debugSketch() const { return debugDir + FileSystem::separator + "debug.ino"; }
