/*
 * Each maker creates a control owned by its parent, names it and places it in twips. The name
 * matters beyond lookup: windowControls skips unnamed widgets, so without one a control would not
 * be scaled with its window. appendToBox then keeps a text box in step with a text held elsewhere.
 */
#include "meeting_window/formcontrols.h"

#include "meeting_window/controllayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

QGroupBox *makeFrame(QWidget *parent, const QString &name, TwipsRect rect)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(name);
    placeControl(frame, rect.left, rect.top, rect.width, rect.height);
    return frame;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Only the position counts here; adjustSize then replaces the zero size with the one the text
    // needs.
    placeControl(label, left, top, 0, 0);
    label->adjustSize();
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect rect)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    placeControl(button, rect.left, rect.top, rect.width, rect.height);
    return button;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect rect,
                        const QFont &font)
{
    QPushButton *button = makeButton(parent, name, caption, rect);
    button->setFont(font);
    return button;
}

QPlainTextEdit *makeTextBox(QWidget *parent, const QString &name, TwipsRect rect, bool readOnly)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    placeControl(box, rect.left, rect.top, rect.width, rect.height);
    return box;
}

void appendToBox(QPlainTextEdit *box, const QString &line, const QString &whole)
{
    // An empty whole means the text was reset, so the box is emptied and line is ignored.
    if (whole.isEmpty()) {
        box->clear();
        return;
    }
    QString shown = line;
    // Keeps a carriage return and line feed pair as a single break.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (box->document()->isEmpty())
        box->setPlainText(shown);
    else
        box->appendPlainText(shown);
    // Caret and scroll bar are moved after the text is in, when the maximum already includes the
    // new line.
    box->moveCursor(QTextCursor::End);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}
