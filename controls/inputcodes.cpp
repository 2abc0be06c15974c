/*
 * Turns Qt mouse and key events into the short integers that the controls' events carry. Buttons
 * and modifiers become sums of bits, while a key is tried as a letter or digit, then as a function
 * key, then in a table, and last as the platform's own code. The functions keep no state, so they
 * can be called in any order.
 */
#include "controls/inputcodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Lustrin {

namespace {

struct KeyPair
{
    int qtKey;
    short code;
};

// Several Qt keys may share one code: Tab and Backtab both give 9, Return and Enter both give 13.
constexpr KeyPair namedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47}, {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

} // namespace

short mouseButton(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

short keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key);
    // Relies on Qt numbering the function keys consecutively: F1 gives 112, F5 gives 116 and F24
    // gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + key - Qt::Key_F1);
    for (const KeyPair &pair : namedKeys) {
        if (pair.qtKey == key)
            return pair.code;
    }
    // The mask keeps the low 15 bits, so the result fits a short and cannot turn negative.
    return short(event->nativeVirtualKey() & 0x7FFF);
}

short keyAscii(const QKeyEvent *event)
{
    const QString text = event->text();
    // Takes the first UTF-16 unit only; a key that produces no text, such as an arrow, gives 0.
    return text.isEmpty() ? short(0) : short(text.at(0).unicode());
}

bool endsClick(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

} // namespace Lustrin
