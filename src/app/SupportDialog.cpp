/*
 * Shows the support picture in a modal dialog of the picture's fixed size, with no layout margins
 * so the picture fills it.
 */
#include "SupportDialog.h"

#include "Artwork.h"

#include <QLabel>
#include <QVBoxLayout>

SupportDialog::SupportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("支持作者"));
    setWindowTitle(QStringLiteral("支持作者"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::supportPicture());
    layout->addWidget(picture);
    setFixedSize(Artwork::supportSize);
}
