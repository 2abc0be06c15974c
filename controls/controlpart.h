#pragma once
// Child parts of a control (the caption label `lbl`, the glyph box `p`). Their mouse events are
// handled as the control's own, so each part reports them to the control instead of acting on them.
// Internal to the library; a test reads a part through QWidget and its properties.

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>

class ControlPart : public QWidget
{
    Q_OBJECT
public:
    explicit ControlPart(QWidget *control);

    // When set, the second press of a double click is reported as doubleClicked() alone.
    void setReportsDoubleClick(bool on) { m_reportsDoubleClick = on; }

    // The position as the control laid it out, in pixels and possibly fractional (a twips
    // position or a half pixel); the part itself sits at the nearest whole pixel.
    void setExactPos(QPointF position);
    QPointF exactPos() const { return m_exactPos; }

signals:
    void pressed(short button, short shift, QPointF position);
    void moved(short button, short shift, QPointF position);
    void released(short button, short shift, QPointF position);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointF m_exactPos;
    bool m_reportsDoubleClick = false;
    bool m_doubleClickPress = false;
};

// The caption: sizes itself to its text, shows "&x" as an underlined access key, and is
// transparent unless given a background colour.
class CaptionLabel final : public ControlPart
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor)
public:
    explicit CaptionLabel(QWidget *control);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setTextColor(const QColor &colour);
    QColor textColor() const { return m_textColor; }
    // An invalid colour makes the label transparent.
    void setBackgroundColor(const QColor &colour);

    QSize sizeHint() const override;

signals:
    // The text was set (the label's Change).
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    QColor m_textColor = Qt::black;
    QColor m_background;
};

// Shows one picture at its top-left corner, taken for the artwork ratio that serves the widget's
// device pixel ratio when it paints.
class GlyphBox final : public ControlPart
{
    Q_OBJECT
public:
    using Picture = std::function<QPixmap(qreal artworkRatio)>;
    using ControlPart::ControlPart;

    void setPicture(Picture picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};
