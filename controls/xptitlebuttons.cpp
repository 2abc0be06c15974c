#include "controls/xptitlebuttons.h"

#include <QPainter>

XPTitleButtons::XPTitleButtons(QWidget *parent)
    : XPControl(HoverTimer::Running, parent),
      m_pc{SpriteStrip(QStringLiteral(":/lustrin/titleclose.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlemax.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlemin.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlerestore.png"), 1, 4)}
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    refreshTitleButton();
    showCell(NormalCell);
}

void XPTitleButtons::setValue(typebutton value)
{
    m_Value = value;
    emit propertiesChanged();
    notifyHost("Value");
    refreshTitleButton();
}

void XPTitleButtons::initProperties()
{
    setValue(CloseB);
    setEnabledProperty(true);
}

void XPTitleButtons::readProperties(const PropertyBag &bag)
{
    m_Value = bag.readProperty(QStringLiteral("Value"), 0).toInt();
    setEnabledProperty(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void XPTitleButtons::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Value"), m_Value, 0);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

void XPTitleButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pc.at(m_Strip).cell(currentCell()));
}

void XPTitleButtons::enabledChanged()
{
    emit propertiesChanged();
    showCell(isEnabled() ? NormalCell : DisabledCell);
}

void XPTitleButtons::onShow()
{
    refreshTitleButton();
}

void XPTitleButtons::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
    if (isEnabled())
        showCell(NormalCell);
}

void XPTitleButtons::onMouseDown(short button, short shift, float x, float y)
{
    showCell(PressedCell);
    emit MouseDown(button, shift, x, y);
}

void XPTitleButtons::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    emit MouseMove(button, shift, x, y);
    showCell(button == 1 ? PressedCell : HoverCell);
}

void XPTitleButtons::onMouseUp(short button, short shift, float x, float y)
{
    showCell(NormalCell);
    emit MouseUp(button, shift, x, y);
}

void XPTitleButtons::onClick()
{
    emit Click();
}

void XPTitleButtons::refreshTitleButton()
{
    if (m_Value >= CloseB && m_Value <= RestoreB)
        m_Strip = m_Value;
    showCell(isEnabled() ? NormalCell : DisabledCell);
}
