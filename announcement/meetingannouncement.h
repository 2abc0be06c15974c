#pragma once
// Keeps a meeting's announcement in step with the meeting: published while this copy hosts
// (the host's name, the port it listens on, the number of people in the roster, the host's
// fingerprint), the count
// updated as people come and go, withdrawn when hosting stops.

#include "discovery/dnssd.h"

#include <QObject>
#include <memory>
#include <optional>

class Meeting;

class MeetingAnnouncement final : public QObject
{
    Q_OBJECT
public:
    MeetingAnnouncement(Meeting &meeting, std::unique_ptr<discovery::Announcer> announcer, QObject *parent = nullptr);
    ~MeetingAnnouncement() override;

private:
    struct Published
    {
        QString name;
        quint16 port = 0;
        int memberCount = 0;
    };

    void follow();

    Meeting &m_meeting;
    std::unique_ptr<discovery::Announcer> m_announcer;
    std::optional<Published> m_published;
};
