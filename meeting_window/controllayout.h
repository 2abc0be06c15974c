#pragma once
// Proportional control layout. SaveControlLayout notes every control's design rectangle, in
// twips, in its "tag" property ("left top width height ", each number followed by a blank);
// ScaleControlLayout moves every control to that rectangle scaled by the ratio of the window's
// present inner size to its inner size at SaveControlLayout, which the window keeps (so every
// window scales by its own). Positions always come from the tags, so resizing never
// accumulates rounding.
//
// A control is a named child widget of the window or of another control (not a window of its
// own); Qt's internal parts (unnamed, or named "qt_...") and objects without a position, such
// as timers and sockets, are not controls.

#include <QList>
#include <QRect>

class QWidget;

inline constexpr char LayoutTagProperty[] = "tag";
inline constexpr char DesignInnerSizeProperty[] = "designInnerSize";

void SaveControlLayout(QWidget *window);
void ScaleControlLayout(QWidget *window);

// The controls of a window, parents before their children.
QList<QWidget *> windowControls(QWidget *window);

// rect with every edge moved to the nearest logical pixel that starts a whole device pixel: at
// a ratio of 1.25 or 1.5 an edge between two device pixels is not drawn (a frame loses its line).
QRect snapToDevicePixels(const QRect &rect, qreal devicePixelRatio);

// Places a control at a design rectangle given in twips.
void placeControl(QWidget *control, int left, int top, int width, int height);

// The design inner size that SaveControlLayout noted for window, in twips; empty before.
QSize designInnerSize(const QWidget *window);
