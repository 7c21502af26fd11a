#pragma once
// EditorTabs: the tab strip above the editor (control "项目框").
//
// Tab 0 is the fixed start page "起始页" and has no record; tabs 1 and up are
// sketch tabs, each with a TabRecord kept in step with the strip. The strip
// only keeps the records: switching the editor's document, saving and
// closing are the main window's work (it listens to currentChanged and
// tabRightClicked). GUI thread only.
#include "TabRecord.h"

#include <QTabBar>

#include <string>
#include <vector>

class EditorTabs : public QTabBar {
    Q_OBJECT
public:
    static constexpr int startPage = 0;

    explicit EditorTabs(QWidget* parent = nullptr);

    // Appends a sketch tab titled record.title; returns its index. The current
    // tab does not change.
    int addSketchTab(TabRecord record);
    // Removes sketch tab `index` and returns its record (the caller releases
    // the document). QTabBar picks the new current tab.
    TabRecord removeSketchTab(int index);

    // The record of tab `index`; nullptr for the start page or no such tab.
    TabRecord* record(int index);
    TabRecord* currentRecord() { return record(currentIndex()); }
    int sketchCount() const { return int(records_.size()); }

    void setTitle(int index, const std::string& gbkTitle);

signals:
    // The right mouse button was pressed on tab `index`.
    void tabRightClicked(int index, QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<TabRecord> records_;  // records_[k] belongs to tab k + 1
};
