#include "controls/xptitlehelpbutton.h"

XPTitleHelpButton::XPTitleHelpButton(QWidget *parent)
    : XPTitleBarButton(parent),
      m_pc1(QStringLiteral(":/lustrin/titlehelp.png"), 1, 3)
{
    setScale(Scale::Twips);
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

void XPTitleHelpButton::onClick()
{
    showCell(NormalCell);
    XPTitleBarButton::onClick();
}
