#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Puts a top-level window in the middle of the screen it will show on.
inline void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
