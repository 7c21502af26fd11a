// The catalogue of published groups read from the all-groups and entry-list
// answers, and the restart command read from the system.
#include "app/ExtensionCatalog.h"
#include "net/JsonDoc.h"
#include "platform/FileSystem.h"
#include "platform/RestartCommand.h"
#include "platform/TextCodec.h"
#include "support/ServiceJson.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExtensionCatalog, EntriesGoUnderEveryGroupOfTheirType) {
    ExtensionCatalog catalog;
    // takeGroups receives the answer's code separately from the parsed answer. Group ids may be
    // numbers or text, and the repeated id 7 is kept as a group of its own.
    ASSERT_TRUE(catalog.takeGroups(
        "100",
        parsedAnswer(
            u8str(u8R"({"code":100,"data":[{"Id":7,"name":"小车"},{"Id":"9","name":"灯"},{"Id":7,"name":"同号"}]})"))));
    // groupIds lists every group in order, duplicates included, each id followed by a comma.
    EXPECT_EQ(catalog.groupIds(), "7,9,7,");
    // Entries are matched to groups by type: the type "9" of entry 91 matches group 9, and type 4
    // matches no group, so that entry is dropped.
    ASSERT_TRUE(catalog.takeEntries(
        "100",
        parsedAnswer(u8str(u8R"({"code":"100","data":[{"Id":71,"type":7,"cn":"前进"},{"Id":"91","type":"9","cn":"亮"},)"
                           u8R"({"Id":5,"type":4,"cn":"无主"}]})"))));
    const auto& groups = catalog.groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[1].id, 9);
    EXPECT_EQ(groups[1].name, "灯");
    ASSERT_EQ(groups[0].entries.size(), 1u);
    EXPECT_EQ(groups[0].entries[0].id, 71);
    EXPECT_EQ(groups[0].entries[0].cn, "前进");
    ASSERT_EQ(groups[2].entries.size(), 1u) << "under every group with that id";
    ASSERT_EQ(groups[1].entries.size(), 1u);
    EXPECT_EQ(groups[1].entries[0].id, 91);
}

TEST(ExtensionCatalog, OnlyCode100FillsIt) {
    const JsonDoc groups = parsedAnswer(u8str(u8R"({"code":200,"data":[{"Id":7,"name":"小车"}]})"));
    // Any code other than exactly "100" is refused and leaves the catalogue empty, even when the
    // answer carries data.
    for (const char* code : {"200", "101", "", "0"}) {
        ExtensionCatalog catalog;
        EXPECT_FALSE(catalog.takeGroups(code, groups)) << code;
        EXPECT_TRUE(catalog.groups().empty());
    }
    ExtensionCatalog catalog;
    ASSERT_TRUE(catalog.takeGroups("100", groups));
    // A refused entry list leaves the groups taken earlier without entries.
    EXPECT_FALSE(catalog.takeEntries("200", parsedAnswer(u8str(u8R"({"data":[{"Id":71,"type":7,"cn":"前进"}]})"))));
    EXPECT_TRUE(catalog.groups()[0].entries.empty());
}

TEST(RestartCommand, ArgumentsOfACommandLineLeaveOutTheProgram) {
    using V = std::vector<std::string>;
    // The command line is NUL-separated, and its first item, the program, is dropped; a trailing
    // NUL adds no empty argument.
    EXPECT_EQ(RestartCommand::argumentsOf(std::string("zav\0", 4)), V{});
    EXPECT_EQ(RestartCommand::argumentsOf(std::string("zav\0--x\0a b\0", 12)), (V{"--x", "a b"}));
    // An empty item between two NULs is kept, and a last item without a closing NUL still counts.
    EXPECT_EQ(RestartCommand::argumentsOf(std::string("zav\0\0last", 10)), (V{"", "last"}));
    EXPECT_EQ(RestartCommand::argumentsOf(""), V{});
}

TEST(RestartCommand, CurrentNamesThisExecutableAndDirectory) {
    const auto command = RestartCommand::current();
    ASSERT_TRUE(command);
    EXPECT_TRUE(FileSystem::fileExists(command->program));
    // The program is this test binary, and the working directory is the process's current one.
    EXPECT_EQ(std::filesystem::path(command->program).filename(), "test_app_core");
    EXPECT_EQ(command->workingDir, std::filesystem::current_path().string());
}
