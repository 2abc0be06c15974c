/*
 * Keeps host fingerprints as hex text in an ini file and decides whether a host may be joined. The
 * checking, listing and forgetting methods each open the file anew through QSettings, so the path
 * is the only state an object holds. Looking up, pinning and forgetting all build their key with
 * keyOf, and pins() takes that key apart again.
 */
#include "meeting/pinstore.h"

#include "meeting/hostidentity.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

PinStore::PinStore(const QString &directory)
{
    const QString folder = directory.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        : directory;
    m_path = QDir(folder).filePath(QLatin1String(FileName));
}

// One key per host: its address as typed, lower case, and its port. QSettings would read a
// slash as a group and a colon of an IPv6 address is fine inside a key.
QString PinStore::keyOf(const QString &address, int port)
{
    // " Host/A " with port 5000 becomes "pins/host_a 5000". The space before the port is what
    // pins() splits at.
    QString host = address.trimmed().toLower();
    host.replace(u'/', u'_').replace(u'\\', u'_');
    return QStringLiteral("pins/%1 %2").arg(host).arg(port);
}

QByteArray PinStore::pinned(const QString &address, int port) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    // A missing key reads as an empty string and so gives an empty array, which check() takes as
    // never pinned.
    return QByteArray::fromHex(settings.value(keyOf(address, port)).toString().toLatin1());
}

bool PinStore::check(const QString &address, int port, const QByteArray &presented, const QString &announced,
                     PinRefusal *refusal)
{
    const QByteArray pin = pinned(address, port);
    PinRefusal why;
    why.address = address.trimmed();
    why.port = port;
    why.pinned = HostIdentity::shortForm(pin);
    why.presented = HostIdentity::shortForm(presented);
    why.announced = announced.trimmed().toUpper();
    bool refused = true;
    // The first reason that applies is the one reported: a host that differs from both its pin and
    // its announcement counts as Changed.
    if (presented.isEmpty())
        why.reason = PinRefusal::Reason::Downgrade;
    else if (!pin.isEmpty() && pin != presented)
        why.reason = PinRefusal::Reason::Changed;
    else if (!why.announced.isEmpty() && why.announced != why.presented)
        why.reason = PinRefusal::Reason::AnnouncedDiffers;
    else
        refused = false;
    // A host that offers no encryption, was never pinned and announced no fingerprint is
    // joined in the clear.
    if (presented.isEmpty() && pin.isEmpty() && why.announced.isEmpty())
        return true;
    if (refused) {
        if (refusal)
            *refusal = why;
        return false;
    }
    // presented cannot be empty here, as that case has already returned, so an empty pin is never
    // stored.
    if (pin.isEmpty()) {
        QSettings settings(m_path, QSettings::IniFormat);
        settings.setValue(keyOf(address, port), QString::fromLatin1(presented.toHex()));
        settings.sync();
    }
    return true;
}

QList<PinStore::Pin> PinStore::pins() const
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("pins"));
    QList<Pin> result;
    for (const QString &key : settings.childKeys()) {
        // The last space is the separator, since the address may hold spaces itself.
        const qsizetype space = key.lastIndexOf(u' ');
        bool ok = false;
        const int port = space > 0 ? key.mid(space + 1).toInt(&ok) : 0;
        if (!ok)
            continue;
        result.append({key.left(space), port,
                       HostIdentity::shortForm(QByteArray::fromHex(settings.value(key).toString().toLatin1()))});
    }
    return result;
}

bool PinStore::forget(const QString &address, int port)
{
    QSettings settings(m_path, QSettings::IniFormat);
    const QString key = keyOf(address, port);
    if (!settings.contains(key))
        return false;
    settings.remove(key);
    settings.sync();
    return true;
}
