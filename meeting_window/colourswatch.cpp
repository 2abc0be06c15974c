/*
 * Draws one cell of a colour palette and reports clicks on it by index. The two tables are read
 * with the same index, so their order must agree: entry 2 is red in both. The button's checked
 * state marks the chosen colour, and painting depends only on that, the focus and the colour
 * given.
 */
#include "meeting_window/colourswatch.h"

#include "meeting_window/drawingsurface.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <array>

// Red is in the lowest byte and blue in the third: 0x000080FF is red 255, green 128, blue 0, the
// orange of the name table. An index outside the table makes at() throw.
qint32 swatchColour(int index)
{
    static constexpr std::array<qint32, SwatchCount> colours{
        0x00FFFFFF, 0x00C0C0C0, 0x000000FF, 0x000080FF, 0x0000FFFF, 0x0000FF00, 0x00FF0000, 0x00FF00FF,
        0x00000000, 0x00808080, 0x00000080, 0x00004080, 0x00008080, 0x00008000, 0x00800000, 0x00800080,
    };
    return colours.at(index);
}

QString swatchColourName(int index)
{
    static constexpr std::array<const char *, SwatchCount> names{
        QT_TRANSLATE_NOOP("ColourSwatch", "白色"), QT_TRANSLATE_NOOP("ColourSwatch", "银灰色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "红色"), QT_TRANSLATE_NOOP("ColourSwatch", "橙色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "黄色"), QT_TRANSLATE_NOOP("ColourSwatch", "绿色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "蓝色"), QT_TRANSLATE_NOOP("ColourSwatch", "洋红色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "黑色"), QT_TRANSLATE_NOOP("ColourSwatch", "灰色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "深红色"), QT_TRANSLATE_NOOP("ColourSwatch", "棕色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "橄榄色"), QT_TRANSLATE_NOOP("ColourSwatch", "深绿色"),
        QT_TRANSLATE_NOOP("ColourSwatch", "深蓝色"), QT_TRANSLATE_NOOP("ColourSwatch", "紫色"),
    };
    // The table holds only the source texts, marked for translation; looking them up at each call
    // uses the translator installed by then. The context must match the one in the marks.
    return QCoreApplication::translate("ColourSwatch", names.at(index));
}

ColourSwatch::ColourSwatch(int index, qint32 colour, QWidget *parent)
    : QAbstractButton(parent), m_index(index), m_colour(colour)
{
    setObjectName(QStringLiteral("picSelColor(%1)").arg(index));
    // One swatch of the palette is framed at a time; arrows move among them.
    setCheckable(true);
    // Exclusive among the buttons of one parent, so the swatches of a palette must share theirs.
    setAutoExclusive(true);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(swatchColourName(index));
    setToolTip(swatchColourName(index));
    // Only clicked is passed on: checking a swatch from code with setChecked() emits no Click.
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(m_index); });
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor colour = DrawingSurface::colourOf(m_colour);
    painter.fillRect(rect(), colour);
    if (isChecked()) {
        // The frame shows on dark swatches as well as on light ones.
        painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
        // The outline of a rectangle is drawn one pixel beyond its width and height, so a 20 by 20
        // swatch needs 19 by 19 to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Set after initFrom, which fills in the whole widget's rectangle; two pixels in, the
        // focus mark stays clear of the frame.
        option.rect = rect().adjusted(2, 2, -2, -2);
        option.backgroundColor = colour;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
