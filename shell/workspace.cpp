/*
 * Draws the landscape, fetched once on construction, over QMdiArea's own painting. The painter
 * opens on viewport(), the widget that a scroll area's paint events are for.
 */
#include "shell/workspace.h"

#include "shell/artwork.h"

#include <QPaintEvent>
#include <QPainter>

Workspace::Workspace(QWidget *parent) : QMdiArea(parent), m_picture(landscapePicture())
{
    setObjectName(QStringLiteral("workspace"));
    setBackground(QColor(0xAB, 0xAB, 0xAB)); // the application workspace colour
}

void Workspace::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    painter.drawPixmap(0, 0, m_picture);
}
