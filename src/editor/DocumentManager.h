#pragma once
// DocumentManager: the sketch tabs and their documents beside the one editor.
//
// It keeps one TabRecord per sketch tab of the strip (record k belongs to tab
// k + 1; tab 0 is the start page, which has none) and carries out the tab
// commands: a new sketch from the template, save (asking for a name the first
// time), open (every sketch of the chosen file's folder), close the current
// tab, close all. The editor always shows the document of the current tab,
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
        // Appends a line (GBK) to the log box.
        std::function<void(const std::string&)> appendLog;
    };

    DocumentManager(CodeEditor& editor, EditorTabs& tabs, QWidget& startPage, PlatformUi& ui, Hooks hooks,
                    QObject* parent = nullptr);
    ~DocumentManager() override;

    // From now on a change of the strip's current tab switches documents
    // (the start-up build pass calls it before the first tab is made).
    void setReady() { ready_ = true; }
    bool ready() const { return ready_; }

    // The tab commands.
    void newSketchTab();
    void saveCurrentTab();
    void openSketchFolder();
    void closeCurrentTab();
    void closeAllTabs();

    // Makes tab `index` current and shows it (the one way code switches tabs).
    void selectTab(int index);

    // Whether the current tab is a sketch (not the start page).
    bool sketchIsCurrent() const;
    // Text of the current sketch (GBK); empty on the start page.
    std::string currentText() const;
    int sketchCount() const { return int(records_.size()); }
    // The record of tab `index`; nullptr for the start page or no such tab.
    const TabRecord* record(int index) const;

signals:
    // A new sketch tab was made and shows the template.
    void sketchTabCreated();

private:
    TabRecord* mutableRecord(int index);
    int addTab(TabRecord record);
    void removeTab(int index);
    void showTab(int index);
    void showStartPage(bool show);
    // Where a save of the never-saved tab `tabIndex` writes; empty when the
    // user cancelled the dialog or declined to replace an existing file.
    std::string chooseSavePath(int tabIndex);
    bool writeSketch(const std::string& path, const std::string& text);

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
