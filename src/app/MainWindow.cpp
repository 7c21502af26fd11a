#include "MainWindow.h"
#include "editor/QtGbk.h"

#include "CommandActions.h"
#include "DocSyncController.h"
#include "DocTreeController.h"
#include "OnlineWindows.h"
#include "SplashWindow.h"
#include "SupportDialog.h"
#include "BuildConfig.h"
#include "docdb/DocListLoader.h"
#include "editor/BackgroundTask.h"
#include "editor/CodeEditor.h"
#include "editor/DocumentManager.h"
#include "editor/EditorStyleTable.h"
#include "editor/EditorTabs.h"
#include "editor/HintList.h"
#include "editor/ServiceCallRunner.h"
#include "editor/TypingAssistant.h"
#include "platform/FileSystem.h"
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"
#include "net/ServiceEndpoints.h"
#include "net/VersionCheck.h"
#include "translate/ArduinoHandoff.h"
#include "translate/CodeTranslator.h"
#include "translate/Translator.h"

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
constexpr int tabStripHeight = 24;

// What the start page says: what ZAV is and where to begin.
const char* startPageHtml = u8R"(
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
      session_(paths_.userIni()) {
    setWindowTitle(QString::fromUtf8(T::windowTitle));
    actions_ = new CommandActions(*this, [this](Command command) { runCommand(command); });
    buildControls();
    buildMenus();
    buildToolbar();
    hintList_ = new HintList(this);
    typing_ = new TypingAssistant(*editor_, *hintList_, hintIndex_, docs_, *this, this);
    documents_ = std::make_unique<DocumentManager>(*editor_, *tabs_, *startPage_, ui_,
                                                   DocumentManager::Hooks{[this] { configureEditor(); },
                                                                          [this](const std::string& line) { appendLog(line); }});
    connect(documents_.get(), &DocumentManager::sketchTabCreated, this, &MainWindow::closeSplash);
    docPanel_ = std::make_unique<DocTreeController>(
        DocTreeController::Widgets{*search_, *tree_, *log_}, docs_, paths_.databaseFile(),
        DocTreeController::Hooks{[this](const std::string& text) {
                                     // Only into a sketch: the start page has no document of its own.
                                     if (documents_->sketchIsCurrent()) editor_->insertAtCaret(text);
                                 },
                                 [this](const std::string& url) { openInBrowser(url); },
                                 [this](const std::string& line) { appendLog(line); }});
    // The hand-off translates the current sketch to English first; the
    // editor keeps the English text.
    handoff_ = std::make_unique<ArduinoHandoff>(
        ui_, ArduinoHandoff::Paths{paths_.databaseFile(), paths_.debugDir},
        [this] {
            translateCurrentTab(Translator::ToEnglish);
            return documents_->currentText();
        },
        [this](const std::string& line) { appendLog(line); });
    docSync_ = std::make_unique<DocSyncController>(*this, ui_);
    connect(docPanel_.get(), &DocTreeController::removeDocsRequested, docSync_.get(),
            &DocSyncController::removeExtensionGroup);
    connect(docPanel_.get(), &DocTreeController::addDocsRequested, docSync_.get(),
            &DocSyncController::openExtensionDocs);
    online_ = std::make_unique<OnlineWindows>(
        this, ui_, session_, endpoints_, [this](const std::string& line) { appendLog(line); },
        OnlineWindows::Editor{[this] { return documents_->currentText(); },
                              [this](const std::string& text) {
                                  documents_->newSketchTab();
                                  editor_->replaceAllUndoable(text);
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
    central->installEventFilter(this);

    group_ = new QGroupBox(central);
    group_->setObjectName(QStringLiteral("分组框1"));
    search_ = new QLineEdit(central);
    search_->setObjectName(QStringLiteral("编辑框_搜索"));
    tree_ = new QTreeWidget(central);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);

    tabs_ = new EditorTabs(central);
    editor_ = new CodeEditor(central);
    startPage_ = new QTextBrowser(central);
    startPage_->setObjectName(QString::fromUtf8(T::startPageTitle));
    startPage_->setOpenLinks(false);
    startPage_->setHtml(QString::fromUtf8(startPageHtml));
    editor_->hide();

    log_ = new QPlainTextEdit(central);
    log_->setObjectName(QStringLiteral("编辑框_日志"));
    log_->setReadOnly(true);
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(log_, &QWidget::customContextMenuRequested, this, [this] { logMenu_->popup(QCursor::pos()); });

    statusBar()->setObjectName(QStringLiteral("状态条1"));
    statusBar()->setSizeGripEnabled(false);
    for (int part = 0; part < 2; ++part) {
        statusParts_[part] = new QLabel(statusBar());
        statusParts_[part]->setObjectName(QStringLiteral("状态条1_%1").arg(part));
    }
    statusBar()->addWidget(statusParts_[0], 1);
    statusBar()->addPermanentWidget(statusParts_[1]);

    actions_->attachEditorKeys(*editor_);
    editor_->setKeyDownHandler([this](int key, Qt::KeyboardModifiers m) { return keyContinuesToEditor(key, m); });
    editor_->setKeyUpHandler([this] { onEditorKeyUp(); });
    connect(editor_, &CodeEditor::editorUpdated, this, &MainWindow::onEditorUpdate);
    connect(editor_, &CodeEditor::leftButtonReleased, editor_, &CodeEditor::updateBraceHighlight);
    connect(tabs_, &EditorTabs::tabRightClicked, this, &MainWindow::onTabRightClicked);
}

void MainWindow::buildMenus() {
    QMenu* menu = nullptr;
    for (const auto& item : T::menuBar) {
        const QString title = QString::fromUtf8(item.menu);
        if (!menu || menu->title() != title) {
            menu = menuBar()->addMenu(title);
            menu->setObjectName(title);
        }
        menu->addAction(actions_->action(item.command));
    }
    auto popup = [this](const auto& table) {
        auto* m = new QMenu(QString::fromUtf8(table.front().menu), this);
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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutControls();
}

// The central widget starts below the menu bar and the toolbar and ends above
// the status bar, so its height is the client height less T and S.
void MainWindow::layoutControls() {
    const QWidget* c = centralWidget();
    const int w = c->width();
    const int h = c->height();
    const int t = toolbar_->height();
    const int groupHeight = std::clamp(frameGeometry().height() - t - 200, 0, std::max(0, h - logHeight));
    group_->setGeometry(0, 0, leftPanelWidth, groupHeight);
    const int searchHeight = search_->sizeHint().height();
    search_->setGeometry(2, 5, leftPanelWidth - 5, searchHeight);
    tree_->setGeometry(0, 5 + searchHeight + 1, leftPanelWidth, std::max(0, groupHeight - searchHeight - 2));
    tabs_->setGeometry(leftPanelWidth, 0, std::max(0, w - leftPanelWidth), tabStripHeight);
    log_->setGeometry(0, std::max(0, h - logHeight), w, logHeight);
    const QRect editorRect(leftPanelWidth, tabStripHeight, std::max(0, w - leftPanelWidth - 2),
                           std::max(0, h - logHeight - 26));
    editor_->setGeometry(editorRect);
    startPage_->setGeometry(editorRect);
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

    startVersionCheck();

    if (!FileSystem::fileExists(paths_.databaseFile())) {
        ui_.messageBox(ArduinoHandoff::missingDatabaseMessage(), ArduinoHandoff::missingDatabaseCaption,
                       PlatformUi::Icon::Error);
        return false;
    }
    docs_.clear();
    switch (DocListLoader::load(paths_.databaseDir, docs_)) {
    case DocListLoader::Result::Ok:
        break;
    case DocListLoader::Result::MissingFile:
        ui_.messageBox(ArduinoHandoff::missingDatabaseMessage(), ArduinoHandoff::missingDatabaseCaption,
                       PlatformUi::Icon::Error);
        return false;
    case DocListLoader::Result::Unreadable:
        appendLog(DocListLoader::unreadableLogLine);
        break;
    }
    tree_->clear();
    if (!docs_.empty())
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
            documents_->newSketchTab();
        })));
}

void MainWindow::keep(QFuture<void> worker) {
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(), [](const QFuture<void>& f) { return f.isFinished(); }),
                   workers_.end());
    workers_.push_back(std::move(worker));
}

void MainWindow::installEditorFont() {
    static const QString family = QString::fromUtf8(EditorStyle::codeFont);
    if (QFontDatabase::families().contains(family, Qt::CaseSensitive)) return;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(FileSystem::nativePath(paths_.fontFile)));
    if (id < 0) {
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

void MainWindow::closeEvent(QCloseEvent* event) {
    const auto answer =
        ui_.messageBox(T::closeQuestion, T::closeCaption, PlatformUi::Icon::None, PlatformUi::Buttons::OkCancel);
    if (answer == PlatformUi::Answer::Ok)
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------- log box

void MainWindow::appendLog(const std::string& text) {
    log_->moveCursor(QTextCursor::End);
    log_->insertPlainText(QtGbk::toQ(text) + QLatin1Char('\n'));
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
    case Command::ClearLog: log_->clear(); break;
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

void MainWindow::openInBrowser(const std::string& url) { ui_.openUrl(url); }

// ---------------------------------------------------------------- editor events

// F5, F6 and Ctrl+S reach their commands as keys of the command actions.
bool MainWindow::keyContinuesToEditor(int key, Qt::KeyboardModifiers) {
    // Up/Down while the hint list is open move the focus to it (and are
    // consumed); Escape closes it and goes on to the editor.
    return !typing_->onEditorKeyDown(key);
}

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

void MainWindow::onTabRightClicked(int index, QPoint globalPosition) {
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
    const std::string text = editor_->textGbk();
    // The code-aware rule; what the Arduino compiler will refuse is listed
    // after the log line, one line each.
    const CodeTranslator translator(keywords_);
    std::vector<TranslationProblem> problems;
    const std::string result = direction == Translator::ToEnglish ? translator.toEnglish(text, &problems)
                                                                  : translator.translate(text, direction);
    editor_->replaceAllUndoable(result);
    appendLog(T::translatedLogLine);
    for (const TranslationProblem& problem : problems) appendLog(problem.message());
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

void MainWindow::finishVersionCheck(const LatestVersion& latest) {
    VersionCheck::present(latest, endpoints_, *this, ui_);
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

void MainWindow::endStartupWithoutDocumentation() {
    tabsReady_ = true;
    documents_->setReady();
    closeSplash();
}

// Tabs keep no changed state yet: until they do there is nothing to offer,
// and the restart goes ahead.
bool MainWindow::saveChangesBeforeRestart() { return true; }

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
void MainWindow::provideDocumentation() {}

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

// 同步代码: translates the current tab to English in place, writes debug.ino
// and starts the Arduino IDE on it. On the start page it only asks for a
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
