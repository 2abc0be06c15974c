/*
 * Keeps announcements in a map inside FakeNetwork instead of on a real network. Each announcer
 * owns at most one entry, keyed by its own address in memory; putting or removing it emits
 * changed(), which browsers pass on as entriesChanged() within the same call.
 */
#include "discovery/fakednssd.h"

namespace discovery {

namespace {

class FakeAnnouncer final : public Announcer
{
public:
    FakeAnnouncer(FakeNetwork &network, const QString &address) : m_network(network), m_address(address) {}
    // Does nothing to the map if withdraw() already removed the entry, and unlike withdraw()
    // leaves no line in the log. The network must outlive its announcers.
    ~FakeAnnouncer() override { m_network.remove(this); }

    void publish(const QString &name, quint16 port, int memberCount, const QString &fingerprint) override
    {
        // Logged before put(), so a slot run by changed() already finds the line.
        m_network.log << QStringLiteral("publish %1 %2 %3").arg(name).arg(port).arg(memberCount)
                             + (fingerprint.isEmpty() ? QString() : u' ' + fingerprint);
        m_published = MeetingEntry{name, m_address, port, memberCount, fingerprint};
        m_network.put(this, m_published);
    }
    void updateCount(int memberCount) override
    {
        m_network.log << QStringLiteral("count %1").arg(memberCount);
        // Only the count changes; name, port and fingerprint are those of the last publish().
        m_published.memberCount = memberCount;
        m_network.put(this, m_published);
    }
    void withdraw() override
    {
        m_network.log << QStringLiteral("withdraw");
        m_network.remove(this);
    }

private:
    FakeNetwork &m_network;
    QString m_address;
    MeetingEntry m_published;
};

class FakeBrowser final : public Browser
{
public:
    explicit FakeBrowser(FakeNetwork &network) : m_network(network)
    {
        connect(&network, &FakeNetwork::changed, this, &Browser::entriesChanged);
    }
    QList<MeetingEntry> entries() const override { return m_network.entries(); }

private:
    FakeNetwork &m_network;
};

} // namespace

QList<MeetingEntry> FakeNetwork::entries() const
{
    QList<MeetingEntry> list = m_entries.values();
    // The map is ordered by owner pointer, which means nothing to a reader and varies between
    // runs.
    sortEntries(list);
    return list;
}

void FakeNetwork::put(const void *owner, const MeetingEntry &entry)
{
    m_entries.insert(owner, entry);
    emit changed();
}

void FakeNetwork::remove(const void *owner)
{
    // Removing an owner that has no entry is allowed and sends no signal.
    if (m_entries.remove(owner))
        emit changed();
}

std::unique_ptr<Announcer> FakeDnsSd::newAnnouncer()
{
    return std::make_unique<FakeAnnouncer>(m_network, m_address);
}

std::unique_ptr<Browser> FakeDnsSd::newBrowser()
{
    return std::make_unique<FakeBrowser>(m_network);
}

} // namespace discovery
