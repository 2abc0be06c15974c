#pragma once
// The controls' pictures as lustrin-artwork draws them for device pixel ratios 1, 1.5 and 2
// ("name.png", "name@1.5x.png", "name@2x.png"), and sprite strips cut from them. Internal to the
// library.

#include <QList>
#include <QPixmap>
#include <QString>

#include <array>

namespace Lustrin {

// The ratios the pictures are drawn for.
inline constexpr std::array<qreal, 3> ArtworkRatios{1.0, 1.5, 2.0};

// The drawn ratio that serves a device ratio: the smallest not below it, else the largest.
qreal artworkRatio(qreal deviceRatio);
// "name.png" for ratio 1, "name@1.5x.png" and "name@2x.png" for the others.
QString pictureFile(const QString &fileName, qreal artworkRatio);
// The picture drawn for that ratio, with its device pixel ratio set; the ratio-1 picture where
// none was drawn for it.
QPixmap picture(const QString &fileName, qreal artworkRatio);

} // namespace Lustrin

// A picture cut into Rows x Cols equal cells, numbered from 0 left to right, then top to bottom.
class SpriteStrip
{
public:
    SpriteStrip() = default;
    SpriteStrip(const QString &fileName, int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int cellCount() const { return m_rows * m_cols; }
    // In pixels of the ratio-1 picture.
    QSize cellSize() const;
    // The cell of the ratio-1 picture; a null pixmap for a number outside the strip.
    QPixmap cell(int number) const { return cell(number, 1.0); }
    // The cell of the picture drawn for an artwork ratio, with its device pixel ratio set.
    QPixmap cell(int number, qreal artworkRatio) const;

private:
    struct Drawn
    {
        QPixmap picture;
        QList<QPixmap> cells;
    };

    Drawn &drawn(qreal artworkRatio) const;

    QString m_fileName;
    int m_rows = 1;
    int m_cols = 1;
    mutable std::array<Drawn, Lustrin::ArtworkRatios.size()> m_drawn;
};
