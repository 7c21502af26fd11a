#pragma once
// DocTreeController: the behaviour of the main window's documentation panel,
// the search box "编辑框_搜索" and the tree "树型框1".
//
// - Search box: shows the cue text in light grey while empty and unfocused.
//   Enter (no modifier) with a text searches lib.db on a worker thread and,
//   when something is found, replaces the tree with two root nodes per hit
//   (Chinese name, then English name); nothing found leaves the tree as it
//   is; a failed search logs "没有搜索到任何内容". Enter on an empty box
//   restores the full tree (fillDocTree). The newest search
//   wins: a search still running when another starts, or when the full tree
//   is restored, is dropped when it ends (see DocSearch).
// - fillTree() / fillDocTree(): the tree of groups (bold, with their id as
//   item value) and their entries, from the build pass's layout or from the
//   DocList alone.
// - Selecting a node replaces the log text with "描述：" + its explanation.
// - Activating a node (double-click) or "插入" hands its text to the
//   insertIntoSketch hook (the window inserts it at the caret of the current
//   sketch); "官方文档" opens the reference page of the
//   selected node's name.
// - A right-click on a node selects it and opens "右键树形框" (插入, 官方文档,
//   移除文档); one on the free space of the tree opens "右键树形框2" (添加文档).
//   "移除文档" and "添加文档" are announced by signals; the extension-group
//   commands connect to them.
//
// GUI thread only, except the search workers (runInBackground), which touch
// no widget: each reads lib.db through the SQLite layer (whose lock keeps it
// apart from every other database user, so searches take turns), drops its
// database objects, then hands its outcome to this object. The destructor
// waits for running searches.
#include "docdb/DocRecord.h"
#include "docdb/DocSearch.h"
#include "translate/DocTreeLayout.h"

#include <QObject>
#include <QFuture>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class DocTreeController : public QObject {
    Q_OBJECT
public:
    // Tree items keep their item value (a group's id, 0 otherwise) in this role.
    static constexpr int itemValueRole = Qt::UserRole;

    // What the panel asks of the window. Texts are GBK.
    struct Hooks {
        std::function<void(const std::string&)> insertIntoSketch;
        std::function<void(const std::string&)> openInBrowser;
        std::function<void(const std::string&)> appendLog;
    };
    // The panel's widgets, the log box that shows a node's description, and
    // the DocList the tree is made from (the window's, read at each use).
    struct Widgets {
        QLineEdit& searchBox;
        QTreeWidget& tree;
        QPlainTextEdit& logBox;
    };

    // Takes over the search box and tree. The window owns the controller and
    // destroys it before its widgets.
    DocTreeController(Widgets widgets, const DocList& docs, std::string databaseFile, Hooks hooks);
    ~DocTreeController() override;

    // Commands on the selected node.
    void insertSelected();
    void openReferenceOfSelected();
    // The main menu's "操作文档": the documentation site's root address.
    void openUserDocs();

    // Enter in the search box.
    void searchOrRestore();

    // The full tree from a layout of the DocList, or from the DocList alone
    // (clears the tree first).
    void fillTree(const DocTreeLayout& layout);
    void fillDocTree();

    QMenu* nodeMenu() const { return nodeMenu_; }
    QMenu* treeMenu() const { return treeMenu_; }
    const DocSearch& search() const { return search_; }

signals:
    // A search outcome was taken (or dropped as stale): the tree and log are
    // up to date with it. `accepted` is a DocSearch::Accepted.
    void searchFinished(int accepted);
    // "移除文档" on the selected node / "添加文档" on the tree.
    void removeDocsRequested();
    void addDocsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCue(bool cue);
    void takeOutcome(DocSearch::Outcome outcome);
    void showDescription(QTreeWidgetItem* item);
    void openContextMenu(const QPoint& position);
    std::string selectedText() const;

    Widgets widgets_;
    const DocList& docs_;
    std::string databaseFile_;
    Hooks hooks_;
    DocSearch search_;
    QMenu* nodeMenu_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    // Searches still running; the destructor waits for them (they use the
    // process-wide SQLite connection).
    std::vector<QFuture<void>> searches_;
};
