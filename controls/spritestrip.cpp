/*
 * Picks the picture drawn for a screen's pixel ratio and cuts it into numbered cells. A request
 * for a cell goes through drawn, which chooses one slot per artwork ratio and loads its picture on
 * first use; the cell is then cut once and kept in that slot. The cached state is mutable, so
 * const calls fill it.
 */
#include "controls/spritestrip.h"

namespace Lustrin {

qreal artworkRatio(qreal deviceRatio)
{
    // Relies on the ratios being in ascending order: 1.25 gives 1.5, and 3 falls through to 2.
    for (qreal drawn : ArtworkRatios) {
        if (drawn >= deviceRatio)
            return drawn;
    }
    return ArtworkRatios.back();
}

QString pictureFile(const QString &fileName, qreal artworkRatio)
{
    if (artworkRatio == 1.0)
        return fileName;
    const QString suffix = QStringLiteral("@%1x").arg(artworkRatio);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName + suffix : QString(fileName).insert(dot, suffix);
}

QPixmap picture(const QString &fileName, qreal artworkRatio)
{
    // QPixmap::load keeps decoded files in the pixmap cache, so instances share one decoding.
    QPixmap loaded;
    // A missing file for the ratio falls back to the plain picture, whose pixel ratio stays as
    // loaded.
    if (artworkRatio != 1.0 && loaded.load(pictureFile(fileName, artworkRatio)))
        loaded.setDevicePixelRatio(artworkRatio);
    else
        loaded.load(fileName);
    return loaded;
}

} // namespace Lustrin

SpriteStrip::SpriteStrip(const QString &fileName, int rows, int cols)
    : m_fileName(fileName), m_rows(qMax(1, rows)), m_cols(qMax(1, cols))
{
}

QSize SpriteStrip::cellSize() const
{
    const QPixmap &picture = drawn(1.0).picture;
    return {picture.width() / m_cols, picture.height() / m_rows};
}

QPixmap SpriteStrip::cell(int number, qreal artworkRatio) const
{
    Drawn &strip = drawn(artworkRatio);
    if (number < 0 || number >= cellCount() || strip.picture.isNull())
        return {};
    if (strip.cells.isEmpty())
        strip.cells.resize(cellCount());
    QPixmap &cached = strip.cells[number];
    if (cached.isNull()) {
        // Measured on this slot's own picture, since cellSize counts in pixels of the ratio-1
        // picture. In a strip of 2 rows and 3 columns, number 4 lies in column 1, row 1.
        const QSize size(strip.picture.width() / m_cols, strip.picture.height() / m_rows);
        const QPoint origin((number % m_cols) * size.width(), (number / m_cols) * size.height());
        cached = strip.picture.copy(QRect(origin, size));
        cached.setDevicePixelRatio(strip.picture.devicePixelRatio());
    }
    return cached;
}

SpriteStrip::Drawn &SpriteStrip::drawn(qreal artworkRatio) const
{
    std::size_t i = 0;
    // Stops at the last slot at the latest, so a ratio above 2 uses the picture for 2.
    while (i + 1 < Lustrin::ArtworkRatios.size() && Lustrin::ArtworkRatios.at(i) < artworkRatio)
        ++i;
    Drawn &strip = m_drawn.at(i);
    // A picture that failed to load stays null and is tried again at the next call; cell then
    // returns a null pixmap.
    if (strip.picture.isNull() && !m_fileName.isEmpty())
        strip.picture = Lustrin::picture(m_fileName, Lustrin::ArtworkRatios.at(i));
    return strip;
}
