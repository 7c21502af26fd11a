#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

// Paths are the file system's own bytes: names GBK cannot hold work like
// any other, and nothing is converted on the way.
TEST(FileSystem, NamesPassToTheFileSystemAsTheyAre) {
    TempDir dir(u8"运行 폴더");
    for (const std::string& name :
         {u8str(u8"草稿.ino"), u8str(u8"😀.ino"), u8str(u8"café.ino"), u8str(u8"한글/스케치.ino")}) {
        const std::string file = dir.path() + "/" + name;
        ASSERT_TRUE(FileSystem::makePath(file.substr(0, file.rfind('/')))) << file;
        EXPECT_FALSE(FileSystem::fileExists(file));
        ASSERT_TRUE(FileSystem::writeFileAtomic(file, name)) << file;
        EXPECT_TRUE(FileSystem::fileExists(file));
        EXPECT_FALSE(FileSystem::directoryExists(file));
        EXPECT_EQ(*FileSystem::readFile(file), name);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "written under its own name";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4);
}

TEST(FileSystem, ListFilesFiltersByExtensionCaseInsensitively) {
    TempDir dir;
    const std::string base = dir.path();
    for (const std::string& name :
         std::vector<std::string>{"b.ino", "a.C", "c.txt", u8str(u8"灯.INO"), u8str(u8"😀.ino"), u8str(u8"次.ino"),
                                  u8str(u8"阿.ino"), u8str(u8"波.ino")})
        ASSERT_TRUE(FileSystem::writeFileAtomic(base + "/" + name, "x"));
    ASSERT_TRUE(FileSystem::makePath(base + "/sub.ino"));
    // Chinese names in GBK order, which is pinyin order for common characters.
    const std::vector<std::string> expected = {
        "a.C", "b.ino", u8str(u8"阿.ino"), u8str(u8"波.ino"), u8str(u8"次.ino"), u8str(u8"灯.INO"), u8str(u8"😀.ino")};
    EXPECT_EQ(FileSystem::listFiles(base, {".ino", ".c"}), expected);
}

TEST(FileSystem, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string file = dir.path() + "/keep.ino";
    ASSERT_TRUE(FileSystem::writeFileAtomic(file, "old"));

    // A file-size limit makes the write fail part-way, as a full disk would
    // (and unlike permissions it holds for root too).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = FileSystem::writeFileAtomic(file, std::string(64 * 1024, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*FileSystem::readFile(file), "old");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(FileSystem, MakePathCreatesParentsAndMissingReadFails) {
    TempDir dir;
    const std::string deep = dir.path() + u8str(u8"/x/调试/z");
    EXPECT_TRUE(FileSystem::makePath(deep));
    EXPECT_TRUE(FileSystem::directoryExists(deep));
    EXPECT_FALSE(FileSystem::readFile(deep + "/none").has_value());
}

// Saving through a symbolic link changes the file it points to and leaves
// the link a link; chains and relative targets are followed.
TEST(FileSystem, WriteThroughSymbolicLinksUpdatesTheTarget) {
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string real = dir.file(u8"草稿/real.ino");
    fs::create_directories(dir.file(u8"草稿"));
    fs::create_directories(dir.file("links"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(real, "old"));
    fs::create_symlink(u8str(u8"../草稿/real.ino"), dir.file("links/relative.ino"));
    fs::create_symlink(dir.file("links/relative.ino"), dir.file("links/chain.ino"));

    for (const char* link : {"links/relative.ino", "links/chain.ino"}) {
        const std::string text = std::string("new through ") + link;
        ASSERT_TRUE(FileSystem::writeFileAtomic(dir.file(link), text)) << link;
        EXPECT_TRUE(fs::is_symlink(dir.file(link))) << link;
        EXPECT_EQ(*FileSystem::readFile(real), text) << link;
    }
    // Nothing but the real file sits in its folder (no temporary file left).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file(u8"草稿")), {}), 1);

    // A dangling link: the write creates the file it names.
    fs::create_symlink("made.ino", dir.file("links/dangling.ino"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(dir.file("links/dangling.ino"), "made"));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/dangling.ino")));
    EXPECT_EQ(*FileSystem::readFile(dir.file("links/made.ino")), "made");
}

TEST(FileSystem, RewriteKeepsTheFilesPermissions) {
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string file = dir.file("script.ino");
    ASSERT_TRUE(FileSystem::writeFileAtomic(file, "old"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));  // a new file
    for (const auto mode : {fs::perms(0755), fs::perms(0660), fs::perms(0600)}) {
        fs::permissions(file, mode);
        ASSERT_TRUE(FileSystem::writeFileAtomic(file, "new"));
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
    // Through a link, the target's permissions are the ones kept.
    fs::permissions(file, fs::perms(0750));
    fs::create_symlink("script.ino", dir.file("link.ino"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(dir.file("link.ino"), "linked"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0750));
}
