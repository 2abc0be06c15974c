/*
 * Paints one palette square and reports a left click on it by index; the click does not frame the
 * swatch, which is left to whoever calls setFramed.
 */
#include "meeting_window/colourswatch.h"

#include "meeting_window/drawingsurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

qint32 swatchColour(int index)
{
    static constexpr std::array<qint32, SwatchCount> colours{
        0x00FFFFFF, 0x00C0C0C0, 0x000000FF, 0x000080FF, 0x0000FFFF, 0x0000FF00, 0x00FF0000, 0x00FF00FF,
        0x00000000, 0x00808080, 0x00000080, 0x00004080, 0x00008080, 0x00008000, 0x00800000, 0x00800080,
    };
    // at() throws std::out_of_range for an index outside 0 to 15.
    return colours.at(index);
}

ColourSwatch::ColourSwatch(int index, qint32 colour, QWidget *parent)
    : QWidget(parent), m_index(index), m_colour(colour)
{
    setObjectName(QStringLiteral("picSelColor(%1)").arg(index));
}

void ColourSwatch::setFramed(bool framed)
{
    if (m_framed == framed)
        return;
    m_framed = framed;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = DrawingSurface::colourOf(m_colour);
    painter.fillRect(rect(), colour);
    if (m_framed) {
        // The frame shows on dark swatches as well as on light ones.
        painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
        // A one-pixel outline falls one pixel right of and below its rectangle; without the
        // adjustment those two sides would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    // The release reaches the swatch even when the pointer has left it, so dragging off before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(m_index);
}
