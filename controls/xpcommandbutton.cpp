#include "controls/xpcommandbutton.h"

#include "controls/olecolor.h"

#include <QPainter>
#include <qdrawutil.h>
#include <QShortcutEvent>

XPCommandButton::XPCommandButton(QWidget *parent)
    : XPCaptionControl(HoverTimer::Stopped, parent),
      m_pc(QStringLiteral(":/lustrin/commandbutton.png"), 1, 5)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(sizeHint());
    lbl()->setTextColor(Qt::black);
    connect(lbl(), &CaptionLabel::changed, this, &XPCommandButton::grabShortcuts);
    forwardPart(lbl(), PartMove::PartPosition);
    refreshButton();
    layoutFace();
}

void XPCommandButton::setState(State_b state)
{
    m_State = state;
    emit propertiesChanged();
    notifyHost("State");
    refreshButton();
}

void XPCommandButton::setDefault(bool on)
{
    setRole(&XPCommandButton::m_isDefault, on);
}

void XPCommandButton::setCancel(bool on)
{
    setRole(&XPCommandButton::m_isCancel, on);
}

void XPCommandButton::setRole(bool XPCommandButton::*role, bool on)
{
    if (on && window() != this) {
        for (XPCommandButton *other : window()->findChildren<XPCommandButton *>()) {
            if (other != this && other->*role) {
                other->*role = false;
                other->grabShortcuts();
            }
        }
    }
    this->*role = on;
    grabShortcuts();
}

void XPCommandButton::initProperties()
{
    setEnabledProperty(true);
    setCaption(ambientName());
    setFontProperty(ambientFont());
}

void XPCommandButton::readProperties(const PropertyBag &bag)
{
    m_State = bag.readProperty(QStringLiteral("State"), 0).toInt();
    setEnabledProperty(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setCaption(readCaption(bag));
    setFontProperty(readFont(bag));
}

void XPCommandButton::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("State"), m_State, 0);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
    writeCaption(bag);
    writeFont(bag);
}

bool XPCommandButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous())
            setFocus(Qt::ShortcutFocusReason);
        else
            onClick();
        return true;
    }
    return XPCaptionControl::event(event);
}

void XPCommandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Nine-slicing: the corners and the 3-pixel frame keep their size, edges and centre stretch.
    qDrawBorderPixmap(&painter, rect(), QMargins(3, 3, 3, 3), m_pc.cell(currentCell()));
}

void XPCommandButton::enabledChanged()
{
    emit propertiesChanged();
    notifyHost("Enabled");
    refreshButton();
    lbl()->setTextColor(isEnabled() ? QColor(Qt::black) : Lustrin::toQColor(Lustrin::DisabledCaption));
}

void XPCommandButton::layoutFace()
{
    refreshButton();
    lbl()->setExactPos({(width() - lbl()->width()) / 2.0, (height() - lbl()->height()) / 2.0});
}

void XPCommandButton::onShow()
{
    refreshButton();
}

void XPCommandButton::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
    refreshButton();
}

void XPCommandButton::onMouseDown(short button, short shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    drawButton(PressedCell);
}

void XPCommandButton::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    drawButton(button == 1 ? PressedCell : HoverCell);
    emit MouseMove(button, shift, x, y);
}

void XPCommandButton::onMouseUp(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    refreshButton();
}

void XPCommandButton::onClick()
{
    emit Click();
}

void XPCommandButton::onKeyDown(short keyCode, short shift)
{
    emit KeyDown(keyCode, shift);
}

void XPCommandButton::onKeyPress(short keyAscii)
{
    if (keyAscii == ' ')
        emit Click();
    else
        emit KeyPress(keyAscii);
}

void XPCommandButton::onKeyUp(short keyCode, short shift)
{
    emit KeyUp(keyCode, shift);
}

void XPCommandButton::drawButton(int cell)
{
    showCell(cell);
}

void XPCommandButton::refreshButton()
{
    if (m_State == Default_)
        m_FaceCell = DefaultCell;
    else if (m_State == Normal_)
        m_FaceCell = NormalCell;
    drawButton(isEnabled() ? m_FaceCell : DisabledCell);
}

// The caption's access key, Enter and Escape reach the button as shortcuts of its window.
void XPCommandButton::grabShortcuts()
{
    for (int id : std::as_const(m_shortcutIds))
        releaseShortcut(id);
    m_shortcutIds.clear();
    const QKeySequence accessKey = QKeySequence::mnemonic(caption());
    if (!accessKey.isEmpty())
        m_shortcutIds.append(grabShortcut(accessKey));
    if (m_isDefault) {
        m_shortcutIds.append(grabShortcut(QKeySequence(Qt::Key_Return)));
        m_shortcutIds.append(grabShortcut(QKeySequence(Qt::Key_Enter)));
    }
    if (m_isCancel)
        m_shortcutIds.append(grabShortcut(QKeySequence(Qt::Key_Escape)));
}
