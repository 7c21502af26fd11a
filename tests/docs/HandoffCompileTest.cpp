// The sketch a hand-off writes for the default Chinese sketch compiles for an
// Arduino Uno with the real toolchain (arduino-builder, as the IDE would run it).
#include "DocsLibDb.h"
#include "TempDir.h"
#include "support/FakePlatformUi.h"
#include "docdb/DocListLoader.h"
#include "editor/core/SketchFile.h"
#include "platform/TextCodec.h"
#include "app/AppPaths.h"
#include "translate/ArduinoHandoff.h"
#include "translate/KeywordTable.h"
#include "translate/CodeTranslator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

using namespace docs_test;

namespace {

// The sketch every new tab starts with.
const std::string defaultSketch = SketchFile::templateText();

const std::string blinkSketch =
    "函数 设置() {\r\n"
    "  引脚模式(板载指示灯, 输出);\r\n"
    "}\r\n"
    "\r\n"
    "函数 回路() {\r\n"
    "  数字写入(板载指示灯, 高电平);\r\n"
    "  延时(500);\r\n"
    "  数字写入(板载指示灯, 低电平);\r\n"
    "  延时(500);\r\n"
    "}";

// Hands `chineseSketch` off with the keyword table of `docs` and compiles the
// debug.ino it wrote for an Uno; the toolchain's output on failure.
void handOffAndCompile(const DocList& docs, const std::string& chineseSketch) {
    ASSERT_EQ(std::system("command -v arduino-builder > /dev/null"), 0)
        << "the Arduino toolchain (arduino-builder, arduino-core-avr, gcc-avr, avr-libc) is not installed";

    TempDir run, ide, build;
    const AppPaths paths = AppPaths::fromRunDirectory(run.path());
    ASSERT_TRUE(writeLibDb(paths.databaseFile(), {}));
    std::ofstream(ide.file("arduino")) << "#!/bin/sh\n";
    ::chmod(ide.file("arduino").c_str(), 0755);

    KeywordTable table;
    table.build(docs);
    std::string editorText = chineseSketch;
    FakePlatformUi ui;
    ui.paths.push_back(ide.path());
    ArduinoHandoff handoff(
        ui, ArduinoHandoff::Paths{paths.databaseFile(), paths.debugDir},
        [&] {
            editorText = CodeTranslator(table).toEnglish(editorText);
            return gbk_to_utf8(editorText);
        },
        [](const std::string&) {});
    ASSERT_EQ(handoff.handOff(), ArduinoHandoff::Result::Started);
    ASSERT_EQ(ui.callsOf("process").size(), 1u);
    EXPECT_EQ(ui.callsOf("process")[0].arguments, std::vector<std::string>{paths.debugSketch()});
    EXPECT_EQ(editorText.find("函数"), std::string::npos) << gbk_to_utf8(editorText);

    // debug/debug.ino: the sketch sits in a folder of its own name, as the
    // toolchain wants it.
    const std::string command =
        "arduino-builder -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder "
        "-tools /usr/bin -libraries /usr/share/arduino/hardware/arduino/avr/libraries "
        "-fqbn arduino:avr:uno -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17 -build-path '" +
        build.path() + "' '" + run.path() + "/debug/debug.ino' > '" + build.file("log.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(build.file("log.txt"));
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << gbk_to_utf8(editorText) << "\n" << log;
    struct stat st {};
    EXPECT_EQ(::stat(build.file("debug.ino.hex").c_str(), &st), 0) << log;
}

TEST(HandoffCompileTest, TheDefaultSketchCompilesWithTheWordsItUses) {
    handOffAndCompile(
        {
            group(1, "结构"),
            entry(1, 1, 1, "函数", "void"),
            entry(2, 1, 2, "设置", "setup"),
            entry(3, 1, 2, "回路", "loop"),
        },
        defaultSketch);
}

TEST(HandoffCompileTest, SketchesCompileWithTheShippedTable) {
#ifdef ZAV_SHIPPED_LIBDB
    DocList docs;
    ASSERT_EQ(DocListLoader::loadFile(ZAV_SHIPPED_LIBDB, docs), DocListLoader::Result::Ok);
    // Written the way Chinese is written: no spaces between keywords,
    // full-width punctuation, a Chinese string.
    const std::string naturalSketch =
        "常量整数 ledPin＝13；\r\n"
        "函数 设置（）｛\r\n"
        "  引脚模式（ledPin，输出）；\r\n"
        "  串口.开始（9600）；\r\n"
        "  串口.打印行（“开始闪灯”）；\r\n"
        "｝\r\n"
        "函数 回路（）｛\r\n"
        "  数字写入（ledPin，高电平）；延时（500）；\r\n"
        "  数字写入（ledPin，低电平）；延时（500）。\r\n"
        "｝";
    for (const std::string& sketch : {defaultSketch, blinkSketch, naturalSketch}) {
        SCOPED_TRACE(gbk_to_utf8(sketch));
        handOffAndCompile(docs, sketch);
    }
#else
    GTEST_SKIP() << "this build generates no lib.db";
#endif
}

}  // namespace
