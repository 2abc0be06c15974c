// The two tab pictures of the meeting window, painted here so that every pixel has a reason.
#include "meeting_window/meetingarea.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A pinned note with three lines of writing.
QPixmap messageBoardPicture()
{
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined; without this fill the area around the note would not be
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8a, 0x6d, 0x1f), 1));
    painter.setBrush(QColor(0xff, 0xe8, 0x8c));
    // The half coordinates let the one-wide outline cover whole pixels: the left edge at 4.5 runs
    // from 4 to 5.
    painter.drawRoundedRect(QRectF(4.5, 5.5, 23, 22), 2, 2);
    painter.setPen(QPen(QColor(0x3a, 0x4a, 0x8c), 1.5));
    // The third line, at y = 23, stops at x = 18 instead of 24, like the end of a paragraph.
    for (int y : {13, 18, 23})
        painter.drawLine(QPointF(8, y), QPointF(y == 23 ? 18 : 24, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x30, 0x30));
    // Drawn last to lie over the note's top edge: the pin reaches from y = 4.5 to 9.5, the edge is
    // at 5.5.
    painter.drawEllipse(QPointF(16, 7), 2.5, 2.5);
    return pixmap;
}

// A painter's palette with four dabs of colour and a brush across it.
QPixmap drawingBoardPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath palette;
    palette.addEllipse(QRectF(3, 6, 26, 21));
    QPainterPath thumbHole;
    thumbHole.addEllipse(QRectF(17, 18, 5, 4));
    painter.setPen(QPen(QColor(0x7a, 0x52, 0x2a), 1));
    painter.setBrush(QColor(0xe6, 0xc0, 0x8a));
    // Subtracting the hole leaves it transparent, so the tab's own colour shows through.
    painter.drawPath(palette.subtracted(thumbHole));
    painter.setPen(Qt::NoPen);
    const QList<QPair<QPointF, QColor>> dabs{{{9, 13}, Qt::red},
                                             {{15, 10}, QColor(0x20, 0x60, 0xe0)},
                                             {{22, 12}, QColor(0xf0, 0xc0, 0x00)},
                                             {{9, 20}, QColor(0x20, 0xa0, 0x30)}};
    for (const auto &dab : dabs) {
        painter.setBrush(dab.second);
        painter.drawEllipse(dab.first, 2.5, 2.5);
    }
    painter.setPen(QPen(QColor(0x50, 0x30, 0x10), 2, Qt::SolidLine, Qt::RoundCap));
    // The handle and the black tip meet at (19, 14), where their round caps hide the joint.
    painter.drawLine(QPointF(29, 2), QPointF(19, 14));
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 14), QPointF(17, 17));
    return pixmap;
}

} // namespace

QList<QIcon> tabPictures()
{
    // The order counts: in a TabStrip's image list, picture 1 is the note and picture 2 the
    // palette.
    return {QIcon(messageBoardPicture()), QIcon(drawingBoardPicture())};
}
