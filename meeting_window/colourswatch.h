#pragma once
// picSelColor(i): one colour swatch of the drawing board's palette. The framed swatch is the
// selected one. A swatch is an exclusive checkable button, so the keyboard (Tab, arrows,
// Space) and a screen reader (a radio button "红色", checked or not) reach it as any button.

#include <QAbstractButton>

class ColourSwatch final : public QAbstractButton
{
    Q_OBJECT
public:
    ColourSwatch(int index, qint32 colour, QWidget *parent = nullptr);

    int index() const { return m_index; }
    qint32 colour() const { return m_colour; }
    bool isFramed() const { return isChecked(); }
    void setFramed(bool framed) { setChecked(framed); }

signals:
    void Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index = 0;
    qint32 m_colour = 0;
};

// The sixteen colours of the palette, 0x00BBGGRR, by swatch index.
qint32 swatchColour(int index);
// What a person calls the colour of a swatch, for a screen reader and a tooltip.
QString swatchColourName(int index);
inline constexpr int SwatchCount = 16;
