/*
 * Keeps the sketch tabs of the tab bar in step with the vector records_, where tab index k (k ≥ 1)
 * belongs to records_[k-1] and lower indices have no record. Each record holds its own editor
 * document. The one CodeEditor view shows the current record's document, tracked in
 * shownDocument_, or the idle document behind the start page. Tab-bar changes are made under
 * QSignalBlocker and then followed by an explicit showTab, which first stores the leaving
 * document's caret. New, open, save and close ask the user through PlatformUi and report through
 * the hooks and the fileUsed and sketchTabCreated signals.
 */
#include "DocumentManager.h"

#include "CodeEditor.h"
#include "DocumentTexts.h"
#include "EditorTabs.h"
#include "editor/core/SketchFile.h"
#include "platform/FileSystem.h"
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"

#include <QSignalBlocker>
#include <QWidget>

namespace T = DocumentTexts;

DocumentManager::DocumentManager(CodeEditor& editor, EditorTabs& tabs, QWidget& startPage, PlatformUi& ui, Hooks hooks,
                                 QObject* parent)
    : QObject(parent), editor_(editor), tabs_(tabs), startPage_(startPage), ui_(ui), hooks_(std::move(hooks)) {
    connect(&tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // Until ready_ is set, tab changes from the bar do not switch documents.
        if (ready_) showTab(index);
    });
    // The close button of a sketch tab closes it like 关闭当前 (asking first).
    tabs_.setTabsClosable(true);
    // The start page tab gets no close button on either side, so tabCloseRequested only comes from
    // sketch tabs.
    tabs_.setTabButton(EditorTabs::startPage, QTabBar::RightSide, nullptr);
    tabs_.setTabButton(EditorTabs::startPage, QTabBar::LeftSide, nullptr);
    connect(&tabs_, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (!record(index)) return;
        // closeCurrentTab works on the current tab, so the tab whose button was clicked is
        // selected first; this also shows it while the user is asked to save.
        selectTab(index);
        closeCurrentTab();
    });
    // Only the shown document changes; its save point says whether it differs
    // from what was opened or saved.
    connect(&editor_, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        const int index = tabs_.currentIndex();
        // The editor's save point belongs to whatever document it shows. During addFileTab that
        // document is not the current tab's, so the flag only reaches a record whose document is
        // both current and shown.
        if (record(index) && record(index)->document.get() == shownDocument_) setModified(index, modified);
    });
}

DocumentManager::~DocumentManager() {
    // The view keeps its own reference to the document it shows; the records
    // drop theirs here, while the editor still exists.
    records_.clear();
}

// ---------------------------------------------------------------- records

const TabRecord* DocumentManager::record(int index) const {
    // Maps a tab index to its record: index 1 is records_[0]. Index 0, negative indices and
    // indices past the last record give nullptr.
    if (index < 1 || index > int(records_.size())) return nullptr;
    return &records_[std::size_t(index - 1)];
}

TabRecord* DocumentManager::mutableRecord(int index) { return const_cast<TabRecord*>(record(index)); }

bool DocumentManager::sketchIsCurrent() const { return record(tabs_.currentIndex()) != nullptr; }

std::string DocumentManager::currentTextUtf8() const { return sketchIsCurrent() ? editor_.textUtf8() : std::string(); }

bool DocumentManager::hasUnsavedChanges() const {
    for (const TabRecord& r : records_)
        if (r.modified) return true;
    return false;
}

int DocumentManager::indexOfPath(const std::string& path) const {
    for (std::size_t k = 0; k < records_.size(); ++k)
        if (!records_[k].path.empty() && records_[k].path == path) return int(k) + 1;
    return -1;
}

void DocumentManager::refreshTitle(int index) {
    // A modified record's tab shows its title followed by "*".
    if (const TabRecord* r = record(index)) tabs_.setTitle(index, r->modified ? r->title + "*" : r->title);
}

void DocumentManager::setModified(int index, bool modified) {
    TabRecord* r = mutableRecord(index);
    if (!r || r->modified == modified) return;
    r->modified = modified;
    refreshTitle(index);
}

int DocumentManager::addTab(TabRecord record) {
    const std::string title = record.title;
    records_.push_back(std::move(record));
    // The tab is added without currentChanged firing, so adding it never switches the view.
    // Callers decide whether to select it.
    const QSignalBlocker quiet(&tabs_);
    const int index = tabs_.addTab(QString());
    tabs_.setTitle(index, title);
    return index;
}

void DocumentManager::removeTab(int index) {
    if (!record(index)) return;
    // The record is moved out before erasing. Its document is released only when `taken` goes out
    // of scope, after showTab has put another document into the view.
    TabRecord taken = std::move(records_[std::size_t(index - 1)]);
    records_.erase(records_.begin() + (index - 1));
    {
        const QSignalBlocker quiet(&tabs_);
        tabs_.removeTab(index);
    }
    // Clearing shownDocument_ keeps showTab from storing a caret into the removed record.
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

void DocumentManager::selectNeighbourTab(int step) {
    const int count = tabs_.count();
    int index = tabs_.currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        // Wraps in both directions; the second modulo undoes a negative remainder. For count 4,
        // index 0 and step -1, (-1 % 4 + 4) % 4 gives 3. Disabled tabs are skipped, and after
        // count tries with none enabled, nothing changes.
        index = ((index + step) % count + count) % count;
        if (tabs_.isTabEnabled(index)) {
            selectTab(index);
            return;
        }
    }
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
        // Without a record, the view falls back to the idle document behind the start page.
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

// ---------------------------------------------------------------- new and open

void DocumentManager::newSketchTab() {
    TabRecord fresh;
    fresh.document = EditorDocument::create(editor_);
    fresh.name = fresh.title = SketchFile::newTitle.str();
    fresh.source.encoding = SketchEncoding::Gbk;
    selectTab(addTab(std::move(fresh)));
    // configureEditor is called after selectTab has shown the new document, because it applies to
    // the document shown and empties its undo history. The template is inserted afterwards and its
    // undo step is dropped.
    hooks_.configureEditor();
    editor_.setFocus();
    editor_.setTextGbk(SketchFile::templateText());
    editor_.emptyUndoHistory();
    // Sets the save point, so the fresh template does not count as a change.
    editor_.setModified(false);
    emit sketchTabCreated();
}

bool DocumentManager::addFileTab(const std::string& path, const std::string& name) {
    const std::optional<std::string> bytes = FileSystem::readFile(path);
    if (!bytes) {
        ui_.messageBoxUtf8(T::unreadableMessage.str() + path, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return false;
    }
    TabRecord opened;
    opened.document = EditorDocument::create(editor_);
    opened.name = opened.title = name;
    opened.path = path;
    opened.source = SketchCodec::decode(*bytes);
    // The document, text and encoding are copied out before `opened` is moved into records_.
    const CodeEditor::Document document = opened.document.get();
    const std::string text = opened.source.text;
    const bool marked = opened.source.markedBytes > 0;
    const SketchEncoding encoding = opened.source.encoding;
    addTab(std::move(opened));
    // The new document is shown directly, without selecting its tab, so it can be configured and
    // filled. The caller selects a tab afterwards, and showTab then stores this document's caret
    // into its record.
    editor_.showDocument(document);
    shownDocument_ = document;
    hooks_.configureEditor();
    editor_.setTextUtf8(text);
    editor_.emptyUndoHistory();
    editor_.setModified(false);
    if (encoding != SketchEncoding::Gbk)
        hooks_.appendLogUtf8(path + " " + T::encodingLogPrefix.str() + SketchCodec::encodingName(encoding));
    // A decode that kept bytes it could not convert (markedBytes > 0) is noted in the log.
    if (marked) hooks_.appendLogUtf8(path + T::keptBytesLogLine.str());
    emit fileUsed(path);
    return true;
}

void DocumentManager::openSketchFolder() {
    const std::string chosen = ui_.openFileName(T::openDialogTitle, SketchFile::dialogFilter, lastOpenFolder_);
    if (chosen.empty()) return;
    const std::size_t sep = chosen.find_last_of(FileSystem::separator);
    // A chosen name without a separator means the current folder.
    const std::string folder = sep == std::string::npos ? std::string(".") : chosen.substr(0, sep);
    lastOpenFolder_ = folder;

    for (const std::string& name : FileSystem::listFiles(folder, {".ino", ".c"})) {
        if (!SketchFile::isSketchFileName(name)) continue;
        const std::string path = folder + FileSystem::separator + name;
        // A file already open keeps its one tab (and its unsaved changes).
        if (indexOfPath(path) > 0) continue;
        addFileTab(path, name);
    }
    // Returns when no sketch tab exists at all, including tabs opened earlier.
    if (records_.empty()) return;
    // The file the user chose is shown; a chosen file the folder's rule
    // leaves out (not .ino/.c) opens on its own.
    int shown = indexOfPath(chosen);
    if (shown < 0 && FileSystem::fileExists(chosen) &&
        addFileTab(chosen, sep == std::string::npos ? chosen : chosen.substr(sep + 1)))
        shown = int(records_.size());
    // Falls back to the first sketch tab when the chosen file did not open. The start page is
    // disabled once sketches are open.
    selectTab(shown > 0 ? shown : 1);
    tabs_.setTabEnabled(EditorTabs::startPage, false);
    editor_.moveCaretToEnd();
    editor_.scrollToFirstLine();
}

bool DocumentManager::openFile(const std::string& path) {
    int index = indexOfPath(path);
    if (index < 0) {
        const std::size_t sep = path.find_last_of(FileSystem::separator);
        if (!addFileTab(path, sep == std::string::npos ? path : path.substr(sep + 1))) return false;
        index = int(records_.size());
    }
    selectTab(index);
    return true;
}

// ---------------------------------------------------------------- save

bool DocumentManager::writeSketch(const std::string& path, const std::string& bytes) {
    std::string reason;
    if (FileSystem::writeFileAtomic(path, bytes, &reason)) return true;
    // The failure reason is converted from GBK to UTF-8 for the message box.
    ui_.messageBoxUtf8(T::saveFailedMessage.str() + path + "\n" + gbk_to_utf8(reason), PlatformUi::defaultCaption,
                       PlatformUi::Icon::Warning);
    return false;
}

std::string DocumentManager::chooseSavePath(int tabIndex, const char* title) {
    const std::string offered =
        SketchFile::offeredName(tabIndex, SketchFile::drawForTime(SketchFile::currentMinutesSeconds()));
    int filter = 0;
    const std::string chosen = ui_.saveFileName(title, SketchFile::dialogFilter, offered, &filter);
    const std::string path = SketchFile::withFilterExtension(chosen, filter);
    // The dialog asked about replacing the name as typed, not the one with
    // the extension added: ask here before an existing sketch is overwritten.
    if (path != chosen && FileSystem::fileExists(path) &&
        !ui_.askOkCancelUtf8(path + T::replaceExistingQuestion.str(), PlatformUi::defaultCaption,
                             PlatformUi::Icon::Warning))
        return std::string();
    // An empty result means the dialog was cancelled or the user refused to overwrite. saveTab
    // then saves nothing.
    return path;
}

bool DocumentManager::saveTab(int index, SaveMode mode) {
    TabRecord* current = mutableRecord(index);
    // The text to save is read from the editor, so only the record whose document is shown can be
    // saved.
    if (!current || current->document.get() != shownDocument_) return false;
    const std::string text = editor_.textUtf8();
    SketchEncoding encoding = current->source.encoding;
    EncodedSketch encoded = SketchCodec::encodeForSave(current->source, text, encoding);
    if (!encoded.ok()) {
        // Only GBK lacks characters: never replace them silently.
        std::string characters;
        for (const std::string& c : encoded.unencodable) characters += c + " ";
        if (!ui_.askOkCancelUtf8(T::notGbkQuestionStart.str() + characters + T::notGbkQuestionEnd.str(),
                                 PlatformUi::defaultCaption, PlatformUi::Icon::Warning))
            return false;
        // After the user agrees, the sketch is written as UTF-8 instead, and that encoding is kept
        // for later saves.
        encoding = SketchEncoding::Utf8;
        encoded = SketchCodec::encode(text, encoding);
        if (!encoded.ok()) return false;
    }

    // A tab still titled as a new sketch, or one without a path, always goes through the save
    // dialog.
    const bool named = current->title != SketchFile::newTitle.view() && !current->path.empty();
    std::string path = current->path;
    if (mode == SaveMode::AskName || !named) {
        path = chooseSavePath(index, mode == SaveMode::AskName ? T::saveAsDialogTitle : T::saveDialogTitle);
        if (path.empty()) return false;
    }
    if (!writeSketch(path, encoded.bytes)) return false;

    // The record is looked up again by index after the dialogs and the write, instead of reusing
    // the earlier pointer.
    current = mutableRecord(index);
    current->source.encoding = encoding;
    current->source.text = text;
    // The record now matches the bytes just written exactly, so earlier decode markers are
    // cleared.
    current->source.original = encoded.bytes;
    current->source.markedBytes = 0;
    current->source.firstMarkedOffset = std::string::npos;
    current->source.exact = true;
    if (path != current->path || !named) {
        current->path = path;
        current->title = SketchFile::titleForPath(path);
    }
    // The editor's save point may not emit modificationChanged, for example when it was already
    // unmodified. So the record's flag is cleared directly, and refreshTitle still runs for a
    // changed title when the flag was already false.
    editor_.setModified(false);
    setModified(index, false);
    refreshTitle(index);
    hooks_.appendLogUtf8(SketchFile::savedLogPrefix.str() + path);
    emit fileUsed(path);
    return true;
}

bool DocumentManager::saveCurrentTab() {
    const bool saved = saveTab(tabs_.currentIndex(), SaveMode::Normal);
    // Ctrl+S made the editor read-only so the keystroke could not type.
    editor_.setReadOnly(false);
    return saved;
}

bool DocumentManager::saveCurrentTabAs() { return saveTab(tabs_.currentIndex(), SaveMode::AskName); }

// ---------------------------------------------------------------- close

bool DocumentManager::confirmClose(int index) {
    const TabRecord* r = record(index);
    // Unmodified tabs and indices without a record close without asking.
    if (!r || !r->modified) return true;
    selectTab(index);
    const auto answer =
        ui_.messageBoxUtf8(T::unsavedQuestionStart.str() + r->title + T::unsavedQuestionEnd.str(), T::unsavedCaption,
                           PlatformUi::Icon::Question, PlatformUi::Buttons::SaveDiscardCancel);
    switch (answer) {
    // Closing goes ahead only if the save succeeds. Cancelling its dialog or refusing the encoding
    // question keeps the tab open.
    case PlatformUi::Answer::Save: return saveTab(index, SaveMode::Normal);
    case PlatformUi::Answer::Discard: return true;
    // Cancel, and any other answer, stops the close.
    default: return false;
    }
}

bool DocumentManager::closeCurrentTab() {
    const int index = tabs_.currentIndex();
    if (!record(index) || !confirmClose(index)) return false;
    removeTab(index);
    return true;
}

bool DocumentManager::askToSaveAll() {
    // Asks for each modified tab in order. The first refusal stops the loop, and no tab has been
    // removed yet.
    for (int index = 1; index <= int(records_.size()); ++index)
        if (!confirmClose(index)) return false;
    return true;
}

bool DocumentManager::closeAllTabs() {
    if (!askToSaveAll()) return false;
    // Removes tabs until two remain, the start page and one sketch. When the start page is
    // current, the last tab is selected so that a sketch tab is the one removed.
    while (tabs_.count() > 2) {
        if (!sketchIsCurrent()) selectTab(tabs_.count() - 1);
        removeTab(tabs_.currentIndex());
    }
    // The start page can be chosen again, as before anything was opened.
    tabs_.setTabEnabled(EditorTabs::startPage, true);
    if (records_.empty()) {
        // With no sketch left at all, a new sketch tab is made instead.
        newSketchTab();
        return true;
    }
    selectTab(1);
    // The remaining tab is a new sketch now: its old path would make a later
    // open of that file show this tab instead.
    TabRecord& last = records_.front();
    last.title = SketchFile::newTitle.str();
    last.path.clear();
    last.source = DecodedSketch{};
    editor_.setTextGbk(SketchFile::templateText());
    editor_.setModified(false);
    // Set directly because the editor's save point was just reset, so the record must also read as
    // unmodified. refreshTitle then drops the "*" and shows the new-sketch title.
    last.modified = false;
    refreshTitle(1);
    return true;
}
