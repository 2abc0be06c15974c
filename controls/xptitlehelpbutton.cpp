#include "controls/xptitlehelpbutton.h"

#include <QPainter>

XPTitleHelpButton::XPTitleHelpButton(QWidget *parent)
    : XPControl(HoverTimer::Running, parent),
      m_pc1(QStringLiteral(":/lustrin/titlehelp.png"), 1, 3)
{
    setFocusPolicy(Qt::NoFocus);
    setScale(Scale::Twips);
    setFixedSize(sizeHint());
    showCell(NormalCell);
}

void XPTitleHelpButton::initProperties()
{
}

void XPTitleHelpButton::readProperties(const PropertyBag &bag)
{
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void XPTitleHelpButton::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

void XPTitleHelpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pc1.cell(currentCell()));
}

void XPTitleHelpButton::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
    if (isEnabled())
        showCell(NormalCell);
}

void XPTitleHelpButton::onMouseDown(short button, short shift, float x, float y)
{
    showCell(PressedCell);
    emit MouseDown(button, shift, x, y);
}

void XPTitleHelpButton::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    emit MouseMove(button, shift, x, y);
    showCell(button == 1 ? PressedCell : HoverCell);
}

void XPTitleHelpButton::onMouseUp(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
}

void XPTitleHelpButton::onClick()
{
    showCell(NormalCell);
    emit Click();
}
