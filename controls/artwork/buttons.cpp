// The push button strip and the caption-bar buttons.

#include "artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace Artwork {

// Needs at least one stop, in ascending order of position. A t outside the stops takes the nearest
// end colour unchanged; in between, red, green and blue are mixed linearly and the result is
// opaque, whatever the alpha of the stops.
QColor along(const QList<QPair<qreal, QColor>> &stops, qreal t)
{
    if (t <= stops.first().first)
        return stops.first().second;
    for (int i = 1; i < stops.size(); ++i) {
        const auto &[from, a] = stops.at(i - 1);
        const auto &[to, b] = stops.at(i);
        if (t <= to) {
            // Here t is above from, or an earlier test would have returned, so two stops at one
            // position cannot cause a division by zero.
            const qreal f = (t - from) / (to - from);
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                                    a.blueF() + (b.blueF() - a.blueF()) * f);
        }
    }
    return stops.last().second;
}

namespace {

// An f below 0 or above 1 gives plain a or b, as along() clamps it.
QColor blend(const QColor &a, const QColor &b, qreal f)
{
    return along({{0, a}, {1, b}}, f);
}

// The push button face from its first row (t = 0) to its last (t = 1): the gradient runs across
// rows only, so the centre stays the same when nine-slicing stretches it.
QList<QPair<qreal, QColor>> faceStops(Look look)
{
    switch (look) {
    case Look::Pressed:
        return {{0, QColor(0xD0CBBF)}, {0.35, QColor(0xE3E1D9)}, {1, QColor(0xF2F1EE)}};
    case Look::Disabled:
        // One stop is enough for a flat face: along() returns it for every t.
        return {{0, QColor(0xF5F4EA)}};
    default:
        return {{0, Qt::white}, {0.7, QColor(0xF6F6F3)}, {0.88, QColor(0xECEAE3)}, {1, QColor(0xD6D0C5)}};
    }
}

// Push button face by row (1 to 19).
QColor buttonFace(Look look, int y)
{
    // The 19 rows make 18 steps: row 1 gives 0, row 10 gives 0.5 and row 19 gives 1.
    return along(faceStops(look), (y - 1) / 18.0);
}

// The ring from top to bottom: top holds rows 1 and 2, middle the two ends of the gradient over
// rows 3 to 17, and bottom rows 18 and 19.
struct RingColours
{
    QColor top[2];
    QColor middle[2];
    QColor bottom[2];
};

RingColours ringColours(Look look)
{
    if (look == Look::Hover)
        return {{QColor(0xFFF0CF), QColor(0xFDD889)}, {QColor(0xFEDF9A), QColor(0xF8B435)},
                {QColor(0xF8B330), QColor(0xE59700)}};
    // Every look other than Hover gets the blue set, so callers ask only for looks that have a
    // ring.
    return {{QColor(0xCEE7FF), QColor(0xBCD4F6)}, {QColor(0xBAD3F5), QColor(0x89ADE4)},
            {QColor(0x89ADE4), QColor(0x6982EE)}};
}

// The 2-pixel ring of the hover (warm) and default (blue) looks, by row and side.
QColor buttonRing(Look look, int y)
{
    const RingColours ring = ringColours(look);
    // Row 0 would index before the array; the caller passes only rows inside the outline, 1 to 19.
    if (y <= 2)
        return ring.top[y - 1];
    if (y >= 18)
        return ring.bottom[y - 18];
    // Row 3 gives 0, row 10 gives 0.5 and row 17 gives 1.
    return blend(ring.middle[0], ring.middle[1], (y - 3) / 14.0);
}

// The one-pixel border of the 18 x 21 cell. The top and bottom edges stop two pixels short of the
// sides, and a single pixel at x = 1 or 16 in the next row joins them diagonally.
bool isOutline(int x, int y)
{
    if (y == 0 || y == 20)
        return x >= 2 && x <= 15;
    if (y == 1 || y == 19)
        return x == 1 || x == 16;
    return x == 0 || x == 17;
}

// Fills exactly what the border encloses, so rows 1 and 19 are one pixel shorter at each end.
bool isInside(int x, int y)
{
    if (y == 1 || y == 19)
        return x >= 2 && x <= 15;
    return y > 1 && y < 19 && x >= 1 && x <= 16;
}

// Pixels that round the corners: half-covered outside the outline, softened inside it.
bool isOuterCorner(int x, int y)
{
    // Folds the four corners onto the top left one, so x = 17 becomes 0 and y = 20 becomes 0, and
    // one pair of tests serves them all.
    const int cx = x < 9 ? x : 17 - x;
    const int cy = y < 10 ? y : 20 - y;
    return (cx == 1 && cy == 0) || (cx == 0 && cy == 1);
}

bool isInnerCorner(int x, int y)
{
    const int cx = x < 9 ? x : 17 - x;
    const int cy = y < 10 ? y : 20 - y;
    // The two pixels touching the diagonal border pixel (1, 1) from inside.
    return (cx == 2 && cy == 1) || (cx == 1 && cy == 2);
}

QImage commandButtonCell(Look look)
{
    QImage cell(18, 21, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    const QColor border = look == Look::Disabled ? QColor(0xC9C7BA) : QColor(0x003C74);
    const bool ringed = look == Look::Hover || look == Look::Default;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 18; ++x) {
            QColor colour;
            if (isOutline(x, y)) {
                colour = border;
            } else if (isOuterCorner(x, y)) {
                colour = border;
                colour.setAlphaF(0.35);
            } else if (isInside(x, y)) {
                // Two pixels wide on each side: columns 1, 2, 15 and 16, rows 1, 2, 18 and 19.
                // With the outline that fills the 3-pixel margin, so stretching the centre leaves
                // the ring alone.
                const bool ring = ringed && (x <= 2 || x >= 15 || y <= 2 || y >= 18);
                colour = ring ? buttonRing(look, y) : buttonFace(look, y);
                if (isInnerCorner(x, y))
                    colour = blend(colour, border, 0.3);
            }
            // Pixels that matched no case, such as (0, 0), still have an invalid colour and stay
            // transparent.
            if (colour.isValid())
                cell.setPixelColor(x, y, colour);
        }
    }
    return cell;
}

// The same cell at a higher ratio: the outline, ring and face as rounded shapes whose straight
// edges lie on whole pixels, outline + ring being the nine-slice margin (3 pixels at ratio 1).
QImage commandButtonCell(Look look, qreal ratio)
{
    if (ratio == 1.0)
        return commandButtonCell(look);
    const QSize size = scaled({18, 21}, ratio);
    // Taken from the rounded height, not from the ratio: at 1.5 the cell is 32 pixels high (31.5
    // rounded), so a row is 32/21 pixels and the last row still ends at the edge.
    const qreal rowHeight = size.height() / 21.0;
    QImage cell(size, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Whole pixels keep the straight edges sharp: at ratio 1.5 the outline is 2 pixels and the
    // margin 5, at ratio 2 they are 2 and 6.
    const int outline = qRound(ratio);
    const int margin = qRound(3 * ratio);
    const qreal radius = 2 * ratio;
    const QRectF outer(QPointF(0, 0), QSizeF(size));
    painter.setBrush(look == Look::Disabled ? QColor(0xC9C7BA) : QColor(0x003C74));
    // Fills the whole shape with the border colour; the smaller shapes painted over it leave just
    // the outline visible.
    painter.drawRoundedRect(outer, radius, radius);
    // Row y of the cell at ratio 1 has its centre at y + 0.5.
    const auto rows = [rowHeight](qreal from, qreal to) { return QLinearGradient(0, from * rowHeight, 0, to * rowHeight); };
    // From the centre of row 1 to that of row 19, which matches the (y - 1) / 18 of buttonFace().
    QLinearGradient face = rows(1.5, 19.5);
    for (const auto &[t, colour] : faceStops(look))
        face.setColorAt(t, colour);
    const QRectF inside = outer.adjusted(outline, outline, -outline, -outline);
    const bool ringed = look == Look::Hover || look == Look::Default;
    if (ringed) {
        const RingColours colours = ringColours(look);
        QLinearGradient ring = rows(1.5, 19.5);
        // One row's share of the gradient. The stops sit at the centres of rows 1, 2, 3, 17, 18
        // and 19, the rows where buttonRing() takes its fixed colours.
        const qreal row = 1 / 18.0;
        ring.setColorAt(0, colours.top[0]);
        ring.setColorAt(row, colours.top[1]);
        ring.setColorAt(2 * row, colours.middle[0]);
        ring.setColorAt(16 * row, colours.middle[1]);
        ring.setColorAt(17 * row, colours.bottom[0]);
        ring.setColorAt(1, colours.bottom[1]);
        painter.setBrush(ring);
        painter.drawRoundedRect(inside, radius - outline, radius - outline);
        painter.setBrush(face);
        // Covers the middle of the ring shape, which leaves a band of margin - outline pixels: 3
        // at ratio 1.5 and 4 at ratio 2.
        painter.drawRect(outer.adjusted(margin, margin, -margin, -margin));
    } else {
        painter.setBrush(face);
        painter.drawRoundedRect(inside, radius - outline, radius - outline);
    }
    return cell;
}

// The face gradient runs between from and to. A transparent highlight means no shine, and
// titleCell() then skips that step.
struct TitleColours
{
    QColor from, to, outline, glyph;
    QColor highlight;
};

TitleColours titleColours(bool close, Look look)
{
    const QColor white(Qt::white);
    const QColor none(Qt::transparent);
    if (close) {
        switch (look) {
        case Look::Hover: return {QColor(0xF7734A), QColor(0xF77331), white, white, QColor(0xFFB89C)};
        case Look::Pressed: return {QColor(0x9C5A42), QColor(0xC65229), white, QColor(0xE6CFC6), none};
        case Look::Disabled: return {QColor(0xD4BFB2), QColor(0xC6AD9C), QColor(0xF1E8E2), QColor(0xE9DDD5), none};
        default: return {QColor(0xD66B4A), QColor(0xCE4A10), white, white, QColor(0xF0A68A)};
        }
    }
    switch (look) {
    case Look::Hover: return {QColor(0x4284FF), QColor(0x1084FF), white, white, QColor(0xB5CEFF)};
    case Look::Pressed: return {QColor(0x00296B), QColor(0x005ABD), white, QColor(0x5A8CCE), none};
    case Look::Disabled: return {QColor(0x3A77EA), QColor(0x2163E7), QColor(0x84ADF7), QColor(0x9DBDF5), none};
    default: return {QColor(0x3973F7), QColor(0x005AF7), white, white, QColor(0x9CBDFF)};
    }
}

// The top edge is bar pixels thick, like a window's caption, and the others one. QRect's right()
// and bottom() are the last column and row inside it, so nothing is drawn outside the frame.
void drawWindowOutline(QPainter &painter, const QRect &frame, int bar, const QColor &colour)
{
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), bar), colour);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), colour);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), colour);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), colour);
}

void drawTitleGlyph(QPainter &painter, TitleGlyph glyph, const QColor &colour)
{
    switch (glyph) {
    case TitleGlyph::Close: {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::SquareCap));
        // Both strokes are centred on 10.5, the middle of the 21-unit cell.
        painter.drawLine(QPointF(6.5, 6.5), QPointF(14.5, 14.5));
        painter.drawLine(QPointF(14.5, 6.5), QPointF(6.5, 14.5));
        break;
    }
    case TitleGlyph::Maximise:
        drawWindowOutline(painter, QRect(5, 5, 11, 11), 3, colour);
        break;
    case TitleGlyph::Minimise:
        painter.fillRect(QRect(5, 13, 6, 3), colour);
        break;
    case TitleGlyph::Restore: {
        const QRect front(4, 8, 9, 9);
        painter.save();
        // Keeps the rear window out of the front one's area, where its lines would show through
        // the empty middle. The clip has to be lifted again before the front window is drawn.
        painter.setClipRegion(QRegion(0, 0, 21, 21) - QRegion(front));
        drawWindowOutline(painter, QRect(8, 4, 9, 9), 2, colour);
        painter.restore();
        drawWindowOutline(painter, front, 2, colour);
        break;
    }
    case TitleGlyph::Help: {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath hook;
        hook.moveTo(7.2, 7.6);
        hook.cubicTo(7.2, 3.6, 13.8, 3.6, 13.8, 7.4);
        hook.cubicTo(13.8, 9.8, 10.5, 10.0, 10.5, 12.6);
        painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPath(hook);
        // Without this the dot would get an outline from the hook's pen and grow. It is centred on
        // x = 10.5, straight below the end of the hook.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(QRectF(9.4, 14.4, 2.2, 2.2));
        break;
    }
    }
}

QImage titleCell(TitleGlyph glyph, Look look, qreal ratio)
{
    const TitleColours colours = titleColours(glyph == TitleGlyph::Close, look);
    QImage cell(scaled({21, 21}, ratio), QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    if (ratio != 1.0)
        painter.scale(cell.width() / 21.0, cell.height() / 21.0);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-unit inset lets the one-unit pen cover the outermost row and column fully, instead
    // of straddling the cell's edge.
    const QRectF square(0.5, 0.5, 20, 20);
    QLinearGradient base(0, 0, 21, 21);
    base.setColorAt(0, colours.from);
    base.setColorAt(1, colours.to);
    painter.setPen(QPen(colours.outline, 1));
    painter.setBrush(base);
    painter.drawRoundedRect(square, 3, 3);
    if (colours.highlight.alpha() > 0) {
        QRadialGradient shine(QPointF(4, 4), 11);
        QColor bright = colours.highlight;
        bright.setAlpha(170);
        shine.setColorAt(0, bright);
        shine.setColorAt(1, Qt::transparent);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        painter.drawRoundedRect(square.adjusted(1, 1, -1, -1), 2, 2);
    }
    // Glyphs made of filled rectangles are drawn without smoothing; the cross and the question
    // mark turn it on again for their slanted and curved strokes.
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawTitleGlyph(painter, glyph, colours.glyph);
    return cell;
}

} // namespace

QSize scaled(const QSize &size, qreal ratio)
{
    return {qRound(size.width() * ratio), qRound(size.height() * ratio)};
}

QImage commandButtonStrip(qreal ratio)
{
    // This is the order of the cells in the strip, which differs from that of the Look enum.
    const Look looks[] = {Look::Normal, Look::Pressed, Look::Disabled, Look::Hover, Look::Default};
    // The cell is rounded before it is multiplied, so each cell starts on a whole pixel: at ratio
    // 1.5 they are 27 wide and begin at 0, 27, 54, 81 and 108.
    const QSize cell = scaled({18, 21}, ratio);
    QImage strip(5 * cell.width(), cell.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < 5; ++i)
        painter.drawImage(cell.width() * i, 0, commandButtonCell(looks[i], ratio));
    return strip;
}

QImage titleStrip(TitleGlyph glyph, int cells, qreal ratio)
{
    // Disabled comes last so that a strip of three cells simply leaves it out. The count must not
    // exceed the four looks listed here.
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
    const QSize cell = scaled({21, 21}, ratio);
    QImage strip(cell.width() * cells, cell.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < cells; ++i)
        painter.drawImage(cell.width() * i, 0, titleCell(glyph, looks[i], ratio));
    return strip;
}

} // namespace Artwork
