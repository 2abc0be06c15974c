#pragma once
// A stand-in for DNS-SD in tests: announcers of every FakeDnsSd on one FakeNetwork put their
// meeting there, browsers on it list what is there. The network logs what announcers do.

#include "discovery/dnssd.h"

#include <QMap>
#include <QStringList>

namespace discovery {

class FakeNetwork final : public QObject
{
    Q_OBJECT
public:
    QList<MeetingEntry> entries() const;
    void put(const void *owner, const MeetingEntry &entry); // announce, or replace owner's meeting
    void remove(const void *owner);

    QStringList log; // "publish Ann 600 1 AB:CD:..." (the fingerprint if any), "count 2", "withdraw"

signals:
    void changed();

private:
    QMap<const void *, MeetingEntry> m_entries;
};

class FakeDnsSd final : public DnsSd
{
public:
    // address: where this copy's announcements say the host is.
    FakeDnsSd(FakeNetwork &network, const QString &address) : m_network(network), m_address(address) {}

    std::unique_ptr<Announcer> newAnnouncer() override;
    std::unique_ptr<Browser> newBrowser() override;

private:
    FakeNetwork &m_network;
    QString m_address;
};

} // namespace discovery
