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

TEST(FileSystem, ChinesePathsWorkThroughGbk) {
    TempDir dir(u8"运行 目录");
    const std::string base = utf8_to_gbk(dir.path());
    const std::string file = base + "/草稿.ino";
    EXPECT_FALSE(FileSystem::fileExists(file));
    ASSERT_TRUE(FileSystem::writeFileAtomic(file, "函数 设置() {}"));
    EXPECT_TRUE(FileSystem::fileExists(file));
    EXPECT_TRUE(FileSystem::directoryExists(base));
    EXPECT_FALSE(FileSystem::directoryExists(file));
    EXPECT_EQ(*FileSystem::readFile(file), "函数 设置() {}");
    // The native name is UTF-8.
    struct stat st {};
    EXPECT_EQ(::stat((dir.path() + u8str(u8"/草稿.ino")).c_str(), &st), 0);
}

TEST(FileSystem, ListFilesFiltersByExtensionCaseInsensitively) {
    TempDir dir;
    const std::string base = utf8_to_gbk(dir.path());
    for (const char* name : {"b.ino", "a.C", "c.txt", "灯.INO"})
        ASSERT_TRUE(FileSystem::writeFileAtomic(base + "/" + name, "x"));
    ASSERT_TRUE(FileSystem::makePath(base + "/sub.ino"));
    const std::vector<std::string> expected = {"a.C", "b.ino", "灯.INO"};
    EXPECT_EQ(FileSystem::listFiles(base, {".ino", ".c"}), expected);
}

TEST(FileSystem, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string file = utf8_to_gbk(dir.path()) + "/keep.ino";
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
    const std::string deep = utf8_to_gbk(dir.path()) + "/x/调试/z";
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
    ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(real), "old"));
    fs::create_symlink(u8str(u8"../草稿/real.ino"), dir.file("links/relative.ino"));
    fs::create_symlink(dir.file("links/relative.ino"), dir.file("links/chain.ino"));

    for (const char* link : {"links/relative.ino", "links/chain.ino"}) {
        const std::string text = std::string("new through ") + link;
        ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(dir.file(link)), text)) << link;
        EXPECT_TRUE(fs::is_symlink(dir.file(link))) << link;
        EXPECT_EQ(*FileSystem::readFile(utf8_to_gbk(real)), text) << link;
    }
    // Nothing but the real file sits in its folder (no temporary file left).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file(u8"草稿")), {}), 1);

    // A dangling link: the write creates the file it names.
    fs::create_symlink("made.ino", dir.file("links/dangling.ino"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(dir.file("links/dangling.ino")), "made"));
    EXPECT_TRUE(fs::is_symlink(dir.file("links/dangling.ino")));
    EXPECT_EQ(*FileSystem::readFile(utf8_to_gbk(dir.file("links/made.ino"))), "made");
}

TEST(FileSystem, RewriteKeepsTheFilesPermissions) {
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string file = dir.file("script.ino");
    ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(file), "old"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));  // a new file
    for (const auto mode : {fs::perms(0755), fs::perms(0660), fs::perms(0600)}) {
        fs::permissions(file, mode);
        ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(file), "new"));
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
    // Through a link, the target's permissions are the ones kept.
    fs::permissions(file, fs::perms(0750));
    fs::create_symlink("script.ino", dir.file("link.ino"));
    ASSERT_TRUE(FileSystem::writeFileAtomic(utf8_to_gbk(dir.file("link.ino")), "linked"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0750));
}
