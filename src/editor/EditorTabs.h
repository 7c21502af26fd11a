#pragma once
// EditorTabs: the tab strip above the editor (control "项目框").
//
// Tab 0 is the fixed start page "起始页"; tabs 1 and up are sketch tabs. The
// strip only shows titles and reports right-clicks: the documents behind the
// tabs, switching, saving and closing are DocumentManager's. GUI thread only.
#include <QTabBar>

#include <string>

class EditorTabs : public QTabBar {
    Q_OBJECT
public:
    static constexpr int startPage = 0;

    explicit EditorTabs(QWidget* parent = nullptr);

    void setTitle(int index, const std::string& utf8Title);

signals:
    // The right mouse button was pressed on tab `index`.
    void tabRightClicked(int index, QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
