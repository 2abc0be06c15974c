/*
 * Shared behaviour for controls that show one picture per stored value and look beside a caption.
 * Mouse handlers choose a look, glyphIndex() combines it with the stored value into a picture
 * number, and showGlyph() records that number and hands the picture to the glyph box. The value is
 * saved and loaded through bagValue(), bagDefault() and setBagValue(), so the derived class
 * decides how it is represented. The derived constructor has to call initialise() itself, since
 * painting reaches pure virtual functions that cannot run while this base is being constructed.
 */
#include "controls/xpchoicebutton.h"

#include "controls/accessibility.h"
#include "controls/controlpart.h"
#include "controls/olecolor.h"

namespace {

qreal twipsToPixels(qreal twips)
{
    return twips / XPControl::TwipsPerPixel;
}

} // namespace

class XPChoiceButtonPrivate
{
public:
    XPChoiceButtonPrivate(XPChoiceButton *q, const XPChoiceButton::Design &design)
        : q(q), m_design(design)
    {
    }

    void showGlyph(int index);
    void applyBackColour();
    void applyCaptionColour();

    XPChoiceButton *const q;
    XPChoiceButton::Design m_design;
    GlyphBox *m_p = nullptr;
    int m_Value = 0;
    quint32 m_BackColor = 0x8000000Fu;
    quint32 m_ForeColor = 0;
};

void XPChoiceButtonPrivate::showGlyph(int index)
{
    // A value without a picture gives -1; returning here leaves both the last glyph and
    // currentCell() as they were.
    if (index < 0)
        return;
    q->showCell(index);
    // The index is captured by value, so a later request for another ratio still yields the
    // picture of this cell.
    m_p->setPicture([q = q, index](qreal ratio) { return q->glyphPicture(index, ratio); });
}

void XPChoiceButtonPrivate::applyBackColour()
{
    QPalette surface = q->palette();
    surface.setColor(QPalette::Window, Lustrin::toQColor(m_BackColor));
    q->setPalette(surface);
}

void XPChoiceButtonPrivate::applyCaptionColour()
{
    // m_ForeColor is not overwritten while the control is disabled, so enabling it again brings
    // the chosen colour back.
    q->lbl()->setTextColor(Lustrin::toQColor(q->isEnabled() ? m_ForeColor : Lustrin::DisabledCaption));
}

XPChoiceButton::XPChoiceButton(const Design &design, QWidget *parent)
    : XPButtonControl(HoverTimer::Running, parent), d(std::make_unique<XPChoiceButtonPrivate>(this, design))
{
    d->m_p = new GlyphBox(this);
    // forwardPart() finds the box by this name, so it must be set before the calls below.
    d->m_p->setObjectName(QStringLiteral("p"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Qt fills the control with the palette's Window colour, which is how applyBackColour() makes
    // BackColor visible.
    setAutoFillBackground(true);
    forwardPart(lbl()->objectName(), PartMove::PartPosition);
    forwardPart(d->m_p->objectName(), design.glyphMove);
}

// Defaulted here, where the private class is complete, because unique_ptr needs the full type to
// delete it.
XPChoiceButton::~XPChoiceButton() = default;

void XPChoiceButton::initialise()
{
    layoutFace();
    paintGlyph();
    d->applyBackColour();
    d->applyCaptionColour();
}

quint32 XPChoiceButton::backColor() const
{
    return d->m_BackColor;
}

void XPChoiceButton::setBackColor(quint32 colour)
{
    d->m_BackColor = colour;
    emit propertiesChanged();
    notifyHost("BackColor");
    d->applyBackColour();
}

quint32 XPChoiceButton::foreColor() const
{
    return d->m_ForeColor;
}

void XPChoiceButton::setForeColor(quint32 colour)
{
    d->m_ForeColor = colour;
    emit propertiesChanged();
    notifyHost("ForeColor");
    d->applyCaptionColour();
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
    bag.writeProperty(QStringLiteral("BackColor"), d->m_BackColor, Lustrin::ButtonFace);
    bag.writeProperty(QStringLiteral("ForeColor"), d->m_ForeColor, 0u);
}

int XPChoiceButton::storedValue() const
{
    return d->m_Value;
}

// The value is stored before painting because glyphIndex() works from it, and the notices come
// last so that listeners read the new value. Storing an equal value repaints and notifies again.
void XPChoiceButton::storeValue(int value)
{
    d->m_Value = value;
    paintGlyph();
    emit propertiesChanged();
    notifyHost("Value");
    Lustrin::notifyCheckedChanged(this);
}

void XPChoiceButton::paintGlyph()
{
    if (isEnabled())
        d->showGlyph(glyphIndex(NormalLook));
    else
        paintDisabledGlyph();
}

void XPChoiceButton::paintDisabledGlyph()
{
    d->showGlyph(glyphIndex(DisabledLook));
}

void XPChoiceButton::enabledChanged()
{
    emit propertiesChanged();
    if (isEnabled())
        paintGlyph();
    else
        paintDisabledGlyph();
    d->applyCaptionColour();
}

// Glyph and caption are laid out in twips and centred vertically; the control keeps its size, so
// a caption longer than the control is cut off at its right edge.
void XPChoiceButton::layoutFace()
{
    // The switch also affects events: toScale() reports pointer positions in twips until
    // timerTick() sets the scale back to pixels.
    setScale(Scale::Twips);
    const Design &design = d->m_design;
    const qreal heightTwips = height() * TwipsPerPixel;
    const int glyph = qRound(twipsToPixels(design.glyphTwips));
    d->m_p->resize(glyph, glyph);
    // With a 240-twip glyph in a control 20 pixels high, the height is 300 twips, the offset (300
    // - 240) / 2 = 30 twips, and the glyph sits 2 pixels down.
    d->m_p->setExactPos({0, twipsToPixels((heightTwips - design.glyphTwips) / 2)});
    const qreal captionTwips = lbl()->height() * TwipsPerPixel;
    lbl()->setExactPos({twipsToPixels(design.captionLeftTwips), twipsToPixels((heightTwips - captionTwips) / 2)});
}

void XPChoiceButton::timerTick()
{
    setScale(Scale::Pixels);
    XPButtonControl::timerTick();
}

void XPChoiceButton::pointerLeft()
{
    // The flag decides whether a MouseOut handler finds the resting glyph already shown or still
    // the hover one. In both cases the timer stops before the signal, so MouseOut is not repeated
    // until a move starts the timer again.
    const bool repaintFirst = d->m_design.repaintBeforeMouseOut;
    if (repaintFirst)
        paintGlyph();
    stopHoverTimer();
    emit MouseOut();
    if (!repaintFirst)
        paintGlyph();
}

void XPChoiceButton::onMouseDown(short button, short shift, float x, float y)
{
    if (isEnabled())
        d->showGlyph(glyphIndex(PressedLook));
    emit MouseDown(button, shift, x, y);
}

void XPChoiceButton::onMouseMove(short button, short shift, float x, float y)
{
    // Started before the inside test, so a move that ends outside the control still leaves the
    // timer watching for the exit.
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    emit MouseMove(button, shift, x, y);
    if (isEnabled())
        d->showGlyph(glyphIndex(button == 1 ? PressedLook : HoverLook));
}

void XPChoiceButton::onMouseUp(short button, short shift, float x, float y)
{
    // Nothing is repainted here: a click repaints in onClick(), otherwise the next move or
    // pointerLeft() replaces the pressed glyph.
    emit MouseUp(button, shift, x, y);
}

void XPChoiceButton::onClick()
{
    // The value changes first, so a Click handler on a check box that was Unchecked already reads
    // Checked. The last repaint clears the pressed glyph even if the value stayed the same.
    changeValueOnClick();
    emit Click();
    paintGlyph();
}

void XPChoiceButton::onKeyDown(short keyCode, short shift)
{
    emit KeyDown(keyCode, shift);
}

void XPChoiceButton::onKeyPress(short keyAscii)
{
    emit KeyPress(keyAscii);
}

void XPChoiceButton::onKeyUp(short keyCode, short shift)
{
    emit KeyUp(keyCode, shift);
}
