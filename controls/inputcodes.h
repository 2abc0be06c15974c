#pragma once
// Mouse and key arguments of the controls' events: Button 1 left, 2 right, 4 middle; Shift 1 shift,
// 2 control, 4 alt; KeyCode the virtual-key number (65 for A, 13 for Enter); KeyAscii the character.

#include <QtGlobal>
#include <Qt>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace Lustrin {

short mouseButton(Qt::MouseButtons buttons);
short shiftState(Qt::KeyboardModifiers modifiers);
short keyCode(const QKeyEvent *event);
short keyAscii(const QKeyEvent *event);
// A left-button release inside the widget that got the press ends a click.
bool endsClick(const QWidget *widget, const QMouseEvent *event);

} // namespace Lustrin
