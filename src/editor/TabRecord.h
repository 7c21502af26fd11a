#pragma once
// One sketch tab: its editor document and what the tab strip shows and
// remembers for it. Names and titles are UTF-8 (a file's name as the file
// system has it may hold characters GBK cannot); the path is the file
// system's own. Owned by DocumentManager, which keeps its
// records in step with the sketch tabs of EditorTabs.
#include "EditorDocument.h"
#include "editor/core/SketchCodec.h"

#include <string>

struct TabRecord {
    EditorDocument document;  // released with the record
    std::string name;         // "新代码", or the file name (with extension) it was opened from
    std::string title;        // shown on the tab (with "*" while modified)
    std::string path;         // file saved to or opened from; empty for a never-saved sketch
    int caret = 0;            // caret position while the tab is not current
    bool modified = false;    // changed since it was opened, made or saved
    // The file as last read or written: its encoding (a save writes back in
    // it) and bytes (an unchanged text saves them exactly).
    DecodedSketch source;
};
