#pragma once
// The meeting tavelin-host holds: hosted on the given port, announced on the network while it
// is (where an Avahi daemon runs), its status and message board lines printed as they appear,
// what the meeting would tell a user in a box written to standard error in words of its own.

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
    class ConsoleNotices final : public NoticeReceiver
    {
    public:
        void tell(const MeetingNotice &notice) override;
    };

    HostOptions m_options;
    QTextStream &m_out;
    ConsoleNotices m_notices;
    Meeting m_meeting{&m_notices};
    MeetingAnnouncement m_announcement;
};
