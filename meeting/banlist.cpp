/*
 * Keeps bans, the names behind them and banned resume tokens, all tied to the one spelling that
 * machine gives an address. Lookups go through the same conversion, so a ban holds however the
 * address is written. Text that is no address converts to an empty string, which ban and banToken
 * do not store.
 */
#include "meeting/banlist.h"

#include <QHostAddress>

QString BanList::canonical(const QString &address)
{
    const QHostAddress host(address);
    if (host.isNull())
        return QString();
    bool isIpv4 = false;
    const quint32 ipv4 = host.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : host.toString();
}

QString BanList::machine(const QString &address)
{
    const QString spelled = canonical(address);
    return !spelled.isEmpty() && QHostAddress(spelled).isLoopback() ? QStringLiteral("127.0.0.1") : spelled;
}

bool BanList::ban(const QString &address, const QString &who)
{
    const QString key = machine(address);
    if (key.isEmpty())
        return false;
    // Names are noted before the check for an existing ban: banning Bob and then Ann from one
    // address returns false the second time, yet leaves "Bob, Ann" to show.
    if (!who.isEmpty() && !m_names[key].contains(who))
        m_names[key].append(who);
    if (m_banned.contains(key))
        return false;
    m_banned.insert(key);
    return true;
}

void BanList::banToken(const QString &token, const QString &address)
{
    if (!token.isEmpty() && !machine(address).isEmpty())
        m_tokens.insert(token, machine(address));
}

QString BanList::bannedAs(const QString &token) const
{
    const auto found = m_tokens.constFind(token);
    return found == m_tokens.cend() ? QString() : m_names.value(*found).join(QStringLiteral(", "));
}

bool BanList::unban(const QString &address)
{
    // Several tokens may point at one address, and each must go, or its holder would still be
    // found by bannedAs.
    m_tokens.removeIf([key = machine(address)](const auto &token) { return token.value() == key; });
    m_names.remove(machine(address));
    return m_banned.remove(machine(address));
}

QString BanList::shown(const QString &address) const
{
    const QString spelled = canonical(address);
    const QStringList names = m_names.value(machine(address));
    return names.isEmpty() ? spelled : QStringLiteral("%1 (%2)").arg(names.join(QStringLiteral(", ")), spelled);
}

QStringList BanList::addresses() const
{
    QStringList list(m_banned.cbegin(), m_banned.cend());
    list.sort();
    return list;
}

BanList::Refusal BanList::refusalFor(const QString &address) const
{
    // A ban outranks the lock, so a banned address gets Banned even while the meeting is locked.
    if (isBanned(address))
        return Refusal::Banned;
    return m_locked ? Refusal::Locked : Refusal::None;
}

void BanList::clear()
{
    m_banned.clear();
    m_names.clear();
    m_tokens.clear();
    m_locked = false;
}
