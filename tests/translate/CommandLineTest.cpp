// `zav translate` end to end: the real zav executable with a real lib.db.
#include "support/NativeFile.h"
#include "support/LibDbFixture.h"
#include "support/ShellRun.h"
#include "support/TempDir.h"
#include "translate/cli/CommandLine.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Outcome = ShellOutcome;

// Runs `exe` with `args`, standard input from `input` (empty when none).
Outcome runZav(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "",
               const std::string& exe = ZAV_EXECUTABLE) {
    // The input always goes through a file and a redirect, even when it is empty, so the child
    // never reads the test's own standard input and an empty file gives it end of input at once.
    const std::string in = dir.file("stdin");
    NativeFile::write(in, input);
    // Every argument, the executable path included, is shell-quoted because the temporary
    // directory name holds a space and Chinese characters.
    std::string command = shellQuoted(exe);
    for (const std::string& a : args) command += " " + shellQuoted(a);
    return runShell(dir, command + " <" + shellQuoted(in));
}

// Each test gets its own temporary directory, a lib.db built from contents(), and a sketch file
// holding the GBK default sketch, all created before the test body runs.
class TranslateCommand : public ::testing::Test {
protected:
    TempDir dir{u8"翻译 测试"};
    std::string db = dir.file("lib.db");
    std::string sketch = dir.file(u8"草稿.ino");

    // GBK texts of the editor's default sketch and its English form.
    const std::string chinese = "函数 设置() {\n  数字写(13, 高);\n}\n函数 回路() {\n}\n";
    const std::string english = "void setup() {\n  digitalWrite(13, HIGH);\n}\nvoid loop() {\n}\n";

    // The five entries are exactly the keywords of the default sketch, 函数/void, 设置/setup, 回路/loop,
    // 数字写/digitalWrite and 高/HIGH, so the sketch translates losslessly in both directions.
    static LibDbFixture::Contents contents() {
        LibDbFixture::Contents c;
        c.groups = {{1, "结构"}, {2, "数字输入输出"}};
        c.entries = {
            {1, 1, 1, "函数", "void", "没有返回值的函数", 0},
            {2, 1, 2, "设置", "setup", "", 1},
            {3, 1, 2, "回路", "loop", "", 1},
            {4, 2, 2, "数字写", "digitalWrite", "", 1},
            {5, 2, 3, "高", "HIGH", "", 0},
        };
        return c;
    }

    void SetUp() override {
        // If the database cannot be created, the test stops here before zav is ever run.
        ASSERT_TRUE(LibDbFixture::create(db, contents()));
        NativeFile::write(sketch, chinese);
    }
};

}  // namespace

TEST_F(TranslateCommand, TranslatesFilesAndStandardInputBothWays) {
    Outcome o = runZav(dir, {"translate", "--to-english", "--db", db, sketch});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, english);
    EXPECT_EQ(o.err, "");

    // With no file argument zav reads standard input, and the options may come in any order.
    o = runZav(dir, {"translate", "--db", db, "--to-chinese"}, english);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, chinese);

    // The editor's rule: whole tokens with exact case, strings and comments
    // untouched; --plain substitutes everywhere, ignoring case.
    o = runZav(dir, {"translate", "--to-chinese", "--db=" + db, "-"}, "pinMode(x, high); // HIGH");
    // Without --plain, "high" differs from HIGH in case and the HIGH after // lies in a comment,
    // so nothing changes.
    EXPECT_EQ(o.out, "pinMode(x, high); // HIGH");
    o = runZav(dir, {"translate", "--to-chinese", "--plain", "--db=" + db, "-"}, "pinMode(x, high); // HIGH");
    EXPECT_EQ(o.status, 0) << o.err;
    // With --plain both match: the lowercase word and the one inside the comment.
    EXPECT_EQ(o.out, "pinMode(x, 高); // 高");
    o = runZav(dir, {"translate", "--plain", "--to-english", "--db", db}, "函数 设置（）{ 数字写(1,高)；}");
    // Plain mode leaves the full-width parentheses and semicolon alone, while the default mode
    // below turns （）and ；into their ASCII forms.
    EXPECT_EQ(o.out, "void setup（）{ digitalWrite(1,HIGH)；}");
    o = runZav(dir, {"translate", "--to-english", "--db", db}, "函数 设置（）{ 数字写(1,高)；}");
    EXPECT_EQ(o.out, "void setup(){ digitalWrite(1,HIGH);}");

    // UTF-8 in and out.
    o = runZav(dir, {"translate", "--utf8", "--to-english", "--db", db}, u8str(u8"函数 设置() { 数字写(1, 高); }"));
    EXPECT_EQ(o.status, 0) << o.err;
    // --utf8 switches both input and output from GBK to UTF-8.
    EXPECT_EQ(o.out, "void setup() { digitalWrite(1, HIGH); }");
    o = runZav(dir, {"translate", "--utf8", "--to-chinese", "--db", db}, "void loop() {} // ok");
    EXPECT_EQ(o.out, u8str(u8"函数 回路() {} // ok"));

    // An empty input is an empty output.
    o = runZav(dir, {"translate", "--to-english", "--db", db});
    // When no input is given, runZav's default empty input yields exit status 0 and no output.
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
}

// The plain rule over a table whose every replacement holds the next word
// ("x1" -> "x2x2", "x2" -> "x3x3", ...) would double the text forty times:
// it stops with a line saying why instead of running out of memory.
TEST_F(TranslateCommand, APlainTranslationThatWouldGrowWithoutEndStops) {
    // Entry k maps "xk" to two copies of "x(k+1)", and the pairs run in order, so every pair
    // doubles the word count: "x1 x1" would end as 2^41 copies of "x41".
    LibDbFixture::Contents c;
    c.groups = {{1, "结构"}};
    for (int k = 1; k <= 40; ++k) {
        const std::string next = "x" + std::to_string(k + 1);
        c.entries.push_back({k, 1, 1, "x" + std::to_string(k), next + next, "", 0});
    }
    const std::string growing = dir.file("growing.db");
    ASSERT_TRUE(LibDbFixture::create(growing, c));
    const Outcome o = runZav(dir, {"translate", "--plain", "--to-english", "--db", growing}, "x1 x1");
    // The run fails with status 1 and writes nothing to standard output, not even a partial
    // result.
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("translation result too large"), std::string::npos) << o.err;
}

TEST_F(TranslateCommand, FailuresExitWithCodeAndOneLine) {
    // This file exists but is not SQLite, which exercises a different failure from a missing
    // database.
    NativeFile::write(dir.file("broken.db"), "this is not an SQLite database, only some text");
    std::filesystem::create_directory(dir.file("folder"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string mentions;
    };
    // Bad options and any --db path that is missing, broken or a directory exit with 2; an input
    // file that cannot be read exits with 1. mentions is the text the single error line must
    // contain, for example --to-english when no direction is given.
    const Case cases[] = {
        {{"translate", "--db", db, sketch}, 2, "--to-english"},
        {{"translate", "--to-english", "--to-chinese", "--db", db, sketch}, 2, "--to-chinese"},
        {{"translate", "--to-english", "--fast", "--db", db, sketch}, 2, "--fast"},
        {{"translate", "--to-english", "--db"}, 2, "--db"},
        {{"translate", "--to-english", "--db", db, sketch, sketch}, 2, sketch},
        {{"translate", "--to-english", "--db", dir.file("none.db"), sketch}, 2, dir.file("none.db")},
        {{"translate", "--to-english", "--db", dir.file("broken.db"), sketch}, 2, dir.file("broken.db")},
        {{"translate", "--to-english", "--db", dir.file("folder"), sketch}, 2, dir.file("folder")},
        {{"translate", "--to-english", "--db", db, dir.file("none.ino")}, 1, dir.file("none.ino")},
        {{"translate", "--to-english", "--db", db, dir.file("folder")}, 1, dir.file("folder")},
    };
    for (const Case& c : cases) {
        // The last argument labels each case in failure output.
        SCOPED_TRACE(c.args.back());
        expectOneErrorLine(runZav(dir, c.args), c.status, c.mentions);
    }
}

TEST_F(TranslateCommand, DefaultDatabaseIsTheOneNextToTheExecutable) {
    TempDir install{u8"安装"};
    const std::string exe = install.file("zav");
    // The copied executable has no database beside it and no --db is passed, so the first run
    // fails with status 2 and names lib.db.
    std::filesystem::copy_file(ZAV_EXECUTABLE, exe);
    expectOneErrorLine(runZav(dir, {"translate", "--to-english", sketch}, "", exe), 2, "lib.db");

    // The default location is database/lib.db next to the executable, and once a database exists
    // there the same command succeeds.
    std::filesystem::create_directory(install.file("database"));
    ASSERT_TRUE(LibDbFixture::create(install.file("database/lib.db"), contents()));
    const Outcome o = runZav(dir, {"translate", "--to-english", sketch}, "", exe);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, english);
}

TEST_F(TranslateCommand, HelpAndVersion) {
    Outcome o = runZav(dir, {"--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "2.0\n");
    for (const char* help : {"--help", "-h"}) {
        o = runZav(dir, {help});
        EXPECT_EQ(o.status, 0);
        EXPECT_NE(o.out.find("zav translate (--to-english | --to-chinese) [--db PATH] [--utf8] [--plain] [FILE]"),
                  std::string::npos);
        EXPECT_EQ(o.err, "");
    }
    o = runZav(dir, {"translate", "--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("--utf8"), std::string::npos);

    // isCommand looks only at argv. translate and --version count as commands, a file name does
    // not, and argc 1 with only the program name does not either.
    char prog[] = "zav", translate[] = "translate", version[] = "--version", file[] = "sketch.ino";
    char* commands[] = {prog, translate};
    char* versionArgs[] = {prog, version};
    char* notCommand[] = {prog, file};
    EXPECT_TRUE(CommandLine::isCommand(2, commands));
    EXPECT_TRUE(CommandLine::isCommand(2, versionArgs));
    EXPECT_FALSE(CommandLine::isCommand(2, notCommand));
    EXPECT_FALSE(CommandLine::isCommand(1, commands));
}

TEST_F(TranslateCommand, UnwritableOutputIsAnError) {
    std::istringstream in(chinese);
    // A stream without a buffer sets badbit on every write, so run must notice that its output
    // failed.
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    // run is called in-process with streams instead of through the shell, which lets the failing
    // output stream be passed in.
    EXPECT_EQ(CommandLine::run({"translate", "--to-english", "--db", db}, in, out, err), 1);
    EXPECT_NE(err.str().find("standard output"), std::string::npos);
}
