/*
 * Turns Qt mouse events on a control's child parts into signals carrying a button, a shift state
 * and a position, and paints the two kinds of part. A press, move or release is passed on at once;
 * a click is derived at release, and only if the press was not the second one of a reported double
 * click. The label keeps its size in step with its text and font, while the glyph box asks a
 * callback for its picture at each paint.
 */
#include "controls/controlpart.h"

#include "controls/facepainter.h"
#include "controls/inputcodes.h"
#include "controls/spritestrip.h"

#include <QMouseEvent>
#include <QPainter>

ControlPart::ControlPart(QWidget *control)
    : QWidget(control)
{
    // Without tracking, Qt sends move events only while a button is held, and moved() would miss
    // plain hovering.
    setMouseTracking(true);
}

void ControlPart::setExactPos(QPointF position)
{
    // move() takes whole pixels, so the unrounded position is kept here for exactPos().
    m_exactPos = position;
    move(position.toPoint());
}

void ControlPart::mousePressEvent(QMouseEvent *event)
{
    m_doubleClickPress = false;
    emit pressed(Lustrin::mouseButton(event->button()), Lustrin::shiftState(event->modifiers()), event->position());
}

void ControlPart::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no single button that caused it, so the set of held buttons is converted
    // instead.
    emit moved(Lustrin::mouseButton(event->buttons()), Lustrin::shiftState(event->modifiers()), event->position());
}

void ControlPart::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(Lustrin::mouseButton(event->button()), Lustrin::shiftState(event->modifiers()), event->position());
    const bool click = !m_doubleClickPress && Lustrin::endsClick(this, event);
    // Reset before clicked() goes out, so that a slot finds the part ready for the next press.
    m_doubleClickPress = false;
    if (click)
        emit clicked();
}

// Qt sends this event in place of the second press. Unless double clicks are reported and the
// button is the left one, it is treated as an ordinary press, so fast clicking gives a click for
// each release that endsClick accepts. Otherwise the flag set here keeps the following release
// from also emitting clicked().
void ControlPart::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_reportsDoubleClick || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_doubleClickPress = true;
    emit doubleClicked();
}

CaptionLabel::CaptionLabel(QWidget *control)
    : ControlPart(control)
{
    setObjectName(QStringLiteral("lbl"));
}

void CaptionLabel::setText(const QString &text)
{
    m_text = text;
    resize(sizeHint());
    update();
    emit changed();
}

void CaptionLabel::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    update();
}

void CaptionLabel::setBackgroundColor(const QColor &colour)
{
    m_background = colour;
    update();
}

QSize CaptionLabel::sizeHint() const
{
    // One line is one font height; the extra leading only separates lines.
    const QFontMetrics metrics = fontMetrics();
    const QSize textSize = metrics.size(Qt::TextShowMnemonic, m_text);
    return {textSize.width(), m_text.contains(QLatin1Char('\n')) ? textSize.height() : metrics.height()};
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, m_text);
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
    ControlPart::changeEvent(event);
}

void GlyphBox::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    update();
}

void GlyphBox::paintEvent(QPaintEvent *)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    // The picture at ratio 1 is needed even on a dense screen: its size is the target in logical
    // pixels, whatever ratio is then drawn.
    const QPixmap plain = m_picture(1.0);
    const qreal ratio = Lustrin::artworkRatio(painter.device()->devicePixelRatioF());
    Lustrin::drawPicture(painter, QRect(QPoint(0, 0), plain.size()), ratio == 1.0 ? plain : m_picture(ratio));
}
