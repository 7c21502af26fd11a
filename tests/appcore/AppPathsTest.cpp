/*
 * Checks that AppPaths derives every directory and file from one run directory, and that
 * forExecutable uses the directory of the running test binary.
 */
#include "app/AppPaths.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

TEST(AppPaths, BuildsEveryPathFromTheRunDirectory) {
    const AppPaths p = AppPaths::fromRunDirectory("/opt/中文 程序");
    EXPECT_EQ(p.configDir, "/opt/中文 程序/config/");
    EXPECT_EQ(p.libDir, "/opt/中文 程序/lib/");
    EXPECT_EQ(p.databaseDir, "/opt/中文 程序/database/");
    // Unlike the other directories, debugDir has no trailing slash; debugSketch still adds one
    // before the file name.
    EXPECT_EQ(p.debugDir, "/opt/中文 程序/debug");
    EXPECT_EQ(p.fontFile, "/opt/中文 程序/font/font_1.ttf");
    EXPECT_EQ(p.databaseFile(), "/opt/中文 程序/database/lib.db");
    EXPECT_EQ(p.userIni(), "/opt/中文 程序/config/user.ini");
    EXPECT_EQ(p.debugSketch(), "/opt/中文 程序/debug/debug.ino");
}

TEST(AppPaths, RunDirectoryIsTheExecutablesDirectory) {
    const AppPaths p = AppPaths::forExecutable();
    EXPECT_TRUE(FileSystem::directoryExists(p.runDir));
    // runDir carries no trailing slash, so the derived directories join it with a single slash.
    EXPECT_NE(p.runDir.back(), '/');
    EXPECT_EQ(p.databaseDir, p.runDir + "/database/");
}
