#pragma once
// The rows the hint list shows: matches of the hint index, held as pointers
// to the index's rows (which stay valid for the index's life). Text and icon
// are made only for the rows a view asks for, so a fill of thousands of
// matches costs one model reset.
//
// GUI thread only.
#include "editor/core/HintRow.h"

#include <QAbstractListModel>
#include <QPixmap>

#include <array>
#include <vector>

class HintListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IconCount = 5;

    explicit HintListModel(QObject* parent = nullptr);

    void setRows(std::vector<const HintRow*> rows);
    void clear();
    // The row's word (GBK) as stored; empty for an invalid row.
    std::string word(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the word as UTF-8 text; DecorationRole: the icon of the
    // row's t_class (none outside 0..4).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<const HintRow*> rows_;
    std::array<QPixmap, IconCount> icons_;
};
