/*
 * A list view over HintListModel that keeps one row selected whenever it has rows, and routes
 * keys. Up and Down move the selection. Space and Enter emit acceptRequested while the list is
 * visible. Every other key hands the focus back to the focus target and is re-sent there. setRows
 * selects row 0 after each refill, and the two hooks in the constructor select row 0 again if a
 * reset or a selection change leaves nothing selected.
 */
#include "editor/HintList.h"

#include "editor/HintListModel.h"

#include <QCoreApplication>
#include <QKeyEvent>

HintList::HintList(QWidget* parent) : QListView(parent), model_(new HintListModel(this)) {
    setObjectName(QStringLiteral("提示列表框"));
    setModel(model_);
    setUniformItemSizes(true);  // the view then measures one row, not all
    setIconSize(QSize(12, 12));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    resize(DesignWidth, DesignHeight);
    hide();
    // This runs after any selection change, so a deselect while rows exist falls back to row 0 and
    // selectedWord does not come back empty.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectFirstRowIfNone(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectFirstRowIfNone(); });
}

void HintList::setFocusTarget(QWidget* target) { focusTarget_ = target; }

void HintList::setRows(std::vector<const HintRow*> rows) {
    model_->setRows(std::move(rows));
    if (model_->rowCount() > 0) {
        setCurrentIndex(model_->index(0));
        scrollToTop();
    }
}

int HintList::rowCount() const { return model_->rowCount(); }

int HintList::currentRowIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

std::string HintList::selectedWord() const { return model_->word(currentRowIndex()); }

std::string HintList::wordAt(int row) const { return model_->word(row); }

void HintList::selectFirstRowIfNone() {
    if (model_->rowCount() > 0 && !selectionModel()->hasSelection()) setCurrentIndex(model_->index(0));
}

bool HintList::focusNextPrevChild(bool) { return false; }

void HintList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        QListView::keyPressEvent(event);
        return;
    }
    const bool accepting = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The accept happens only while the list is visible, so a key reaching a hidden list accepts
    // nothing.
    if (accepting && isVisible()) emit acceptRequested();
    if (focusTarget_) {
        focusTarget_->setFocus(Qt::OtherFocusReason);
        if (!accepting) {
            // A copy with the same type, text, modifiers, repeat flag and count is sent, because
            // the original is consumed here. Space and Enter are not passed on, so an accept does
            // not also type a blank or a line break into the editor.
            QKeyEvent passed(event->type(), key, event->modifiers(), event->text(), event->isAutoRepeat(),
                             static_cast<ushort>(event->count()));
            QCoreApplication::sendEvent(focusTarget_, &passed);
        }
    }
    // The key is accepted even without a target, so it never propagates to the parent window.
    event->accept();
}
