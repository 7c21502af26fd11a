#include "DocumentManager.h"

#include "CodeEditor.h"
#include "DocumentTexts.h"
#include "EditorTabs.h"
#include "editor/core/SketchFile.h"
#include "platform/FileSystem.h"
#include "platform/PlatformUi.h"

#include <QSignalBlocker>
#include <QWidget>

namespace T = DocumentTexts;

DocumentManager::DocumentManager(CodeEditor& editor, EditorTabs& tabs, QWidget& startPage, PlatformUi& ui,
                                 Hooks hooks, QObject* parent)
    : QObject(parent), editor_(editor), tabs_(tabs), startPage_(startPage), ui_(ui), hooks_(std::move(hooks)) {
    connect(&tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (ready_) showTab(index);
    });
}

DocumentManager::~DocumentManager() {
    // The view keeps its own reference to the document it shows; the records
    // drop theirs here, while the editor still exists.
    records_.clear();
}

// ---------------------------------------------------------------- records

const TabRecord* DocumentManager::record(int index) const {
    if (index < 1 || index > int(records_.size())) return nullptr;
    return &records_[std::size_t(index - 1)];
}

TabRecord* DocumentManager::mutableRecord(int index) { return const_cast<TabRecord*>(record(index)); }

bool DocumentManager::sketchIsCurrent() const { return record(tabs_.currentIndex()) != nullptr; }

std::string DocumentManager::currentText() const { return sketchIsCurrent() ? editor_.textGbk() : std::string(); }

int DocumentManager::addTab(TabRecord record) {
    const std::string title = record.title;
    records_.push_back(std::move(record));
    const QSignalBlocker quiet(&tabs_);
    const int index = tabs_.addTab(QString());
    tabs_.setTitle(index, title);
    return index;
}

void DocumentManager::removeTab(int index) {
    if (!record(index)) return;
    TabRecord taken = std::move(records_[std::size_t(index - 1)]);
    records_.erase(records_.begin() + (index - 1));
    {
        const QSignalBlocker quiet(&tabs_);
        tabs_.removeTab(index);
    }
    if (shownDocument_ == taken.document.get()) shownDocument_ = nullptr;
    if (records_.empty()) tabs_.setTabEnabled(EditorTabs::startPage, true);
    showTab(tabs_.currentIndex());
    // `taken` releases its document now that the view shows another one.
}

// ---------------------------------------------------------------- switching

void DocumentManager::selectTab(int index) {
    {
        const QSignalBlocker quiet(&tabs_);
        tabs_.setCurrentIndex(index);
    }
    showTab(tabs_.currentIndex());
}

void DocumentManager::showStartPage(bool show) {
    startPage_.setVisible(show);
    editor_.setVisible(!show);
}

void DocumentManager::showTab(int index) {
    for (TabRecord& leaving : records_)
        if (shownDocument_ && leaving.document.get() == shownDocument_) leaving.caret = editor_.caretPosition();
    const TabRecord* shown = record(index);
    if (!shown) {
        editor_.showDocument(editor_.idleDocument());
        shownDocument_ = nullptr;
        showStartPage(true);
        return;
    }
    editor_.showDocument(shown->document.get());
    shownDocument_ = shown->document.get();
    showStartPage(false);
    editor_.setCaretPosition(shown->caret);
    editor_.setFocus();
}

// ---------------------------------------------------------------- commands

void DocumentManager::newSketchTab() {
    TabRecord fresh;
    fresh.document = EditorDocument::create(editor_);
    fresh.name = fresh.title = SketchFile::newTitle;
    selectTab(addTab(std::move(fresh)));
    hooks_.configureEditor();
    editor_.setFocus();
    editor_.setTextGbk(SketchFile::templateText());
    editor_.emptyUndoHistory();
    emit sketchTabCreated();
}

bool DocumentManager::writeSketch(const std::string& path, const std::string& text) {
    std::string reason;
    if (FileSystem::writeFileAtomic(path, text, &reason)) return true;
    ui_.messageBox(T::saveFailedMessage + path + "\n" + reason, PlatformUi::defaultCaption,
                   PlatformUi::Icon::Warning);
    return false;
}

std::string DocumentManager::chooseSavePath(int tabIndex) {
    const std::string offered =
        SketchFile::offeredName(tabIndex, SketchFile::drawForTime(SketchFile::currentMinutesSeconds()));
    int filter = 0;
    const std::string chosen = ui_.saveFileName(T::saveDialogTitle, SketchFile::dialogFilter, offered, &filter);
    const std::string path = SketchFile::withFilterExtension(chosen, filter);
    // The dialog asked about replacing the name as typed, not the one with
    // the extension added: ask here before an existing sketch is overwritten.
    if (path != chosen && FileSystem::fileExists(path) &&
        !ui_.askOkCancel(path + T::replaceExistingQuestion, PlatformUi::defaultCaption, PlatformUi::Icon::Warning))
        return std::string();
    return path;
}

void DocumentManager::saveCurrentTab() {
    const int index = tabs_.currentIndex();
    if (TabRecord* current = mutableRecord(index)) {
        const std::string text = editor_.textGbk();
        if (current->title != SketchFile::newTitle && !current->path.empty()) {
            if (writeSketch(current->path, text)) hooks_.appendLog(SketchFile::savedLogPrefix + current->path);
        } else {
            const std::string path = chooseSavePath(index);
            if (!path.empty() && writeSketch(path, text)) {
                current->path = path;
                current->title = SketchFile::titleForPath(path);
                tabs_.setTitle(index, current->title);
                hooks_.appendLog(SketchFile::savedLogPrefix + path);
            }
        }
    }
    // Ctrl+S made the editor read-only so the keystroke could not type.
    editor_.setReadOnly(false);
}

void DocumentManager::openSketchFolder() {
    const std::string chosen = ui_.openFileName(T::openDialogTitle, SketchFile::dialogFilter, lastOpenFolder_);
    if (chosen.empty()) return;
    const std::size_t sep = chosen.find_last_of(FileSystem::separator);
    const std::string folder = sep == std::string::npos ? std::string(".") : chosen.substr(0, sep);
    lastOpenFolder_ = folder;

    for (const std::string& name : FileSystem::listFiles(folder, {".ino", ".c"})) {
        if (!SketchFile::isSketchFileName(name)) continue;
        TabRecord opened;
        opened.document = EditorDocument::create(editor_);
        opened.name = opened.title = name;
        opened.path = folder + FileSystem::separator + name;
        const std::string bytes = FileSystem::readFile(opened.path).value_or(std::string());
        const CodeEditor::Document document = opened.document.get();
        addTab(std::move(opened));
        editor_.showDocument(document);
        shownDocument_ = document;
        hooks_.configureEditor();
        editor_.setTextGbk(bytes);
        editor_.emptyUndoHistory();
    }
    if (records_.empty()) return;
    selectTab(1);
    tabs_.setTabEnabled(EditorTabs::startPage, false);
    editor_.moveCaretToEnd();
    editor_.scrollToFirstLine();
}

void DocumentManager::closeCurrentTab() { removeTab(tabs_.currentIndex()); }

void DocumentManager::closeAllTabs() {
    while (tabs_.count() > 2) {
        if (!sketchIsCurrent()) selectTab(tabs_.count() - 1);
        closeCurrentTab();
    }
    if (records_.empty()) {
        newSketchTab();
        return;
    }
    selectTab(1);
    records_.front().title = SketchFile::newTitle;
    tabs_.setTitle(1, SketchFile::newTitle);
    editor_.setTextGbk(SketchFile::templateText());
}
