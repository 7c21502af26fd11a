// The documentation generator: reading group files, choosing the row order
// that translation depends on, and writing lib.db as the editor loads it.
// Source texts are UTF-8 (u8 literals); what DocListLoader gives back is GBK
// (plain literals).
#include "TempDir.h"
#include "docdb/DocListLoader.h"
#include "docdb/SqliteDb.h"
#include "docgen/DocRowOrder.h"
#include "docgen/DocSourceParser.h"
#include "docgen/LibDbWriter.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Ends every line with "\n", so that one find() searches all collected messages and failure output
// prints one message per line.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The stray "\r\n" after "entry 3001" must parse like "\n". The "#" line before the group is
// dropped, but the "#" line inside text/end belongs to the explanation.
TEST(DocSourceParser, ReadsGroupAndEntries) {
    const std::string file = u8str(
        u8"# header comment\n"
        u8"group 3 输入输出\n"
        u8"\n"
        u8"entry 3001\r\n"
        u8"class 2\n"
        u8"cn 数字写入\n"
        u8"en digitalWrite\n"
        u8"fun 1\n"
        u8"text\n"
        u8"\n"
        u8"说明：输出电平。\n"
        u8"# not a comment inside the text\n"
        u8"例子：数字写入(13, 高电平);\n"
        u8"\n"
        u8"end\n"
        u8"entry 3002\n"
        u8"class 3\nfun 0\nen HIGH\ncn 高电平\ntext\n高。\nend\n");
    DocSourceSet set;
    std::vector<std::string> errors;
    // The first argument is the file name that error messages use as their location prefix;
    // results are appended to set and errors.
    DocSourceParser::parse("g3", file, set, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_EQ(set.groups[0].id, 3);
    EXPECT_EQ(set.groups[0].name, u8str(u8"输入输出"));
    ASSERT_EQ(set.entries.size(), 2u);
    const auto& e = set.entries[0];
    EXPECT_EQ(e.id, 3001);
    EXPECT_EQ(e.group, 3);
    EXPECT_EQ(e.t_class, 2);
    EXPECT_EQ(e.cn, u8str(u8"数字写入"));
    EXPECT_EQ(e.en, "digitalWrite");
    EXPECT_EQ(e.is_fun, 1);
    // Text lines come back joined by "\r\n", and the blank line after "text" and the one before
    // "end" are dropped, so the explanation neither starts nor ends with a line break.
    EXPECT_EQ(e.text, u8str(u8"说明：输出电平。\r\n# not a comment inside the text\r\n例子：数字写入(13, 高电平);"));
    EXPECT_EQ(set.entries[1].en, "HIGH");
    EXPECT_EQ(set.entries[1].t_class, 3);
}

TEST(DocSourceParser, ReportsEveryMalformedEntryWithItsLine) {
    const std::string head = u8str(u8"group 2 类型\n");
    const std::string good = u8str(u8"class 3\ncn 整数\nen int\nfun 0\ntext\n说明。\nend\n");
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {u8str(u8"entry 2001\n") + good, "the first line must be \"group <id> <name>\""},
        {head + u8str(u8"entry 3001\n") + good, "g:2: entry id 3001 is outside the range of group 2"},
        {head + u8str(u8"entry 2001\nclass 4\ncn 整数\nen int\nfun 0\ntext\n说明。\nend\n"),
         "g:3: class must be 0, 1, 2 or 3"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 整数\nen int\nfun 2\ntext\n说明。\nend\n"), "g:6: fun must be 0 or 1"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 无符号 整数\nen int\nfun 0\ntext\n说明。\nend\n"),
         "g:4: cn must be one word"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 整数\nen unsigned\xE3\x80\x80int\nfun 0\ntext\n说明。\nend\n"),
         "g:5: en must be one word"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 整数\nen int\nfun 0\n"), "missing or empty explanation"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 整数\nfun 0\ntext\n说明。\nend\n"), "missing \"en\" line"},
        {head + u8str(u8"entry 2001\nclass 3\nclass 2\ncn 整数\nen int\nfun 0\ntext\n说明。\nend\n"),
         "g:4: \"class\" given twice"},
        {head + u8str(u8"entry 2001\n") + good.substr(0, good.size() - 4), "explanation not closed by a line \"end\""},
        {head + u8str(u8"entry 2001\ncolour 3\n") + good, "g:3: unknown line \"colour\""},
        {head + u8str(u8"cn 整数\n"), "g:2: \"cn\" outside an entry"},
        {head + u8str(u8"entry 2001\nclass 3\ncn 整数\xF0\x9F\x98\x80\nen int\nfun 0\ntext\n说明。\nend\n"),
         "outside code page 936"},
    };
    // A fresh set and error list per case keeps one case's errors from satisfying another case's
    // message.
    for (const auto& c : cases) {
        DocSourceSet set;
        std::vector<std::string> errors;
        DocSourceParser::parse("g", c.text, set, errors);
        EXPECT_NE(joined(errors).find(c.message), std::string::npos) << "expected \"" << c.message << "\" for:\n"
                                                                     << c.text << "got:\n"
                                                                     << joined(errors);
    }
}

// Each file is valid on its own, so parse reports nothing; repeats across files show up only in
// validate, which cites the first definition's file and line.
TEST(DocSourceParser, RejectsNamesAndIdsUsedTwiceAcrossFiles) {
    DocSourceSet set;
    std::vector<std::string> errors;
    DocSourceParser::parse("a", u8str(u8"group 1 甲\nentry 1001\nclass 1\ncn 如果\nen if\nfun 0\ntext\n说明。\nend\n"),
                           set, errors);
    DocSourceParser::parse("b",
                           u8str(u8"group 1 乙\nentry 1001\nclass 2\ncn 假如\nen IF\nfun 0\ntext\n说明。\nend\n"
                                 u8"entry 1002\nclass 2\ncn 如果\nen when\nfun 0\ntext\n说明。\nend\n"),
                           set, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    DocSourceParser::validate(set, errors);
    const std::string all = joined(errors);
    EXPECT_NE(all.find("group 1 already defined at a:1"), std::string::npos) << all;
    EXPECT_NE(all.find("entry id 1001 already used at a:2"), std::string::npos) << all;
    // "if" and "IF" count as the same English name, but each Chinese name is compared exactly.
    EXPECT_NE(all.find("English name \"IF\" (ignoring case) already used"), std::string::npos) << all;
    EXPECT_NE(all.find(u8str(u8"Chinese name \"如果\" already used")), std::string::npos) << all;
}

// Derives the group as id / 1000 (3004 gives group 3) and gives every entry a non-empty
// explanation, so only names, ids and classes differ between test entries.
DocEntrySource entry(int id, int cls, const std::string& cn, const std::string& en) {
    DocEntrySource e;
    e.id = id;
    e.group = id / 1000;
    e.t_class = cls;
    e.cn = cn;
    e.en = en;
    e.is_fun = 0;
    e.text = u8str(u8"说明。");
    e.where = "g:" + std::to_string(id);
    return e;
}

// rows holds indexes into entries, so the result lists English names in the chosen order.
std::vector<std::string> englishInOrder(const std::vector<DocEntrySource>& entries, const std::vector<size_t>& rows) {
    std::vector<std::string> out;
    for (size_t r : rows) out.push_back(entries[r].en);
    return out;
}

// Classes 1, 2 and 3 come first, in that order, and class 0 comes last. Within a class, a word
// containing another goes first: "uint8_t" before "int8_t" before "int" in English, and 数字写入
// before 写入 in Chinese only.
TEST(DocRowOrder, PutsClassesInOrderAndContainingWordsFirst) {
    const std::vector<DocEntrySource> entries = {
        entry(2001, 3, u8str(u8"整数"), "int"),
        entry(2002, 3, u8str(u8"无符号八位整数"), "uint8_t"),
        entry(2003, 3, u8str(u8"八位整数"), "int8_t"),
        entry(1001, 1, u8str(u8"如果"), "if"),
        entry(3001, 2, u8str(u8"打印"), "print"),
        entry(3002, 1, u8str(u8"移位输出"), "shiftOut"),
        entry(3003, 2, u8str(u8"写入"), "write"),
        entry(3004, 2, u8str(u8"数字写入"), "pinWriteDigital"),  // Chinese containment only
        entry(4001, 0, u8str(u8"无类"), "none"),
    };
    std::vector<std::string> warnings;
    const auto rows = DocRowOrder::order(entries, warnings);
    EXPECT_TRUE(warnings.empty()) << joined(warnings);
    EXPECT_EQ(englishInOrder(entries, rows), (std::vector<std::string>{"shiftOut", "if", "print", "pinWriteDigital",
                                                                       "write", "uint8_t", "int8_t", "int", "none"}));
    // conflicts reports an earlier word occurring inside a later one, so an empty list means this
    // order translates every word whole.
    EXPECT_TRUE(DocRowOrder::conflicts(entries, rows).empty());
}

// "do" (class 1) lies inside "DOUBLE" (class 3) ignoring case, and class order cannot change, so
// that conflict stays. In class 2, 甲 inside 甲乙 asks for "ab" first, while "ab" inside "abc" asks
// for "abc" first: a circle.
TEST(DocRowOrder, NamesConflictsAcrossClassesAndCircles) {
    const std::vector<DocEntrySource> entries = {
        entry(1001, 1, u8str(u8"执行"), "do"),
        entry(2001, 3, u8str(u8"双精度小数"), "DOUBLE"),
        entry(2002, 2, u8str(u8"甲乙"), "ab"),
        entry(2003, 2, u8str(u8"甲"), "abc"),
    };
    std::vector<std::string> warnings;
    const auto rows = DocRowOrder::order(entries, warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("circle"), std::string::npos) << warnings[0];
    const auto conflicts = DocRowOrder::conflicts(entries, rows);
    const std::string all = joined(conflicts);
    EXPECT_NE(all.find("English \"do\" is applied before, and breaks, DOUBLE"), std::string::npos) << all;
    // Whichever way order breaks the circle, one of its two directions remains a conflict, so the
    // total is two.
    EXPECT_EQ(conflicts.size(), 2u) << all;  // do/DOUBLE, and one direction of the circle
}

TEST(LibDbWriter, WritesTheTablesTheEditorLoadsInRowOrder) {
    TempDir dir;
    DocSourceSet set;
    set.groups = {{2, u8str(u8"数据类型"), "g:1"}, {1, u8str(u8"程序结构"), "g:1"}};
    set.entries = {entry(2001, 3, u8str(u8"整数"), "int"), entry(1001, 1, u8str(u8"如果"), "if")};
    set.entries[0].text = u8str(u8"说明：整数。\r\n例子：整数 x = 1;");
    set.entries[1].is_fun = 0;
    const std::string path = dir.file("lib.db");
    std::string error;
    // The row order {1, 0} writes set.entries[1] ("if") before set.entries[0] ("int"), which is
    // why "if" loads as docs[2].
    ASSERT_TRUE(LibDbWriter::write(path, set, {1, 0}, error)) << error;

    DocList docs;
    ASSERT_EQ(DocListLoader::loadFile(path, docs), DocListLoader::Result::Ok);
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[0].kind, DocRecord::Group);
    // The groups load in id order 1, 2, although set.groups lists group 2 first.
    EXPECT_EQ(docs[0].id, 1);
    // Loaded records are GBK, so plain literals are compared here, not u8str.
    EXPECT_EQ(docs[0].name, "程序结构");
    EXPECT_EQ(docs[1].id, 2);
    EXPECT_EQ(docs[2].kind, DocRecord::Entry);
    EXPECT_EQ(docs[2].en, "if");
    EXPECT_EQ(docs[2].name, "如果");
    // type equals the entry's group here, 1 for id 1001.
    EXPECT_EQ(docs[2].type, 1);
    EXPECT_EQ(docs[2].t_class, 1);
    EXPECT_EQ(docs[3].en, "int");
    EXPECT_EQ(docs[3].content, "说明：整数。\r\n例子：整数 x = 1;");

    {
        SqliteDb db;
        ASSERT_TRUE(db.open(path));
        SqliteQuery config = db.query("select * from config");
        ASSERT_TRUE(config.isValid());
        EXPECT_EQ(config.rowCount(), 1);
        config.reset();
        ASSERT_TRUE(config.next());
        // config holds exactly one row whose first column is empty text, and my_docs exists with
        // no rows.
        EXPECT_EQ(config.columnText(0), "");
        SqliteQuery mine = db.query("select * from my_docs");
        ASSERT_TRUE(mine.isValid());
        EXPECT_EQ(mine.rowCount(), 0);
        db.close();
    }

    // A second run replaces the file as a whole.
    set.entries.pop_back();
    // With one entry left and rows {0}, the new file holds two groups and one entry, three
    // records, and nothing from the first write survives.
    ASSERT_TRUE(LibDbWriter::write(path, set, {0}, error)) << error;
    docs.clear();
    ASSERT_EQ(DocListLoader::loadFile(path, docs), DocListLoader::Result::Ok);
    EXPECT_EQ(docs.size(), 3u);
    // The write leaves no path + ".tmp" file behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(LibDbWriter, FailsWithoutLeavingAFileWhenTheFolderIsMissing) {
    TempDir dir;
    DocSourceSet set;
    set.groups = {{1, u8str(u8"程序结构"), "g:1"}};
    const std::string path = dir.file("missing/lib.db");
    std::string error;
    // The target folder does not exist, so write must fail, explain why in error, and create
    // nothing at path.
    EXPECT_FALSE(LibDbWriter::write(path, set, {}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
