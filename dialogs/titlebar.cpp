#include "dialogs/titlebar.h"

#include "dialogs/messageboxlayout.h"
#include "dialogs/twips.h"

#include <QPaintEvent>
#include <QPainter>

QColor messageBoxBorderColour()
{
    return QColor(0x40, 0x40, 0x40);
}

GradientTitleBar::GradientTitleBar(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// One vertical line per twip column, blue falling from 255 at the left edge to 51 at the right;
// each pixel column shows the last twip line drawn into it.
void GradientTitleBar::drawGradient()
{
    if (width() <= 0 || height() <= 0)
        return;
    m_picture = QPixmap(size());
    QPainter painter(&m_picture);
    const int boxTwips = twips::fromPixels(width());
    for (int x = 0; x < width(); ++x) {
        const int column = qMin(boxTwips, twips::fromPixels(x + 1));
        painter.setPen(QColor(0, 0, qBound(0, msgbox::gradientBlue(column, boxTwips), 255)));
        painter.drawLine(x, 0, x, height() - 1);
    }
    painter.setPen(messageBoxBorderColour());
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void GradientTitleBar::resizeEvent(QResizeEvent *)
{
    drawGradient();
}

void GradientTitleBar::paintEvent(QPaintEvent *event)
{
    if (m_picture.size() != size())
        drawGradient();
    QPainter painter(this);
    painter.drawPixmap(event->rect(), m_picture, event->rect());
}
