/*
 * Translates Qt's mouse, key, resize, show and enable events into virtual handlers that derived
 * controls override. Events on child parts join the same path through forwardPart(), and toScale()
 * converts coordinates on the way according to the scale set last. Leaving is detected by polling:
 * while the timer runs, timerTick() compares the cursor with the face and calls pointerLeft(). The
 * derived control stops the timer there and starts it again on a move.
 */
#include "controls/xpcontrol.h"

#include "controls/controlpart.h"
#include "controls/inputcodes.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Changed without a lock, which relies on Qt's rule that widgets are created and destroyed in the
// GUI thread.
int liveControls = 0;

} // namespace

class XPControlPrivate
{
public:
    QTimer *m_timer1 = nullptr;
    int m_cell = 0;
    bool m_twips = false;
    bool m_settingEnabled = false;
};

XPControl::XPControl(HoverTimer timer, QWidget *parent)
    : QWidget(parent), d(std::make_unique<XPControlPrivate>())
{
    ++liveControls;
    // Without tracking, Qt sends moves only while a button is held, and no hover look could
    // appear.
    setMouseTracking(true);
    if (timer == HoverTimer::None)
        return;
    d->m_timer1 = new QTimer(this);
    d->m_timer1->setObjectName(QStringLiteral("Timer1"));
    d->m_timer1->setInterval(10);
    // The connection dispatches virtually, so an override of timerTick() runs on each tick.
    connect(d->m_timer1, &QTimer::timeout, this, &XPControl::timerTick);
    if (timer == HoverTimer::Running)
        d->m_timer1->start();
}

XPControl::~XPControl()
{
    --liveControls;
}

int XPControl::currentCell() const
{
    return d->m_cell;
}

QString XPControl::ambientName() const
{
    return objectName();
}

QFont XPControl::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

int XPControl::liveInstances()
{
    return liveControls;
}

void XPControl::showCell(int cell)
{
    d->m_cell = cell;
    // update() merely schedules painting, so of several calls before the next paint the last cell
    // is the one seen.
    update();
}

void XPControl::notifyHost(const char *name)
{
    emit propertyChanged(QString::fromLatin1(name));
}

void XPControl::startHoverTimer()
{
    if (d->m_timer1)
        d->m_timer1->start();
}

void XPControl::stopHoverTimer()
{
    if (d->m_timer1)
        d->m_timer1->stop();
}

void XPControl::timerTick()
{
    if (pointerOutside())
        pointerLeft();
}

bool XPControl::pointerOutside() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    // On a control 73 pixels wide, x = 73 still counts as inside and x = 74 as outside.
    return p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height();
}

void XPControl::setScale(Scale scale)
{
    d->m_twips = scale == Scale::Twips;
}

float XPControl::toScale(qreal pixels) const
{
    return float(d->m_twips ? pixels * TwipsPerPixel : pixels);
}

bool XPControl::countsInside(float x, float y) const
{
    return x >= 0 && y >= 0 && x <= toScale(width()) && y <= toScale(height());
}

void XPControl::setEnabledProperty(bool on)
{
    // QWidget::setEnabled() sends EnabledChange at once if the state changes, and sends nothing if
    // it does not. The flag makes changeEvent() skip that event, so the call below runs
    // enabledChanged() exactly once in either case.
    d->m_settingEnabled = true;
    QWidget::setEnabled(on);
    d->m_settingEnabled = false;
    enabledChanged();
}

void XPControl::forwardPart(const QString &partName, PartMove move)
{
    auto *part = findChild<ControlPart *>(partName, Qt::FindDirectChildrenOnly);
    // The part must already be a direct child bearing this name; release builds drop the
    // assertion.
    Q_ASSERT(part);
    connect(part, &ControlPart::pressed, this, [this](short button, short shift, QPointF at) {
        onMouseDown(button, shift, toScale(at.x()), toScale(at.y()));
    });
    connect(part, &ControlPart::moved, this, [this, part, move](short button, short shift, QPointF at) {
        // For a part at 20, 4 with the pointer at 3, 2 inside it, PartPosition reports 20, 4 and
        // AsReceived 3, 2, before scaling.
        const QPointF reported = move == PartMove::PartPosition ? part->exactPos() : at;
        onMouseMove(button, shift, toScale(reported.x()), toScale(reported.y()));
    });
    connect(part, &ControlPart::released, this, [this](short button, short shift, QPointF at) {
        onMouseUp(button, shift, toScale(at.x()), toScale(at.y()));
    });
    connect(part, &ControlPart::clicked, this, [this] { onClick(); });
}

void XPControl::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    onMouseDown(Lustrin::mouseButton(event->button()), Lustrin::shiftState(event->modifiers()),
                toScale(at.x()), toScale(at.y()));
}

void XPControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // buttons() is used because button() is always NoButton in a move event.
    onMouseMove(Lustrin::mouseButton(event->buttons()), Lustrin::shiftState(event->modifiers()),
                toScale(at.x()), toScale(at.y()));
}

void XPControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    onMouseUp(Lustrin::mouseButton(event->button()), Lustrin::shiftState(event->modifiers()),
              toScale(at.x()), toScale(at.y()));
    // MouseUp comes before Click, so a handler that restores the resting look has run by then.
    if (Lustrin::endsClick(this, event))
        onClick();
}

void XPControl::keyPressEvent(QKeyEvent *event)
{
    onKeyDown(Lustrin::keyCode(event), Lustrin::shiftState(event->modifiers()));
    // Keys that produce no text, such as the arrows, stop at onKeyDown().
    if (!event->text().isEmpty())
        onKeyPress(Lustrin::keyAscii(event));
}

void XPControl::keyReleaseEvent(QKeyEvent *event)
{
    // Qt sends a release for each auto-repeat; dropping those leaves one KeyUp for a held key.
    if (!event->isAutoRepeat())
        onKeyUp(Lustrin::keyCode(event), Lustrin::shiftState(event->modifiers()));
}

void XPControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutFace();
}

void XPControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    onShow();
}

void XPControl::changeEvent(QEvent *event)
{
    // Reached when the host calls QWidget::setEnabled() or a parent's state carries over to this
    // control.
    if (event->type() == QEvent::EnabledChange && !d->m_settingEnabled)
        enabledChanged();
    QWidget::changeEvent(event);
}
