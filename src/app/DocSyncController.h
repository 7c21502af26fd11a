#pragma once
// DocSyncController: the main window's documentation synchronisation, its
// extension-group commands and the restart they lead to.
//
// - startDocSync(): at start-up with an empty lib.db (the start-up path) and
//   for "更新文档". The window decides the path by keywordListsBuilt: before
//   the first build the fetched records become the DocList and the tree is
//   built from them, with no restart; after it the records replace the
//   DocList (the tree and keyword classes keep the last build) and, once
//   lib.db holds them, the user is asked to restart. The group list, the
//   entry list and the rewrite each run as a worker task (runInBackground)
//   started when the one before has been taken over on the GUI thread, which
//   logs each msg and the progress lines, shows the message boxes, ends the
//   session on a "102" and hands the records to the window. One
//   synchronisation at a time.
//   A start-up that gets nothing usable closes the splash, says why in a
//   message box and the log box, and leaves the window usable; "更新文档"
//   then tries the start-up path again.
// - openExtensionDocs(): "添加文档" on the tree: fetches the published groups
//   and their entries (through the main window's ServiceCallRunner, so the
//   window keeps painting) and shows them in the
//   modal ExtensionDocsWindow, whose "添加到文档" adds the selected group to
//   my_docs (once: a group already there is not added again), empties the
//   documentation tables and asks to restart.
// - removeExtensionGroup(): "移除文档" on the main tree, with its checks (a
//   group node, not an official group 1-6, confirmed), then the same.
// - restartProgram(): offers to save changed sketches (the window's hook),
//   starts a detached copy of this executable with the same arguments and
//   working directory, then ends this program.
//
// GUI thread only; the worker touches no widget and no member of this object.
#include "DocSync.h"

#include <QObject>

#include <functional>
#include <memory>

class ExtensionCatalog;
class ExtensionDocsWindow;
class MainWindow;
class PlatformUi;

class DocSyncController : public QObject {
    Q_OBJECT
public:
    DocSyncController(MainWindow& window, PlatformUi& ui);
    ~DocSyncController() override;

    void startDocSync();
    bool running() const { return running_; }

    void openExtensionDocs();
    // "添加到文档" of `window` on its selected node.
    void addExtensionGroup(ExtensionDocsWindow& window);
    void removeExtensionGroup();

    void restartProgram();
    // What ends this program after the new copy started (tests replace it).
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

signals:
    // The synchronisation's result has been handled (a DocSync::Status).
    void syncFinished(int status);
    // The extension documents window is open and filled (tests drive it).
    void extensionDocsShown(ExtensionDocsWindow* window);

private:
    void showExtensionDocs(const ExtensionCatalog& catalog);
    void takeGroups(bool startUp, std::string ids, DocSync::List groups);
    void takeEntries(bool startUp, std::shared_ptr<DocList> records, DocSync::List entries);
    void finish(bool startUp, DocList records, bool rewritten);
    void fail(bool startUp, DocSync::Status status, const std::string& msg);
    void showProgress(int done, int total);
    bool refuseWhileRunning();
    // Asks `question`; OK restarts.
    void offerRestart(const char* question);

    MainWindow& window_;
    PlatformUi& ui_;
    bool running_ = false;
    std::function<void()> endProgram_;
};
