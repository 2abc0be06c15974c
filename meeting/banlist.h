#pragma once
// Who the host keeps out: addresses banned for the rest of the meeting, and the lock that keeps
// out every newcomer. Addresses are compared in one spelling: an IPv4 address that reaches a
// dual-stack listener as "::ffff:a.b.c.d" is "a.b.c.d". The host's own machine is one machine
// however it is reached (127.0.0.0/8, ::1): a ban of any of its addresses covers them all, and
// is kept as "127.0.0.1". Any other ban covers the address banned, which a machine with several
// addresses can get around.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class BanList
{
public:
    enum class Refusal { None, Banned, Locked };

    // The spelling addresses are kept and shown in; empty for text that is no address.
    static QString canonical(const QString &address);
    // The spelling bans are kept in: canonical, every loopback address "127.0.0.1".
    static QString machine(const QString &address);

    // False when the address is no address or was banned already. who is the name it was banned
    // as, kept to show with it (a second one banned from there is added).
    bool ban(const QString &address, const QString &who = QString());
    // The banned member held token (its resume token): a copy that presents it is that member,
    // from whatever address it comes. Lifted with the ban of address.
    void banToken(const QString &token, const QString &address);
    // The names the member holding token was banned as ("Bob"), empty when token is not banned.
    QString bannedAs(const QString &token) const;
    // False when the address was not banned.
    bool unban(const QString &address);
    bool isBanned(const QString &address) const { return m_banned.contains(machine(address)); }
    QStringList addresses() const; // sorted, as machine() spells them
    // "Bob (127.0.0.21)" for an address whose ban was given a name, else the address alone;
    // the address as given, the names those its machine was banned as.
    QString shown(const QString &address) const;

    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }

    // Why a new connection from address is refused, if it is.
    Refusal refusalFor(const QString &address) const;
    // The meeting ended: the bans and the lock with it.
    void clear();

private:
    QSet<QString> m_banned;
    QHash<QString, QStringList> m_names; // who was banned from each address, when known
    QHash<QString, QString> m_tokens;    // banned members' resume tokens -> the address banned
    bool m_locked = false;
};
