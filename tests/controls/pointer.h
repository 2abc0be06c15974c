#pragma once
// Driving a control as a user would: the pointer is moved with QCursor::setPos, which on the
// offscreen platform also delivers the move to the window under it; buttons go through the window,
// so Qt's own mouse grab applies while one is held.

#include "controls/xpcontrol.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace pointer {

// A test form placed away from the screen's corner, where the pointer rests between tests.
inline void showForm(QWidget *form)
{
    form->setGeometry(100, 100, 400, 300);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

inline void park()
{
    QCursor::setPos(QPoint(3, 3));
    QCoreApplication::processEvents();
}

inline void moveTo(QWidget *widget, QPoint local)
{
    QCursor::setPos(widget->mapToGlobal(local));
    QCoreApplication::processEvents();
}

// Moves the pointer there first unless it is there already.
inline void press(QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    if (QCursor::pos() != widget->mapToGlobal(local))
        moveTo(widget, local);
    QTest::mousePress(widget->window()->windowHandle(), button, {}, widget->mapTo(widget->window(), local));
}

inline void release(QWidget *widget, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    if (QCursor::pos() != widget->mapToGlobal(local))
        moveTo(widget, local);
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, widget->mapTo(widget->window(), local));
}

inline QTimer *timer1(const XPControl *control)
{
    return control->findChild<QTimer *>(QStringLiteral("Timer1"));
}

// Lets Timer1 tick a few times, so a MouseOut that is due has been raised.
inline void waitTicks(const XPControl *control, int ticks = 3)
{
    QTimer *timer = timer1(control);
    QVERIFY(timer);
    if (!timer->isActive())
        return;
    QSignalSpy tick(timer, &QTimer::timeout);
    for (int i = 0; i < ticks && timer->isActive(); ++i)
        QVERIFY(tick.wait(1000));
}

// Lets go of every button still held, so the next test starts with none.
inline void releaseAll(QWidget *form)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        if (QGuiApplication::mouseButtons() & button)
            QTest::mouseRelease(form->windowHandle(), button, {}, form->mapFromGlobal(QCursor::pos()));
    }
}

} // namespace pointer
