#pragma once
// The port dialog "端口设置": shows gPort, and "确认" stores a valid port typed into it.

#include "dialogs/messagebox.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmPorts final : public QDialog
{
    Q_OBJECT
public:
    explicit frmPorts(MessagePrompter &prompter = programMessageBox(), QWidget *parent = nullptr);

    QLineEdit *txtPort() const { return m_txtPort; }

private:
    void cmdOK_Click();

    QLineEdit *m_txtPort = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    MessagePrompter &m_prompter;
};
