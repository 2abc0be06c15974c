/*
 * Paints each icon afresh at a fixed size on a transparent pixmap. Information and question share
 * badge and differ only in their glyph, while the other two are built from plain shapes. QPixmap
 * needs a running GUI application, so none of these may be called before it exists.
 */
#include "dialogs/messageboxicons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents; without the fill the corners around a shape could show
    // garbage.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A round badge with a light rim and a glyph of text.
QPixmap badge(int size, const QColor &inner, const QColor &outer, const QString &glyph, qreal glyphSize)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    prepare(painter);
    // The one-pixel inset leaves room for the rim's pen, which straddles the edge.
    const QRectF circle(1, 1, size - 2, size - 2);
    // The light spot lies up and left of the centre: for size 32 at about (10.7, 10.7) instead of
    // (16, 16), with radius 22.4, so the outer colour is reached near the lower right rim.
    QRadialGradient shade(circle.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    shade.setColorAt(0, inner);
    shade.setColorAt(1, outer);
    painter.setPen(QPen(outer.darker(130), 1));
    painter.setBrush(shade);
    painter.drawEllipse(circle);
    QFont font(QStringLiteral("DejaVu Serif"));
    // A pixel size keeps the glyph in proportion to the pixmap whatever the screen's DPI.
    font.setPixelSize(int(glyphSize));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QPixmap informationIcon()
{
    return badge(32, QColor(0x7f, 0xb2, 0xff), QColor(0x10, 0x48, 0xc8), QStringLiteral("i"), 22);
}

QPixmap questionIcon()
{
    return badge(32, QColor(0x7f, 0xb2, 0xff), QColor(0x10, 0x48, 0xc8), QStringLiteral("?"), 22);
}

// A yellow warning triangle with a black exclamation mark.
QPixmap exclamationIcon()
{
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    prepare(painter);
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x8a, 0x60, 0x00), 1));
    painter.setBrush(QColor(0xff, 0xd0, 0x20));
    painter.drawPath(triangle);
    // Flat caps end the stroke exactly at y = 10, keeping a gap above the dot at 12.5.
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(8, 5), QPointF(8, 10));
    painter.drawPoint(QPointF(8, 12.5));
    return pixmap;
}

// A red disc with a white cross.
QPixmap criticalIcon()
{
    QPixmap pixmap = blank(16);
    QPainter painter(&pixmap);
    prepare(painter);
    painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
    painter.setBrush(QColor(0xe0, 0x20, 0x20));
    // Half a pixel of inset makes the one-pixel outline fill the pixmap from 0 to 16 exactly.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    return pixmap;
}
