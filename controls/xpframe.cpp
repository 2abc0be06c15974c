#include "controls/xpframe.h"

#include "controls/olecolor.h"

#include <QPainter>

namespace {

constexpr quint32 EnabledCaption = Lustrin::oleRgb(0, 70, 213);

// Draws the outline from the 22 x 20 border picture with its top line at y = t: corners keep their
// 3 x 3 size, lines stretch. Lines of zero or negative length (small frames) are left out.
void drawOutline(QPainter &painter, const QPixmap &border, int w, int h, int t)
{
    const struct
    {
        QRect target;
        QRect source;
    } pieces[] = {
        {{0, t, 3, 3}, {0, 0, 3, 3}},
        {{w - 3, t, 3, 3}, {19, 0, 3, 3}},
        {{w - 3, h - 3, 3, 3}, {19, 17, 3, 3}},
        {{0, h - 3, 3, 3}, {0, 17, 3, 3}},
        {{3, t, w - 6, 1}, {3, 0, 16, 1}},
        {{w - 1, t + 3, 1, h - 6 - t}, {21, 3, 1, 14}},
        {{3, h - 1, w - 6, 1}, {3, 19, 16, 1}},
        {{0, t + 3, 1, h - 6 - t}, {0, 3, 1, 14}},
    };
    for (const auto &piece : pieces) {
        if (piece.target.width() > 0 && piece.target.height() > 0)
            painter.drawPixmap(piece.target, border, piece.source);
    }
}

} // namespace

XPFrame::XPFrame(QWidget *parent)
    : XPCaptionControl(HoverTimer::None, parent), m_img(QStringLiteral(":/lustrin/frame.png"))
{
    setFocusPolicy(Qt::NoFocus);
    lbl()->setReportsDoubleClick(true);
    forwardCaption();
    applyCaptionColours();
    resize(sizeHint());
    layoutFace();
}

void XPFrame::setEnabled(bool on)
{
    m_enabled = on;
    lbl()->setEnabled(on);
    emit propertiesChanged();
    notifyHost("Enabled");
    applyCaptionColours();
}

void XPFrame::setBackColor(quint32 colour)
{
    m_BackColor = colour;
    emit propertiesChanged();
    notifyHost("BackColor");
    applyCaptionColours();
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
    bag.writeProperty(QStringLiteral("Enabled"), m_enabled, true);
    writeFont(bag);
    bag.writeProperty(QStringLiteral("BackColor"), m_BackColor, DefaultBackColor);
}

void XPFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Lustrin::toQColor(m_BackColor));
    drawOutline(painter, m_img, width(), height(), lbl()->height() / 2);
}

// The redraw: the caption sits at 15, 0 and the outline follows its height.
void XPFrame::layoutFace()
{
    lbl()->setExactPos({15, 0});
    update();
}

void XPFrame::onMouseDown(short button, short shift, float x, float y)
{
    if (m_enabled)
        emit MouseDown(button, shift, x, y);
}

void XPFrame::onMouseMove(short button, short shift, float x, float y)
{
    if (m_enabled)
        emit MouseMove(button, shift, x, y);
}

void XPFrame::onMouseUp(short button, short shift, float x, float y)
{
    if (m_enabled)
        emit MouseUp(button, shift, x, y);
}

// The caption's own events carry its own coordinates; only the caption raises Click and DblClick.
void XPFrame::forwardCaption()
{
    connect(lbl(), &ControlPart::pressed, this, [this](short b, short s, QPointF at) {
        emit MouseDown(b, s, float(at.x()), float(at.y()));
    });
    connect(lbl(), &ControlPart::moved, this, [this](short b, short s, QPointF at) {
        emit MouseMove(b, s, float(at.x()), float(at.y()));
    });
    connect(lbl(), &ControlPart::released, this, [this](short b, short s, QPointF at) {
        emit MouseUp(b, s, float(at.x()), float(at.y()));
    });
    connect(lbl(), &ControlPart::clicked, this, &XPFrame::Click);
    connect(lbl(), &ControlPart::doubleClicked, this, &XPFrame::DblClick);
}

void XPFrame::applyCaptionColours()
{
    lbl()->setTextColor(Lustrin::toQColor(m_enabled ? EnabledCaption : Lustrin::DisabledCaption));
    lbl()->setBackgroundColor(Lustrin::toQColor(m_BackColor));
}
