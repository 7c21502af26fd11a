/*
 * Builds a fixed-size modal dialog whose one tree is filled once, at construction, from the
 * catalogue. A right-button release on the tree's viewport, caught by the event filter, makes the
 * node under the pointer current and pops up the manage menu; its action emits addToDocsRequested,
 * and the caller then reads selectedNode.
 */
#include "ExtensionDocsWindow.h"

#include "DocSyncTexts.h"
#include "editor/QtGbk.h"
#include "editor/QtUtf8.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace T = DocSyncTexts;

ExtensionDocsWindow::ExtensionDocsWindow(const ExtensionCatalog& catalog, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QtUtf8::toQ(T::extensionWindowTitle));
    setModal(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QtUtf8::toQ(T::extensionTreeName));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    // Mouse events reach the viewport, not the tree itself, so the filter sits there.
    tree_->viewport()->installEventFilter(this);

    manageMenu_ = new QMenu(QtUtf8::toQ(T::manageMenuName), this);
    manageMenu_->setObjectName(QtUtf8::toQ(T::manageMenuName));
    QAction* add = manageMenu_->addAction(QtUtf8::toQ(T::addToDocsItem));
    add->setObjectName(QtUtf8::toQ(T::addToDocsItem));
    connect(add, &QAction::triggered, this, &ExtensionDocsWindow::addToDocsRequested);

    QFont bold = tree_->font();
    bold.setBold(true);
    for (const ExtensionCatalog::Group& g : catalog.groups()) {
        auto* node = new QTreeWidgetItem(tree_, QStringList{QtGbk::toQ(g.name)});
        node->setFont(0, bold);
        node->setData(0, itemValueRole, g.id);
        for (const ExtensionCatalog::Entry& e : g.entries) {
            auto* child = new QTreeWidgetItem(node, QStringList{QtGbk::toQ(e.cn)});
            child->setData(0, itemValueRole, e.id);
        }
    }
    resize(T::extensionWindowWidth, T::extensionWindowHeight);
}

ExtensionDocsWindow::Node ExtensionDocsWindow::selectedNode() const {
    Node node;
    const QTreeWidgetItem* item = tree_->currentItem();
    // A current item that is not selected counts as no selection, leaving every field at its
    // default.
    if (!item || !item->isSelected()) return node;
    node.selected = true;
    // Only group nodes were given the bold font in the constructor.
    node.group = item->font(0).bold();
    node.value = item->data(0, itemValueRole).toInt();
    return node;
}

void ExtensionDocsWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Any other size is set back; the resize this causes arrives here again with the right size,
    // and the tree then fills the whole window.
    if (width() != T::extensionWindowWidth || height() != T::extensionWindowHeight)
        resize(T::extensionWindowWidth, T::extensionWindowHeight);
    tree_->setGeometry(0, 0, width(), height());
}

bool ExtensionDocsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The node under the pointer becomes the one the menu acts on.
            if (QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint())) tree_->setCurrentItem(item);
            manageMenu_->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
