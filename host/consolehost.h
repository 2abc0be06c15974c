#pragma once
// The meeting tavelin-host holds: hosted on the given port, announced on the network while it
// is (where an Avahi daemon runs), its status and message board lines printed as they appear,
// its message boxes written to standard error and answered with OK.

#include "announcement/meetingannouncement.h"
#include "host/hostoptions.h"
#include "meeting/meeting.h"

#include <QObject>

class QTextStream;

class ConsoleHost final : public QObject
{
    Q_OBJECT
public:
    ConsoleHost(const HostOptions &options, QTextStream &out, QObject *parent = nullptr);

    Meeting &meeting() { return m_meeting; }
    // Starts hosting and prints the port listened on; false when the port cannot be had.
    bool start();
    // Closes every member's connection.
    void stop();

private:
    class ConsolePrompter final : public MessagePrompter
    {
    public:
        messagebox::Result showMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                          const QString &helpFile, int helpContext) override;
    };

    HostOptions m_options;
    QTextStream &m_out;
    ConsolePrompter m_prompter;
    Meeting m_meeting{&m_prompter};
    MeetingAnnouncement m_announcement;
};
