/*
 * Presents non-owning pointers to hint rows as a flat list: each row's GBK word is converted for
 * display, and one of five drawn icons is chosen by t_class. The icons are painted once, in the
 * constructor. setRows swaps the whole vector inside a single reset, so attached views drop every
 * index and ask again only for the rows they show.
 */
#include "editor/HintListModel.h"
#include "editor/QtGbk.h"

#include "platform/TextCodec.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// One 12 x 12 icon per keyword class: a small coloured shape each, so the
// classes tell apart at a glance.
QPixmap drawIcon(int index) {
    static const QColor colours[HintListModel::IconCount] = {
        QColor(128, 128, 128), QColor(30, 100, 200), QColor(40, 150, 60), QColor(220, 120, 20), QColor(140, 60, 170),
    };
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is the fill colour darkened by factor 140, so each shape keeps a visible edge on
    // any background.
    p.setPen(colours[index].darker(140));
    p.setBrush(colours[index]);
    // Index 1 gives a rounded square, 2 a diamond and 3 a triangle. Indices 0 and 4 both fall to
    // the circle and differ only in colour.
    switch (index) {
    case 1: p.drawRoundedRect(QRectF(1.5, 1.5, 9, 9), 2, 2); break;
    case 2: p.drawPolygon(QPolygonF({QPointF(6, 0.5), QPointF(11.5, 6), QPointF(6, 11.5), QPointF(0.5, 6)})); break;
    case 3: p.drawPolygon(QPolygonF({QPointF(6, 1), QPointF(11.5, 11), QPointF(0.5, 11)})); break;
    default: p.drawEllipse(QRectF(1.5, 1.5, 9, 9)); break;
    }
    return pm;
}

}  // namespace

HintListModel::HintListModel(QObject* parent) : QAbstractListModel(parent) {
    for (int i = 0; i < IconCount; ++i) icons_[i] = drawIcon(i);
}

void HintListModel::setRows(std::vector<const HintRow*> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void HintListModel::clear() { setRows({}); }

std::string HintListModel::word(int row) const {
    // The negative check covers currentRowIndex()'s -1, so selectedWord() with no selection
    // returns an empty string.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return rows_[row]->word;
}

int HintListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the model flat for any view.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant HintListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const HintRow* r = rows_[index.row()];
    if (role == Qt::DisplayRole) return QtGbk::toQ(r->word);
    // A t_class outside 0..4 yields no icon rather than reading past icons_.
    if (role == Qt::DecorationRole && r->t_class >= 0 && r->t_class < IconCount) return icons_[r->t_class];
    return {};
}
