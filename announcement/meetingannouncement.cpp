#include "announcement/meetingannouncement.h"

#include "meeting/meeting.h"

MeetingAnnouncement::MeetingAnnouncement(Meeting &meeting, std::unique_ptr<discovery::Announcer> announcer, QObject *parent)
    : QObject(parent), m_meeting(meeting), m_announcer(std::move(announcer))
{
    // Hosting starts and stops with a roster change: the host's own entry, the emptied roster.
    connect(&meeting, &Meeting::rosterChanged, this, &MeetingAnnouncement::follow);
    // Covers a meeting that already hosts, for which no signal may follow.
    follow();
}

MeetingAnnouncement::~MeetingAnnouncement() = default;

void MeetingAnnouncement::follow()
{
    const int port = m_meeting.bHost() ? m_meeting.listeningPort() : 0;
    if (port <= 0) {
        if (m_published)
            m_announcer->withdraw();
        m_published.reset();
        return;
    }
    const Published now{m_meeting.roster().sConnectionName(-1), quint16(port), m_meeting.roster().count()};
    if (!m_published || m_published->name != now.name || m_published->port != now.port)
        m_announcer->publish(now.name, now.port, now.memberCount, m_meeting.fingerprint());
    else if (m_published->memberCount != now.memberCount)
        m_announcer->updateCount(now.memberCount);
    m_published = now;
}
