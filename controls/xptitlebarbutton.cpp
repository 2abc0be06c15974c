#include "controls/xptitlebarbutton.h"

#include "controls/facepainter.h"
#include "controls/spritestrip.h"

#include <QPainter>

// Nothing of its own yet; the pointer keeps room for it within version 1.
class XPTitleBarButtonPrivate
{
};

XPTitleBarButton::XPTitleBarButton(QWidget *parent)
    : XPControl(HoverTimer::Running, parent), d(std::make_unique<XPTitleBarButtonPrivate>())
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

XPTitleBarButton::~XPTitleBarButton() = default;

QSize XPTitleBarButton::sizeHint() const
{
    return {21, 21};
}

void XPTitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = Lustrin::artworkRatio(painter.device()->devicePixelRatioF());
    // At a fractional ratio the window may give the face a device pixel less than the picture
    // has (31 for 32 at 1.5, by where the button lies): the rounded corners and the rim keep
    // their pixels and the middle gives way.
    Lustrin::drawNineSlice(painter, QRect(0, 0, 21, 21), QMargins(3, 3, 3, 3), cellPicture(currentCell(), ratio));
}

void XPTitleBarButton::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
    // MouseOut goes out even from a disabled button, but its cell stays as it is.
    if (isEnabled())
        showCell(NormalCell);
}

void XPTitleBarButton::onMouseDown(short button, short shift, float x, float y)
{
    showCell(PressedCell);
    emit MouseDown(button, shift, x, y);
}

void XPTitleBarButton::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    // A move outside the face, as in a drag, raises nothing and keeps the cell.
    if (!countsInside(x, y))
        return;
    emit MouseMove(button, shift, x, y);
    // Only the exact value 1 shows the pressed cell; 0, 2 or 3 show hover.
    showCell(button == 1 ? PressedCell : HoverCell);
}

void XPTitleBarButton::onMouseUp(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
}

void XPTitleBarButton::onClick()
{
    emit Click();
}
