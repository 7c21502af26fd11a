#include "SplashWindow.h"

#include "Artwork.h"

#include <QLabel>

SplashWindow::SplashWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner), picture_(new QLabel(this)) {
    setObjectName(QStringLiteral("启动窗口"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A picture only: the keyboard stays with the main window, so typing
    // goes to the editor as soon as the first tab is there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowOpacity(opacity);
    picture_->setPixmap(Artwork::splashPicture());
    picture_->resize(Artwork::splashSize);
}

// Takes the owner's place and centres the picture in it.
void SplashWindow::showEvent(QShowEvent* event) {
    setGeometry(owner_->geometry());
    picture_->move((width() - Artwork::splashSize.width()) / 2, (height() - Artwork::splashSize.height()) / 2);
    QWidget::showEvent(event);
}
