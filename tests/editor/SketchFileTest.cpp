/*
 * Checks SketchFile's path and name helpers: the tab title derived from a path, the filter's
 * extension added to a bare save name, which file names open as sketches, the name and number
 * offered for a new sketch, and the new-sketch template text.
 */
#include "editor/core/SketchFile.h"

#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

// The title is taken from the last path component. Every ".ino" and every ".c" is removed
// regardless of case, even inside a name: "arc.cpp" loses ".c" and becomes "arcpp".
TEST(SketchFile, TitleRemovesEveryInoThenEveryCIgnoringCase) {
    struct Case {
        std::string path;
        std::string title;
    } cases[] = {
        {"/home/u/blink.ino", "blink"},
        {"/home/u/my.c.ino", "my"},    // both substrings go
        {"/home/u/arc.cpp", "arcpp"},  // ".c" inside the name goes too
        {"/home/u/LOUD.INO", "LOUD"},  // case-insensitive
        {"/home/u/a.ino.ino", "a"},
        {"/tmp/x.c/新代码_1537.ino", "新代码_1537"},  // only the last component
        {"/home/u/灯.C", "灯"},
        {"/home/u/notes.txt", "notes.txt"},
        {u8str(u8"/home/中/中.ino"), u8str(u8"中")},
        {u8str(u8"/home/u/😀.C.INO"), u8str(u8"😀")},  // UTF-8 names as the file system has them
    };
    for (const auto& c : cases) EXPECT_EQ(SketchFile::titleForPath(c.path), c.title) << c.path;
}

TEST(SketchFile, BareNameGetsTheExtensionOfTheSelectedFilter) {
    struct Case {
        const char* path;
        int filter;
        const char* result;
    } cases[] = {
        {"/home/u/blink", 0, "/home/u/blink.ino"},
        {"/home/u/blink", 1, "/home/u/blink.txt"},
        {"/home/u/blink.c", 0, "/home/u/blink.c"},
        {"/home/u.d/blink", 0, "/home/u.d/blink.ino"},  // a dot in a folder name does not count
        {"", 0, ""},                                    // cancelled stays cancelled
    };
    // Filter 0 adds .ino and filter 1 adds .txt. A name that already has an extension keeps it,
    // and an empty path from a cancelled dialog stays empty.
    for (const auto& c : cases) EXPECT_EQ(SketchFile::withFilterExtension(c.path, c.filter), c.result) << c.path;
}

// Matching is exact and case-sensitive: only lowercase .ino and .c are accepted.
TEST(SketchFile, OpenTakesInoAndCFilesByExactExtension) {
    EXPECT_TRUE(SketchFile::isSketchFileName("a.ino"));
    EXPECT_TRUE(SketchFile::isSketchFileName("b.c"));
    EXPECT_FALSE(SketchFile::isSketchFileName("c.h"));
    EXPECT_FALSE(SketchFile::isSketchFileName("D.INO"));
    EXPECT_FALSE(SketchFile::isSketchFileName("e.C"));
    EXPECT_FALSE(SketchFile::isSketchFileName("f.cpp"));
}

TEST(SketchFile, OfferedNameAndTemplate) {
    // The two numbers appear side by side: 1 and 537 give 新代码_1537.
    EXPECT_EQ(SketchFile::offeredName(1, 537), u8str(u8"新代码_1537"));
    for (int mmss : {0, 537, 5959}) {
        // The draw stays within 100..999 and is the same for the same mmss.
        const int draw = SketchFile::drawForTime(mmss);
        EXPECT_GE(draw, 100);
        EXPECT_LE(draw, 999);
        EXPECT_EQ(draw, SketchFile::drawForTime(mmss)) << "the draw follows the seed";
    }
    const std::string t = SketchFile::templateText();
    EXPECT_EQ(t.rfind("函数 设置() {\r\n", 0), 0u);
    EXPECT_NE(t.find("\r\n函数 回路() {\r\n"), std::string::npos);
    EXPECT_EQ(t.back(), '}') << "no final line break";
    std::size_t lines = 1;
    // Counting each CRLF, starting the next search past it, plus one for the last line gives nine
    // lines.
    for (std::size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, 9u);
}
