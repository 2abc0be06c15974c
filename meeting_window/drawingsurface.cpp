/*
 * Every drawing operation goes into m_image, and paintEvent only copies the exposed part of it to
 * the screen. Positions enter and leave in twips and are turned into pixels here. The image grows
 * with the widget but never shrinks, so a drawing cut off by a smaller window is there again when
 * the window is enlarged.
 */
#include "meeting_window/drawingsurface.h"

#include "dialogs/twips.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DrawingSurface::DrawingSurface(QWidget *parent) : QWidget(parent)
{
    // The image stays anchored at the top left, so an enlarged widget needs painting only in the
    // newly exposed area.
    setAttribute(Qt::WA_StaticContents);
    setCursor(pencilCursor());
}

QColor DrawingSurface::colourOf(qint32 value)
{
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor DrawingSurface::background() const
{
    return palette().color(QPalette::Base);
}

void DrawingSurface::growImage(const QSize &size)
{
    if (m_image.width() >= size.width() && m_image.height() >= size.height())
        return;
    // Each dimension takes the larger value: an image of 300 x 100 asked for 200 x 150 becomes 300
    // x 150, so nothing drawn is cut away.
    QImage grown(size.expandedTo(m_image.size()), QImage::Format_RGB32);
    grown.fill(background());
    QPainter painter(&grown);
    painter.drawImage(0, 0, m_image);
    m_image = grown;
}

void DrawingSurface::drawSegment(double x1, double y1, double x2, double y2, qint32 colour)
{
    // Qt holds back the resize event of a widget not yet shown; growing here gives a segment that
    // arrives earlier an image to land in.
    growImage(size());
    const QPointF from(x1 / twips::PerPixel, y1 / twips::PerPixel);
    const QPointF to(x2 / twips::PerPixel, y2 / twips::PerPixel);
    QPainter painter(&m_image);
    // The image may be larger than the widget; clipping keeps new segments out of the hidden part.
    painter.setClipRect(rect());
    painter.setPen(QPen(colourOf(colour), 1, Qt::SolidLine, Qt::SquareCap));
    // Ends are compared as rounded pixels: (10.2, 5) and (10.4, 5.3) both give (10, 5) and make
    // one dot.
    if (from.toPoint() == to.toPoint())
        painter.drawPoint(from);
    else
        painter.drawLine(from, to);
    // A segment drawn leftwards or upwards gives a negative size, hence normalized. The margin
    // covers the pen and gives a level line some height: (30, 10) to (20, 10) repaints 14 x 4
    // pixels from (18, 8).
    update(QRectF(from, to).normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void DrawingSurface::clearSurface()
{
    // Clears the hidden part too, so enlarging the window brings no old marks back.
    m_image.fill(background());
    update();
}

QImage DrawingSurface::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(background());
    QPainter painter(&image);
    painter.drawImage(0, 0, m_image);
    return image;
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, background());
    painter.drawImage(dirty, m_image, dirty);
}

void DrawingSurface::resizeEvent(QResizeEvent *event)
{
    growImage(size());
    QWidget::resizeEvent(event);
}

namespace {

QPointF inTwips(const QPointF &pixels)
{
    return pixels * twips::PerPixel;
}

} // namespace

// Qt keeps the pointer grabbed by the pressed widget while a button is held, so moves keep
// coming, with negative positions or ones beyond the surface, after the pointer has left it.
void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    emit pressed(inTwips(event->position()));
}

void DrawingSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(inTwips(event->position()), event->buttons());
}

// A 32 x 32 two-colour pencil, its tip at (11, 20), pointing down to the left.
QCursor DrawingSurface::pencilCursor()
{
    QPainterPath pencil;
    pencil.moveTo(0, 0);
    pencil.lineTo(6, -3);
    pencil.lineTo(22, -3);
    pencil.lineTo(22, 3);
    pencil.lineTo(6, 3);
    pencil.closeSubpath();
    QTransform placeTip;
    // Points are turned first and moved afterwards, so the pencil pivots on its tip at (0, 0),
    // which lands on (11, 20).
    placeTip.translate(11, 20);
    placeTip.rotate(-45);
    const QPainterPath shape = placeTip.map(pencil);

    QBitmap mask(32, 32);
    mask.fill(Qt::color0);
    QPainter maskPainter(&mask);
    maskPainter.setPen(QPen(Qt::color1, 1));
    maskPainter.setBrush(Qt::color1);
    maskPainter.drawPath(shape);
    maskPainter.end();

    // In a two-colour cursor, ink over mask is black, mask alone is white and neither is
    // transparent: the outline and details come out black on a white body.
    QBitmap ink(32, 32);
    ink.fill(Qt::color0);
    QPainter inkPainter(&ink);
    inkPainter.setPen(QPen(Qt::color1, 1));
    inkPainter.drawPath(shape);
    // Set only now, because shape is already mapped and would otherwise be turned twice; the
    // details below are in the pencil's own coordinates.
    inkPainter.setTransform(placeTip);
    inkPainter.drawLine(QPointF(6, -3), QPointF(6, 3));   // where the wood meets the paint
    inkPainter.drawLine(QPointF(18, -3), QPointF(18, 3)); // the eraser's band
    inkPainter.setBrush(Qt::color1);
    inkPainter.drawPolygon(QPolygonF{QPointF(0, 0), QPointF(2.5, -1.2), QPointF(2.5, 1.2)}); // lead
    inkPainter.end();
    return QCursor(ink, mask, 11, 20);
}
