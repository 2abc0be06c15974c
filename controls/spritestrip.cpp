#include "controls/spritestrip.h"

SpriteStrip::SpriteStrip(const QString &fileName, int rows, int cols)
    : m_rows(qMax(1, rows)), m_cols(qMax(1, cols))
{
    // QPixmap::load keeps decoded files in the pixmap cache, so instances share one decoding.
    m_picture.load(fileName);
}

QSize SpriteStrip::cellSize() const
{
    return {m_picture.width() / m_cols, m_picture.height() / m_rows};
}

QPixmap SpriteStrip::cell(int number) const
{
    if (number < 0 || number >= cellCount() || m_picture.isNull())
        return {};
    if (m_cells.isEmpty())
        m_cells.resize(cellCount());
    QPixmap &cached = m_cells[number];
    if (cached.isNull()) {
        const QSize size = cellSize();
        const QPoint origin((number % m_cols) * size.width(), (number / m_cols) * size.height());
        cached = m_picture.copy(QRect(origin, size));
    }
    return cached;
}
