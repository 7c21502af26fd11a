/*
 * Builds the bar hidden and shows it on demand: offer sets the question and shows it, and either
 * button hides it again. 前往官网 also emits openRequested, after hiding.
 */
#include "app/VersionBar.h"

#include "app/MainWindowTexts.h"
#include "editor/QtUtf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

VersionBar::VersionBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("版本提示条"));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    // Without auto-fill, the palette's Window colour would not be painted and the bar would show
    // the parent's background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 244, 206));
    p.setColor(QPalette::WindowText, QColor(60, 45, 0));
    setPalette(p);
    text_ = new QLabel(this);
    open_ = new QPushButton(QtUtf8::toQ(MainWindowTexts::versionBarOpen), this);
    later_ = new QPushButton(QtUtf8::toQ(MainWindowTexts::versionBarLater), this);
    // Neither button takes focus or acts as a default button, so Enter typed in the editor never
    // answers the bar.
    for (QPushButton* b : {open_, later_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->addWidget(text_, 1);
    layout->addWidget(open_);
    layout->addWidget(later_);
    connect(open_, &QPushButton::clicked, this, [this] {
        hide();
        emit openRequested();
    });
    connect(later_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void VersionBar::offer(const QString& question) {
    text_->setText(question);
    show();
}
