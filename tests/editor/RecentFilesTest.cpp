/*
 * Checks the recent-files list that RecentFiles keeps in an ini file: most recent first, no
 * duplicates, a fixed capacity, removal and clearing. Each change is written out, so a fresh
 * RecentFiles on the same file reads the same list. Writes to the list's own section leave other
 * sections of the ini intact. Paths that an ini line could not hold unchanged are refused.
 */
#include "editor/core/RecentFiles.h"

#include "platform/IniFile.h"
#include "support/NativeFile.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Paths = std::vector<std::string>;

TEST(RecentFiles, MostRecentFirstWithoutDuplicatesUpToCapacity) {
    TempDir dir;
    RecentFiles recent(dir.file("config/user.ini"));
    EXPECT_TRUE(recent.paths().empty());

    ASSERT_TRUE(recent.add("/s/a.ino"));
    ASSERT_TRUE(recent.add(u8str(u8"/s/灯/b.ino")));
    // Adding a path that is already listed moves it to the front; it is not added a second time.
    ASSERT_TRUE(recent.add("/s/a.ino"));  // moves to the front
    EXPECT_EQ(recent.paths(), (Paths{"/s/a.ino", u8str(u8"/s/灯/b.ino")}));

    // Fourteen distinct paths are added in all. Ending with n2 at the back means the ten kept
    // paths are n2..n11, and a.ino and b.ino have dropped out.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(recent.add("/s/n" + std::to_string(i) + ".ino"));
    const Paths all = recent.paths();
    ASSERT_EQ(all.size(), RecentFiles::capacity);
    EXPECT_EQ(all.front(), "/s/n11.ino");
    EXPECT_EQ(all.back(), "/s/n2.ino");

    ASSERT_TRUE(recent.remove("/s/n5.ino"));
    EXPECT_EQ(recent.paths().size(), RecentFiles::capacity - 1);
    // A second object on the same file sees the removal, so remove writes the file.
    EXPECT_EQ(RecentFiles(dir.file("config/user.ini")).paths(), recent.paths());  // read afresh from the file
    ASSERT_TRUE(recent.clear());
    EXPECT_TRUE(recent.paths().empty());
}

TEST(RecentFiles, KeepsItsOwnSectionAndLeavesTheLoginAlone) {
    TempDir dir;
    const std::string ini = dir.file("user.ini");
    NativeFile::write(ini, "[login]\r\nname=xiaoming\r\ntoken=abc\r\n");
    RecentFiles recent(ini);
    // An emoji outside GBK is stored as its UTF-8 bytes under file1.
    const std::string outsideGbk = u8str(u8"/home/u/😀.ino");  // path bytes stored as given
    ASSERT_TRUE(recent.add(outsideGbk));
    EXPECT_EQ(IniFile::read(ini, "login", "token"), "abc");
    EXPECT_EQ(IniFile::read(ini, "login", "name"), "xiaoming");
    EXPECT_EQ(IniFile::read(ini, RecentFiles::section, "file1"), outsideGbk);
    EXPECT_EQ(recent.paths(), Paths{outsideGbk});
}

TEST(RecentFiles, RefusesPathsAnIniLineWouldChange) {
    TempDir dir;
    RecentFiles recent(dir.file("user.ini"));
    // Refused paths: empty, with a line break, with a leading or trailing blank, or with a NUL.
    // The length-6 constructor is what keeps the NUL in the last string.
    for (const std::string& bad : {std::string(), std::string("/s/a\nb.ino"), std::string(" /s/lead.ino"),
                                   std::string("/s/trail.ino "), std::string("/s/a\0b", 6)})
        EXPECT_FALSE(recent.add(bad)) << bad;
    EXPECT_TRUE(recent.paths().empty());
    // Blanks inside a path are accepted; only the ends matter.
    EXPECT_TRUE(recent.add("/s/with blank inside.ino"));
    EXPECT_EQ(recent.paths(), (Paths{"/s/with blank inside.ino"}));
}
