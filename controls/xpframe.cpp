/*
 * Paints a group frame: a filled background, an outline placed by the caption's height, and the
 * caption on top. Mouse events come by two routes, from the label through the connections made in
 * forwardCaption() and from the face through the onMouse handlers. The frame keeps an enabled flag
 * of its own apart from QWidget's, and the caption colours, the face handlers and the saved
 * Enabled value all follow it. Property setters store first, then notify, then refresh the look.
 */
#include "controls/xpframe.h"

#include "controls/accessibility.h"
#include "controls/controlpart.h"
#include "controls/facepainter.h"
#include "controls/olecolor.h"
#include "controls/spritestrip.h"

#include <QPainter>

namespace {

constexpr quint32 EnabledCaption = Lustrin::oleRgb(0, 70, 213);

} // namespace

class XPFramePrivate
{
public:
    explicit XPFramePrivate(XPFrame *q)
        : q(q)
    {
    }

    void forwardCaption();
    void applyCaptionColours();

    XPFrame *const q;
    quint32 m_BackColor = XPFrame::DefaultBackColor;
    // Separate from QWidget::isEnabled(), which setEnabled() below leaves unchanged for the frame
    // itself.
    bool m_enabled = true;
};

// The caption's own events carry its own coordinates; only the caption raises Click and DblClick.
void XPFramePrivate::forwardCaption()
{
    CaptionLabel *lbl = q->lbl();
    // These connections do not test m_enabled, because setEnabled() disables the label itself and
    // Qt does not run the mouse handlers of a disabled widget.
    QObject::connect(lbl, &ControlPart::pressed, q, [this](short b, short s, QPointF at) {
        emit q->MouseDown(b, s, float(at.x()), float(at.y()));
    });
    QObject::connect(lbl, &ControlPart::moved, q, [this](short b, short s, QPointF at) {
        emit q->MouseMove(b, s, float(at.x()), float(at.y()));
    });
    QObject::connect(lbl, &ControlPart::released, q, [this](short b, short s, QPointF at) {
        emit q->MouseUp(b, s, float(at.x()), float(at.y()));
    });
    QObject::connect(lbl, &ControlPart::clicked, q, &XPFrame::Click);
    QObject::connect(lbl, &ControlPart::doubleClicked, q, &XPFrame::DblClick);
}

void XPFramePrivate::applyCaptionColours()
{
    q->lbl()->setTextColor(Lustrin::toQColor(m_enabled ? EnabledCaption : Lustrin::DisabledCaption));
    // The label has a background of its own, so it must be given the new colour whenever BackColor
    // changes or it would stand out from the face.
    q->lbl()->setBackgroundColor(Lustrin::toQColor(m_BackColor));
}

XPFrame::XPFrame(QWidget *parent)
    : XPCaptionControl(HoverTimer::None, parent), d(std::make_unique<XPFramePrivate>(this))
{
    setFocusPolicy(Qt::NoFocus);
    lbl()->setReportsDoubleClick(true);
    d->forwardCaption();
    d->applyCaptionColours();
    resize(sizeHint());
    layoutFace();
}

XPFrame::~XPFrame() = default;

bool XPFrame::frameEnabled() const
{
    return d->m_enabled;
}

// Disables the caption but not the frame widget, so controls placed inside the frame keep their
// own enabled state. Calling QWidget::setEnabled() instead would disable them as well and leave
// m_enabled unchanged.
void XPFrame::setEnabled(bool on)
{
    d->m_enabled = on;
    lbl()->setEnabled(on);
    emit propertiesChanged();
    notifyHost("Enabled");
    d->applyCaptionColours();
    // Sent by hand because the widget's own state has not changed, so Qt has nothing to announce.
    Lustrin::notifyEnabledChanged(this);
}

quint32 XPFrame::backColor() const
{
    return d->m_BackColor;
}

void XPFrame::setBackColor(quint32 colour)
{
    d->m_BackColor = colour;
    emit propertiesChanged();
    notifyHost("BackColor");
    d->applyCaptionColours();
    // The position does not depend on the colour; the call is made for its update(), which
    // repaints the face in the new colour.
    layoutFace();
}

void XPFrame::initProperties()
{
    setCaption(ambientName());
    setEnabled(true);
    setFontProperty(ambientFont());
    setBackColor(DefaultBackColor);
}

void XPFrame::readProperties(const PropertyBag &bag)
{
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setFontProperty(readFont(bag));
    setBackColor(bag.readProperty(QStringLiteral("BackColor"), DefaultBackColor).toUInt());
    setCaption(readCaption(bag));
}

void XPFrame::writeProperties(PropertyBag &bag) const
{
    writeCaption(bag);
    bag.writeProperty(QStringLiteral("Enabled"), d->m_enabled, true);
    writeFont(bag);
    bag.writeProperty(QStringLiteral("BackColor"), d->m_BackColor, DefaultBackColor);
}

QSize XPFrame::sizeHint() const
{
    return {160, 100};
}

void XPFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill covers the whole face, so it has to come before the outline.
    painter.fillRect(rect(), Lustrin::toQColor(d->m_BackColor));
    const qreal ratio = Lustrin::artworkRatio(painter.device()->devicePixelRatioF());
    // Integer division: a caption 13 pixels high passes 6.
    Lustrin::drawOutline(painter, size(), lbl()->height() / 2,
                         Lustrin::picture(QStringLiteral(":/lustrin/frame.png"), ratio));
}

// The redraw: the caption sits at 15, 0 and the outline follows its height.
void XPFrame::layoutFace()
{
    lbl()->setExactPos({15, 0});
    update();
}

void XPFrame::onMouseDown(short button, short shift, float x, float y)
{
    // The frame widget still receives mouse events from Qt after XPFrame::setEnabled(false), so
    // the flag is tested here and in the two handlers below.
    if (d->m_enabled)
        emit MouseDown(button, shift, x, y);
}

void XPFrame::onMouseMove(short button, short shift, float x, float y)
{
    if (d->m_enabled)
        emit MouseMove(button, shift, x, y);
}

void XPFrame::onMouseUp(short button, short shift, float x, float y)
{
    if (d->m_enabled)
        emit MouseUp(button, shift, x, y);
}
