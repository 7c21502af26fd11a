#pragma once
// HintList: the small list (control "提示列表框") that offers the documented
// names beginning with the word at the caret. A child of the main window,
// 188 x 158, hidden until the first search with a match.
//
// Keys while the list has the focus: Up and Down move the selection; Space
// and Enter ask for the selected row to be accepted (acceptRequested); every
// key but Up and Down then gives the focus back to the focus target (the
// editor), and a key other than Space and Enter is passed on to it, so typing
// goes on where it was. The list never keeps a state without a selected row
// while it has rows.
//
// GUI thread only.
#include "editor/core/HintRow.h"

#include <QListView>
#include <QPointer>

#include <string>
#include <vector>

class HintListModel;

class HintList : public QListView {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 188;
    static constexpr int DesignHeight = 158;

    explicit HintList(QWidget* parent);

    // The widget that gets the focus (and the passed-on keys) back.
    void setFocusTarget(QWidget* target);

    // Replaces the rows (text = word, icon = t_class) and selects row 0.
    void setRows(std::vector<const HintRow*> rows);
    int rowCount() const;
    int currentRowIndex() const;       // -1 without a selection
    std::string selectedWord() const;  // GBK; empty without a selection
    std::string wordAt(int row) const;

signals:
    void acceptRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab are keys like any other here: they go back to the
    // editor instead of moving the focus along the window's focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    void selectFirstRowIfNone();

    HintListModel* model_;
    QPointer<QWidget> focusTarget_;
};
