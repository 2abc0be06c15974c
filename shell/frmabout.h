#pragma once
// frmAbout, "关于 Sorvane": the title, the version, the product's web address and a contact
// address, and the system information tool.

#include "dialogs/messagebox.h"

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout final : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(MessagePrompter &prompter = programMessageBox(), QWidget *parent = nullptr);

    static QString webAddress() { return QStringLiteral("https://orbisk.example.org/"); }
    static QString contactAddress() { return QStringLiteral("orbisk@example.org"); }

    // The system information tools looked for on the search path, best first.
    static QStringList systemInformationTools();

    void cmdSysInfo_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_lblDisclaimer = nullptr;
    MessagePrompter &m_prompter;
};
