// Damaged and hostile lib.db files through the loader and through the real
// `zav translate`, and the command's own input and output failures. A
// failure is never reported as a success: the loader names what is wrong,
// the command exits non-zero with one line on standard error.
#include "DamagedLibDb.h"
#include "docdb/SqliteDb.h"
#include "platform/TextCodec.h"
#include "support/ShellRun.h"
#include "support/TempDir.h"
#include "translate/cli/CommandLine.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>

namespace {

using Result = DocListLoader::Result;

// The temporary directory name contains a space and non-ASCII text, so every path on the command
// line must survive shell quoting.
class HostileLibDb : public ::testing::Test {
protected:
    TempDir dir{u8"损坏 数据库"};

    // Quoted because the executable's path may contain spaces.
    std::string zav(const std::string& args) const { return shellQuoted(ZAV_EXECUTABLE) + " " + args; }
    // Translates to English unless told otherwise. The database path is quoted like every other
    // path.
    std::string translateWith(const std::string& db, const std::string& more = "--to-english") const {
        return zav("translate " + more + " --db " + shellQuoted(db));
    }
};

}  // namespace

TEST_F(HostileLibDb, LoaderNamesEachDamageAndNeverReportsAPartialLoad) {
    for (const DamagedLibDb::Case& c : DamagedLibDb::cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".db");
        ASSERT_TRUE(c.make(path));
        // Only locked cases take the lock. For the others the empty path must leave it unheld,
        // which the next line checks.
        DamagedLibDb::LibDbLock lock(c.locked ? path : std::string());
        ASSERT_EQ(lock.held(), c.locked);
        DocList docs;
        EXPECT_EQ(DocListLoader::loadFile(path, docs), c.expected);
        // Failed loads end here. Only Ok results have their rows checked.
        if (c.expected != Result::Ok) continue;
        // Every row, the huge entry whole.
        EXPECT_EQ(docs.size(), c.rows);
        if (c.rows > 0) {
            // The last row is the huge entry, which must arrive at its full size.
            EXPECT_EQ(docs.back().content.size(), DamagedLibDb::hugeEntryBytes);
        }
    }
}

TEST_F(HostileLibDb, ReadingThatStopsPartWayIsDamagedEvenWithoutTheIntegrityCheck) {
    const std::string path = dir.file("pages.db");
    ASSERT_TRUE(DamagedLibDb::makeSound(path));
    // Overwrites 8192 bytes starting at offset 32768, in the middle of an otherwise sound file.
    DamagedLibDb::overwrite(path, 8 * 4096, 8192);
    DocListLoader::Limits limits;
    // Without the integrity check, the damage is found only when reading hits it, and the result
    // must still be Damaged.
    limits.integrityCheck = false;
    DocList docs;
    EXPECT_EQ(DocListLoader::loadFile(path, docs, limits), Result::Damaged);
    // Fewer than 300 of the 305 rows were read before the damage stopped the reading.
    EXPECT_LT(docs.size(), 300u) << "the reading stopped part way";
}

TEST_F(HostileLibDb, LoadIsBoundedInRowsAndTime) {
    const std::string path = dir.file("rows.db");
    ASSERT_TRUE(DamagedLibDb::makeSound(path));
    DocListLoader::Limits limits;
    // A row limit of 100, below the file's 305 rows, is refused outright instead of loading only
    // the first 100.
    limits.maxRows = 100;
    DocList docs;
    EXPECT_EQ(DocListLoader::loadFile(path, docs, limits), Result::Refused);

    // A statement that would never end is interrupted at the time limit.
    SqliteDb db;
    ASSERT_TRUE(db.open(path));
    db.limitTime(200);
    // The recursive query never produces a row with n < 0, so it can only stop when it is
    // interrupted.
    SqliteQuery q = db.query(
        "with recursive r(n) as (select 1 union all select n + 1 from r) "
        "select n from r where n < 0");
    ASSERT_TRUE(q.isValid());
    EXPECT_FALSE(q.next());
    // next() failing while ended() is false tells an interrupted statement apart from one that ran
    // out of rows.
    EXPECT_FALSE(q.ended());
    EXPECT_EQ(db.errorCode(), SQLITE_INTERRUPT);
    // With the limit set back to 0, the count runs to the end and finds all 305 rows.
    db.limitTime(0);
    q = db.query("select count(*) from docs");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.columnInt(0), 305);
    db.close();
}

TEST_F(HostileLibDb, TranslateExitsTwoWithALineForEveryUnusableFile) {
    const std::string sketch = dir.file(u8"草稿.ino");
    NativeFile::write(sketch, DamagedLibDb::chineseSketch);
    struct Expect {
        int status;
        const char* mentions;
    };
    // Every unusable database exits with status 2 and a line naming the problem. The file with the
    // huge entry translates normally, with status 0.
    const std::map<std::string, Expect> expected = {
        {"pages overwritten", {2, "damaged"}},
        {"header overwritten", {2, "damaged"}},
        {"wrong schema", {2, "tables"}},
        {"no docs table", {2, "tables"}},
        {"no rows", {2, "no keywords"}},
        {"recursive view", {2, "tables"}},
        {"locked", {2, "locked"}},
        {"one huge entry", {0, ""}},
    };
    for (const DamagedLibDb::Case& c : DamagedLibDb::cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".db");
        ASSERT_TRUE(c.make(path));
        // The lock lives until the end of the iteration, so the command runs while it is held.
        DamagedLibDb::LibDbLock lock(c.locked ? path : std::string());
        const ShellOutcome o = runShell(dir, translateWith(path) + " " + shellQuoted(sketch));
        const Expect& e = expected.at(c.name);
        if (e.status == 0) {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(o.out, DamagedLibDb::englishSketch);
        } else {
            expectOneErrorLine(o, e.status, e.mentions);
            // The error line also names the database path.
            EXPECT_NE(o.err.find(path), std::string::npos) << o.err;
        }
    }
}

TEST_F(HostileLibDb, TranslateInputAndOutputFailures) {
    const std::string db = dir.file("lib.db");
    ASSERT_TRUE(DamagedLibDb::makeSound(db));
    std::filesystem::create_directory(dir.file("folder"));
    const std::string sketch = dir.file("sketch.ino");
    NativeFile::write(sketch, DamagedLibDb::chineseSketch);
    struct Case {
        const char* name;
        std::string commandLine;
        int status;
        const char* mentions;
        bool captureOut = true;
    };
    // Input and output failures exit with status 1. /dev/zero never ends and hits the 16 MiB input
    // cap, <&- closes standard input, and writes to /dev/full fail for lack of space. captureOut
    // is off in the cases where /dev/full must remain standard output.
    const Case cases[] = {
        {"endless file", translateWith(db) + " /dev/zero", 1, "16 MiB"},
        {"endless standard input", translateWith(db) + " </dev/zero", 1, "16 MiB"},
        {"closed standard input", translateWith(db) + " <&-", 1, "closed"},
        {"folder as standard input", translateWith(db) + " <" + shellQuoted(dir.file("folder")), 1, "standard input"},
        {"folder as file", translateWith(db) + " " + shellQuoted(dir.file("folder")), 1, "folder"},
        {"help to a full device", zav("--help") + " >/dev/full", 1, "standard output", false},
        {"version to a full device", zav("--version") + " >/dev/full", 1, "standard output", false},
        {"translate help to a full device", zav("translate --help") + " >/dev/full", 1, "standard output", false},
        {"translation to a full device", translateWith(db) + " " + shellQuoted(sketch) + " >/dev/full", 1,
         "standard output", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShellOutcome o = runShell(dir, c.commandLine, c.captureOut);
        expectOneErrorLine(o, c.status, c.mentions);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Under a memory limit (AddressSanitizer cannot run under one).
TEST_F(HostileLibDb, EndlessInputUnderAMemoryLimitEndsWithALine) {
    const std::string db = dir.file("lib.db");
    ASSERT_TRUE(DamagedLibDb::makeSound(db));
    // ulimit -v 400000 (in KiB) caps virtual memory. The 100,000,000 zero bytes far exceed the 16
    // MiB cap, so the command must stop at the cap instead of buffering everything.
    const ShellOutcome o = runShell(dir, "ulimit -v 400000; head -c 100000000 /dev/zero | " + translateWith(db));
    expectOneErrorLine(o, 1, "16 MiB");
}
#endif

TEST_F(HostileLibDb, Utf8CharactersOutsideGbkPassThroughUntouched) {
    const std::string db = dir.file("lib.db");
    ASSERT_TRUE(DamagedLibDb::makeSound(db));
    struct Case {
        std::string in, out;
        const char* direction;
    };
    const Case cases[] = {
        {u8str(u8"函数 设置() { 😀 数字写(1, 高); } // 한글"),
         u8str(u8"void setup() { 😀 digitalWrite(1, HIGH); } // 한글"), "--to-english"},
        // A character outside GBK between the two halves of a word keeps them apart.
        {u8str(u8"数字😀写 数字写"), u8str(u8"数字😀写 digitalWrite"), "--to-english"},
        // Invalid UTF-8 bytes stay as they were.
        {"void \xFF\xFE loop", u8str(u8"函数 ") + "\xFF\xFE" + u8str(u8" 回路"), "--to-chinese"},
        {u8str(u8"void 𝄞setup"), u8str(u8"函数 𝄞设置"), "--to-chinese"},
        // The plain rule too, inside strings as well.
        {u8str(u8"\"函数😀设置\""), u8str(u8"\"void😀setup\""), "--to-english --plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        NativeFile::write(dir.file("in.txt"), c.in);
        const ShellOutcome o = runShell(
            dir, translateWith(db, std::string(c.direction) + " --utf8") + " " + shellQuoted(dir.file("in.txt")));
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, c.out);
        // An empty standard error shows that nothing was reported about the passed-through
        // characters.
        EXPECT_EQ(o.err, "");
    }
}

TEST(TextCodecPieces, JoinGivesTheInputBack) {
    // Expected pieces: "a中" in GBK, then the emoji, the invalid 0xFF byte and the Hangul syllable
    // together as one non-GBK piece, then "b".
    const std::string text = u8str(u8"a中😀") + "\xFF" + u8str(u8"한b");
    const auto pieces = utf8_to_gbk_pieces(text);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0].isGbk);
    EXPECT_EQ(pieces[0].text, "a中");
    EXPECT_FALSE(pieces[1].isGbk);
    // (Not inside the macro, which would spell the literal as GBK text.)
    const std::string outsideGbk = u8str(u8"😀") + "\xFF" + u8str(u8"한");
    EXPECT_EQ(pieces[1].text, outsideGbk);
    EXPECT_EQ(pieces[2].text, "b");
    std::string joined;
    // Joining GBK pieces converted back to UTF-8 with the non-GBK pieces as they are must rebuild
    // the input exactly.
    for (const auto& p : pieces) joined += p.isGbk ? gbk_to_utf8(p.text) : p.text;
    EXPECT_EQ(joined, text);
    // Empty input gives no pieces at all.
    EXPECT_TRUE(utf8_to_gbk_pieces("").empty());
}
