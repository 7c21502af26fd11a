#pragma once
// MainWindow: the program's one top-level window ("ZAV - 方便免费Arduino编辑器").
//
// It holds the controls (documentation tree with its search box, the editor
// with its tab strip and the start page, the log box, the 13-button toolbar,
// the menus and the status bar), lays them out, and dispatches every command
// (runCommand) to the class that carries it out:
//   - the sketch tabs and their documents: DocumentManager (editor layer);
//   - the documentation panel (search, tree, description, its pop-ups):
//     DocTreeController;
//   - one QAction per command, shared by menus and toolbar: CommandActions;
//   - typing assistance: TypingAssistant; the Arduino hand-off:
//     ArduinoHandoff; the version check: VersionCheck.
// It owns for the whole run the DocList, the KeywordTable, the hint index,
// the UserSession and the start-up flags.
//
// Start-up: construct, show, then start(). start() reads the login token,
// places the window, loads the DocList from lib.db on this (GUI) thread and
// hands the build pass to a worker (runInBackground). The worker only walks
// the DocList (KeywordTable::build with the tree layout); with its result the
// GUI thread fills the tree, installs the keyword table and configures the
// editor, starts the hint-index fill and opens the first tab (which closes the
// splash window). No widget is touched off the GUI thread, and the DocList is
// not changed while the worker runs.
//
// Version check: start() logs that it has begun and fetches the answer of the
// web service on a worker, so a slow or unreachable service never holds up
// the window; the answer is presented (log lines, the question about the new
// version) on the GUI thread, or dropped when the window has gone. The menu
// item 版本更新 runs the check through the window's ServiceCallRunner: no
// input until it is done, but the window keeps painting.
//
// Every public method runs on the GUI thread. Dialogs and message boxes go
// through the PlatformUi given to the constructor; the web service and the
// official site are the ServiceEndpoints given to it.
#include "app/AppPaths.h"
#include "app/MainWindowTexts.h"
#include "docdb/DocRecord.h"
#include "editor/core/HintIndex.h"
#include "editor/core/RecentFiles.h"
#include "net/ServiceEndpoints.h"
#include "net/ServiceView.h"
#include "net/UserSession.h"
#include "translate/DocTreeLayout.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"

#include <QFuture>
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class ArduinoHandoff;
class CodeEditor;
class CommandActions;
class DocSyncController;
class DocTreeController;
class DocumentManager;
class EditorTabs;
class FindReplaceDialog;
class GoToLineDialog;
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

class OnlineWindows;

class MainWindow : public QMainWindow, public ServiceView {
    Q_OBJECT
public:
    using Command = MainWindowTexts::Command;

    MainWindow(PlatformUi& ui, AppPaths paths, ServiceEndpoints endpoints = ServiceEndpoints::from_environment(),
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation steps. Returns false when lib.db is missing: the message has
    // been shown and the caller ends the program at once.
    bool start();

    // Log box: appends the GBK text and a line break at the end.
    void appendLog(const std::string& text) override;
    // The main window has no status label of its own.
    void setStatus(const std::string& text, StatusColour colour) override;
    void sessionEnded() override;

    // Commands, by name or by toolbar button (zero-based index).
    void runCommand(Command command);
    void onToolbarClick(int index);
    // The one action of a command (menu item and toolbar button alike).
    QAction* commandAction(Command command) const;
    // The action of toolbar button `index`; nullptr for separators.
    QAction* toolbarAction(int index) const;

    // Translates the current sketch in place as two undo steps and logs
    // "编译完成".
    void translateCurrentTab(Translator::Direction direction);
    // The editor's UTF-8 text translated with the code-aware rule, logging
    // "编译完成" and each problem; nullopt (logged) when it cannot be done.
    std::optional<std::string> translateAndLog(const std::string& utf8Text, Translator::Direction direction);
    void appendLogUtf8(const std::string& utf8);

    // The controls and the classes that own the window's concerns.
    DocumentManager& documents() const { return *documents_; }
    DocTreeController* docPanel() const { return docPanel_.get(); }
    CodeEditor* editor() const { return editor_; }
    EditorTabs* tabs() const { return tabs_; }
    QTreeWidget* docTree() const { return tree_; }
    QLineEdit* searchBox() const { return search_; }
    QPlainTextEdit* logBox() const { return log_; }
    QLabel* statusPart(int part) const;
    // The splitters between tree and editor, and above the log box; the
    // start-up offer of a new version; find/replace and go-to-line.
    QSplitter* sideSplitter() const { return sideSplitter_; }
    QSplitter* logSplitter() const { return logSplitter_; }
    VersionBar* versionBar() const { return versionBar_; }
    FindReplaceDialog* findDialog();
    GoToLineDialog* goToLineDialog();
    HintList* hintList() const { return hintList_; }
    // The hint index (filled by a worker after the build pass).
    const HintIndex& hintIndex() const { return hintIndex_; }
    UserSession& session() { return session_; }
    // The online commands' windows and the context they call through.
    OnlineWindows& online() { return *online_; }
    const DocList& docList() const { return docs_; }
    const KeywordTable& keywordTable() const { return keywords_; }
    const AppPaths& paths() const { return paths_; }
    const ServiceEndpoints& endpoints() const { return endpoints_; }
    // Documentation synchronisation, 添加文档 / 移除文档 and the restart.
    DocSyncController* docSync() const { return docSync_.get(); }

    // Records fetched by a synchronisation become the DocList. With
    // `buildTree` (the start-up path) the tree is cleared and the build pass
    // runs on them; otherwise the tree and keyword classes keep the last build.
    // Never called while a build pass reads the DocList (DocSyncController
    // starts no synchronisation then).
    void adoptDocList(DocList docs, bool buildTree);
    // Start-up ends without documentation (lib.db unusable, or no service to
    // fill an empty one; reported): the window is usable, the first tab opens
    // and the splash closes.
    void startWithoutDocumentation();
    // The one call point before the program restarts itself: sketches with
    // unsaved changes are offered for saving. False when the user cancels
    // (no restart).
    bool saveChangesBeforeRestart();

    // Start-up flags.
    bool tabsReady() const { return tabsReady_; }
    bool keywordListsBuilt() const { return keywordListsBuilt_; }
    bool splashClosed() const { return splashClosed_; }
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
    // Remembers a worker the destructor must wait for.
    void keep(QFuture<void> worker);
    // Installs the editor font when missing, then applies the editor
    // configuration with the current keyword lists to the document shown.
    void configureEditor();
    void installEditorFont();
    void closeSplash();
    void openInBrowser(const std::string& url);

    void onEditorKeyUp();
    void onEditorUpdate();
    void onTabRightClicked(int index, QPoint globalPosition);
    void fillRecentMenu();

    // The commands of the other parts of the window.
    void startVersionCheck();
    void finishVersionCheck(const LatestVersion& latest);
    void startDocDownload();
    void startHintIndexFill();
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
    CommandActions* actions_ = nullptr;
    QLabel* statusParts_[2] = {nullptr, nullptr};
    QMenu* tabMenu_ = nullptr;
    QMenu* logMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    // 最近打开 in user.ini (native paths).
    RecentFiles recent_;
    SplashWindow* splash_ = nullptr;
    // Destroyed before the widgets they use (the documents before the editor).
    std::unique_ptr<DocumentManager> documents_;
    std::unique_ptr<DocTreeController> docPanel_;
    std::unique_ptr<ArduinoHandoff> handoff_;
    std::unique_ptr<DocSyncController> docSync_;
    std::unique_ptr<OnlineWindows> online_;

    int fontId_ = -1;
    bool fontFailed_ = false;  // reported once; not tried again for every tab

    bool keywordListsBuilt_ = false;
    bool tabsReady_ = false;
    bool splashClosed_ = false;
    // Workers that read or write members (build pass, hint fill): waited for
    // by the destructor.
    std::vector<QFuture<void>> workers_;
    // Typing assistance: the index the hint list searches (appended to by
    // the fill worker while the GUI thread may already search it), the list
    // and the assistant that drives list, hover tip, pairing and indentation.
    HintIndex hintIndex_;
    HintList* hintList_ = nullptr;
    TypingAssistant* typing_ = nullptr;
};
