#include "DocSyncController.h"

#include "DocSyncTexts.h"
#include "ExtensionCatalog.h"
#include "ExtensionDocsWindow.h"
#include "GuiMailbox.h"
#include "MainWindow.h"
#include "docdb/DocTables.h"
#include "editor/BackgroundTask.h"
#include "net/CloudApi.h"
#include "platform/PlatformUi.h"
#include "platform/RestartCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace T = DocSyncTexts;

namespace {

// Hands what the worker shows to the controller's thread, in order.
class MailboxSyncView : public DocSyncView {
public:
    MailboxSyncView(std::shared_ptr<GuiMailbox> mailbox, std::function<void(std::string)> log,
                    std::function<void(int, int)> progress)
        : mailbox_(std::move(mailbox)), log_(std::move(log)), progress_(std::move(progress)) {}
    void appendLog(const std::string& line) override {
        mailbox_->post([log = log_, line] { log(line); });
    }
    void showProgress(int done, int total) override {
        mailbox_->post([progress = progress_, done, total] { progress(done, total); });
    }

private:
    std::shared_ptr<GuiMailbox> mailbox_;
    std::function<void(std::string)> log_;
    std::function<void(int, int)> progress_;
};

}  // namespace

DocSyncController::DocSyncController(MainWindow& window, PlatformUi& ui)
    : window_(window), ui_(ui), mailbox_(std::make_shared<GuiMailbox>(this)), endProgram_([] {
          QCoreApplication::exit(0);
      }) {}

DocSyncController::~DocSyncController() { mailbox_->close(); }

// ---------------------------------------------------------------- synchronisation

bool DocSyncController::refuseWhileRunning() {
    if (!running_) return false;
    ui_.messageBox(T::syncBusyMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
    return true;
}

void DocSyncController::startDocSync() {
    if (refuseWhileRunning()) return;
    const bool startUp = !window_.keywordListsBuilt();
    // Before the first build, records in the DocList mean the start-up build
    // pass is still running: it will show them.
    if (startUp && !window_.docList().empty()) {
        ui_.messageBox(T::syncBusyMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
        return;
    }
    running_ = true;
    auto view = std::make_shared<MailboxSyncView>(
        mailbox_, [this](const std::string& line) { window_.appendLog(line); },
        [this](int done, int total) { showProgress(done, total); });
    future_ = runInBackground(
        this,
        [endpoints = window_.endpoints(), database = window_.paths().databaseFile(), view] {
            return DocSync::run(endpoints, database, *view);
        },
        [this, startUp](DocSync::Result result) { finishSync(startUp, std::move(result)); });
}

void DocSyncController::showProgress(int done, int total) {
    QPlainTextEdit* log = window_.logBox();
    log->clear();
    for (const std::string& line : DocSync::progressLines(done, total)) window_.appendLog(line);
}

void DocSyncController::finishSync(bool startUp, DocSync::Result result) {
    running_ = false;
    const DocSync::Status status = result.status;
    if (status == DocSync::Status::Done) {
        window_.adoptDocList(std::move(result.records), startUp);
        // A restart only helps once lib.db holds the new documentation.
        if (!startUp && result.rewritten) offerRestart(T::restartAfterUpdate);
        emit syncFinished(static_cast<int>(status));
        return;
    }

    // Nothing usable came: the window must not wait behind the splash.
    if (startUp) window_.startWithoutDocumentation();
    switch (status) {
    case DocSync::Status::GroupsUnusable:
        ui_.messageBox(T::groupsUnusableMessage, T::groupsUnusableCaption, PlatformUi::Icon::Warning);
        break;
    case DocSync::Status::EntriesUnusable:
        ui_.messageBox(T::entriesUnusableMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        break;
    case DocSync::Status::Refused:
        ui_.messageBox(result.msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        break;
    case DocSync::Status::SessionEnded:
        window_.session().end_session();
        ui_.messageBox(result.msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        window_.sessionEnded();
        break;
    case DocSync::Status::Done:
        break;
    }
    if (startUp) window_.appendLog(T::startupWithoutDocsLogLine);
    emit syncFinished(static_cast<int>(status));
}

// ---------------------------------------------------------------- extension groups

void DocSyncController::openExtensionDocs() {
    ExtensionCatalog catalog;
    {
        CloudApi api(window_.endpoints(), window_.session(), window_, ui_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ServiceAnswer groups = api.all_doc_groups();
        if (groups.outcome != ServiceAnswer::Outcome::failed) {
            catalog.takeGroups(groups.code, groups.doc);
            ServiceAnswer entries = api.doc_list(catalog.groupIds());
            if (entries.outcome != ServiceAnswer::Outcome::failed) catalog.takeEntries(entries.code, entries.doc);
        }
        QApplication::restoreOverrideCursor();
    }
    ExtensionDocsWindow window(catalog, &window_);
    connect(&window, &ExtensionDocsWindow::addToDocsRequested, this, [this, &window] { addExtensionGroup(window); });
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
    if (refuseWhileRunning()) return;
    switch (DocTables(window_.paths().databaseFile()).addExtensionGroup(node.value)) {
    case DocTables::Change::Failed:
        window_.appendLog(T::cacheFailedLogLine);
        return;
    case DocTables::Change::AlreadyAdded:
        ui_.messageBox(T::alreadyAddedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
        return;
    case DocTables::Change::Done:
        break;
    }
    if (ui_.askOkCancel(T::restartAfterAdd, T::restartCaption, PlatformUi::Icon::None)) {
        window.accept();
        restartProgram();
    }
}

void DocSyncController::removeExtensionGroup() {
    const QTreeWidgetItem* item = window_.docTree()->currentItem();
    const int value = item ? item->data(0, MainWindow::itemValueRole).toInt() : 0;
    if (value <= 0) {
        ui_.messageBox(T::wrongGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    if (value <= T::lastOfficialGroup) {
        ui_.messageBox(T::officialGroupMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    if (!ui_.askOkCancel(T::removeQuestion, T::restartCaption, PlatformUi::Icon::None)) return;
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
    const std::optional<RestartCommand> command = RestartCommand::current();
    if (!command || !ui_.startProcess(command->program, command->arguments, command->workingDir)) {
        ui_.messageBox(T::restartFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // The new copy shares nothing with this one but lib.db, which holds no
    // open write: no delay is needed before this program ends.
    endProgram_();
}
