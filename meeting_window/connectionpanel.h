#pragma once
// ss, the top strip: the host address txtIP, the status box txtStatus and the buttons
// "设为主机", "连接主机", "断开连接" and "设置端口".

#include <QGroupBox>
#include <functional>

class Meeting;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ConnectionPanel final : public QGroupBox
{
    Q_OBJECT
public:
    // name gives the own name at the moment it is needed.
    ConnectionPanel(Meeting &meeting, std::function<QString()> name, QWidget *parent);

    QLineEdit *txtIP() const { return m_txtIP; }
    QPlainTextEdit *txtStatus() const { return m_txtStatus; }
    QPushButton *cmdHost() const { return m_cmdHost; }
    QPushButton *cmdConnect() const { return m_cmdConnect; }
    QPushButton *cmdDisconnect() const { return m_cmdDisconnect; }
    QPushButton *cmdPorts() const { return m_cmdPorts; }

private:
    void cmdPorts_Click();
    void showButtons();

    Meeting &m_meeting;
    std::function<QString()> m_name;
    QLineEdit *m_txtIP = nullptr;
    QPlainTextEdit *m_txtStatus = nullptr;
    QPushButton *m_cmdHost = nullptr;
    QPushButton *m_cmdConnect = nullptr;
    QPushButton *m_cmdDisconnect = nullptr;
    QPushButton *m_cmdPorts = nullptr;
};
