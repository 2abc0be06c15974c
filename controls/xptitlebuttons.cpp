#include "controls/xptitlebuttons.h"

XPTitleButtons::XPTitleButtons(QWidget *parent)
    : XPTitleBarButton(parent),
      m_pc{SpriteStrip(QStringLiteral(":/lustrin/titleclose.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlemax.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlemin.png"), 1, 4),
           SpriteStrip(QStringLiteral(":/lustrin/titlerestore.png"), 1, 4)}
{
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

void XPTitleButtons::enabledChanged()
{
    emit propertiesChanged();
    showCell(isEnabled() ? NormalCell : DisabledCell);
}

void XPTitleButtons::onShow()
{
    refreshTitleButton();
}

void XPTitleButtons::onMouseUp(short button, short shift, float x, float y)
{
    showCell(NormalCell);
    XPTitleBarButton::onMouseUp(button, shift, x, y);
}

void XPTitleButtons::refreshTitleButton()
{
    if (m_Value >= CloseB && m_Value <= RestoreB)
        m_Strip = m_Value;
    showCell(isEnabled() ? NormalCell : DisabledCell);
}
