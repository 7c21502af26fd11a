#pragma once
// One sketch tab: its editor document and what the tab strip shows and
// remembers for it. Texts are GBK. Owned by DocumentManager, which keeps its
// records in step with the sketch tabs of EditorTabs.
#include "EditorDocument.h"

#include <string>

struct TabRecord {
    EditorDocument document;  // released with the record
    std::string name;         // "新代码", or the file name (with extension) it was opened from
    std::string title;        // shown on the tab
    std::string path;         // file saved to or opened from; empty for a never-saved sketch
    int caret = 0;            // caret position while the tab is not current
};
