/*
 * Paints all of ZAV's pictures with QPainter. drawIcon switches on the command and builds each
 * icon from three small helpers: a folded page, a triangular arrow head and a cloud outline.
 * Commands with no case get a null pixmap, which commandIcon turns into a null QIcon. The splash
 * and support pictures are fixed layouts sized by splashSize and supportSize from the header.
 */
#include "Artwork.h"
#include "MainWindowTexts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using Command = MainWindowTexts::Command;

constexpr int iconCanvas = 48;  // drawn at 48 px, shown at 24 px

// Sizes are in pixels, not points, so text keeps its place in the picture on any screen.
QFont uiFont(int pixelSize, bool bold) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void page(QPainter& p, const QRectF& r, const QColor& fill) {
    QPainterPath path;
    // The fold is 30% of the width, so a page 28 wide gets a corner 8.4 square cut off its top
    // right. The two lines drawn after the outline show the crease.
    const qreal fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(QColor(70, 80, 90), 2.5));
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void arrowHead(QPainter& p, QPointF tip, qreal angleDegrees, const QColor& colour) {
    QPainterPath head;
    // The triangle's tip sits at the origin and it opens toward negative x, so the head points
    // along positive x. With the y axis pointing down, a rotation of 90 degrees makes it point
    // down and -90 makes it point up.
    head.moveTo(0, 0);
    head.lineTo(-12, -8);
    head.lineTo(-12, 8);
    head.closeSubpath();
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

void curvedArrow(QPainter& p, bool clockwise, const QColor& colour) {
    p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, with positive angles running
    // counterclockwise. Clockwise starts at 180 (left) and sweeps -200 over the top, ending just
    // below the right edge near (40, 30), where the head is placed. Counterclockwise mirrors this
    // from 0 through 200.
    const QRectF arc(8, 12, 32, 30);
    if (clockwise) {
        p.drawArc(arc, 180 * 16, -200 * 16);
        arrowHead(p, QPointF(40, 30), 100, colour);
    } else {
        p.drawArc(arc, 0, 200 * 16);
        arrowHead(p, QPointF(8, 30), 80, colour);
    }
}

void cloud(QPainter& p, const QColor& fill) {
    QPainterPath c;
    c.addEllipse(QRectF(6, 18, 18, 18));
    c.addEllipse(QRectF(14, 8, 22, 22));
    c.addEllipse(QRectF(26, 16, 18, 18));
    c.addRoundedRect(QRectF(12, 24, 26, 12), 4, 4);
    p.setPen(QPen(QColor(40, 90, 150), 2.5));
    p.setBrush(fill);
    // simplified() merges the overlapping ellipses and the rectangle into one outline, so the pen
    // draws no lines inside the cloud.
    p.drawPath(c.simplified());
}

QPixmap drawIcon(Command command) {
    QPixmap pixmap(iconCanvas, iconCanvas);
    // Filling with transparent is needed because a new QPixmap's pixels are undefined.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (command) {
    case Command::NewSketch:  // new
        page(p, QRectF(8, 4, 28, 38), Qt::white);
        p.setPen(QPen(QColor(40, 160, 70), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36, 28), QPointF(36, 44));
        p.drawLine(QPointF(28, 36), QPointF(44, 36));
        break;
    case Command::Save:  // save
        p.setPen(QPen(QColor(30, 60, 110), 2.5));
        p.setBrush(QColor(60, 120, 200));
        p.drawRoundedRect(QRectF(6, 6, 36, 36), 4, 4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 8, 24, 14));
        p.setBrush(QColor(30, 60, 110));
        p.drawRect(QRectF(14, 30, 20, 12));
        break;
    case Command::Cut: {  // cut
        p.setPen(QPen(QColor(90, 90, 100), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 4), QPointF(32, 32));
        p.drawLine(QPointF(34, 4), QPointF(16, 32));
        p.setPen(QPen(QColor(200, 50, 50), 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 30, 14, 14));
        p.drawEllipse(QRectF(28, 30, 14, 14));
        break;
    }
    case Command::Copy:  // copy
        page(p, QRectF(4, 4, 26, 32), QColor(220, 230, 240));
        page(p, QRectF(18, 12, 26, 32), Qt::white);
        break;
    case Command::Paste:  // paste
        p.setPen(QPen(QColor(90, 60, 30), 2.5));
        p.setBrush(QColor(180, 130, 70));
        p.drawRoundedRect(QRectF(6, 8, 32, 38), 4, 4);
        p.setBrush(QColor(120, 120, 130));
        p.drawRoundedRect(QRectF(14, 3, 16, 9), 3, 3);
        page(p, QRectF(20, 18, 24, 28), Qt::white);
        break;
    case Command::Redo:  // redo
        curvedArrow(p, true, QColor(40, 140, 200));
        break;
    case Command::Undo:  // undo
        curvedArrow(p, false, QColor(40, 140, 200));
        break;
    case Command::ToEnglish: {  // to native (English)
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 160, 30));
        p.drawRoundedRect(QRectF(3, 8, 42, 32), 7, 7);
        p.setPen(Qt::white);
        p.setFont(uiFont(20, true));
        // The text is centred in the same rectangle as the badge.
        p.drawText(QRectF(3, 8, 42, 32), Qt::AlignCenter, QStringLiteral("EN"));
        break;
    }
    case Command::UploadToCloud:  // upload to cloud
        cloud(p, QColor(210, 230, 250));
        p.setPen(QPen(QColor(40, 90, 150), 4, Qt::SolidLine, Qt::RoundCap));
        // The shaft ends at y 24 and the head's tip is at y 18, so the 12-pixel-long head covers
        // the shaft's end. Rotating by -90 points it up, out of the cloud.
        p.drawLine(QPointF(25, 42), QPointF(25, 24));
        arrowHead(p, QPointF(25, 18), -90, QColor(40, 90, 150));
        break;
    case Command::SyncCode: {  // hand over to the Arduino IDE
        const QColor teal(0, 151, 157);
        p.setPen(QPen(teal, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Two 150-degree arcs with 30-degree gaps form a broken ring. One arrow head sits at each
        // gap, turned opposite ways.
        p.drawArc(QRectF(8, 8, 32, 32), 30 * 16, 150 * 16);
        p.drawArc(QRectF(8, 8, 32, 32), 210 * 16, 150 * 16);
        arrowHead(p, QPointF(10, 26), 100, teal);
        arrowHead(p, QPointF(38, 22), -80, teal);
        break;
    }
    // Commands outside the toolbar fall here and get a null pixmap, which commandIcon turns into a
    // null QIcon.
    default: return QPixmap();
    }
    return pixmap;
}

}  // namespace

namespace Artwork {

QPixmap splashPicture() {
    QPixmap pixmap(splashSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient background(0, 0, splashSize.width(), splashSize.height());
    background.setColorAt(0, QColor(0, 110, 120));
    background.setColorAt(1, QColor(18, 28, 40));
    // The gradient runs from the top-left corner to the bottom-right one and covers the whole
    // pixmap, so no pixel is left undefined.
    p.fillRect(pixmap.rect(), background);

    // A few circuit traces as decoration.
    p.setPen(QPen(QColor(255, 255, 255, 40), 3));
    p.setBrush(QColor(255, 255, 255, 60));
    for (int i = 0; i < 6; ++i) {
        // Each trace row is 80 px lower than the last. Its stub length repeats every three rows:
        // for i = 4, y is 360 and x is 65. Each row is mirrored from the right edge 20 px lower.
        const int y = 40 + i * 80;
        const int x = 40 + (i % 3) * 25;
        p.drawLine(0, y, x, y);
        p.drawLine(x, y, x + 30, y + 30);
        p.drawEllipse(QPointF(x + 30, y + 30), 6, 6);
        p.drawLine(splashSize.width(), y + 20, splashSize.width() - x, y + 20);
        p.drawEllipse(QPointF(splashSize.width() - x, y + 20), 6, 6);
    }

    p.setPen(Qt::white);
    p.setFont(uiFont(150, true));
    p.drawText(QRect(0, 70, splashSize.width(), 190), Qt::AlignCenter, QStringLiteral("ZAV"));
    p.setFont(uiFont(30, false));
    p.drawText(QRect(0, 270, splashSize.width(), 50), Qt::AlignCenter, QStringLiteral("方便免费的 Arduino 中文编辑器"));
    p.setPen(QColor(255, 210, 90));
    p.setFont(uiFont(22, false));
    p.drawText(QRect(0, 330, splashSize.width(), 40), Qt::AlignCenter,
               QStringLiteral("函数 设置() {  →  void setup() {"));
    p.setPen(QColor(220, 230, 235));
    p.setFont(uiFont(16, false));
    p.drawText(QRect(0, 440, splashSize.width(), 30), Qt::AlignCenter, QStringLiteral("正在加载文档……"));
    return pixmap;
}

QPixmap supportPicture() {
    QPixmap pixmap(supportSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pixmap.rect(), QColor(255, 248, 238));

    QPainterPath heart;
    // The heart starts at its bottom point (210, 140). Four cubic curves trace the left lobe, the
    // dip at (210, 62) and the right lobe, and then return to the start.
    heart.moveTo(210, 140);
    heart.cubicTo(150, 100, 150, 40, 190, 40);
    heart.cubicTo(205, 40, 210, 55, 210, 62);
    heart.cubicTo(210, 55, 215, 40, 230, 40);
    heart.cubicTo(270, 40, 270, 100, 210, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 60, 80));
    p.drawPath(heart);

    p.setPen(QColor(60, 40, 30));
    p.setFont(uiFont(24, true));
    p.drawText(QRect(0, 160, supportSize.width(), 40), Qt::AlignCenter, QStringLiteral("感谢您支持 ZAV！"));
    p.setFont(uiFont(15, false));
    // The text box keeps 30 px of margin on each side, and the text wraps within it.
    p.drawText(QRect(30, 210, supportSize.width() - 60, 90), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("ZAV 是免费的 Arduino 中文编辑器。把它分享给朋友，"
                              "在交流群里提建议、补充文档，都是对作者最好的支持。"));
    return pixmap;
}

QIcon commandIcon(Command command) {
    // A null pixmap gives a null QIcon, which commands without artwork need so they show no icon.
    const QPixmap pixmap = drawIcon(command);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace Artwork
