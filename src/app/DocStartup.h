#pragma once
// The documentation load of the editor's start-up, with what the user is told
// when lib.db cannot be used.
//
// A load that fails in any way (damaged, wrong tables, locked, unreadable,
// refused as too large or too slow) is a failure, never a partial success:
// the user gets one message box saying what happened and what to do, the
// DocList is left empty, and the editor starts without documentation (no
// tree, no keyword highlighting, no translation) instead of waiting for
// documentation that will not come. A file another program holds locked is
// waited for for SQLite's busy time-out, then the user may retry or go on.
//
// GUI thread (it asks PlatformUi); Qt-free. Texts are GBK.
#include "docdb/DocListLoader.h"

#include <functional>
#include <string>

class PlatformUi;

class DocStartup {
public:
    enum class Outcome {
        Loaded,                // every row read; the DocList may still be empty
        Missing,               // no lib.db: the caller shows its message and ends
        WithoutDocumentation,  // reported to the user; the DocList is empty
    };

    using AppendLog = std::function<void(const std::string&)>;

    DocStartup(PlatformUi& ui, AppendLog appendLog);

    // Empties `docs` and loads it from databaseDir + "lib.db".
    Outcome load(const std::string& databaseDir, DocList& docs);
    Outcome load(const std::string& databaseDir, DocList& docs, const DocListLoader::Limits& limits);

    // The message box text (UTF-8) for a failed load of `path`; empty for Ok and
    // MissingFile. SQLite's own (English) message is left to the command line.
    static std::string failureMessage(DocListLoader::Result result, const std::string& path);

    static constexpr const char* caption = "异常提示";
    // What every failure message ends with.
    static constexpr const char* withoutDocumentationNote = "编辑器照常可用，只是这次没有文档树、关键字高亮和翻译。";

private:
    PlatformUi& ui_;
    AppendLog appendLog_;
};
