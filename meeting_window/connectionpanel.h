#pragma once
// ss, the top strip: the host address txtIP, the status box txtStatus and the buttons
// "设为主机", "连接主机", "断开连接" and "设置端口". It announces the meeting on the network
// while this copy hosts, and offers the meetings found there in txtIP's completion popup.

#include <QGroupBox>
#include <functional>
#include <memory>

class Meeting;
class MessagePrompter;
class MeetingCompleter;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace discovery {
class DnsSd;
} // namespace discovery
class MeetingAnnouncement;

class ConnectionPanel final : public QGroupBox
{
    Q_OBJECT
public:
    // name gives the own name at the moment it is needed.
    ConnectionPanel(Meeting &meeting, MessagePrompter &prompter, discovery::DnsSd &dnsSd, std::function<QString()> name,
                    QWidget *parent);
    ~ConnectionPanel() override;

    QLineEdit *txtIP() const { return m_txtIP; }
    QPlainTextEdit *txtStatus() const { return m_txtStatus; }
    QPushButton *cmdHost() const { return m_cmdHost; }
    QPushButton *cmdConnect() const { return m_cmdConnect; }
    QPushButton *cmdDisconnect() const { return m_cmdDisconnect; }
    QPushButton *cmdPorts() const { return m_cmdPorts; }
    MeetingCompleter *completer() const { return m_completer.get(); }

private:
    void cmdPorts_Click();
    void showButtons();
    void announceFingerprint();

    Meeting &m_meeting;
    MessagePrompter &m_prompter;
    std::function<QString()> m_name;
    QLineEdit *m_txtIP = nullptr;
    QPlainTextEdit *m_txtStatus = nullptr;
    QPushButton *m_cmdHost = nullptr;
    QPushButton *m_cmdConnect = nullptr;
    QPushButton *m_cmdDisconnect = nullptr;
    QPushButton *m_cmdPorts = nullptr;
    std::unique_ptr<MeetingAnnouncement> m_announcement;
    std::unique_ptr<MeetingCompleter> m_completer;
};
