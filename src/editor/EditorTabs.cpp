/*
 * Builds the strip with the fixed start page as tab 0 and turns right-button presses on a tab into
 * tabRightClicked.
 */
#include "EditorTabs.h"
#include "editor/QtGbk.h"

#include <QMouseEvent>

EditorTabs::EditorTabs(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("项目框"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(true);
    addTab(QStringLiteral("起始页"));
}

void EditorTabs::setTitle(int index, const std::string& utf8Title) {
    setTabText(index, QString::fromStdString(utf8Title));
}

void EditorTabs::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const int index = tabAt(event->position().toPoint());
        if (index >= 0) emit tabRightClicked(index, event->globalPosition().toPoint());
        // A right press never reaches QTabBar, so it does not change the current tab, even when it
        // falls between tabs.
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}
