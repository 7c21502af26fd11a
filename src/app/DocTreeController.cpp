/*
 * Drives the documentation panel: the constructor takes over the search box through an event
 * filter and wires the tree's selection, activation and right-click to the description view, the
 * insert hook and two pop-up menus. Enter with text starts a background search that first waits
 * for the previous one; its outcome returns through takeOutcome, where search_ decides whether it
 * is still the newest before the tree is rebuilt. An empty box instead invalidates search_ and
 * rebuilds the full tree. searches_ keeps unfinished futures so the destructor can wait for them.
 */
#include "DocTreeController.h"
#include "editor/QtGbk.h"
#include "editor/QtUtf8.h"

#include "BuildConfig.h"
#include "DocTreeTexts.h"
#include "docdb/DocReference.h"
#include "editor/BackgroundTask.h"
#include "editor/core/DisplayCap.h"
#include "editor/core/WordExplainer.h"
#include "translate/KeywordTable.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {

namespace T = DocTreeTexts;

QMenu* makeMenu(QWidget* parent, Utf8Literal name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QtUtf8::toQ(name));
    menu->setTitle(QtUtf8::toQ(name));
    return menu;
}

}  // namespace

DocTreeController::DocTreeController(Widgets widgets, const DocList& docs, std::string databaseFile, Hooks hooks)
    : widgets_(widgets), docs_(docs), databaseFile_(std::move(databaseFile)), hooks_(std::move(hooks)) {
    QLineEdit* box = &widgets_.searchBox;
    box->installEventFilter(this);
    // An unfocused box starts with the cue, which replaces any text it held; the focus events keep
    // it in step afterwards.
    if (!box->hasFocus()) showCue(true);

    QTreeWidget* tree = &widgets_.tree;
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, &DocTreeController::openContextMenu);
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { showDescription(current); });
    connect(tree, &QTreeWidget::itemActivated, this, [this] { insertSelected(); });

    nodeMenu_ = makeMenu(tree, T::nodeMenuName);
    connect(nodeMenu_->addAction(QtUtf8::toQ(T::insertItem)), &QAction::triggered, this,
            &DocTreeController::insertSelected);
    connect(nodeMenu_->addAction(QtUtf8::toQ(T::referenceItem)), &QAction::triggered, this,
            &DocTreeController::openReferenceOfSelected);
    connect(nodeMenu_->addAction(QtUtf8::toQ(T::removeDocsItem)), &QAction::triggered, this,
            &DocTreeController::removeDocsRequested);
    treeMenu_ = makeMenu(tree, T::treeMenuName);
    connect(treeMenu_->addAction(QtUtf8::toQ(T::addDocsItem)), &QAction::triggered, this,
            &DocTreeController::addDocsRequested);
}

DocTreeController::~DocTreeController() {
    // Waits for every search not yet pruned, so no worker still runs once the controller is gone.
    for (QFuture<void>& search : searches_) search.waitForFinished();
}

// ---------------------------------------------------------------- search box

void DocTreeController::showCue(bool cue) {
    QLineEdit* box = &widgets_.searchBox;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, cue ? T::cueColour : T::textColour);
    box->setPalette(palette);
    box->setText(cue ? QtUtf8::toQ(T::searchCue) : QString());
}

bool DocTreeController::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = &widgets_.searchBox;
    if (watched != box) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The cue is recognised by its text alone: focusing a box that holds exactly the cue
        // string empties it.
        if (box->text() == QtUtf8::toQ(T::searchCue)) showCue(false);
        break;
    case QEvent::FocusOut:
        if (box->text().isEmpty()) showCue(true);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad flag is masked out so keypad Enter counts as plain Enter; with Shift, Ctrl or
        // Alt the key falls through to the box. Returning true keeps the line edit from seeing the
        // key.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            searchOrRestore();
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void DocTreeController::searchOrRestore() {
    const std::string text = QtGbk::fromQ(widgets_.searchBox.text());
    if (text.empty()) {
        // The full tree; a search still running must not replace it later.
        search_.invalidate();
        fillDocTree();
        return;
    }
    // The ticket travels with the worker, so search_ can later tell in accept whether this outcome
    // is stale.
    const DocSearch::Ticket ticket = search_.begin(text);
    const std::string database = databaseFile_;
    // Finished searches are pruned first, so the back of the list is the latest search that may
    // still run, or the list is empty and the new worker waits on nothing.
    searches_.erase(
        std::remove_if(searches_.begin(), searches_.end(), [](const QFuture<void>& f) { return f.isFinished(); }),
        searches_.end());
    // Searches run one after another, in the order of the Enters, so their
    // outcomes arrive in that order too (the older one is then dropped as
    // stale): each worker first waits for the one before it.
    QFuture<void> previous = searches_.empty() ? QFuture<void>() : searches_.back();
    searches_.emplace_back(runInBackground(
        this,
        [ticket, database, previous]() mutable {
            previous.waitForFinished();
            return DocSearch::run(database, ticket);
        },
        [this](DocSearch::Outcome outcome) { takeOutcome(std::move(outcome)); }));
}

void DocTreeController::takeOutcome(DocSearch::Outcome outcome) {
    // accept sorts the outcome into Stale, NoHits, Failed or Hits; only NoHits and Hits touch the
    // tree.
    const DocSearch::Accepted accepted = search_.accept(std::move(outcome));
    switch (accepted) {
    case DocSearch::Accepted::Stale: break;
    case DocSearch::Accepted::NoHits: {
        // The previous nodes would read as this search's hits.
        QTreeWidget* tree = &widgets_.tree;
        tree->clear();
        auto* line = new QTreeWidgetItem(QStringList{QtUtf8::toQ(T::noHitsNode).arg(QtGbk::toQ(search_.searchText()))});
        line->setFlags(Qt::ItemIsEnabled);  // not selectable: it is no document
        line->setData(0, itemValueRole, 0);
        tree->addTopLevelItem(line);
        break;
    }
    // A failed search keeps the current tree and only writes a log line.
    case DocSearch::Accepted::Failed: hooks_.appendLog(DocSearch::nothingFoundLogLine); break;
    case DocSearch::Accepted::Hits: {
        QTreeWidget* tree = &widgets_.tree;
        tree->clear();
        QList<QTreeWidgetItem*> nodes;
        // Each result text becomes a top-level node with item value 0, all added in one batch
        // after the clear.
        for (const std::string& text : DocSearch::nodeTexts(search_.results())) {
            auto* node = new QTreeWidgetItem(QStringList{QtGbk::toQ(text)});
            node->setData(0, itemValueRole, 0);
            nodes.push_back(node);
        }
        tree->addTopLevelItems(nodes);
        break;
    }
    }
    // Emitted for every case, Stale included, after the tree and log have been updated.
    emit searchFinished(static_cast<int>(accepted));
}

// ---------------------------------------------------------------- tree

std::string DocTreeController::selectedText() const {
    QTreeWidgetItem* item = widgets_.tree.currentItem();
    // No current item gives an empty string; insertSelected treats that as nothing to insert.
    return item ? QtGbk::fromQ(item->text(0)) : std::string();
}

void DocTreeController::showDescription(QTreeWidgetItem* item) {
    if (!item) return;
    // The explanation passes through DisplayCap::cap with the view limit before the prefix is
    // joined.
    const std::string explanation = DisplayCap::cap(explainWord(docs_, QtGbk::fromQ(item->text(0))), DisplayCap::view);
    // The log box writes a line break as "\n".
    QString view = QtGbk::toQ(T::descriptionPrefix + explanation);
    // For example "a\r\nb" becomes "a\nb"; one trailing line break is then added.
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    widgets_.logBox.setPlainText(view + QLatin1Char('\n'));
}

void DocTreeController::openContextMenu(const QPoint& position) {
    QTreeWidget* tree = &widgets_.tree;
    QTreeWidgetItem* item = tree->itemAt(position);
    const QPoint global = tree->viewport()->mapToGlobal(position);
    if (item) {
        // The clicked node becomes current first, because the menu's commands act on the current
        // item through selectedText.
        tree->setCurrentItem(item);
        nodeMenu_->popup(global);
    } else {
        treeMenu_->popup(global);
    }
}

void DocTreeController::insertSelected() {
    const std::string text = selectedText();
    if (!text.empty()) hooks_.insertIntoSketch(text);
}

void DocTreeController::openReferenceOfSelected() {
    const std::string text = selectedText();
    const std::string address = DocReference::address(text, isChineseWord(text), docs_, BuildConfig::referenceSite);
    if (!address.empty()) hooks_.openInBrowser(address);
}

void DocTreeController::openUserDocs() { hooks_.openInBrowser(std::string(BuildConfig::docsSite) + "/"); }

// ---------------------------------------------------------------- full tree

void DocTreeController::fillTree(const DocTreeLayout& layout) {
    QTreeWidget& tree = widgets_.tree;
    // Painting is held off while every group and its children are built; the groups are then added
    // together.
    tree.setUpdatesEnabled(false);
    QFont bold = tree.font();
    bold.setBold(true);
    QList<QTreeWidgetItem*> groups;
    groups.reserve(int(layout.groups.size()));
    for (const auto& g : layout.groups) {
        const DocRecord& group = docs_[g.group];
        auto* node = new QTreeWidgetItem(QStringList{QtGbk::toQ(group.name)});
        node->setFont(0, bold);
        // Group nodes carry their id and a bold font; their entries carry 0.
        node->setData(0, itemValueRole, group.id);
        for (std::size_t e : g.entries) {
            auto* child = new QTreeWidgetItem(node, QStringList{QtGbk::toQ(docs_[e].name)});
            child->setData(0, itemValueRole, 0);
        }
        groups.push_back(node);
    }
    tree.addTopLevelItems(groups);
    tree.setUpdatesEnabled(true);
}

void DocTreeController::fillDocTree() {
    // fillTree itself never clears, so this clear is what keeps the full tree from being appended
    // to existing nodes.
    widgets_.tree.clear();
    // A throwaway KeywordTable is built only for the layout it writes; the table itself is
    // discarded.
    KeywordTable scratch;
    DocTreeLayout layout;
    scratch.build(docs_, &layout);
    fillTree(layout);
}
