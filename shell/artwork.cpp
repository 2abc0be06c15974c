/*
 * Paints a landscape and an icon with QPainter from fixed coordinates. The landscape is built from
 * back to front, sky, mountains, lake and meadow, all on one painter, so the order of the calls
 * decides what covers what. The painter's pen and brush carry over from one step to the next, and
 * each step must set what it needs. The icon is drawn on a 64-unit grid and scaled to the size
 * asked for.
 */
#include "shell/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int Horizon = 380; // where the lake meets the hills

void paintSky(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0, QColor(0x3c, 0x78, 0xc8));
    sky.setColorAt(0.7, QColor(0xa8, 0xcc, 0xee));
    sky.setColorAt(1, QColor(0xf2, 0xe6, 0xc8));
    painter.fillRect(0, 0, Width, Horizon, sky);
    // The gradient's radius equals the ellipse's, and its colour is fully transparent there, so
    // the glow ends without a visible rim.
    QRadialGradient glow(QPointF(610, 130), 110);
    glow.setColorAt(0, QColor(255, 250, 220, 255));
    glow.setColorAt(0.25, QColor(255, 240, 180, 230));
    glow.setColorAt(1, QColor(255, 240, 180, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(610, 130), 110, 110);
    // The clouds are partly transparent, so each overlapping pair looks denser where the two meet.
    painter.setBrush(QColor(255, 255, 255, 170));
    for (const QRectF &cloud : {QRectF(90, 80, 150, 34), QRectF(150, 62, 110, 40), QRectF(380, 150, 170, 26),
                                QRectF(430, 136, 90, 30)})
        painter.drawEllipse(cloud);
}

// A ridge line from left to right through the given heights, filled down to bottom.
QPainterPath ridge(const QList<QPointF> &points, qreal bottom)
{
    // points needs at least one entry, and should run from x = 0 to Width, since the sides are
    // closed down to bottom at those two edges.
    QPainterPath path(QPointF(0, bottom));
    path.lineTo(points.constFirst());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF a = points.at(i - 1);
        const QPointF b = points.at(i);
        // The control point lies midway between the two and 12 above the higher one: from (0, 250)
        // to (120, 170) it is (60, 158), which makes the slope bulge upwards.
        path.quadTo(QPointF((a.x() + b.x()) / 2, qMin(a.y(), b.y()) - 12), b);
    }
    path.lineTo(Width, bottom);
    path.closeSubpath();
    return path;
}

void paintMountains(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7d, 0x93, 0xb8));
    painter.drawPath(ridge({{0, 250}, {120, 170}, {230, 230}, {340, 150}, {470, 240}, {600, 190}, {800, 250}}, Horizon));
    // Snow on the highest peak.
    QPainterPath snow;
    snow.moveTo(340, 138);
    snow.lineTo(372, 170);
    snow.lineTo(355, 166);
    snow.lineTo(340, 178);
    snow.lineTo(322, 165);
    snow.lineTo(308, 170);
    snow.closeSubpath();
    painter.setBrush(QColor(0xf4, 0xf6, 0xfa));
    painter.drawPath(snow);
    // The green hills come after the mountains and the snow, so they stand in front of them.
    painter.setBrush(QColor(0x5f, 0x8a, 0x5a));
    painter.drawPath(ridge({{0, 320}, {160, 285}, {300, 320}, {450, 290}, {620, 310}, {800, 280}}, Horizon));
}

void paintLake(QPainter &painter)
{
    QLinearGradient water(0, Horizon, 0, 470);
    water.setColorAt(0, QColor(0x8c, 0xb4, 0xd8));
    water.setColorAt(1, QColor(0x3a, 0x6e, 0xa0));
    painter.fillRect(0, Horizon, Width, 90, water);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.5));
    QRandomGenerator ripples(7); // the same ripples on every run
    for (int i = 0; i < 40; ++i) {
        const qreal x = ripples.bounded(Width);
        // bounded(80) gives 0 to 79, so ripples lie from y = 386 to 465, inside the water's 380 to
        // 470.
        const qreal y = Horizon + 6 + ripples.bounded(80);
        painter.drawLine(QPointF(x, y), QPointF(x + 12 + ripples.bounded(20), y));
    }
    painter.setPen(QPen(QColor(255, 246, 210, 200), 3));
    // The sun's reflection: bars centred on x = 610, the same x as the glow in paintSky, from y =
    // 388 to 451.
    for (int y = Horizon + 8; y < 460; y += 9)
        painter.drawLine(QPointF(590, y), QPointF(630, y));
}

// Sets only the brush; the caller must have turned the pen off, or trunk and tiers would get
// outlines. base is the y of the foot of the trunk.
void paintTree(QPainter &painter, qreal x, qreal base, qreal height)
{
    painter.setBrush(QColor(0x5a, 0x3c, 0x22));
    painter.drawRect(QRectF(x - 3, base - height * 0.2, 6, height * 0.2));
    painter.setBrush(QColor(0x1f, 0x5c, 0x2e));
    for (int tier = 0; tier < 3; ++tier) {
        // For height 90 the tiers start 90, 70.2 and 50.4 above base, with half widths of 19.8, 27
        // and 34.2. Each is 36 high, so they overlap, and the lowest ends 14.4 above base,
        // covering the top of the 18-high trunk.
        const qreal top = base - height + tier * height * 0.22;
        const qreal half = height * (0.22 + tier * 0.08);
        painter.drawPolygon(QPolygonF{{x, top}, {x + half, top + height * 0.4}, {x - half, top + height * 0.4}});
    }
}

void paintMeadow(QPainter &painter)
{
    QLinearGradient grass(0, 470, 0, Height);
    grass.setColorAt(0, QColor(0x6f, 0xa8, 0x3e));
    grass.setColorAt(1, QColor(0x3e, 0x74, 0x22));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grass);
    painter.drawPath(ridge({{0, 480}, {200, 462}, {420, 478}, {640, 458}, {800, 470}}, Height));
    for (const QPointF &tree : {QPointF(60, 500), QPointF(110, 520), QPointF(700, 495), QPointF(745, 515)})
        paintTree(painter, tree.x(), tree.y(), 90);
    // A small house by the shore.
    painter.setBrush(QColor(0xe8, 0xd8, 0xb0));
    painter.drawRect(QRectF(300, 480, 60, 40));
    painter.setBrush(QColor(0xa0, 0x3a, 0x2a));
    // The roof reaches 8 beyond the walls on both sides: 292 to 368 over 300 to 360.
    painter.drawPolygon(QPolygonF{{292, 482}, {330, 452}, {368, 482}});
    painter.setBrush(QColor(0x6a, 0x4a, 0x30));
    painter.drawRect(QRectF(322, 496, 14, 24));
}

} // namespace

QPixmap landscapePicture()
{
    QPixmap picture(Width, Height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Later layers paint over earlier ones, so these four calls must keep their order.
    paintSky(painter);
    paintMountains(painter);
    paintLake(painter);
    paintMeadow(painter);
    return picture;
}

// A blue tile with two speech bubbles: people talking.
QPixmap programPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The divisor is 64.0 because whole-number division would give 0 for sizes below 64. Size 16
    // scales by 0.25.
    painter.scale(size / 64.0, size / 64.0);
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x4a, 0x8c, 0xf0));
    tile.setColorAt(1, QColor(0x10, 0x48, 0xb0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(9, 12, 32, 22), 8, 8);
    // The tail starts at y = 32, above the bubble's lower edge at 34, so the two white shapes join
    // without a gap.
    painter.drawPolygon(QPolygonF{{16, 32}, {14, 42}, {25, 33}});
    painter.setBrush(QColor(0xff, 0xd0, 0x40));
    painter.drawRoundedRect(QRectF(25, 29, 30, 21), 8, 8);
    painter.drawPolygon(QPolygonF{{46, 48}, {50, 57}, {38, 49}});
    painter.setBrush(QColor(0x10, 0x48, 0xb0));
    // The dots are centred in the yellow bubble, which spans x = 25 to 55 and y = 29 to 50.
    for (qreal x : {32.0, 40.0, 48.0})
        painter.drawEllipse(QPointF(x, 39.5), 2.2, 2.2);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted from the shapes themselves, so small icons are not shrunken copies of a
    // large one.
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(programPicture(size));
    return icon;
}
