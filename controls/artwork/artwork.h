#pragma once
// Painters of the controls' pictures: each returns one finished strip or picture.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>

namespace Artwork {

enum class Look { Normal, Hover, Pressed, Disabled, Default };
enum class TitleGlyph { Close, Maximise, Minimise, Restore, Help };

// Colour at t (0 to 1) along a list of (position, colour) stops.
QColor along(const QList<QPair<qreal, QColor>> &stops, qreal t);

QImage commandButtonStrip();                   // 90 x 21: normal, pressed, disabled, hover, default
QImage titleStrip(TitleGlyph glyph, int cells); // 21 x 21 cells: normal, hover, pressed[, disabled]
QImage checkBoxStrip();                        // 16 x 192: 4 x value + look
QImage optionPicture(bool selected, Look look); // 13 x 13
QImage frameBorder();                          // 22 x 20
QImage toolboxPicture(int number);             // 16 x 15

} // namespace Artwork
