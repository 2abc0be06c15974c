#include "controls/xptitlebarbutton.h"

#include <QPainter>

XPTitleBarButton::XPTitleBarButton(QWidget *parent) : XPControl(HoverTimer::Running, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void XPTitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, cellPicture(currentCell()));
}

void XPTitleBarButton::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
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
    if (!countsInside(x, y))
        return;
    emit MouseMove(button, shift, x, y);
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
