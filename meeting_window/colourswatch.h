#pragma once
// picSelColor(i): one colour swatch of the drawing board's palette. The framed swatch is the
// selected one.

#include <QWidget>

class ColourSwatch final : public QWidget
{
    Q_OBJECT
public:
    ColourSwatch(int index, qint32 colour, QWidget *parent = nullptr);

    int index() const { return m_index; }
    qint32 colour() const { return m_colour; }
    bool isFramed() const { return m_framed; }
    void setFramed(bool framed);

signals:
    void Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index = 0;
    qint32 m_colour = 0;
    bool m_framed = false;
};

// The sixteen colours of the palette, 0x00BBGGRR, by swatch index.
qint32 swatchColour(int index);
inline constexpr int SwatchCount = 16;
