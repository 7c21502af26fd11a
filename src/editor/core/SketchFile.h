#pragma once
// The rules of sketch files that do not depend on the window: the template
// of a new sketch, the names a save offers and produces, which files of a
// folder an open takes. The template and the dialog filter are GBK; paths,
// names, titles and the log prefix are UTF-8, the file system's own
// encoding. Qt-free and reentrant.
#include "platform/Utf8Literal.h"

#include <string>

class SketchFile {
public:
    // Title of a sketch that was never saved; saving such a tab asks for a name.
    static constexpr Utf8Literal newTitle = u8"新代码";
    // The open/save dialog's filter (description|pattern pairs) and the
    // extension a bare name gets with the "all files" filter.
    static constexpr const char* dialogFilter = "文档(*.ino)|*.ino|所有程序(*.*)|*.*";
    static constexpr const char* defaultExtension = ".txt";
    static constexpr Utf8Literal savedLogPrefix = u8"保存成功：";

    // The default sketch: "函数 设置() {" ... "函数 回路() {" ..., CR LF line
    // ends, no final line break.
    static std::string templateText();

    // The tab title of a saved file: the last path component with every
    // ".ino" and then every ".c" removed, ignoring letter case ("my.c.ino" ->
    // "my", "arc.cpp" -> "arcpp").
    static std::string titleForPath(const std::string& path);

    // The file name a save offers for tab `tabIndex`: "新代码_" + index + draw
    // (a file-system name, UTF-8).
    static std::string offeredName(int tabIndex, int draw);
    // The three-digit draw (100..999) of a generator seeded with the local
    // time as minutes and seconds (mmss, e.g. 537 for 05:37 past the hour).
    static int drawForTime(int mmss);
    static int currentMinutesSeconds();

    // A bare file name (no "." in its last component) gets the extension of
    // the dialog filter `selectedFilter`: ".ino" for the first, otherwise
    // defaultExtension. Other paths are returned as they are.
    static std::string withFilterExtension(const std::string& path, int selectedFilter);

    // Whether an open takes the file: its name ends with ".ino" or ".c",
    // compared exactly (a "D.INO" is left out).
    static bool isSketchFileName(const std::string& name);
};
