#pragma once
// DocTreeController: the behaviour of the main window's documentation panel,
// the search box "编辑框_搜索" and the tree "树型框1".
//
// - Search box: shows the cue text in light grey while empty and unfocused.
//   Enter (no modifier) with a text searches lib.db on a worker thread and,
//   when something is found, replaces the tree with two root nodes per hit
//   (Chinese name, then English name); nothing found leaves the tree as it
//   is; a failed search logs "没有搜索到任何内容". Enter on an empty box
//   restores the full tree (MainWindow::fillDocTree). The newest search
//   wins: a search still running when another starts, or when the full tree
//   is restored, is dropped when it ends (see DocSearch).
// - Selecting a node replaces the log text with "描述：" + its explanation.
// - Activating a node (double-click) or "插入" inserts its text at the caret
//   of the current sketch; "官方文档" opens the reference page of the
//   selected node's name.
// - A right-click on a node selects it and opens "右键树形框" (插入, 官方文档,
//   移除文档); one on the free space of the tree opens "右键树形框2" (添加文档).
//   "移除文档" and "添加文档" are announced by signals; the extension-group
//   commands connect to them.
//
// GUI thread only, except the search worker, which touches no widget: it
// reads lib.db through the SQLite layer (whose lock keeps it apart from every
// other database user), drops its database objects, then posts its outcome to
// this object. The destructor waits for a running search.
#include "docdb/DocSearch.h"

#include <QObject>
#include <QThreadPool>

#include <string>

class MainWindow;
class QMenu;
class QTreeWidgetItem;

class DocTreeController : public QObject {
    Q_OBJECT
public:
    // Takes over the window's search box and tree. The window owns the
    // controller and destroys it before its widgets.
    explicit DocTreeController(MainWindow& window);
    ~DocTreeController() override;

    // Commands on the selected node.
    void insertSelected();
    void openReferenceOfSelected();
    // The main menu's "操作文档": the documentation site's root address.
    void openUserDocs();

    // Enter in the search box.
    void searchOrRestore();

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

    MainWindow& window_;
    DocSearch search_;
    QMenu* nodeMenu_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QThreadPool pool_;
};
