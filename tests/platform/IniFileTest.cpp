/*
 * Tests IniFile's read and write on real files in a temporary directory. read falls back to the
 * given default, or to an empty string, when the file, the section or the key is absent. write
 * changes a key in place, adds a key to its section or appends a new section, keeping comments and
 * other lines, and creates missing directories.
 */
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(IniFile, MissingFileOrKeyReadsDefault) {
    TempDir dir;
    const std::string ini = dir.file("user.ini");
    // No file exists yet, so the fourth argument comes back as given.
    EXPECT_EQ(IniFile::read(ini, "login", "token", "none"), "none");
    ASSERT_TRUE(IniFile::write(ini, "login", "name", "小明"));
    // The file and section now exist but the key does not; with no default passed the answer is
    // empty.
    EXPECT_EQ(IniFile::read(ini, "login", "token"), "");
    // The file exists but has no such section, so the default is returned.
    EXPECT_EQ(IniFile::read(ini, "other", "name", "d"), "d");
}

TEST(IniFile, WriteCreatesDirectoryAndKeepsOtherLines) {
    // The directory name holds Chinese and a blank, so every path built below goes through a
    // non-ASCII name.
    TempDir dir(u8"配置 目录");
    const std::string ini = dir.path() + "/config/user.ini";
    ASSERT_TRUE(FileSystem::makePath(dir.path()));
    ASSERT_TRUE(FileSystem::makePath(ini.substr(0, ini.rfind('/'))));
    // The seeded file uses CRLF line endings, a capitalised section name, blanks around "=" and a
    // comment line, all of which must survive the writes below.
    ASSERT_TRUE(FileSystem::writeFileAtomic(
        ini, "; comment stays\r\n[Login]\r\nName = old\r\ntoken=abc\r\n\r\n[other]\r\nk=v\r\n"));

    ASSERT_TRUE(IniFile::write(ini, "login", "TOKEN", "新的"));  // case-insensitive section and key
    ASSERT_TRUE(IniFile::write(ini, "login", "pass", "p=w"));    // new key inside the section
    ASSERT_TRUE(IniFile::write(ini, "third", "a", "1"));         // new section at the end

    EXPECT_EQ(IniFile::read(ini, "LOGIN", "token"), "新的");
    EXPECT_EQ(IniFile::read(ini, "login", "name"), "old");
    EXPECT_EQ(IniFile::read(ini, "login", "pass"), "p=w");
    EXPECT_EQ(IniFile::read(ini, "other", "k"), "v");
    EXPECT_EQ(IniFile::read(ini, "third", "a"), "1");
    auto text = FileSystem::readFile(ini);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("; comment stays"), std::string::npos);
    // The new key joins its own section, before the next one.
    EXPECT_LT(text->find("pass=p=w"), text->find("[other]"));
}

// Unlike the test above, nothing creates the directories first: write must make both missing
// levels itself.
TEST(IniFile, WriteIntoMissingDirectoryCreatesIt) {
    TempDir dir;
    const std::string ini = dir.path() + "/a/b/user.ini";
    ASSERT_TRUE(IniFile::write(ini, "login", "token", "t"));
    EXPECT_EQ(IniFile::read(ini, "login", "token"), "t");
}
