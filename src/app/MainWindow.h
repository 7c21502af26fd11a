#pragma once
// MainWindow: the program's one top-level window ("ZAV - 方便免费Arduino编辑器").
//
// It holds the documentation tree with its search box, the editor with its tab
// strip, the log box, the 13-button toolbar, the menus and the status bar, and
// dispatches every user command. It owns for the whole run the tab records
// and their editor documents, the DocList, the KeywordTable, the UserSession
// and the start-up flags.
//
// Start-up: construct, show, then start(). start() reads the login token,
// places the window, loads the DocList from lib.db on this (GUI) thread and
// hands the build pass to a worker thread. The worker only walks the DocList
// (KeywordTable::build with the tree layout); what it changes in the window
// it posts to the GUI thread in this order: fill the tree, install the keyword
// table and configure the editor, start the hint-index fill, open the first
// tab (which closes the splash window). No widget is touched off the GUI
// thread, and the DocList is not changed while the worker runs.
//
// Version check: start() logs that it has begun and hands the exchange with
// the web service to a detached worker, so a slow or unreachable service never
// holds up the window; the answer comes back through a GuiMailbox and is
// presented (log lines, the question about the new version) on the GUI
// thread. The mailbox is closed first thing in the destructor, so a worker
// that outlives the window posts nothing. The menu item 版本更新 runs the
// whole check on the GUI thread and blocks until it is done.
//
// Every public method runs on the GUI thread. Dialogs and message boxes go
// through the PlatformUi given to the constructor; the web service and the
// official site are the ServiceEndpoints given to it.
//
// Where the other parts of the window plug in (private methods, each empty
// until its part lands): startDocDownload()
// for an empty lib.db; startHintIndexFill() from the build pass;
// updateHintList() on every editor update and hintListTakesKey() for the
// keys pressed in the editor; one method per menu item or toolbar button of those parts
// (updateDocumentation, provideDocumentation, uploadToCloud, showMyCode,
// clearArduinoPath, openUserDocumentation, checkVersionNow, handOffToArduino).
// The tree's search, view and pop-up menus attach to docTree() and
// searchBox(); fillDocTree() restores the full tree.
#include "app/AppPaths.h"
#include "app/MainWindowTexts.h"
#include "docdb/DocRecord.h"
#include "editor/core/HintIndex.h"
#include "net/ServiceEndpoints.h"
#include "net/ServiceView.h"
#include "net/UserSession.h"
#include "translate/DocTreeLayout.h"
#include "translate/KeywordTable.h"

#include <QMainWindow>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class ArduinoHandoff;
class CodeEditor;
class DocTreeController;
class EditorTabs;
class FindReplaceDialog;
class GoToLineDialog;
class GuiMailbox;
class HintList;
class PlatformUi;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTextBrowser;
class QToolBar;
class QTreeWidget;
class SplashWindow;
class TypingAssistant;
class VersionBar;
struct LatestVersion;

class MainWindow : public QMainWindow, public ServiceView {
    Q_OBJECT
public:
    using Command = MainWindowTexts::Command;
    // Tree items keep their item value (a group's id, 0 otherwise) in this role.
    static constexpr int itemValueRole = Qt::UserRole;

    MainWindow(PlatformUi& ui, AppPaths paths,
               ServiceEndpoints endpoints = ServiceEndpoints::from_environment(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation steps. Returns false when lib.db is missing: the message has
    // been shown and the caller ends the program at once.
    bool start();

    // Log box: appends the GBK text and a line break at the end.
    void appendLog(const std::string& text) override;
    // The main window has no status label of its own.
    void setStatus(const std::string& text, StatusColour colour) override;
    void sessionEnded() override;

    // Commands, by table entry or by name.
    void runCommand(Command command);
    void onToolbarClick(int index);

    // Sketch tabs.
    void newSketchTab();
    void saveCurrentTab();
    void openSketchFolder();
    void closeCurrentTab();
    void closeAllTabs();
    // Text of the current sketch (GBK); empty on the start page.
    std::string currentDocumentText() const;

    // Translates the current sketch in place (1: to English, 2: to Chinese)
    // as two undo steps and logs "编译完成".
    void translateCurrentTab(int direction);

    // Installs the editor font when missing, then applies the editor
    // configuration with the current keyword lists to the document shown.
    void configureEditor();
    void installEditorFont();

    // The documentation tree from the DocList alone (clears it first).
    void fillDocTree();

    void openInBrowser(const std::string& url);

    // Accessors for tests and the other parts of the window.
    CodeEditor* editor() const { return editor_; }
    EditorTabs* tabs() const { return tabs_; }
    QTreeWidget* docTree() const { return tree_; }
    QLineEdit* searchBox() const { return search_; }
    QPlainTextEdit* logBox() const { return log_; }
    QAction* toolbarAction(int index) const;
    QLabel* statusPart(int part) const;
    // The splitters between tree and editor, and above the log box; the
    // start-up offer of a new version; find/replace and go-to-line.
    QSplitter* sideSplitter() const { return sideSplitter_; }
    QSplitter* logSplitter() const { return logSplitter_; }
    VersionBar* versionBar() const { return versionBar_; }
    FindReplaceDialog* findDialog();
    GoToLineDialog* goToLineDialog();
    const DocList& docList() const { return docs_; }
    const KeywordTable& keywordTable() const { return keywords_; }
    // The hint index (filled by a worker after the build pass) and the hint list.
    const HintIndex& hintIndex() const { return hintIndex_; }
    HintList* hintList() const { return hintList_; }
    const AppPaths& paths() const { return paths_; }
    // The documentation panel (search box and tree) and the Arduino hand-off.
    DocTreeController* docPanel() const { return docPanel_.get(); }
    ArduinoHandoff& arduinoHandoff() const { return *handoff_; }
    UserSession& session() { return session_; }
    bool tabsReady() const { return tabsReady_; }
    bool keywordListsBuilt() const { return keywordListsBuilt_; }
    bool splashClosed() const { return splashClosed_; }
    const ServiceEndpoints& endpoints() const { return endpoints_; }
    // True from start() until the start-up version check has been presented.
    bool versionCheckPending() const { return versionChecksPending_ > 0; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbar();
    // The splitters' starting sizes: the tree column and the log box as the
    // window layout gives them (200 and 100 pixels); the editor takes the rest.
    void applyStartingSizes();

    void buildDocTree();
    void fillTree(const DocTreeLayout& layout);

    bool onEditorKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void onEditorKeyUp();
    void onEditorUpdate();
    void onTabChanged(int index);
    void onTabRightClicked(int index, QPoint globalPosition);
    void showTab(int index);
    void showStartPage(bool show);

    // Where a save of the never-saved tab `tabIndex` writes; empty when the
    // user cancelled the dialog or declined to replace an existing file.
    std::string chooseSavePath(int tabIndex);
    bool writeSketch(const std::string& path, const std::string& text);

    // Call sites of parts that land later; each definition says what goes there.
    void startVersionCheck();
    void finishVersionCheck(const LatestVersion& latest);
    void startDocDownload();
    void startHintIndexFill();
    void updateHintList();
    bool hintListTakesKey(int key);
    void updateDocumentation();
    void provideDocumentation();
    void uploadToCloud();
    void showMyCode();
    void clearArduinoPath();
    void openUserDocumentation();
    void checkVersionNow();
    void handOffToArduino();

    PlatformUi& ui_;
    AppPaths paths_;
    ServiceEndpoints endpoints_;
    // Where detached workers hand their results to this window; closed in the
    // destructor.
    std::shared_ptr<GuiMailbox> mailbox_;
    int versionChecksPending_ = 0;
    UserSession session_;
    DocList docs_;
    KeywordTable keywords_;

    QSplitter* sideSplitter_ = nullptr;
    QSplitter* logSplitter_ = nullptr;
    VersionBar* versionBar_ = nullptr;
    FindReplaceDialog* findDialog_ = nullptr;
    GoToLineDialog* goToLineDialog_ = nullptr;
    QGroupBox* group_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    CodeEditor* editor_ = nullptr;
    EditorTabs* tabs_ = nullptr;
    QTextBrowser* startPage_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::vector<QAction*> toolActions_;
    QLabel* statusParts_[2] = {nullptr, nullptr};
    QMenu* tabMenu_ = nullptr;
    QMenu* logMenu_ = nullptr;
    SplashWindow* splash_ = nullptr;
    // Destroyed before the widgets it watches.
    std::unique_ptr<DocTreeController> docPanel_;
    std::unique_ptr<ArduinoHandoff> handoff_;

    // The document whose caret is stored when another tab is shown.
    std::string lastOpenFolder_;  // folder of the last open, where the next one starts
    void* shownDocument_ = nullptr;
    bool switching_ = false;
    int fontId_ = -1;
    bool fontFailed_ = false;  // reported once; not tried again for every tab

    std::atomic<bool> keywordListsBuilt_{false};
    std::atomic<bool> tabsReady_{false};
    bool splashClosed_ = false;
    std::thread buildWorker_;
    // Typing assistance: the index the hint list searches (appended to by
    // hintFillWorker_ while the GUI thread may already search it), the list
    // and the assistant that drives list, hover tip, pairing and indentation.
    HintIndex hintIndex_;
    HintList* hintList_ = nullptr;
    TypingAssistant* typing_ = nullptr;
    std::thread hintFillWorker_;
};
