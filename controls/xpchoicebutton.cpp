#include "controls/xpchoicebutton.h"

#include "controls/olecolor.h"

namespace {

qreal twipsToPixels(qreal twips)
{
    return twips / XPControl::TwipsPerPixel;
}

} // namespace

XPChoiceButton::XPChoiceButton(const Design &design, QWidget *parent)
    : XPCaptionControl(HoverTimer::Running, parent), m_design(design), m_p(new GlyphBox(this))
{
    m_p->setObjectName(QStringLiteral("p"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    forwardPart(lbl(), PartMove::PartPosition);
    forwardPart(m_p, design.glyphMove);
}

void XPChoiceButton::initialise()
{
    layoutFace();
    paintGlyph();
    applyBackColour();
    applyCaptionColour();
}

void XPChoiceButton::setBackColor(quint32 colour)
{
    m_BackColor = colour;
    emit propertiesChanged();
    notifyHost("BackColor");
    applyBackColour();
}

void XPChoiceButton::setForeColor(quint32 colour)
{
    m_ForeColor = colour;
    emit propertiesChanged();
    notifyHost("ForeColor");
    applyCaptionColour();
}

void XPChoiceButton::initProperties()
{
    setCaption(ambientName());
    setEnabledProperty(true);
    setBagValue(bagDefault());
    setFontProperty(ambientFont());
    setBackColor(Lustrin::ButtonFace);
    setForeColor(0);
}

void XPChoiceButton::readProperties(const PropertyBag &bag)
{
    setBagValue(bag.readProperty(QStringLiteral("Value"), bagDefault()));
    setCaption(readCaption(bag));
    setEnabledProperty(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setFontProperty(readFont(bag));
    setBackColor(bag.readProperty(QStringLiteral("BackColor"), Lustrin::ButtonFace).toUInt());
    setForeColor(bag.readProperty(QStringLiteral("ForeColor"), 0u).toUInt());
}

void XPChoiceButton::writeProperties(PropertyBag &bag) const
{
    writeFont(bag);
    bag.writeProperty(QStringLiteral("Value"), bagValue(), bagDefault());
    writeCaption(bag);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.writeProperty(QStringLiteral("BackColor"), m_BackColor, Lustrin::ButtonFace);
    bag.writeProperty(QStringLiteral("ForeColor"), m_ForeColor, 0u);
}

void XPChoiceButton::storeValue(int value)
{
    m_Value = value;
    paintGlyph();
    emit propertiesChanged();
    notifyHost("Value");
}

void XPChoiceButton::paintGlyph()
{
    if (isEnabled())
        showGlyph(glyphIndex(NormalLook));
    else
        paintDisabledGlyph();
}

void XPChoiceButton::paintDisabledGlyph()
{
    showGlyph(glyphIndex(DisabledLook));
}

void XPChoiceButton::enabledChanged()
{
    emit propertiesChanged();
    if (isEnabled())
        paintGlyph();
    else
        paintDisabledGlyph();
    applyCaptionColour();
}

// Glyph and caption are laid out in twips and centred vertically; the control keeps its size, so
// a caption longer than the control is cut off at its right edge.
void XPChoiceButton::layoutFace()
{
    setScale(Scale::Twips);
    const qreal heightTwips = height() * TwipsPerPixel;
    const int glyph = qRound(twipsToPixels(m_design.glyphTwips));
    m_p->resize(glyph, glyph);
    m_p->setExactPos({0, twipsToPixels((heightTwips - m_design.glyphTwips) / 2)});
    const qreal captionTwips = lbl()->height() * TwipsPerPixel;
    lbl()->setExactPos({twipsToPixels(m_design.captionLeftTwips), twipsToPixels((heightTwips - captionTwips) / 2)});
}

void XPChoiceButton::timerTick()
{
    setScale(Scale::Pixels);
    XPCaptionControl::timerTick();
}

void XPChoiceButton::pointerLeft()
{
    if (m_design.repaintBeforeMouseOut)
        paintGlyph();
    stopHoverTimer();
    raiseMouseOut();
    if (!m_design.repaintBeforeMouseOut)
        paintGlyph();
}

void XPChoiceButton::onMouseDown(short button, short shift, float x, float y)
{
    if (isEnabled())
        showGlyph(glyphIndex(PressedLook));
    raiseMouseDown(button, shift, x, y);
}

void XPChoiceButton::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    raiseMouseMove(button, shift, x, y);
    if (isEnabled())
        showGlyph(glyphIndex(button == 1 ? PressedLook : HoverLook));
}

void XPChoiceButton::onMouseUp(short button, short shift, float x, float y)
{
    raiseMouseUp(button, shift, x, y);
}

void XPChoiceButton::onClick()
{
    changeValueOnClick();
    raiseClick();
    paintGlyph();
}

void XPChoiceButton::onKeyDown(short keyCode, short shift)
{
    raiseKeyDown(keyCode, shift);
}

void XPChoiceButton::onKeyPress(short keyAscii)
{
    raiseKeyPress(keyAscii);
}

void XPChoiceButton::onKeyUp(short keyCode, short shift)
{
    raiseKeyUp(keyCode, shift);
}

void XPChoiceButton::showGlyph(int index)
{
    if (index < 0)
        return;
    showCell(index);
    m_p->setPicture(glyphPicture(index));
}

void XPChoiceButton::applyBackColour()
{
    QPalette surface = palette();
    surface.setColor(QPalette::Window, Lustrin::toQColor(m_BackColor));
    setPalette(surface);
}

void XPChoiceButton::applyCaptionColour()
{
    lbl()->setTextColor(Lustrin::toQColor(isEnabled() ? m_ForeColor : Lustrin::DisabledCaption));
}
