#pragma once
// Meetings on the local network by DNS-SD: a host announces its meeting as a service of type
// _orbisk._tcp on its listening port, the host's name as the instance name, and in the TXT record
// the member count ("members=N") and the short fingerprint of its identity ("fingerprint=..."),
// which a member checks against the one the host presents; the meeting window browses for them.

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace discovery {

inline constexpr char ServiceType[] = "_orbisk._tcp";
inline constexpr char MembersKey[] = "members";
inline constexpr char FingerprintKey[] = "fingerprint";

// One meeting found on the network.
struct MeetingEntry
{
    QString name;         // the instance name: the host's name
    QString address;      // the host's address, as text that a member can connect to
    quint16 port = 0;
    int memberCount = -1; // -1 when the announcement carries none
    QString fingerprint{}; // the host's short fingerprint, empty when the announcement carries none

    bool operator==(const MeetingEntry &other) const
    {
        return name == other.name && address == other.address && port == other.port
               && memberCount == other.memberCount && fingerprint == other.fingerprint;
    }
};

// The member count as the TXT record carries it, and back; -1 for a missing or unreadable one.
QByteArray membersRecord(int memberCount);
int memberCountFromRecord(const QByteArray &keyValue);
// The fingerprint as the TXT record carries it, and back; empty for a missing or unreadable one.
QByteArray fingerprintRecord(const QString &fingerprint);
QString fingerprintFromRecord(const QByteArray &keyValue);
// The order in which browsers list their entries: by name, then address and port.
void sortEntries(QList<MeetingEntry> &entries);
// One entry per meeting: a host is seen once per interface it announces on (its loopback and
// its LAN address), under the same name and port; the LAN address is kept, as members can use it.
QList<MeetingEntry> oneEntryPerMeeting(const QList<MeetingEntry> &entries);

// Announces one meeting; publishing again replaces the announcement.
class Announcer : public QObject
{
    Q_OBJECT
public:
    // fingerprint: the host's short fingerprint, empty for none.
    virtual void publish(const QString &name, quint16 port, int memberCount, const QString &fingerprint) = 0;
    virtual void updateCount(int memberCount) = 0;
    virtual void withdraw() = 0;
};

// Follows the meetings announced on the network from its creation on.
class Browser : public QObject
{
    Q_OBJECT
public:
    virtual QList<MeetingEntry> entries() const = 0; // in sortEntries' order

signals:
    void entriesChanged();
};

// A way of announcing and browsing: the system's daemon, or a stand-in. What it makes keeps
// what it needs of it alive, so they may go in any order.
class DnsSd
{
public:
    virtual ~DnsSd() = default;
    virtual std::unique_ptr<Announcer> newAnnouncer() = 0;
    virtual std::unique_ptr<Browser> newBrowser() = 0;
};

// The system's DNS-SD: the Avahi daemon.
std::shared_ptr<DnsSd> systemDnsSd();

} // namespace discovery
