/*
 * Runs the documentation synchronisation as three chained background tasks (group list, entry
 * list, database rewrite), each started from the GUI-thread callback of the one before; it also
 * handles the extension-group commands and the restart they offer. running_ is set when a
 * synchronisation starts and is cleared only in finish() or fail(); refuseWhileRunning() checks it
 * before a new synchronisation or a group change. The records pass between callbacks in one shared
 * DocList. The startUp flag, fixed at the start, decides whether a failure opens the window
 * without documentation and whether success offers a restart.
 */
#include "DocSyncController.h"

#include "DocSyncTexts.h"
#include "ExtensionCatalog.h"
#include "DocTreeController.h"
#include "ExtensionDocsWindow.h"
#include "MainWindow.h"
#include "docdb/DocTables.h"
#include "editor/BackgroundTask.h"
#include "OnlineWindows.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "platform/PlatformUi.h"
#include "platform/RestartCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace T = DocSyncTexts;

DocSyncController::DocSyncController(MainWindow& window, PlatformUi& ui)
    : window_(window), ui_(ui), endProgram_([] { QCoreApplication::exit(0); }) {}

DocSyncController::~DocSyncController() = default;

// ---------------------------------------------------------------- synchronisation

bool DocSyncController::refuseWhileRunning() {
    if (!running_) return false;
    ui_.messageBox(T::syncBusyMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
    return true;
}

void DocSyncController::startDocSync() {
    if (refuseWhileRunning()) return;
    // Before the window's first keyword build this is the start-up path, and that choice fixes how
    // finish() and fail() behave for the whole run.
    const bool startUp = !window_.keywordListsBuilt();
    // Before the first build, records in the DocList mean the start-up build
    // pass is still reading them: it will show them.
    if (startUp && !window_.docList().empty()) {
        ui_.messageBox(T::syncBusyMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
        return;
    }
    running_ = true;
    runInBackground(
        this,
        [endpoints = window_.endpoints(), database = window_.paths().databaseFile()] {
            const std::string ids = DocTables(database).extensionIds();
            // The ids travel back with the group list, so the entry request uses the same text
            // without reading the database again.
            return std::make_pair(ids, DocSync::fetchGroups(endpoints, ids));
        },
        [this, startUp](std::pair<std::string, DocSync::List> groups) {
            takeGroups(startUp, std::move(groups.first), std::move(groups.second));
        });
}

void DocSyncController::takeGroups(bool startUp, std::string ids, DocSync::List groups) {
    if (groups.answered) window_.appendLog(groups.msg);
    if (groups.status != DocSync::Status::Done) {
        fail(startUp, groups.status, groups.msg);
        return;
    }
    // The groups go into a shared list that the entry and rewrite callbacks capture, so the
    // entries are appended after the groups without copying them.
    auto records = std::make_shared<DocList>(std::move(groups.records));
    runInBackground(
        this, [endpoints = window_.endpoints(), ids] { return DocSync::fetchEntries(endpoints, ids); },
        [this, startUp, records](DocSync::List entries) { takeEntries(startUp, records, std::move(entries)); });
}

void DocSyncController::takeEntries(bool startUp, std::shared_ptr<DocList> records, DocSync::List entries) {
    if (entries.answered) window_.appendLog(entries.msg);
    for (const auto& [done, total] : entries.progress) showProgress(done, total);
    if (entries.status != DocSync::Status::Done) {
        fail(startUp, entries.status, entries.msg);
        return;
    }
    for (DocRecord& r : entries.records) records->push_back(std::move(r));
    // The rewrite reads the records on its worker; nothing changes them
    // until it has finished.
    runInBackground(
        this, [database = window_.paths().databaseFile(), records] { return DocTables(database).rewrite(*records); },
        [this, startUp, records](bool rewritten) {
            if (!rewritten) window_.appendLog(T::cacheFailedLogLine);
            finish(startUp, std::move(*records), rewritten);
        });
}

void DocSyncController::showProgress(int done, int total) {
    QPlainTextEdit* log = window_.logBox();
    // Each progress pair clears the log box first, so after the loop in takeEntries only the last
    // pair's line remains, plus the finished line at 100 %.
    log->clear();
    for (const std::string& line : DocSync::progressLines(done, total)) window_.appendLog(line);
}

void DocSyncController::finish(bool startUp, DocList records, bool rewritten) {
    running_ = false;
    window_.adoptDocList(std::move(records), startUp);
    // A restart only helps once lib.db holds the new documentation.
    if (!startUp && rewritten) offerRestart(T::restartAfterUpdate);
    emit syncFinished(static_cast<int>(DocSync::Status::Done));
}

void DocSyncController::fail(bool startUp, DocSync::Status status, const std::string& msg) {
    running_ = false;
    // Nothing usable came: the window must not wait behind the splash.
    if (startUp) window_.startWithoutDocumentation();
    switch (status) {
    case DocSync::Status::GroupsUnusable:
        ui_.messageBox(T::groupsUnusableMessage, T::groupsUnusableCaption, PlatformUi::Icon::Warning);
        break;
    case DocSync::Status::EntriesUnusable:
        ui_.messageBox(T::entriesUnusableMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        break;
    case DocSync::Status::Refused: ui_.messageBox(msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning); break;
    case DocSync::Status::SessionEnded:
        // The session is ended before the message box, and the window is told afterwards through
        // sessionEnded().
        window_.session().end_session();
        ui_.messageBox(msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        window_.sessionEnded();
        break;
    // Done never reaches fail(), because both callers pass only other statuses; the case is listed
    // so the switch covers every status.
    case DocSync::Status::Done: break;
    }
    if (startUp) window_.appendLog(T::startupWithoutDocsLogLine);
    emit syncFinished(static_cast<int>(status));
}

// ---------------------------------------------------------------- extension groups

// The two calls go through the main window's service runner, so the window
// keeps painting while the service answers; a failed call has told the user
// why and opens nothing.
void DocSyncController::openExtensionDocs() {
    ServiceCallRunner& runner = window_.online().mainWindowRunner();
    auto catalog = std::make_shared<ExtensionCatalog>();
    // The catalog is shared by both nested callbacks, so it outlives openExtensionDocs(); the
    // entry request needs the group ids that the first answer filled in.
    runner.call(ServiceRequests::all_doc_groups(), [this, &runner, catalog](const ServiceAnswer& groups) {
        catalog->takeGroups(groups.code, groups.doc);
        runner.call(ServiceRequests::doc_list(catalog->groupIds()), [this, catalog](const ServiceAnswer& entries) {
            catalog->takeEntries(entries.code, entries.doc);
            // The modal window runs from a clean stack, not inside the
            // runner's hand-back.
            QTimer::singleShot(0, this, [this, catalog] { showExtensionDocs(*catalog); });
        });
    });
}

void DocSyncController::showExtensionDocs(const ExtensionCatalog& catalog) {
    // The window lives on this stack frame for the whole of exec(), which is why the connection
    // below may capture it by reference.
    ExtensionDocsWindow window(catalog, &window_);
    connect(&window, &ExtensionDocsWindow::addToDocsRequested, this, [this, &window] { addExtensionGroup(window); });
    // The signal is emitted before exec() starts the modal loop, so a receiver gets the filled
    // window while it is open.
    emit extensionDocsShown(&window);
    window.exec();
}

void DocSyncController::addExtensionGroup(ExtensionDocsWindow& window) {
    const ExtensionDocsWindow::Node node = window.selectedNode();
    if (!node.selected) {
        ui_.messageBox(T::selectGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    if (!node.group) {
        ui_.messageBox(T::notAGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // The busy check comes after the selection checks, so a wrong selection is reported even while
    // a synchronisation runs.
    if (refuseWhileRunning()) return;
    switch (DocTables(window_.paths().databaseFile()).addExtensionGroup(node.value)) {
    case DocTables::Change::Failed: window_.appendLog(T::cacheFailedLogLine); return;
    case DocTables::Change::AlreadyAdded:
        ui_.messageBox(T::alreadyAddedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
        return;
    case DocTables::Change::Done: break;
    }
    if (ui_.askOkCancel(T::restartAfterAdd, T::restartCaption, PlatformUi::Icon::None)) {
        // The modal window is accepted before the restart; if the user cancels saving,
        // restartProgram returns and the program keeps running with that window closed.
        window.accept();
        restartProgram();
    }
}

void DocSyncController::removeExtensionGroup() {
    const QTreeWidgetItem* item = window_.docTree()->currentItem();
    // Without a current item the value is 0, which falls into the wrong-group case below.
    const int value = item ? item->data(0, DocTreeController::itemValueRole).toInt() : 0;
    if (value <= 0) {
        ui_.messageBox(T::wrongGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // Ids up to lastOfficialGroup are refused, so group 4 is kept as official while group 7 may be
    // removed.
    if (value <= T::lastOfficialGroup) {
        ui_.messageBox(T::officialGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    if (!ui_.askOkCancel(T::removeQuestion, T::restartCaption, PlatformUi::Icon::None)) return;
    // The question is asked before the busy check, so the user may confirm and still be told that
    // a synchronisation runs.
    if (refuseWhileRunning()) return;
    if (DocTables(window_.paths().databaseFile()).removeExtensionGroup(value) != DocTables::Change::Done) {
        window_.appendLog(T::removeFailedLogLine);
        return;
    }
    offerRestart(T::restartAfterRemove);
}

// ---------------------------------------------------------------- restart

void DocSyncController::offerRestart(const char* question) {
    if (ui_.askOkCancel(question, T::restartCaption, PlatformUi::Icon::None)) restartProgram();
}

void DocSyncController::restartProgram() {
    // Sketches with unsaved changes are offered for saving; cancel keeps the
    // program running.
    if (!window_.saveChangesBeforeRestart()) return;
    // A missing restart command and a failed start both lead to the same message, and this program
    // then keeps running.
    const std::optional<RestartCommand> command = RestartCommand::current();
    if (!command || !ui_.startProcess(command->program, command->arguments, command->workingDir)) {
        ui_.messageBox(T::restartFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // The new copy shares nothing with this one but lib.db, which holds no
    // open write: no delay is needed before this program ends.
    endProgram_();
}
