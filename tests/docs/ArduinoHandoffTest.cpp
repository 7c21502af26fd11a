// The Arduino hand-off with a real lib.db, real files and a real process: a
// fake launcher script in a temporary "Arduino folder" records the arguments
// it was started with.
#include "DocsLibDb.h"
#include "NativeFile.h"
#include "SpawningPlatformUi.h"
#include "TempDir.h"
#include "platform/TextCodec.h"
#include "app/AppPaths.h"
#include "translate/ArduinoHandoff.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace docs_test;
using Result = ArduinoHandoff::Result;

namespace {

// Each test gets a run directory whose lib.db holds one group and one empty config row. It also
// gets an IDE folder whose name mixes a blank, digits and Hangul, holding an executable script
// named arduino that writes its argument count and each argument to record.txt.
class HandoffTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = AppPaths::fromRunDirectory(run.path());
        ASSERT_TRUE(writeLibDb(paths.databaseFile(), {group(1, "结构")}));
        // The launcher records how many arguments it got and each of them.
        launcherNative = ide.file("arduino");
        recordNative = ide.file("record.txt");
        // The script truncates record.txt on every start, so the file holds only the latest
        // launch's arguments; the record path is single-quoted because it contains a blank.
        NativeFile::write(launcherNative, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                              recordNative + "'\n");
        ::chmod(launcherNative.c_str(), 0755);
        // CRLF line ends and a Chinese comment, so the sketch file can be checked byte for byte.
        english = u8str(u8"void setup() {\r\n  // 中文注释\r\n}");
    }

    // The translation callback counts its calls and returns nullopt while translatable is false;
    // the log callback collects its lines. A new object per call lets a test model a later run
    // that must read the stored path.
    std::unique_ptr<ArduinoHandoff> makeHandoff() {
        return std::make_unique<ArduinoHandoff>(
            ui, ArduinoHandoff::Paths{paths.databaseFile(), paths.debugDir},
            [this]() -> std::optional<std::string> {
                ++translations;
                if (!translatable) return std::nullopt;
                return english;
            },
            [this](const std::string& line) { log.push_back(line); });
    }

    std::string ideFolder() const { return ide.path(); }
    std::string launcher() const { return launcherNative; }
    // Built here, not asked from paths, so the tests check where the sketch really lands.
    std::string sketchNative() const { return run.path() + "/debug/debug.ino"; }
    // column0 gives column 0 of each config row: {""} for the fixture's row, empty once the row is
    // deleted.
    std::vector<std::string> configRows() const { return column0(paths.databaseFile(), "select * from config"); }

    TempDir run{u8"运行 目录"};
    TempDir ide{u8"Arduino 1.8 아두이노"};
    AppPaths paths;
    std::string launcherNative, recordNative;
    // Records every folder, message, process and URL call, and answers folder requests from paths;
    // with nothing queued, the request is cancelled.
    SpawningPlatformUi ui;
    std::vector<std::string> log;
    int translations = 0;
    bool translatable = true;
    std::string english;
};

TEST_F(HandoffTest, FirstHandOffAsksForTheFolderThenStartsTheLauncherOnTheSketch) {
    auto handoff = makeHandoff();
    // The answer is the IDE folder, but what gets stored is the launcher file inside it.
    ui.paths.push_back(ideFolder());
    ASSERT_EQ(handoff->handOff(), Result::Started);

    ASSERT_EQ(ui.callsOf("folder").size(), 1u);
    EXPECT_EQ(ui.callsOf("folder")[0].text, "请选择您的Arduino安装目录");
    EXPECT_EQ(configRows(), std::vector<std::string>{launcher()});
    EXPECT_EQ(handoff->arduinoPath(), launcher());
    EXPECT_EQ(translations, 1);
    // UTF-8 without byte-order mark, exactly the translated text.
    EXPECT_EQ(NativeFile::read(sketchNative()), u8str(u8"void setup() {\r\n  // 中文注释\r\n}"));
    // One argument, the sketch path, although the run directory holds a blank.
    ASSERT_TRUE(ui.waitForExit());
    EXPECT_EQ(NativeFile::read(recordNative), "1\n" + sketchNative() + "\n");
    EXPECT_TRUE(ui.callsOf("message").empty());
    EXPECT_EQ(log, std::vector<std::string>{u8str(u8"已交给Arduino：") + paths.debugSketch()})
        << "where the sketch went";

    // The second hand-off does not ask and overwrites the sketch.
    english = "void loop() {}";
    // ui.paths is used up, so a folder request here would be cancelled; Started shows that the
    // stored path was used instead.
    ASSERT_EQ(handoff->handOff(), Result::Started);
    EXPECT_EQ(ui.callsOf("folder").size(), 1u);
    EXPECT_EQ(NativeFile::read(sketchNative()), "void loop() {}");
    ASSERT_TRUE(ui.waitForExit());
    EXPECT_EQ(NativeFile::read(recordNative), "1\n" + sketchNative() + "\n");

    // Nor does the next run of the program: the path was stored.
    auto nextRun = makeHandoff();
    ASSERT_EQ(nextRun->handOff(), Result::Started);
    EXPECT_EQ(ui.callsOf("folder").size(), 1u);
    ASSERT_TRUE(ui.waitForExit());
    EXPECT_EQ(ui.callsOf("process").back().text, launcher());

    // A translation that could not be made (the callback has said why)
    // writes nothing and starts nothing.
    translatable = false;
    english = "void other() {}";
    EXPECT_EQ(nextRun->handOff(), Result::NotTranslated);
    EXPECT_EQ(NativeFile::read(sketchNative()), "void loop() {}");
    // Still only the three launches from the three Started hand-offs.
    EXPECT_EQ(ui.callsOf("process").size(), 3u);
}

TEST_F(HandoffTest, ACancelledFolderDialogDoesNothing) {
    auto handoff = makeHandoff();
    // Nothing is queued, so the dialog is cancelled and the hand-off stops before translating,
    // storing or creating the debug folder.
    EXPECT_EQ(handoff->handOff(), Result::Cancelled);
    EXPECT_EQ(ui.calls.size(), 1u);  // the dialog only
    EXPECT_EQ(translations, 0);
    EXPECT_EQ(configRows(), std::vector<std::string>{""});
    EXPECT_FALSE(FileSystem::directoryExists(paths.debugDir));
}

TEST_F(HandoffTest, AFolderWithoutTheLauncherIsRefused) {
    auto handoff = makeHandoff();
    // The run directory holds no file named arduino.
    ui.paths.push_back(paths.runDir);
    EXPECT_EQ(handoff->handOff(), Result::LauncherMissing);
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].text, "从该目录下没有找到arduino文件，请重新选择！");
    EXPECT_EQ(ui.callsOf("message")[0].caption, "信息：");
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::Warning);
    // The refused path is neither stored nor kept in memory.
    EXPECT_EQ(configRows(), std::vector<std::string>{""});
    EXPECT_TRUE(handoff->arduinoPath().empty());
    EXPECT_EQ(translations, 0);
    EXPECT_TRUE(ui.callsOf("process").empty());
}

TEST_F(HandoffTest, AMissingDatabaseIsReportedBeforeAnythingElse) {
    ASSERT_TRUE(FileSystem::removeFile(paths.databaseFile()));
    ::setenv("ZAV_OFFICIAL_SITE", "http://site.example/home", 1);
    auto handoff = makeHandoff();
    const Result result = handoff->handOff();
    ::unsetenv("ZAV_OFFICIAL_SITE");

    EXPECT_EQ(result, Result::MissingDatabase);
    // Exactly one UI call: no folder dialog and no launch happen before the database check.
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].kind, "message");
    EXPECT_EQ(ui.calls[0].text, "数据库文件丢失，请打开site.example下载最新版本");
    EXPECT_EQ(ui.calls[0].caption, "异常提示");
    EXPECT_EQ(ui.calls[0].icon, PlatformUi::Icon::Error);
    EXPECT_FALSE(FileSystem::fileExists(paths.databaseFile()));
}

TEST_F(HandoffTest, ASketchThatCannotBeWrittenIsReportedAndTheIdeIsNotStarted) {
    ASSERT_TRUE(FileSystem::removeFile(paths.databaseFile()));
    // A fresh lib.db whose config row already holds the launcher, so no dialog is needed and only
    // the sketch write can fail.
    ASSERT_TRUE(writeLibDb(paths.databaseFile(), {}, Config::Row, launcher()));
    const std::string debugNative = run.path() + "/debug";
    struct Case {
        const char* name;
        std::function<bool()> block;  // false: this case cannot be made here
    };
    const Case cases[] = {
        // A folder occupies the sketch's name: fails for every user.
        {"occupied", [&] { return FileSystem::makePath(paths.debugSketch()); }},
        // A read-only debug folder (root would write into it anyway).
        {"read-only",
         [&] {
             // Removes the folder the first case put at the sketch's name, so this case starts
             // from a plain empty debug folder.
             std::filesystem::remove_all(debugNative);
             return std::filesystem::create_directory(debugNative) && ::chmod(debugNative.c_str(), 0555) == 0 &&
                    ::geteuid() != 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that cannot be set up here is skipped, not failed.
        if (!c.block()) continue;
        // Cleared so that each case counts only its own calls.
        ui.calls.clear();
        auto handoff = makeHandoff();
        EXPECT_EQ(handoff->handOff(), Result::WriteFailed);
        ASSERT_EQ(ui.callsOf("message").size(), 1u);
        EXPECT_EQ(ui.callsOf("message")[0].text, ArduinoHandoff::writeFailedMessage);
        EXPECT_TRUE(ui.callsOf("process").empty());
        EXPECT_TRUE(ui.callsOf("folder").empty());
    }
    ::chmod(debugNative.c_str(), 0755);
}

TEST_F(HandoffTest, ADebugFolderThatCannotBeMadeStopsBeforeTranslating) {
    // A plain file named debug makes creating the folder fail.
    NativeFile::write(run.path() + "/debug", "a file where the folder belongs");
    auto handoff = makeHandoff();
    ui.paths.push_back(ideFolder());
    EXPECT_EQ(handoff->handOff(), Result::DebugDirFailed);
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].text, "抱歉，debug目录创建失败！");
    // translations is 0 because the folder is created before the translation callback runs.
    EXPECT_EQ(translations, 0);
    EXPECT_TRUE(ui.callsOf("process").empty());
}

TEST_F(HandoffTest, UnreadableConfigAndFailedStoreChangeNothing) {
    // No config table: the read fails and is logged.
    ASSERT_TRUE(FileSystem::removeFile(paths.databaseFile()));
    // With NoTable, lib.db has no config table at all.
    ASSERT_TRUE(writeLibDb(paths.databaseFile(), {}, Config::NoTable));
    auto handoff = makeHandoff();
    EXPECT_EQ(handoff->handOff(), Result::ConfigUnreadable);
    EXPECT_EQ(log, std::vector<std::string>{u8str(u8"暂且无法获取本地数据")});
    // Only a log line is written; nothing is shown to the user.
    EXPECT_TRUE(ui.calls.empty());

    // A config table that refuses every change: the chosen path is not kept.
    {
        SqliteDb db;
        db.open(paths.databaseFile());
        ASSERT_TRUE(db.exec("create table config(arduino_path text)"));
        // These triggers abort every UPDATE and INSERT on config, so storing the path fails
        // whichever way store writes it, while reads still work.
        ASSERT_TRUE(db.exec("create trigger no_update before update on config begin select raise(abort, 'no'); end"));
        ASSERT_TRUE(db.exec("create trigger no_insert before insert on config begin select raise(abort, 'no'); end"));
        db.close();
    }
    ui.paths.push_back(ideFolder());
    EXPECT_EQ(handoff->handOff(), Result::StoreFailed);
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].text, "抱歉，保存路径失败！");
    // A path that could not be stored is not kept in memory either.
    EXPECT_TRUE(handoff->arduinoPath().empty());
    EXPECT_EQ(translations, 0);
    EXPECT_TRUE(ui.callsOf("process").empty());
}

TEST_F(HandoffTest, ClearingThePathMakesTheNextHandOffAskAgainAndStoreAnew) {
    auto handoff = makeHandoff();
    ui.paths.push_back(ideFolder());
    ASSERT_EQ(handoff->handOff(), Result::Started);
    ASSERT_TRUE(ui.waitForExit());

    // Clearing deletes the row rather than blanking it, so configRows is empty.
    EXPECT_TRUE(handoff->clearArduinoPath());
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].text, "清空完成");
    EXPECT_TRUE(configRows().empty());
    EXPECT_TRUE(handoff->arduinoPath().empty());

    // Asked again; the chosen path is stored although the row was deleted.
    EXPECT_EQ(handoff->handOff(), Result::Cancelled);
    ui.paths.push_back(ideFolder());
    ASSERT_EQ(handoff->handOff(), Result::Started);
    ASSERT_TRUE(ui.waitForExit());
    // Three dialogs: the first hand-off, the cancelled one and this one.
    EXPECT_EQ(ui.callsOf("folder").size(), 3u);
    // With the row gone, store inserts a new one.
    EXPECT_EQ(configRows(), std::vector<std::string>{launcher()});
}

TEST_F(HandoffTest, AFailedClearIsLoggedAndKeepsThePath) {
    auto handoff = makeHandoff();
    ui.paths.push_back(ideFolder());
    ASSERT_EQ(handoff->handOff(), Result::Started);
    ASSERT_TRUE(ui.waitForExit());
    log.clear();
    {
        SqliteDb db;
        db.open(paths.databaseFile());
        // Without the config table, the clear fails.
        ASSERT_TRUE(db.exec("drop table config"));
        db.close();
    }
    EXPECT_FALSE(handoff->clearArduinoPath());
    EXPECT_EQ(log, std::vector<std::string>{u8str(u8"抱歉，本地数据库异常，清空失败！")});
    EXPECT_TRUE(ui.callsOf("message").empty());
    // A failed clear keeps the path in memory.
    EXPECT_EQ(handoff->arduinoPath(), launcher());
}

}  // namespace
