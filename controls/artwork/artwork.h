#pragma once
// Painters of the controls' pictures: each returns one finished strip or picture, drawn for a
// device pixel ratio (1, 1.5 or 2). At ratio 1 every pixel is placed by hand; at the others the
// same shapes are drawn as paths with their straight edges on whole pixels, so the controls show
// them crisp on high-density screens. Each side is the size at ratio 1 times the ratio, rounded.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>

namespace Artwork {

enum class Look { Normal, Hover, Pressed, Disabled, Default };
enum class TitleGlyph { Close, Maximise, Minimise, Restore, Help };

// Colour at t (0 to 1) along a list of (position, colour) stops.
QColor along(const QList<QPair<qreal, QColor>> &stops, qreal t);

// The size at a ratio of a picture of the given size at ratio 1.
QSize scaled(const QSize &size, qreal ratio);

QImage commandButtonStrip(qreal ratio);                   // 90 x 21: normal, pressed, disabled, hover, default
QImage titleStrip(TitleGlyph glyph, int cells, qreal ratio); // 21 x 21 cells: normal, hover, pressed[, disabled]
QImage checkBoxStrip(qreal ratio);                        // 16 x 192: 4 x value + look
QImage optionPicture(bool selected, Look look, qreal ratio); // 13 x 13
QImage frameBorder(qreal ratio);                          // 22 x 20
QImage toolboxPicture(int number);                        // 16 x 15, for Qt Designer at ratio 1 only

} // namespace Artwork
