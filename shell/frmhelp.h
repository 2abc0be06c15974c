#pragma once
// frmhelp, "系统帮助": shows the help text "readme.txt" from the program's folder.

#include <QDialog>

class QPlainTextEdit;

class frmhelp final : public QDialog
{
    Q_OBJECT
public:
    explicit frmhelp(QWidget *parent = nullptr, const QString &helpFile = readmePath());

    QPlainTextEdit *Text1() const { return m_text1; }

    static QString readmePath();
    // The file's text: UTF-8 where the file is valid UTF-8, GBK otherwise; empty when unreadable.
    static QString readHelpText(const QString &path);

private:
    QPlainTextEdit *m_text1 = nullptr;
};
