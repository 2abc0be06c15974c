/*
 * Keeps the Value exactly as given and, beside it, the strip that is drawn, so an out-of-range
 * Value leaves the last chosen glyph on the face. Only refreshTitleButton moves the strip; it runs
 * on construction, in setValue and in onShow. The base class handles hover, press and painting.
 */
#include "controls/xptitlebuttons.h"

#include "controls/accessibility.h"
#include "controls/spritestrip.h"

#include <array>

class XPTitleButtonsPrivate
{
public:
    explicit XPTitleButtonsPrivate(XPTitleButtons *q)
        : q(q)
    {
    }

    void refreshTitleButton()
    {
        // The range test also keeps m_Strip a valid index into m_pc: after Value 2, a Value of 7
        // leaves strip 2 in use.
        if (m_Value >= XPTitleButtons::CloseB && m_Value <= XPTitleButtons::RestoreB)
            m_Strip = m_Value;
        q->showCell(q->isEnabled() ? XPTitleButtons::NormalCell : XPTitleButtons::DisabledCell);
    }

    XPTitleButtons *const q;
    // The order must follow typebutton, since Value serves as the index.
    std::array<SpriteStrip, 4> m_pc{SpriteStrip(QStringLiteral(":/lustrin/titleclose.png"), 1, 4),
                                    SpriteStrip(QStringLiteral(":/lustrin/titlemax.png"), 1, 4),
                                    SpriteStrip(QStringLiteral(":/lustrin/titlemin.png"), 1, 4),
                                    SpriteStrip(QStringLiteral(":/lustrin/titlerestore.png"), 1, 4)};
    int m_Value = XPTitleButtons::CloseB;
    int m_Strip = 0;
};

XPTitleButtons::XPTitleButtons(QWidget *parent)
    : XPTitleBarButton(parent), d(std::make_unique<XPTitleButtonsPrivate>(this))
{
    d->refreshTitleButton();
    showCell(NormalCell);
}

XPTitleButtons::~XPTitleButtons() = default;

XPTitleButtons::typebutton XPTitleButtons::value() const
{
    return typebutton(d->m_Value);
}

void XPTitleButtons::setValue(typebutton value)
{
    // Stored before the notifications, so that a listener reading value() gets the new one. Equal
    // values are not filtered out and notify as well.
    d->m_Value = value;
    emit propertiesChanged();
    notifyHost("Value");
    d->refreshTitleButton();
    Lustrin::notifyNameChanged(this);
}

int XPTitleButtons::currentStrip() const
{
    return d->m_Strip;
}

void XPTitleButtons::initProperties()
{
    setValue(CloseB);
    setEnabledProperty(true);
}

void XPTitleButtons::readProperties(const PropertyBag &bag)
{
    // Only the number is stored here; the strip follows when onShow refreshes it.
    d->m_Value = bag.readProperty(QStringLiteral("Value"), 0).toInt();
    setEnabledProperty(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void XPTitleButtons::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Value"), d->m_Value, 0);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

QPixmap XPTitleButtons::cellPicture(int cell, qreal ratio) const
{
    return d->m_pc.at(d->m_Strip).cell(cell, ratio);
}

void XPTitleButtons::enabledChanged()
{
    emit propertiesChanged();
    showCell(isEnabled() ? NormalCell : DisabledCell);
}

void XPTitleButtons::onShow()
{
    d->refreshTitleButton();
}

void XPTitleButtons::onMouseUp(short button, short shift, float x, float y)
{
    // The look is reset before MouseUp is raised, so a change of look made by a handler is not
    // overwritten.
    showCell(NormalCell);
    XPTitleBarButton::onMouseUp(button, shift, x, y);
}
