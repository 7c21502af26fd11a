#include "DocTreeController.h"
#include "editor/QtGbk.h"

#include "BuildConfig.h"
#include "DocTreeTexts.h"
#include "MainWindow.h"
#include "docdb/DocReference.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabs.h"
#include "editor/core/WordExplainer.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

namespace T = DocTreeTexts;


QMenu* makeMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromUtf8(name));
    menu->setTitle(QString::fromUtf8(name));
    return menu;
}

}  // namespace

DocTreeController::DocTreeController(MainWindow& window) : window_(window) {
    // One search at a time on the pool; a newer one waits for its turn.
    pool_.setMaxThreadCount(1);

    QLineEdit* box = window_.searchBox();
    box->installEventFilter(this);
    if (!box->hasFocus()) showCue(true);

    QTreeWidget* tree = window_.docTree();
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, &DocTreeController::openContextMenu);
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { showDescription(current); });
    connect(tree, &QTreeWidget::itemActivated, this, [this] { insertSelected(); });

    nodeMenu_ = makeMenu(tree, T::nodeMenuName);
    connect(nodeMenu_->addAction(QString::fromUtf8(T::insertItem)), &QAction::triggered, this,
            &DocTreeController::insertSelected);
    connect(nodeMenu_->addAction(QString::fromUtf8(T::referenceItem)), &QAction::triggered, this,
            &DocTreeController::openReferenceOfSelected);
    connect(nodeMenu_->addAction(QString::fromUtf8(T::removeDocsItem)), &QAction::triggered, this,
            &DocTreeController::removeDocsRequested);
    treeMenu_ = makeMenu(tree, T::treeMenuName);
    connect(treeMenu_->addAction(QString::fromUtf8(T::addDocsItem)), &QAction::triggered, this,
            &DocTreeController::addDocsRequested);
}

DocTreeController::~DocTreeController() { pool_.waitForDone(); }

// ---------------------------------------------------------------- search box

void DocTreeController::showCue(bool cue) {
    QLineEdit* box = window_.searchBox();
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, cue ? T::cueColour : T::textColour);
    box->setPalette(palette);
    box->setText(cue ? QString::fromUtf8(T::searchCue) : QString());
}

bool DocTreeController::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = window_.searchBox();
    if (watched != box) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (box->text() == QString::fromUtf8(T::searchCue)) showCue(false);
        break;
    case QEvent::FocusOut:
        if (box->text().isEmpty()) showCue(true);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            searchOrRestore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DocTreeController::searchOrRestore() {
    const std::string text = QtGbk::fromQ(window_.searchBox()->text());
    if (text.empty()) {
        // The full tree; a search still running must not replace it later.
        search_.invalidate();
        window_.fillDocTree();
        return;
    }
    const DocSearch::Ticket ticket = search_.begin(text);
    const std::string database = window_.paths().databaseFile();
    pool_.start([this, ticket, database] {
        DocSearch::Outcome outcome = DocSearch::run(database, ticket);
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)]() mutable { takeOutcome(std::move(outcome)); },
            Qt::QueuedConnection);
    });
}

void DocTreeController::takeOutcome(DocSearch::Outcome outcome) {
    const DocSearch::Accepted accepted = search_.accept(std::move(outcome));
    switch (accepted) {
    case DocSearch::Accepted::Stale:
        break;
    case DocSearch::Accepted::NoHits: {
        // The previous nodes would read as this search's hits.
        QTreeWidget* tree = window_.docTree();
        tree->clear();
        auto* line = new QTreeWidgetItem(
            QStringList{QString::fromUtf8(T::noHitsNode).arg(QtGbk::toQ(search_.searchText()))});
        line->setFlags(Qt::ItemIsEnabled);  // not selectable: it is no document
        line->setData(0, MainWindow::itemValueRole, 0);
        tree->addTopLevelItem(line);
        break;
    }
    case DocSearch::Accepted::Failed:
        window_.appendLog(DocSearch::nothingFoundLogLine);
        break;
    case DocSearch::Accepted::Hits: {
        QTreeWidget* tree = window_.docTree();
        tree->clear();
        QList<QTreeWidgetItem*> nodes;
        for (const std::string& text : DocSearch::nodeTexts(search_.results())) {
            auto* node = new QTreeWidgetItem(QStringList{QtGbk::toQ(text)});
            node->setData(0, MainWindow::itemValueRole, 0);
            nodes.push_back(node);
        }
        tree->addTopLevelItems(nodes);
        break;
    }
    }
    emit searchFinished(static_cast<int>(accepted));
}

// ---------------------------------------------------------------- tree

std::string DocTreeController::selectedText() const {
    QTreeWidgetItem* item = window_.docTree()->currentItem();
    return item ? QtGbk::fromQ(item->text(0)) : std::string();
}

void DocTreeController::showDescription(QTreeWidgetItem* item) {
    if (!item) return;
    const std::string explanation = explainWord(window_.docList(), QtGbk::fromQ(item->text(0)));
    // The log box writes a line break as "\n".
    QString view = QtGbk::toQ(T::descriptionPrefix + explanation);
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    window_.logBox()->setPlainText(view + QLatin1Char('\n'));
}

void DocTreeController::openContextMenu(const QPoint& position) {
    QTreeWidget* tree = window_.docTree();
    QTreeWidgetItem* item = tree->itemAt(position);
    const QPoint global = tree->viewport()->mapToGlobal(position);
    if (item) {
        tree->setCurrentItem(item);
        nodeMenu_->popup(global);
    } else {
        treeMenu_->popup(global);
    }
}

void DocTreeController::insertSelected() {
    const std::string text = selectedText();
    // Only into a sketch: the start page has no document of its own.
    if (text.empty() || !window_.tabs()->currentRecord()) return;
    window_.editor()->insertAtCaret(text);
}

void DocTreeController::openReferenceOfSelected() {
    const std::string text = selectedText();
    const std::string address =
        DocReference::address(text, isChineseWord(text), window_.docList(), BuildConfig::referenceSite);
    if (!address.empty()) window_.openInBrowser(address);
}

void DocTreeController::openUserDocs() { window_.openInBrowser(std::string(BuildConfig::docsSite) + "/"); }
