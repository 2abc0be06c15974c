#pragma once
// Drawing the controls' pictures in device pixels, so that every edge lies on a whole device pixel
// at any device pixel ratio, fractional ones included. Targets are given in the widget's own
// (logical) pixels, margins in pixels at ratio 1; each picture carries the ratio it was drawn for.
// Internal to the library.

#include <QMargins>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace Lustrin {

// The picture over the target, pixel for pixel where the picture's ratio is the painter's.
void drawPicture(QPainter &painter, const QRect &target, const QPixmap &picture);
// Nine-slicing: the corners keep their size, the edges stretch along and the centre both ways.
void drawNineSlice(QPainter &painter, const QRect &target, const QMargins &margins, const QPixmap &picture);
// The frame's outline from its 22 x 20 border picture with its top line at y = top: corners keep
// their 3 x 3 size, the one-pixel lines stretch. Lines of zero or negative length are left out.
void drawOutline(QPainter &painter, const QSize &size, int top, const QPixmap &border);

} // namespace Lustrin
