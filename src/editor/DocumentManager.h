#pragma once
// DocumentManager: the sketch tabs and their documents beside the one editor.
//
// It keeps one TabRecord per sketch tab of the strip (record k belongs to tab
// k + 1; tab 0 is the start page, which has none) and carries out the tab
// commands: a new sketch from the template, save (asking for a name the first
// time) and save as, open (every sketch of the chosen file's folder, leaving
// out files already open, then showing the chosen one), close the current
// tab, close all.
//
// Unsaved changes: a changed sketch shows "*" after its title, and closing it
// (a tab, all tabs, the program) asks 保存 / 不保存 / 取消 first.
//
// Encodings: an opened file is decoded by SketchCodec (UTF-8 with or without
// byte-order mark, otherwise GBK; bytes the editor cannot show are kept as
// marker characters); the tab remembers the encoding and the bytes and saves
// back in that encoding, an unchanged text byte for byte. A GBK sketch that
// gained characters GBK cannot hold is saved as UTF-8 only when the user
// agrees; otherwise nothing is written. New sketches are GBK. The editor always shows the document of the current tab,
// and the start page widget stands in for it while the start page is current.
// Switching goes through selectTab(), or through the strip's own
// currentChanged once setReady() has run: the leaving tab keeps its caret,
// the new one gets its document, caret and the keyboard focus.
//
// Dialogs and messages go through PlatformUi; the window provides the editor
// configuration (font and keyword lists) and the log box as hooks. The
// manager releases every document before the editor goes (destroy it before
// the window's widgets). GUI thread only.
#include "TabRecord.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class CodeEditor;
class EditorTabs;
class PlatformUi;
class QWidget;

class DocumentManager : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Applies the editor configuration to the document shown.
        std::function<void()> configureEditor;
        // Appends a line to the log box, in UTF-8: a line names a file, and
        // a file name may hold characters GBK cannot.
        std::function<void(const std::string&)> appendLogUtf8;
    };

    DocumentManager(CodeEditor& editor, EditorTabs& tabs, QWidget& startPage, PlatformUi& ui, Hooks hooks,
                    QObject* parent = nullptr);
    ~DocumentManager() override;

    // From now on a change of the strip's current tab switches documents
    // (the start-up build pass calls it before the first tab is made).
    void setReady() { ready_ = true; }
    bool ready() const { return ready_; }

    // The tab commands. Saving returns true when the sketch was written.
    // Closing asks 保存 / 不保存 / 取消 for each changed sketch it would
    // close, and returns false (closing nothing more) on 取消 or when the
    // asked-for save did not happen.
    void newSketchTab();
    bool saveCurrentTab();
    bool saveCurrentTabAs();
    void openSketchFolder();
    bool closeCurrentTab();
    bool closeAllTabs();
    // Opens one sketch file (the recent-files menu); a file already open is
    // only shown. False when it cannot be read (the user was told).
    bool openFile(const std::string& path);

    // Before the program ends (window closed, restart): asks for each
    // changed sketch. True when it may end.
    bool askToSaveAll();
    bool hasUnsavedChanges() const;

    // Makes tab `index` current and shows it (the one way code switches tabs).
    void selectTab(int index);
    // The next (+1) or previous (-1) selectable tab, round the strip.
    void selectNeighbourTab(int step);

    // Whether the current tab is a sketch (not the start page).
    bool sketchIsCurrent() const;
    // Text of the current sketch as the editor holds it (UTF-8, so
    // characters GBK cannot hold are not lost on the way to a translation or
    // the cloud); empty on the start page.
    std::string currentTextUtf8() const;
    int sketchCount() const { return int(records_.size()); }
    // The record of tab `index`; nullptr for the start page or no such tab.
    const TabRecord* record(int index) const;

signals:
    // A new sketch tab was made and shows the template.
    void sketchTabCreated();
    // A sketch file was opened from or saved to `path`.
    void fileUsed(const std::string& path);

private:
    enum class SaveMode { Normal, AskName };

    TabRecord* mutableRecord(int index);
    int addTab(TabRecord record);
    void removeTab(int index);
    void showTab(int index);
    void showStartPage(bool show);
    void refreshTitle(int index);
    void setModified(int index, bool modified);
    int indexOfPath(const std::string& path) const;
    // Opens one file into a new tab (not yet shown); false when unreadable.
    bool addFileTab(const std::string& path, const std::string& name);
    bool saveTab(int index, SaveMode mode);
    // Asks about the changed sketch of tab `index` (shown first); true when
    // it may be closed.
    bool confirmClose(int index);
    // Where a save of tab `tabIndex` writes; empty when the user cancelled
    // the dialog or declined to replace an existing file.
    std::string chooseSavePath(int tabIndex, const char* title);
    bool writeSketch(const std::string& path, const std::string& bytes);

    CodeEditor& editor_;
    EditorTabs& tabs_;
    QWidget& startPage_;
    PlatformUi& ui_;
    Hooks hooks_;
    std::vector<TabRecord> records_;  // records_[k] belongs to tab k + 1
    // The document whose caret is stored when another tab is shown.
    CodeEditor::Document shownDocument_ = nullptr;
    std::string lastOpenFolder_;  // folder of the last open, where the next one starts
    bool ready_ = false;
};
