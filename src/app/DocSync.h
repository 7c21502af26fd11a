#pragma once
// The documentation synchronisation with the web service, without any window:
// the group task, the entry task and the rewrite of lib.db (DocTables), each
// for a worker; run() does all three in a row on the calling thread.
//
//   1. extensionIds from my_docs ("7,9,"; empty when none).
//   2. Group list: GET getgroup, or POST "ids=" + G(extensionIds). The answer
//      (GBK) is parsed; its msg goes to the log; "101" and "102" end the run
//      (Refused / SessionEnded, with msg); otherwise each non-empty element
//      of "data" becomes a group record (name, Id).
//   3. Entry list: GET updatedocs, or POST with the same ids; the same
//      handling; each non-empty element of "data" becomes an entry record
//      (Id, type, t_class, is_fun, cn, en, content as plain text) followed by
//      the progress of element i + 1 of the size of "data".
//   4. lib.db is rewritten with the records in one transaction (DocTables);
//      a failure rolls back and logs cacheFailedLogLine.
//
// An answer that is empty, not a JSON object, or without a single record in
// its "data" ends the run before anything is written (GroupsUnusable /
// EntriesUnusable): the local documentation is never emptied by a bad answer.
//
// Threads: every step is for a worker and touches no window; what it shows
// comes back in its result (run(): through the DocSyncView, on the calling
// thread), and what must happen on the GUI thread (message boxes, the session
// end, the DocList and tree) is left to whoever receives it. The SQLite
// layer's lock is held only inside the DocTables calls, never during an
// exchange.
#include "docdb/DocRecord.h"
#include "net/ServiceEndpoints.h"

#include <string>
#include <utility>
#include <vector>

class JsonDoc;

// What a synchronisation shows while it runs. Called on the worker thread;
// an implementation hands each call to the GUI thread in order.
class DocSyncView {
public:
    virtual ~DocSyncView() = default;
    // One line for the log box (msg of each answer, the rewrite failure).
    virtual void appendLog(const std::string& line) = 0;
    // Entry `done` of `total` was read (see progressLines).
    virtual void showProgress(int done, int total) = 0;
};

class DocSync {
public:
    enum class Status {
        Done,             // the list gave records (run(): both lists read)
        GroupsUnusable,   // group list empty, unreadable or without a group
        EntriesUnusable,  // entry list empty, unreadable or without an entry
        Refused,          // "101": show msg
        SessionEnded,     // "102": end the session, show msg
    };

    // One list as its worker read it.
    struct List {
        Status status = Status::GroupsUnusable;
        bool answered = false;  // a JSON object came back: its msg goes to the log
        std::string msg;
        DocList records;
        // Entry list: (i + 1, size of "data") after each element i that gave
        // a record, in order (see progressLines).
        std::vector<std::pair<int, int>> progress;
    };
    // The two lists, each one exchange (any thread). `extensionIds` as
    // DocTables::extensionIds gives it.
    static List fetchGroups(const ServiceEndpoints& endpoints, const std::string& extensionIds);
    static List fetchEntries(const ServiceEndpoints& endpoints, const std::string& extensionIds);

    struct Result {
        Status status = Status::GroupsUnusable;
        std::string msg;  // the msg of the answer that ended the run (Refused, SessionEnded)
        DocList records;  // Done: the groups, then the entries, as the service gave them
        bool rewritten = false;
    };
    // The whole synchronisation on the calling thread: ids, both lists, the
    // rewrite. The window runs the same steps one worker task after another.
    static Result run(const ServiceEndpoints& endpoints, const std::string& databasePath, DocSyncView& view);

    // The group records of a group-list answer, appended to `out`.
    static void appendGroups(const JsonDoc& answer, DocList& out);
    // The entry records of an entry-list answer, appended to `out`; `progress`
    // gets (i + 1, size of "data") after each element i that gave a record.
    template <typename Progress>
    static void appendEntries(const JsonDoc& answer, DocList& out, Progress&& progress) {
        const int n = dataSize(answer);
        for (int i = 0; i < n; ++i) {
            DocRecord entry;
            if (!entryAt(answer, i, entry)) continue;
            out.push_back(std::move(entry));
            progress(i + 1, n);
        }
    }

    // The log box after entry `done` of `total`: it is emptied, then shows
    // these lines: "更新进度：" + "▋" x (percent / 2) + percent + "%", and
    // "更新完成" when percent is 100 (percent = done * 100 / total, truncated).
    static std::vector<std::string> progressLines(int done, int total);

private:
    static int dataSize(const JsonDoc& answer);
    static bool entryAt(const JsonDoc& answer, int index, DocRecord& entry);
};
