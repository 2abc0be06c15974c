// The check box strip, the option button pictures, the frame's border and the toolbox pictures.

#include "artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace Artwork {

namespace {

// The two frame colours and the tick green are shared by the check box and the option button, so a
// change here alters both pictures.
const QColor boxFrame(0x1C5180);
const QColor disabledFrame(0xCAC8BB);
const QColor tickGreen(0x21A121);

// The gradient runs in the painter's own coordinates from the area's top left to its bottom right
// corner, so the caller passes the same rectangle it paints. Hover takes the default branch and
// has the same base as Normal; its difference comes from hoverGlow, painted on top. Disabled sets
// two white stops, which gives a flat fill through the same return type.
QGradient boxFill(Look look, const QRectF &area)
{
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    switch (look) {
    case Look::Pressed:
        fill.setColorAt(0, QColor(0xB0B0A7));
        fill.setColorAt(1, QColor(0xE3E1D5));
        break;
    case Look::Disabled:
        fill.setColorAt(0, Qt::white);
        fill.setColorAt(1, Qt::white);
        break;
    default:
        fill.setColorAt(0, QColor(0xDCDCD7));
        fill.setColorAt(1, Qt::white);
        break;
    }
    return fill;
}

// Used for both hover rings: the square one in drawCheckCell and the round one in optionPicture.
QGradient hoverGlow(const QRectF &area)
{
    QLinearGradient glow(area.topLeft(), area.bottomRight());
    glow.setColorAt(0, QColor(0xFFF0CF));
    glow.setColorAt(0.5, QColor(0xFDD889));
    glow.setColorAt(1, QColor(0xF8B330));
    return glow;
}

// The pale flag counts only in the default branch, which serves Look::Normal. A filled square is
// light green at rest but takes the full tick green under the pointer, while the tick passes false
// and has the same green in both looks.
QColor markColour(Look look, bool pale)
{
    switch (look) {
    case Look::Pressed: return QColor(0x0E6F0E);
    case Look::Disabled: return disabledFrame;
    case Look::Hover: return tickGreen;
    default: return pale ? QColor(0x8ED18E) : tickGreen;
    }
}

// One 16 x 16 cell: a 13 x 13 box at 1, 1 with its mark (0 none, 1 tick, 2 filled square).
void drawCheckCell(QPainter &painter, int top, int value, Look look)
{
    // Each cell moves the origin and may change the pen and the antialiasing hint. Without the
    // save and restore the offsets of successive cells would add up.
    painter.save();
    painter.translate(0, top);
    const QRect box(1, 1, 13, 13);
    const QRectF inside(2, 2, 11, 11);
    // The whole 13 x 13 box is filled with the frame colour first; the 11 x 11 fill then covers
    // all but a one-pixel rim, which is the frame.
    painter.fillRect(box, look == Look::Disabled ? disabledFrame : boxFrame);
    painter.fillRect(inside, boxFill(look, inside));
    if (look == Look::Hover) {
        QPainterPath ring;
        ring.addRect(inside);
        // Two rectangles in one path leave a hole under the path's default odd-even rule. The
        // outer is 11 x 11 at 2, 2 and the inner 7 x 7 at 4, 4, so a band two pixels wide is
        // painted, and the hole is just where the filled square of value 2 goes.
        ring.addRect(inside.adjusted(2, 2, -2, -2));
        painter.fillPath(ring, hoverGlow(inside));
    }
    if (value == 1) {
        // Switched on only after the fills, which are drawn without it; the slanted tick is the
        // part that needs smoothing.
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(4.2, 7.4);
        tick.lineTo(6.6, 9.8);
        tick.lineTo(11.0, 4.8);
        painter.setPen(QPen(markColour(look, false), 2.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(tick);
    } else if (value == 2) {
        painter.fillRect(QRect(4, 4, 7, 7), markColour(look, true));
    }
    painter.restore();
}

void drawGenericControl(QPainter &painter)
{
    painter.fillRect(QRect(1, 2, 14, 11), QColor(0xECE9D8));
    painter.setPen(QColor(0x808080));
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's size each way, so
    // 13 x 10 here outlines the 14 x 11 area filled above.
    painter.drawRect(QRect(1, 2, 13, 10));
    painter.fillRect(QRect(2, 3, 12, 3), QColor(0x0A246A));
    painter.fillRect(QRect(4, 8, 8, 2), QColor(0x808080));
}

} // namespace

// Twelve cells stand one above the other, grouped by value and, within a value, ordered by look:
// the cell index is 4 * value + look. Checked with hover is cell 5, so it starts at y = 80. Code
// that cuts cells out of the strip, such as toolboxPicture, depends on this order.
QImage checkBoxStrip(qreal ratio)
{
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
    QImage strip(scaled({16, 192}, ratio), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    if (ratio != 1.0)
        painter.scale(ratio, ratio);
    for (int value = 0; value < 3; ++value) {
        for (int look = 0; look < 4; ++look)
            drawCheckCell(painter, 16 * (4 * value + look), value, looks[look]);
    }
    return strip;
}

QImage optionPicture(bool selected, Look look, qreal ratio)
{
    QImage picture(scaled({13, 13}, ratio), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // 13 * 1.5 is 19.5, which is no whole number of pixels, so the scale is taken from the size
    // the picture really has and the circle fills it in both directions.
    if (ratio != 1.0)
        painter.scale(picture.width() / 13.0, picture.height() / 13.0);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lets the one-pixel pen, centred on the curve, reach from 0 to 13
    // without being cut off at the edges.
    const QRectF circle(0.5, 0.5, 12, 12);
    painter.setPen(QPen(look == Look::Disabled ? disabledFrame : boxFrame, 1));
    painter.setBrush(boxFill(look, circle));
    painter.drawEllipse(circle);
    if (look == Look::Hover) {
        painter.setPen(QPen(QBrush(hoverGlow(circle)), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen of width 2 on a circle from 2 to 11 covers 1 to 3 on the left, so the glow begins
        // where the frame line ends.
        painter.drawEllipse(QRectF(2, 2, 9, 9));
    }
    if (selected) {
        // The gradient's centre lies up and left of the dot's own centre at 6.5, which puts the
        // highlight there. The dot's far edge is about 3.7 from it, beyond the radius of 3.2, and
        // is filled with the last colour.
        QRadialGradient dot(QPointF(5.8, 5.8), 3.2);
        const QColor centre = look == Look::Disabled ? QColor(0xDDDBD0) : QColor(0x55D455);
        dot.setColorAt(0, centre);
        dot.setColorAt(1, markColour(look, false));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(QPointF(6.5, 6.5), 2.7, 2.7);
    }
    return picture;
}

// A one-pixel outline along the edges, each corner rounded inside its 3 x 3 square; the two
// right-hand corners carry one lighter pixel. At a higher ratio the line is a whole number of
// pixels wide and each corner an arc inside its square.
QImage frameBorder(qreal ratio)
{
    const QColor line(208, 208, 191);
    const QColor light(211, 211, 197);
    if (ratio != 1.0) {
        QImage border(scaled({22, 20}, ratio), QImage::Format_ARGB32);
        border.fill(Qt::transparent);
        QPainter painter(&border);
        painter.setRenderHint(QPainter::Antialiasing);
        // At 1.5 the pen rounds to 2 pixels and the rectangle is inset by 1, so the line's outer
        // edge lies on the picture's edge.
        const int width = qRound(ratio);
        const qreal radius = 2 * ratio;
        painter.setPen(QPen(line, width));
        painter.drawRoundedRect(QRectF(border.rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0),
                                radius, radius);
        return border;
    }
    QImage border(22, 20, QImage::Format_ARGB32);
    border.fill(Qt::transparent);
    // The straight runs stop two pixels short of each end; the single pixel set on the diagonal
    // below joins them into a rounded corner.
    for (int x = 2; x <= 19; ++x) {
        border.setPixelColor(x, 0, line);
        border.setPixelColor(x, 19, line);
    }
    for (int y = 2; y <= 17; ++y) {
        border.setPixelColor(0, y, line);
        border.setPixelColor(21, y, line);
    }
    border.setPixelColor(1, 1, line);
    border.setPixelColor(1, 18, line);
    border.setPixelColor(20, 1, light);
    border.setPixelColor(20, 18, light);
    return border;
}

QImage toolboxPicture(int number)
{
    QImage picture(16, 15, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    switch (number) {
    case 30000: {
        const QImage strip = checkBoxStrip(1);
        // Row 64 is cell 4, the checked box in its normal look. The cell's last row and its last
        // column fall outside the 16 x 15 picture, but both are empty.
        painter.drawImage(QPoint(1, 0), strip, QRect(0, 16 * 4, 16, 15));
        break;
    }
    case 30001: {
        const QImage strip = commandButtonStrip(1);
        painter.drawImage(QRect(0, 2, 16, 11), strip, QRect(0, 0, 18, 21));
        break;
    }
    case 30002: {
        const QImage strip = titleStrip(TitleGlyph::Help, 1, 1);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(1, 0, 15, 15), strip, QRect(0, 0, 21, 21));
        break;
    }
    case 30004:
        painter.drawImage(QPoint(1, 1), optionPicture(true, Look::Normal, 1));
        break;
    // Any number without a case of its own ends here; of the range main asks for, that is 30003
    // and 30005.
    default:
        drawGenericControl(painter);
        break;
    }
    return picture;
}

} // namespace Artwork
