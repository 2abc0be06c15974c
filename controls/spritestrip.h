#pragma once
// A picture cut into Rows x Cols equal cells, numbered from 0 left to right, then top to bottom.

#include "controls/lustringlobal.h"

#include <QList>
#include <QPixmap>
#include <QString>

class LUSTRIN_EXPORT SpriteStrip
{
public:
    SpriteStrip() = default;
    SpriteStrip(const QString &fileName, int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int cellCount() const { return m_rows * m_cols; }
    QSize cellSize() const;
    // The cell as a picture; a null pixmap for a number outside the strip.
    QPixmap cell(int number) const;

private:
    QPixmap m_picture;
    int m_rows = 1;
    int m_cols = 1;
    mutable QList<QPixmap> m_cells;
};
