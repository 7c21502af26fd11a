#include "EditorTabs.h"
#include "editor/QtGbk.h"

#include "platform/TextCodec.h"

#include <QMouseEvent>

EditorTabs::EditorTabs(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("项目框"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(true);
    addTab(QStringLiteral("起始页"));
}

int EditorTabs::addSketchTab(TabRecord record) {
    const QString title = QtGbk::toQ(record.title);
    records_.push_back(std::move(record));
    return addTab(title);
}

TabRecord EditorTabs::removeSketchTab(int index) {
    TabRecord* r = record(index);
    if (!r) return {};
    TabRecord taken = std::move(*r);
    records_.erase(records_.begin() + (index - 1));
    removeTab(index);
    return taken;
}

TabRecord* EditorTabs::record(int index) {
    if (index < 1 || index > int(records_.size())) return nullptr;
    return &records_[std::size_t(index - 1)];
}

void EditorTabs::setTitle(int index, const std::string& gbkTitle) {
    if (TabRecord* r = record(index)) {
        r->title = gbkTitle;
        setTabText(index, QtGbk::toQ(gbkTitle));
    }
}

void EditorTabs::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const int index = tabAt(event->position().toPoint());
        if (index >= 0) emit tabRightClicked(index, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}
