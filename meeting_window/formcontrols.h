#pragma once
// Small helpers that create the meeting window's standard controls at their design places.

#include <QString>

class QFont;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

struct TwipsRect
{
    int left, top, width, height;
};

// A caption-less frame.
QGroupBox *makeFrame(QWidget *parent, const QString &name, TwipsRect rect);
// A label that sizes itself to its text.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect rect);
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, TwipsRect rect,
                        const QFont &font);
// A text box of several lines with a vertical scroll bar.
QPlainTextEdit *makeTextBox(QWidget *parent, const QString &name, TwipsRect rect, bool readOnly);

// Shows the newest line of a status box or message board whose whole text is now `whole`, with
// the caret at the end. Appending, rather than setting the whole text, keeps a long meeting cheap.
void appendToBox(QPlainTextEdit *box, const QString &line, const QString &whole);
