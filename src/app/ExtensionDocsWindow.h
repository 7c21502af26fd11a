#pragma once
// ExtensionDocsWindow: "添加文档", the modal window listing every published
// documentation group (bold, item value = group id) with its entries (item
// value = entry id) in its own tree "树型框1", which always fills the window;
// the window keeps its size of 315 x 419. Releasing the right mouse button
// over the tree opens the pop-up "管理" with "添加到文档", which is announced
// by addToDocsRequested(); the controller acts on selectedNode().
//
// The window only shows: it is filled from an ExtensionCatalog the caller has
// read from the service. GUI thread only.
#include "ExtensionCatalog.h"

#include <QDialog>

class QMenu;
class QTreeWidget;

class ExtensionDocsWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int itemValueRole = Qt::UserRole;

    ExtensionDocsWindow(const ExtensionCatalog& catalog, QWidget* parent);

    struct Node {
        bool selected = false;  // a node is selected
        bool group = false;     // it is a group node (bold)
        int value = 0;          // its item value
    };
    Node selectedNode() const;

    QTreeWidget* tree() const { return tree_; }
    QMenu* manageMenu() const { return manageMenu_; }

signals:
    void addToDocsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* tree_;
    QMenu* manageMenu_;
};
