#pragma once
// picDraw: the drawing surface, a persistent raster image that survives repainting and is what
// gets saved. Coordinates are twips from its top-left corner; segments are one pixel wide and
// overwrite what is under them. Only the rectangle around a new segment is repainted.

#include <QImage>
#include <QWidget>

class DrawingSurface final : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    // colour is 0x00BBGGRR; a segment whose ends are equal is a single dot.
    void drawSegment(double x1, double y1, double x2, double y2, qint32 colour);
    void clearSurface();
    // The persistent image at the surface's present size.
    QImage picture() const;

    static QColor colourOf(qint32 value);
    static QCursor pencilCursor();

signals:
    // Any button pressed, at a position in twips.
    void pressed(const QPointF &position);
    // The pointer moved while the surface holds it (after a press) or over it.
    void moved(const QPointF &position, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor background() const;
    void growImage(const QSize &size);

    QImage m_image;
};
