#pragma once
// frmMEET, the meeting window: everything of a meeting happens in it. It owns the meeting and
// is composed of the left column (www), the top strip (ss) and the main area (Frame1); the
// hidden lists lstSent and lstReceived keep the traffic.
//
// Events in the order they first come: Load (construction), Resize, Activate, tab selection;
// on closing the close request (meeting log question), then Unload (sockets closed, port written).

#include "discovery/dnssd.h"
#include "meeting/meeting.h"
#include "meeting_window/boardlog.h"
#include "meeting_window/noticeboxes.h"
#include "dialogs/messagebox.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class ConnectionPanel;
class MeetingArea;
class QListWidget;
class RosterPanel;

class frmMEET final : public QWidget
{
    Q_OBJECT
public:
    // The window asks through prompter, which outlives it, and announces and browses with dnsSd.
    explicit frmMEET(MessagePrompter &prompter = programMessageBox(),
                     const std::shared_ptr<discovery::DnsSd> &dnsSd = discovery::systemDnsSd(), QWidget *parent = nullptr);
    ~frmMEET() override;

    Meeting &meeting() { return *m_meeting; }
    RosterPanel *www() const { return m_www; }
    ConnectionPanel *ss() const { return m_ss; }
    MeetingArea *Frame1() const { return m_Frame1; }
    QListWidget *lstSent() const { return m_lstSent; }
    QListWidget *lstReceived() const { return m_lstReceived; }
    // The message board's whole text, for the meeting log; shared, it outlives the window.
    const BoardLog &boardLog() const { return *m_boardLog; }
    std::shared_ptr<const BoardLog> sharedBoardLog() const { return m_boardLog; }
    // Saves the meeting log through the save dialog, the meeting going on (Ctrl+S).
    void saveLog();

    static QString designTitle() { return QStringLiteral("Orbisk"); }
    // Board lines that arrived while the window was not active; shown in front of the title.
    int unreadLines() const { return m_unread; }

signals:
    // F1: the program's help.
    void helpRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    bool Form_QueryUnload();
    void lineArrived();
    void showTitle();
    void Form_Unload();
    void connectMeeting();
    void restoreAskedName();
    void askForCode(bool wrong);

    // A hidden list and the entries appended to its log since it was last brought up to date.
    struct LogView
    {
        QTimer refresh;
        qsizetype appended = 0;
    };
    static constexpr int LogRefreshMilliseconds = 100;
    void logAppended(LogView &view);

    MessagePrompter &m_prompter;
    NoticeBoxes m_notices; // the meeting's notices, in prompter's boxes
    Meeting *m_meeting = nullptr;
    RosterPanel *m_www = nullptr;
    ConnectionPanel *m_ss = nullptr;
    MeetingArea *m_Frame1 = nullptr;
    QListWidget *m_lstSent = nullptr;
    QListWidget *m_lstReceived = nullptr;
    LogView m_sentView;
    LogView m_receivedView;
    std::shared_ptr<BoardLog> m_boardLog = std::make_shared<BoardLog>();
    QPointer<QWidget> m_windowInFront;
    QString m_title;
    QString m_askedName; // what the user asked for before the host gave another name
    int m_unread = 0;
    bool m_activated = false;
    bool m_yieldedToOwnWindow = false;
    bool m_unloaded = false;
};
