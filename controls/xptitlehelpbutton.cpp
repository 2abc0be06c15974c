/*
 * Supplies the help strip to the shared caption-bar button and goes back to the normal cell on a
 * click.
 */
#include "controls/xptitlehelpbutton.h"

#include "controls/spritestrip.h"

class XPTitleHelpButtonPrivate
{
public:
    SpriteStrip m_pc1{QStringLiteral(":/lustrin/titlehelp.png"), 1, 3};
};

XPTitleHelpButton::XPTitleHelpButton(QWidget *parent)
    : XPTitleBarButton(parent), d(std::make_unique<XPTitleHelpButtonPrivate>())
{
    setScale(Scale::Twips);
    showCell(NormalCell);
}

XPTitleHelpButton::~XPTitleHelpButton() = default;

void XPTitleHelpButton::initProperties()
{
}

void XPTitleHelpButton::readProperties(const PropertyBag &bag)
{
    // The default must match the one in writeProperties; a bag without the entry gives an enabled
    // button.
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void XPTitleHelpButton::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

QPixmap XPTitleHelpButton::cellPicture(int cell, qreal ratio) const
{
    return d->m_pc1.cell(cell, ratio);
}

void XPTitleHelpButton::onClick()
{
    // Comes before the signal, so that a look set by a Click handler stays.
    showCell(NormalCell);
    XPTitleBarButton::onClick();
}
