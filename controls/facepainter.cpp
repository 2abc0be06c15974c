#include "controls/facepainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

namespace Lustrin {

namespace {

// Logical pixels to whole device pixels, for sizes and for positions within a picture.
int toDevice(int logical, qreal ratio)
{
    return qRound(logical * ratio);
}

struct Piece
{
    QRect target;
    QRect source;
};

// Paints in whole device pixels of the window, the picture taken at its own pixels. At a
// fractional ratio a control's origin can fall between device pixels (a 21-pixel button at x = 1
// starts at 1.5 at ratio 1.5), and the window clips it to the pixels its rounded edges enclose:
// targets are rounded the same way from where they fall in the window, not from the control's
// origin, so that the edges drawn are the control's outermost pixels.
class DevicePainting
{
public:
    explicit DevicePainting(QPainter &painter)
        : m_painter(painter), m_ratio(painter.device()->devicePixelRatioF())
    {
        const QTransform device = painter.deviceTransform();
        m_origin = QPointF(device.dx(), device.dy());
        m_whole = QPoint(qFloor(m_origin.x()), qFloor(m_origin.y()));
        m_painter.save();
        m_painter.scale(1 / m_ratio, 1 / m_ratio);
        m_painter.translate(QPointF(m_whole) - m_origin);
    }
    ~DevicePainting() { m_painter.restore(); }

    qreal ratio() const { return m_ratio; }

    // A logical rectangle as the device pixels it covers in the window.
    QRect toDevice(const QRect &logical) const
    {
        const int left = edge(logical.x(), m_origin.x(), m_whole.x());
        const int top = edge(logical.y(), m_origin.y(), m_whole.y());
        return {left, top, edge(logical.x() + logical.width(), m_origin.x(), m_whole.x()) - left,
                edge(logical.y() + logical.height(), m_origin.y(), m_whole.y()) - top};
    }

    void draw(const QPixmap &picture, const Piece &piece)
    {
        // QPainter takes a zero or negative size to mean the rest of the picture, so an empty
        // piece has to be skipped or it would be painted at full size.
        if (piece.target.width() > 0 && piece.target.height() > 0 && piece.source.width() > 0
            && piece.source.height() > 0)
            m_painter.drawPixmap(piece.target, picture, piece.source);
    }

private:
    int edge(int logical, qreal origin, int whole) const { return qRound(origin + logical * m_ratio) - whole; }

    QPainter &m_painter;
    qreal m_ratio;
    QPointF m_origin;
    QPoint m_whole;
};

} // namespace

void drawPicture(QPainter &painter, const QRect &target, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    DevicePainting device(painter);
    const QRect to = device.toDevice(target);
    if (to.size() != picture.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    device.draw(picture, {to, picture.rect()});
}

void drawNineSlice(QPainter &painter, const QRect &target, const QMargins &margins, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    DevicePainting device(painter);
    const qreal drawn = picture.devicePixelRatio();
    const QRect to = device.toDevice(target);
    const QRect from = picture.rect();
    // Column and row bounds of the nine pieces, in the target and in the picture.
    const int tx[] = {to.left(), to.left() + toDevice(margins.left(), device.ratio()),
                      to.left() + to.width() - toDevice(margins.right(), device.ratio()), to.left() + to.width()};
    const int ty[] = {to.top(), to.top() + toDevice(margins.top(), device.ratio()),
                      to.top() + to.height() - toDevice(margins.bottom(), device.ratio()), to.top() + to.height()};
    const int sx[] = {0, toDevice(margins.left(), drawn), from.width() - toDevice(margins.right(), drawn), from.width()};
    const int sy[] = {0, toDevice(margins.top(), drawn), from.height() - toDevice(margins.bottom(), drawn), from.height()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            device.draw(picture, {QRect(QPoint(tx[col], ty[row]), QPoint(tx[col + 1] - 1, ty[row + 1] - 1)),
                                  QRect(QPoint(sx[col], sy[row]), QPoint(sx[col + 1] - 1, sy[row + 1] - 1))});
        }
    }
}

void drawOutline(QPainter &painter, const QSize &size, int top, const QPixmap &border)
{
    if (border.isNull())
        return;
    DevicePainting device(painter);
    const qreal r = device.ratio();
    const qreal drawn = border.devicePixelRatio();
    // Target: corner c, line l, width w, height h, top line t; picture: the same with an s.
    const int c = toDevice(3, r), l = qMax(1, toDevice(1, r));
    const QRect area = device.toDevice(QRect(QPoint(0, 0), size));
    const int w = area.width(), h = area.height(), t = device.toDevice(QRect(0, top, 0, 0)).top() - area.top();
    const int cs = toDevice(3, drawn), ls = qMax(1, toDevice(1, drawn));
    const int ws = border.width(), hs = border.height();
    const Piece pieces[] = {
        {{0, t, c, c}, {0, 0, cs, cs}},
        {{w - c, t, c, c}, {ws - cs, 0, cs, cs}},
        {{w - c, h - c, c, c}, {ws - cs, hs - cs, cs, cs}},
        {{0, h - c, c, c}, {0, hs - cs, cs, cs}},
        {{c, t, w - 2 * c, l}, {cs, 0, ws - 2 * cs, ls}},
        {{w - l, t + c, l, h - 2 * c - t}, {ws - ls, cs, ls, hs - 2 * cs}},
        {{c, h - l, w - 2 * c, l}, {cs, hs - ls, ws - 2 * cs, ls}},
        {{0, t + c, l, h - 2 * c - t}, {0, cs, ls, hs - 2 * cs}},
    };
    for (const Piece &piece : pieces)
        device.draw(border, {piece.target.translated(area.topLeft()), piece.source});
}

} // namespace Lustrin
