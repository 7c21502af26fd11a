#include "MainWindow.h"
#include "editor/QtGbk.h"
#include "editor/QtPath.h"
#include "editor/QtUtf8.h"

#include "CommandActions.h"
#include "DocSyncController.h"
#include "DocTreeController.h"
#include "OnlineWindows.h"
#include "SplashWindow.h"
#include "SupportDialog.h"
#include "VersionBar.h"
#include "BuildConfig.h"
#include "DocStartup.h"
#include "editor/BackgroundTask.h"
#include "editor/CodeEditor.h"
#include "editor/DocumentManager.h"
#include "editor/EditorStyleTable.h"
#include "editor/EditorTabs.h"
#include "editor/FindReplaceDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/HintList.h"
#include "editor/ServiceCallRunner.h"
#include "editor/TypingAssistant.h"
#include "platform/FileSystem.h"
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"
#include "net/ServiceEndpoints.h"
#include "net/ServiceTexts.h"
#include "net/VersionCheck.h"
#include "translate/ArduinoHandoff.h"
#include "translate/CodeTranslator.h"
#include "translate/Translator.h"
#include "translate/Utf8Translation.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

namespace T = MainWindowTexts;

constexpr int leftPanelWidth = 200;
constexpr int logHeight = 100;

// What the start page says: what ZAV is and where to begin.
const char8_t* startPageHtml =
    u8R"(
<h2>ZAV - 方便免费Arduino编辑器</h2>
<p>用中文关键字写 Arduino 代码：<b>函数 设置() {</b> 会逐词翻译成 <b>void setup() {</b>，再交给 Arduino IDE 编译、上传到开发板。</p>
<h3>从这里开始</h3>
<ol>
<li>点工具栏的“新建”写一个新代码，或用“文件 → 打开”打开一个文件夹里的全部 .ino / .c 代码。</li>
<li>输入时会弹出提示列表：可以打中文，也可以打拼音或拼音首字母（例如 shuzi 或 sz），按 ↓ 进入列表，回车或空格选定。</li>
<li>写好后点工具栏的“同步代码”：代码翻译成英文，在 Arduino IDE 里打开（第一次会请你选择 Arduino 的安装目录）。</li>
</ol>
<h3>常用按键</h3>
<ul>
<li><b>F5</b>（编译原生）：把当前代码翻译成英文 Arduino C++。</li>
<li><b>F6</b>（还原中文）：把英文代码翻译回中文。</li>
<li><b>Ctrl+S</b>：保存当前代码。</li>
</ul>
<p>左边的文档树列出所有中文关键字和函数，上面的搜索框可以按中文或英文查找；选中一项，下面的日志框显示它的说明，双击把它插入代码。鼠标停在代码里的词上，也会显示它的说明。</p>
)";

}  // namespace

MainWindow::MainWindow(PlatformUi& ui, AppPaths paths, ServiceEndpoints endpoints, QWidget* parent)
    : QMainWindow(parent),
      ui_(ui),
      paths_(std::move(paths)),
      endpoints_(std::move(endpoints)),
      session_(paths_.userIni()),
      recent_(paths_.userIni()) {
    setWindowTitle(QtUtf8::toQ(T::windowTitle));
    actions_ = new CommandActions(*this, [this](Command command) { runCommand(command); });
    buildControls();
    buildMenus();
    buildToolbar();
    hintList_ = new HintList(this);
    typing_ = new TypingAssistant(*editor_, *hintList_, hintIndex_, docs_, *this, this);
    documents_ = std::make_unique<DocumentManager>(
        *editor_, *tabs_, *startPage_, ui_,
        DocumentManager::Hooks{[this] { configureEditor(); },
                               [this](const std::string& line) { appendLogUtf8(line); }});
    connect(documents_.get(), &DocumentManager::sketchTabCreated, this, &MainWindow::closeSplash);
    connect(documents_.get(), &DocumentManager::fileUsed, this, [this](const std::string& path) { recent_.add(path); });
    docPanel_ = std::make_unique<DocTreeController>(
        DocTreeController::Widgets{*search_, *tree_, *log_}, docs_, paths_.databaseFile(),
        DocTreeController::Hooks{[this](const std::string& text) {
                                     // Only into a sketch: the start page has no document of its own.
                                     if (documents_->sketchIsCurrent()) editor_->insertAtCaret(text);
                                 },
                                 [this](const std::string& url) { openInBrowser(url); },
                                 [this](const std::string& line) { appendLog(line); }});
    // The hand-off gets the English translation of the current sketch; the
    // editor keeps the Chinese text (a later save must not write the
    // translation over the sketch).
    handoff_ = std::make_unique<ArduinoHandoff>(
        ui_, ArduinoHandoff::Paths{paths_.databaseFile(), paths_.debugDir},
        [this] {
            // The same rule and log lines as F5; the editor keeps the
            // Chinese text.
            return translateAndLog(documents_->currentTextUtf8(), Translator::ToEnglish);
        },
        [this](const std::string& line) { appendLogUtf8(line); });
    docSync_ = std::make_unique<DocSyncController>(*this, ui_);
    connect(docPanel_.get(), &DocTreeController::removeDocsRequested, docSync_.get(),
            &DocSyncController::removeExtensionGroup);
    connect(docPanel_.get(), &DocTreeController::addDocsRequested, docSync_.get(),
            &DocSyncController::openExtensionDocs);
    online_ = std::make_unique<OnlineWindows>(
        this, ui_, session_, endpoints_, [this](const std::string& line) { appendLog(line); },
        OnlineWindows::Editor{[this] { return documents_->currentTextUtf8(); },
                              [this](const std::string& utf8) {
                                  documents_->newSketchTab();
                                  editor_->replaceAllUndoableUtf8(utf8);
                              }});
}

MainWindow::~MainWindow() {
    // The build pass reads the DocList and the hint fill writes the index:
    // both end before those go. A version check still running is not waited
    // for; its answer is dropped with this window.
    for (QFuture<void>& worker : workers_) worker.waitForFinished();
    // The documents go while the editor still exists.
    docPanel_.reset();
    documents_.reset();
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
}

// ---------------------------------------------------------------- controls

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Left: the group box framing the search box and the tree.
    group_ = new QGroupBox;
    group_->setObjectName(QStringLiteral("分组框1"));
    search_ = new QLineEdit(group_);
    search_->setObjectName(QStringLiteral("编辑框_搜索"));
    tree_ = new QTreeWidget(group_);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    auto* left = new QVBoxLayout(group_);
    left->setContentsMargins(2, 5, 0, 0);
    left->setSpacing(1);
    left->addWidget(search_);
    left->addWidget(tree_, 1);

    // Right: the tab strip over the editor (or the start page).
    auto* right = new QWidget;
    tabs_ = new EditorTabs(right);
    editor_ = new CodeEditor(right);
    startPage_ = new QTextBrowser(right);
    startPage_->setObjectName(QtUtf8::toQ(T::startPageTitle));
    startPage_->setOpenLinks(false);
    startPage_->setHtml(QString::fromUtf8(startPageHtml));
    editor_->hide();
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 2, 0);
    column->setSpacing(0);
    column->addWidget(tabs_);
    column->addWidget(editor_, 1);
    column->addWidget(startPage_, 1);

    log_ = new QPlainTextEdit;
    log_->setObjectName(QStringLiteral("编辑框_日志"));
    log_->setReadOnly(true);
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(log_, &QWidget::customContextMenuRequested, this, [this] { logMenu_->popup(QCursor::pos()); });

    // Splitters, so the user can widen the tree and heighten the log box;
    // a window resize goes to the editor, the two keep their sizes.
    sideSplitter_ = new QSplitter(Qt::Horizontal);
    sideSplitter_->setObjectName(QStringLiteral("左右分割条"));
    sideSplitter_->addWidget(group_);
    sideSplitter_->addWidget(right);
    sideSplitter_->setStretchFactor(0, 0);
    sideSplitter_->setStretchFactor(1, 1);
    sideSplitter_->setChildrenCollapsible(false);
    logSplitter_ = new QSplitter(Qt::Vertical);
    logSplitter_->setObjectName(QStringLiteral("上下分割条"));
    logSplitter_->addWidget(sideSplitter_);
    logSplitter_->addWidget(log_);
    logSplitter_->setStretchFactor(0, 1);
    logSplitter_->setStretchFactor(1, 0);
    logSplitter_->setChildrenCollapsible(false);

    versionBar_ = new VersionBar(central);
    connect(versionBar_, &VersionBar::openRequested, this, [this] { openInBrowser(endpoints_.official_site_url()); });
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(versionBar_);
    page->addWidget(logSplitter_, 1);
    applyStartingSizes();

    statusBar()->setObjectName(QStringLiteral("状态条1"));
    statusBar()->setSizeGripEnabled(false);
    for (int part = 0; part < 2; ++part) {
        statusParts_[part] = new QLabel(statusBar());
        statusParts_[part]->setObjectName(QStringLiteral("状态条1_%1").arg(part));
    }
    statusBar()->addWidget(statusParts_[0], 1);
    statusBar()->addPermanentWidget(statusParts_[1]);

    actions_->attachEditorKeys(*editor_);
    // F5, F6 and Ctrl+S reach their commands as keys of the command actions;
    // the hint list takes Up/Down while it is open.
    editor_->setKeyDownHandler([this](int key, Qt::KeyboardModifiers) {
        return typing_->takesKey(key) ? CodeEditor::KeyRoute::Consumed : CodeEditor::KeyRoute::ToEditor;
    });
    editor_->setKeyUpHandler([this] { onEditorKeyUp(); });
    connect(editor_, &CodeEditor::editorUpdated, this, &MainWindow::onEditorUpdate);
    connect(editor_, &CodeEditor::leftButtonReleased, editor_, &CodeEditor::updateBraceHighlight);
    connect(tabs_, &EditorTabs::tabRightClicked, this, &MainWindow::onTabRightClicked);
}

void MainWindow::buildMenus() {
    QMenu* menu = nullptr;
    for (const auto& item : T::menuBar) {
        const QString title = QtUtf8::toQ(item.menu);
        if (!menu || menu->objectName() != title) {
            QString shown = title;
            for (const auto& m : T::menuMnemonics)
                if (title == QtUtf8::toQ(m.menu)) shown += QStringLiteral("(&%1)").arg(QLatin1Char(m.letter));
            menu = menuBar()->addMenu(shown);
            menu->setObjectName(title);
        }
        menu->addAction(actions_->action(item.command));
        if (item.command == Command::Open) {
            // 最近打开: filled each time it opens, from user.ini.
            recentMenu_ = menu->addMenu(QtUtf8::toQ(T::recentMenuTitle));
            recentMenu_->setObjectName(QtUtf8::toQ(T::recentMenuTitle));
            connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
        }
    }
    auto popup = [this](const auto& table) {
        auto* m = new QMenu(QtUtf8::toQ(table.front().menu), this);
        m->setObjectName(m->title());
        actions_->addTo(*m, table);
        return m;
    };
    tabMenu_ = popup(T::tabMenu);
    logMenu_ = popup(T::logMenu);
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("工具条1"));
    toolbar_->setObjectName(QStringLiteral("工具条1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->toggleViewAction()->setEnabled(false);
    actions_->addToolbar(*toolbar_);
}

QAction* MainWindow::commandAction(Command command) const { return actions_->action(command); }

QAction* MainWindow::toolbarAction(int index) const {
    if (index < 0 || index >= int(T::toolbar.size())) return nullptr;
    return actions_->action(T::toolbar[std::size_t(index)].command);
}

QLabel* MainWindow::statusPart(int part) const { return part == 0 || part == 1 ? statusParts_[part] : nullptr; }

void MainWindow::applyStartingSizes() {
    // QSplitter keeps these as they are on the first layout: the stretch
    // factors hand every later change of the window size to the editor.
    sideSplitter_->setSizes({leftPanelWidth, std::max(leftPanelWidth, width() - leftPanelWidth)});
    logSplitter_->setSizes({std::max(logHeight, height() - logHeight), logHeight});
}

// ---------------------------------------------------------------- start-up

bool MainWindow::start() {
    keywordListsBuilt_ = false;
    splashClosed_ = false;

    // Only the token is read at start-up; a missing user.ini leaves it empty.
    session_.load_token();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        setGeometry(100, 70, s.width() - 200, s.height() - 160);
    }
    applyStartingSizes();

    startVersionCheck();

    if (!FileSystem::fileExists(paths_.databaseFile())) {
        ui_.messageBox(ArduinoHandoff::missingDatabaseMessage(), ArduinoHandoff::missingDatabaseCaption,
                       PlatformUi::Icon::Error);
        return false;
    }
    // A lib.db that cannot be used has been reported; the editor then starts
    // without documentation and the first tab closes the splash.
    const auto loaded =
        DocStartup(ui_, [this](const std::string& line) { appendLog(line); }).load(paths_.databaseDir, docs_);
    if (loaded == DocStartup::Outcome::Missing) {
        ui_.messageBox(ArduinoHandoff::missingDatabaseMessage(), ArduinoHandoff::missingDatabaseCaption,
                       PlatformUi::Icon::Error);
        return false;
    }
    tree_->clear();
    if (loaded == DocStartup::Outcome::WithoutDocumentation)
        startWithoutDocumentation();
    else if (!docs_.empty())
        buildDocTree();
    else
        startDocDownload();

    splash_ = new SplashWindow(this);
    splash_->show();
    return true;
}

// The build pass: the worker walks the DocList once (the KeywordTable with the
// tree layout); the GUI thread then fills the tree, installs the keyword table
// and configures the editor, starts the hint-index fill and opens the first
// tab, in that order. The DocList does not change while the worker reads it,
// and the destructor waits for the worker.
void MainWindow::buildDocTree() {
    if (docs_.empty()) return;
    struct Built {
        KeywordTable table;
        DocTreeLayout layout;
    };
    keep(QFuture<void>(runInBackground(
        this,
        [docs = &docs_] {
            Built built;
            built.table.build(*docs, &built.layout);
            return built;
        },
        [this](const Built& built) {
            docPanel_->fillTree(built.layout);
            keywordListsBuilt_ = true;
            keywords_ = built.table;
            configureEditor();
            startHintIndexFill();
            tabsReady_ = true;
            documents_->setReady();
            // After a start without documentation the user may already be
            // writing in the first tab: no second one.
            if (documents_->sketchCount() == 0) documents_->newSketchTab();
        })));
}

void MainWindow::keep(QFuture<void> worker) {
    workers_.erase(
        std::remove_if(workers_.begin(), workers_.end(), [](const QFuture<void>& f) { return f.isFinished(); }),
        workers_.end());
    workers_.push_back(std::move(worker));
}

void MainWindow::installEditorFont() {
    static const QString family = QtUtf8::toQ(EditorStyle::codeFont);
    if (fontFailed_ || QFontDatabase::families().contains(family, Qt::CaseSensitive)) return;
    const int id = QFontDatabase::addApplicationFont(QtPath::toQ(paths_.fontFile));
    if (id < 0) {
        fontFailed_ = true;
        ui_.messageBox(T::fontFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    fontId_ = id;
}

void MainWindow::configureEditor() {
    installEditorFont();
    CodeEditor::KeywordLists lists;
    for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass; ++cls)
        lists[std::size_t(cls - 1)] = {keywords_.englishText(cls), keywords_.chineseText(cls)};
    editor_->configure(lists);
}

// With changed sketches each is asked about (保存 / 不保存 / 取消) instead of
// the plain question, which would lose them on OK.
void MainWindow::closeEvent(QCloseEvent* event) {
    bool close = false;
    if (documents_->hasUnsavedChanges())
        close = documents_->askToSaveAll();
    else
        close = ui_.messageBox(T::closeQuestion, T::closeCaption, PlatformUi::Icon::None,
                               PlatformUi::Buttons::OkCancel) == PlatformUi::Answer::Ok;
    if (close)
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------- log box

void MainWindow::appendLog(const std::string& text) { appendLogUtf8(gbk_to_utf8(text)); }

void MainWindow::appendLogUtf8(const std::string& utf8) {
    log_->moveCursor(QTextCursor::End);
    log_->insertPlainText(QString::fromStdString(utf8) + QLatin1Char('\n'));
    log_->ensureCursorVisible();
}

void MainWindow::setStatus(const std::string&, StatusColour) {}

// The main window stays; the login window opens over it.
void MainWindow::sessionEnded() { online_->openLogin(); }

// ---------------------------------------------------------------- commands

void MainWindow::onToolbarClick(int index) {
    if (index >= 0 && index < int(T::toolbar.size())) runCommand(T::toolbar[std::size_t(index)].command);
}

void MainWindow::runCommand(Command command) {
    switch (command) {
    case Command::None: break;
    case Command::NewSketch: documents_->newSketchTab(); break;
    case Command::Save: documents_->saveCurrentTab(); break;
    case Command::SaveAs: documents_->saveCurrentTabAs(); break;
    case Command::Open: documents_->openSketchFolder(); break;
    case Command::Cut: editor_->cut(); break;
    case Command::Copy: editor_->copy(); break;
    case Command::Paste: editor_->paste(); break;
    case Command::Redo: editor_->redo(); break;
    case Command::Undo: editor_->undo(); break;
    case Command::ToEnglish: translateCurrentTab(Translator::ToEnglish); break;
    case Command::ToChinese: translateCurrentTab(Translator::ToChinese); break;
    case Command::OfficialSite: openInBrowser(endpoints_.official_site_url()); break;
    case Command::ChatGroup:
        openInBrowser(std::string(BuildConfig::chatGroupLink) + T::chatGroupQuery + BuildConfig::chatGroupKey);
        break;
    case Command::Support: {
        SupportDialog dialog(this);
        dialog.exec();
        break;
    }
    case Command::CloseCurrentTab: documents_->closeCurrentTab(); break;
    case Command::CloseAllTabs: documents_->closeAllTabs(); break;
    case Command::NextTab: documents_->selectNeighbourTab(+1); break;
    case Command::PreviousTab: documents_->selectNeighbourTab(-1); break;
    case Command::ClearLog: log_->clear(); break;
    case Command::Find:
        if (documents_->sketchIsCurrent()) findDialog()->showFind();
        break;
    case Command::Replace:
        if (documents_->sketchIsCurrent()) findDialog()->showReplace();
        break;
    case Command::FindNext:
        if (documents_->sketchIsCurrent()) findDialog()->findAgain(false);
        break;
    case Command::FindPrevious:
        if (documents_->sketchIsCurrent()) findDialog()->findAgain(true);
        break;
    case Command::GoToLine:
        if (documents_->sketchIsCurrent()) goToLineDialog()->start();
        break;
    case Command::UpdateDocs: updateDocumentation(); break;
    case Command::ProvideDocs: provideDocumentation(); break;
    case Command::UploadToCloud: uploadToCloud(); break;
    case Command::MyCode: showMyCode(); break;
    case Command::ClearArduinoPath: clearArduinoPath(); break;
    case Command::UserDocs: openUserDocumentation(); break;
    case Command::VersionCheck: checkVersionNow(); break;
    case Command::SyncCode: handOffToArduino(); break;
    }
}

void MainWindow::openInBrowser(const std::string& url) {
    if (!ui_.openUrl(url)) appendLog(T::browserFailedLog + url);
}

FindReplaceDialog* MainWindow::findDialog() {
    if (!findDialog_) findDialog_ = new FindReplaceDialog(*editor_, this);
    return findDialog_;
}

GoToLineDialog* MainWindow::goToLineDialog() {
    if (!goToLineDialog_) goToLineDialog_ = new GoToLineDialog(*editor_, this);
    return goToLineDialog_;
}

// ---------------------------------------------------------------- editor events

// The editor is read-only only while Ctrl+S saves (see DocumentManager).
void MainWindow::onEditorKeyUp() { editor_->setReadOnly(false); }

void MainWindow::onEditorUpdate() {
    const std::string text = "第 " + std::to_string(editor_->currentLine() + 1) + " 行,第 " +
                             std::to_string(editor_->currentColumn()) + " 列";
    const int part1Width = (int(text.size()) - 13) * 6 + 105;
    statusParts_[1]->setText(QtGbk::toQ(text));
    statusParts_[1]->setFixedWidth(part1Width);
    editor_->setLineNumberMarginWidth(EditorStyle::lineNumberMarginWidth(editor_->lineCount()));

    actions_->action(Command::Cut)->setEnabled(editor_->hasSelection());
    actions_->action(Command::Paste)->setEnabled(editor_->canPasteNow());
    actions_->action(Command::Redo)->setEnabled(editor_->canRedoNow());
    actions_->action(Command::Undo)->setEnabled(editor_->canUndoNow());
    // Opens, refills or hides the hint list for the word at the caret.
    typing_->updateHintList();
}

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const std::vector<std::string> paths = recent_.paths();
    for (const std::string& native : paths) {
        QAction* item = recentMenu_->addAction(QtPath::toQ(native));
        connect(item, &QAction::triggered, this, [this, native] {
            if (!documents_->openFile(native)) recent_.remove(native);
        });
    }
    if (!paths.empty()) recentMenu_->addSeparator();
    QAction* clear = recentMenu_->addAction(QtUtf8::toQ(T::recentClearItem));
    clear->setEnabled(!paths.empty());
    connect(clear, &QAction::triggered, this, [this] { recent_.clear(); });
}

void MainWindow::onTabRightClicked(int index, QPoint globalPosition) {
    // The start page, disabled once sketches were opened, stays unselectable.
    if (!tabs_->isTabEnabled(index)) return;
    documents_->selectTab(index);
    tabMenu_->popup(globalPosition);
}

void MainWindow::closeSplash() {
    if (splashClosed_ || !splash_ || !splash_->isVisible()) return;
    splash_->close();
    splashClosed_ = true;
    // Where the platform let the splash take the activation, take it back, so
    // the focus given to the editor reaches the keyboard.
    activateWindow();
}

// ---------------------------------------------------------------- translation

void MainWindow::translateCurrentTab(Translator::Direction direction) {
    if (!documents_->sketchIsCurrent()) return;
    if (const std::optional<std::string> text = translateAndLog(editor_->textUtf8(), direction))
        editor_->replaceAllUndoableUtf8(*text);
}

// The code-aware rule; after the log line, what the Arduino compiler will
// refuse (only towards English), one line each.
// Characters outside GBK (emoji, a UTF-8 sketch's Hangul, kept bytes) come
// back as they were; when they cannot, the log says so and nothing changes.
std::optional<std::string> MainWindow::translateAndLog(const std::string& utf8Text, Translator::Direction direction) {
    const CodeTranslator translator(keywords_);
    const Utf8Translation::Outcome outcome = Utf8Translation::translate(
        keywords_, utf8Text, [&](const std::string& gbk, std::vector<TranslationProblem>* problems) {
            return direction == Translator::ToEnglish ? translator.toEnglish(gbk, problems)
                                                      : translator.translate(gbk, direction);
        });
    if (!outcome.text) {
        appendLog(T::notTranslatedLogStart + std::to_string(outcome.outsideGbk) + T::notTranslatedLogEnd);
        return std::nullopt;
    }
    appendLog(T::translatedLogLine);
    for (const std::string& line : outcome.problemLines) appendLogUtf8(line);
    return outcome.text;
}

// ---------------------------------------------------------------- later parts

// Start-up version check. The worker only fetches, with its own copy of the
// endpoints: it is not waited for, and its answer is dropped when the window
// has gone meanwhile.
void MainWindow::startVersionCheck() {
    VersionCheck::announce(*this);
    ++versionChecksPending_;
    runInBackground(
        this, [endpoints = endpoints_] { return VersionCheck::fetch(endpoints); },
        [this](const LatestVersion& latest) { finishVersionCheck(latest); });
}

// A new version is offered in the bar, never in a box: the answer arrives
// while the user may be typing.
void MainWindow::finishVersionCheck(const LatestVersion& latest) {
    if (VersionCheck::present_log(latest, endpoints_, *this))
        versionBar_->offer(QtGbk::toQ(ServiceTexts::newVersionQuestion));
    --versionChecksPending_;
}

// Empty lib.db at start-up: the documentation is downloaded, stored and then
// built by buildDocTree().
void MainWindow::startDocDownload() { docSync_->startDocSync(); }

void MainWindow::adoptDocList(DocList docs, bool buildTree) {
    docs_ = std::move(docs);
    if (!buildTree) return;
    tree_->clear();
    buildDocTree();
}

// Sketches with unsaved changes are offered for saving (保存 / 不保存 /
// 取消); 取消 or a failed save keeps the program running.
bool MainWindow::saveChangesBeforeRestart() { return !documents_->hasUnsavedChanges() || documents_->askToSaveAll(); }

// The window is usable and the first sketch tab opens, as it does with
// documentation. Queued while the splash does not exist yet (a damaged
// lib.db is found before it is made), so that the first tab closes it; at
// once otherwise (a failed first synchronisation), before its message box.
void MainWindow::startWithoutDocumentation() {
    const auto open = [this] {
        tabsReady_ = true;
        documents_->setReady();
        if (documents_->sketchCount() == 0) documents_->newSketchTab();
        closeSplash();
    };
    if (splash_)
        open();
    else
        QMetaObject::invokeMethod(this, open, Qt::QueuedConnection);
}

// Fills the hint index from the DocList on a worker. The worker gets its own
// copy of the records, so a later change of the DocList on this thread cannot
// race with it; the index publishes the rows all at once. The destructor
// waits for it.
void MainWindow::startHintIndexFill() {
    keep(runInBackground(
        this, [index = &hintIndex_, docs = docs_] { fillHintIndex(*index, docs); }, [] {}));
}

// 更新文档: fetches the documentation into lib.db and offers the restart
// (before the first build: builds the tree from it, as at start-up).
void MainWindow::updateDocumentation() { docSync_->startDocSync(); }

// 提供文档: the login gate, then the window for the user's own documentation.
void MainWindow::provideDocumentation() { online_->provideDocs(); }

// 上传云端: the login gate, then the upload window for the current sketch.
void MainWindow::uploadToCloud() { online_->upload(); }

// 我的代码: the login gate, then the window listing the user's cloud sketches.
void MainWindow::showMyCode() { online_->myCode(); }

// 清空Arduino路径: forgets the stored Arduino launcher path.
void MainWindow::clearArduinoPath() { handoff_->clearArduinoPath(); }

// 操作文档: opens the documentation site in the default browser.
void MainWindow::openUserDocumentation() { docPanel_->openUserDocs(); }

// 版本更新: the version check on request, its result in the log box.
void MainWindow::checkVersionNow() {
    VersionCheck::announce(*this);
    const long limit = online_->context().timeLimitMs;
    online_->mainWindowRunner().run(
        [endpoints = endpoints_, limit] { return VersionCheck::fetch(endpoints, limit).text; },
        [this](const std::string& text) { VersionCheck::present(LatestVersion{text}, endpoints_, *this, ui_); });
}

// 同步代码: writes the English translation of the current tab to debug.ino
// (the editor keeps the Chinese text) and starts the Arduino IDE on it. On the start page it only asks for a
// sketch tab.
void MainWindow::handOffToArduino() {
    // The start page holds no sketch: an empty debug.ino would open in the IDE.
    if (!documents_->sketchIsCurrent()) {
        ui_.messageBox(T::noSketchForHandoffMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Information);
        return;
    }
    // Without lib.db the program cannot go on: the message has been shown.
    if (handoff_->handOff() == ArduinoHandoff::Result::MissingDatabase) QCoreApplication::exit(1);
}
