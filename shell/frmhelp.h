#pragma once
// frmhelp, "系统帮助": shows the help text "readme.txt" from the program's folder, or where the
// program is installed, from the prefix's share/tavelin.

#include <QDialog>

class QPlainTextEdit;

class frmhelp final : public QDialog
{
    Q_OBJECT
public:
    explicit frmhelp(QWidget *parent = nullptr, const QString &helpFile = readmePath());

    QPlainTextEdit *Text1() const { return m_text1; }

    static QString readmePath();
    // The help text beside the program when there is one there, else the installed one.
    static QString readmePath(const QString &programDir);
    // The file's text: UTF-8 where the file is valid UTF-8, GBK otherwise; empty when unreadable.
    static QString readHelpText(const QString &path);

private:
    QPlainTextEdit *m_text1 = nullptr;
};
