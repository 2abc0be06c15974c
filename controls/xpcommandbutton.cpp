/*
 * Draws a push button by stretching one strip cell behind a centred caption. State selects the
 * resting cell, which refreshButton() restores after a release, on MouseOut and on layout, while
 * the mouse handlers call drawButton() for passing looks that leave the resting cell alone. The
 * access key and the default and cancel roles are shortcuts grabbed from Qt; they arrive in
 * event() and end in the same onClick() as a mouse click. Caption and role changes therefore have
 * to go through grabShortcuts().
 */
#include "controls/xpcommandbutton.h"

#include "controls/controlpart.h"
#include "controls/facepainter.h"
#include "controls/olecolor.h"
#include "controls/spritestrip.h"

#include <QPainter>
#include <QShortcutEvent>

class XPCommandButtonPrivate
{
public:
    explicit XPCommandButtonPrivate(XPCommandButton *q)
        : q(q)
    {
    }

    void drawButton(int cell) { q->showCell(cell); }
    void refreshButton();
    // The role is passed as a pointer to m_isDefault or m_isCancel, so one routine moves either
    // role between buttons.
    void setRole(bool XPCommandButtonPrivate::*role, bool on);
    void grabShortcuts();

    XPCommandButton *const q;
    SpriteStrip m_pc{QStringLiteral(":/lustrin/commandbutton.png"), 1, 5};
    // Held as an int so that a value outside the enum survives loading and saving.
    int m_State = XPCommandButton::Normal_;
    int m_FaceCell = XPCommandButton::NormalCell;
    bool m_isDefault = false;
    bool m_isCancel = false;
    QList<int> m_shortcutIds;
};

// State 1 selects cell 4 and State 0 cell 0; any other value keeps the cell chosen before. The
// disabled cell is drawn without being stored in m_FaceCell, so enabling the button brings its
// resting look back.
void XPCommandButtonPrivate::refreshButton()
{
    if (m_State == XPCommandButton::Default_)
        m_FaceCell = XPCommandButton::DefaultCell;
    else if (m_State == XPCommandButton::Normal_)
        m_FaceCell = XPCommandButton::NormalCell;
    drawButton(q->isEnabled() ? m_FaceCell : XPCommandButton::DisabledCell);
}

// The default and cancel roles belong to the window, whatever kind of widget it is. QPushButton's
// default role works inside a QDialog only, and Qt has no cancel role for buttons, so the roles
// are window shortcuts held by one button each.
void XPCommandButtonPrivate::setRole(bool XPCommandButtonPrivate::*role, bool on)
{
    // A button that is its own window has no other buttons around it to take the role from.
    if (on && q->window() != q) {
        for (XPCommandButton *other : q->window()->findChildren<XPCommandButton *>()) {
            if (other != q && other->d.get()->*role) {
                other->d.get()->*role = false;
                // The former holder must release its keys too. Two buttons holding Enter would
                // make the shortcut ambiguous, and event() then moves the focus instead of
                // clicking.
                other->d->grabShortcuts();
            }
        }
    }
    this->*role = on;
    grabShortcuts();
}

// The caption's access key, Enter and Escape reach the button as shortcuts of its window, as the
// access key of a QAbstractButton does.
void XPCommandButtonPrivate::grabShortcuts()
{
    // Each grab adds a new shortcut, so the old ones go first; otherwise changing "&OK" to
    // "&Apply" would leave Alt+O working beside Alt+A.
    for (int id : std::as_const(m_shortcutIds))
        q->releaseShortcut(id);
    m_shortcutIds.clear();
    const QKeySequence accessKey = QKeySequence::mnemonic(q->caption());
    if (!accessKey.isEmpty())
        m_shortcutIds.append(q->grabShortcut(accessKey));
    if (m_isDefault) {
        // Qt tells the main Return key from the keypad's Enter, so the default role needs both.
        m_shortcutIds.append(q->grabShortcut(QKeySequence(Qt::Key_Return)));
        m_shortcutIds.append(q->grabShortcut(QKeySequence(Qt::Key_Enter)));
    }
    if (m_isCancel)
        m_shortcutIds.append(q->grabShortcut(QKeySequence(Qt::Key_Escape)));
}

XPCommandButton::XPCommandButton(QWidget *parent)
    : XPButtonControl(HoverTimer::Stopped, parent), d(std::make_unique<XPCommandButtonPrivate>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(sizeHint());
    lbl()->setTextColor(Qt::black);
    // The access key comes from the caption text, so each change of the label renews the
    // shortcuts.
    connect(lbl(), &CaptionLabel::changed, this, [this] { d->grabShortcuts(); });
    forwardPart(lbl()->objectName(), PartMove::PartPosition);
    d->refreshButton();
    // Called directly because Qt holds back the resize event of a widget that has not been shown
    // yet.
    layoutFace();
}

XPCommandButton::~XPCommandButton() = default;

XPCommandButton::State_b XPCommandButton::state() const
{
    return State_b(d->m_State);
}

void XPCommandButton::setState(State_b state)
{
    d->m_State = state;
    // Listeners are told before the repaint, so currentCell() still gives the old look inside
    // their handlers.
    emit propertiesChanged();
    notifyHost("State");
    d->refreshButton();
}

bool XPCommandButton::isDefault() const
{
    return d->m_isDefault;
}

void XPCommandButton::setDefault(bool on)
{
    d->setRole(&XPCommandButtonPrivate::m_isDefault, on);
}

bool XPCommandButton::isCancel() const
{
    return d->m_isCancel;
}

void XPCommandButton::setCancel(bool on)
{
    d->setRole(&XPCommandButtonPrivate::m_isCancel, on);
}

void XPCommandButton::initProperties()
{
    setEnabledProperty(true);
    setCaption(ambientName());
    setFontProperty(ambientFont());
}

void XPCommandButton::readProperties(const PropertyBag &bag)
{
    // Set directly, without a notice or repaint. The new look appears through setEnabledProperty()
    // on the next line, which ends in refreshButton(), so State has to be read before Enabled.
    d->m_State = bag.readProperty(QStringLiteral("State"), 0).toInt();
    setEnabledProperty(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setCaption(readCaption(bag));
    setFontProperty(readFont(bag));
}

void XPCommandButton::writeProperties(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("State"), d->m_State, 0);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
    writeCaption(bag);
    writeFont(bag);
}

QSize XPCommandButton::sizeHint() const
{
    return {73, 24};
}

bool XPCommandButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // Qt marks the shortcut ambiguous when several widgets hold the same key. Taking the focus
        // lets the user step between them without setting one off.
        if (static_cast<QShortcutEvent *>(event)->isAmbiguous())
            setFocus(Qt::ShortcutFocusReason);
        else
            onClick();
        return true;
    }
    return XPButtonControl::event(event);
}

void XPCommandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Nine-slicing: the corners and the 3-pixel frame keep their size, edges and centre stretch.
    const qreal ratio = Lustrin::artworkRatio(painter.device()->devicePixelRatioF());
    Lustrin::drawNineSlice(painter, rect(), QMargins(3, 3, 3, 3), d->m_pc.cell(currentCell(), ratio));
}

void XPCommandButton::enabledChanged()
{
    emit propertiesChanged();
    notifyHost("Enabled");
    d->refreshButton();
    lbl()->setTextColor(isEnabled() ? QColor(Qt::black) : Lustrin::toQColor(Lustrin::DisabledCaption));
}

void XPCommandButton::layoutFace()
{
    d->refreshButton();
    // Dividing by 2.0 keeps half pixels: a caption 30 wide on a face 73 wide starts at 21.5.
    lbl()->setExactPos({(width() - lbl()->width()) / 2.0, (height() - lbl()->height()) / 2.0});
}

void XPCommandButton::onShow()
{
    d->refreshButton();
}

void XPCommandButton::pointerLeft()
{
    stopHoverTimer();
    emit MouseOut();
    d->refreshButton();
}

void XPCommandButton::onMouseDown(short button, short shift, float x, float y)
{
    // The signal comes before the drawing, so a State change made in a MouseDown handler stays
    // hidden under the pressed cell until refreshButton() runs again.
    emit MouseDown(button, shift, x, y);
    d->drawButton(PressedCell);
}

void XPCommandButton::onMouseMove(short button, short shift, float x, float y)
{
    startHoverTimer();
    if (!countsInside(x, y))
        return;
    d->drawButton(button == 1 ? PressedCell : HoverCell);
    emit MouseMove(button, shift, x, y);
}

void XPCommandButton::onMouseUp(short button, short shift, float x, float y)
{
    emit MouseUp(button, shift, x, y);
    // Goes back to the resting cell even with the pointer still over the button; the next move
    // brings the hover cell.
    d->refreshButton();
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
    // The space bar raises Click in place of KeyPress, while KeyDown and KeyUp are still raised
    // for it. Auto-repeat is not filtered on key presses, so holding the bar repeats Click.
    if (keyAscii == ' ')
        emit Click();
    else
        emit KeyPress(keyAscii);
}

void XPCommandButton::onKeyUp(short keyCode, short shift)
{
    emit KeyUp(keyCode, shift);
}
