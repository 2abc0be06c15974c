#pragma once
// The fingerprints of the hosts a member has met, one per host address and port, pinned on
// first use in the user's configuration ("host-pins.ini"): the same host is joined, a changed
// one is refused before any line is sent, and so is a host that now offers no encryption or
// presents another fingerprint than the network announced for it.

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// Why a host's identity was refused, for the member's box.
struct PinRefusal
{
    enum class Reason {
        Changed,          // another fingerprint than the one pinned
        AnnouncedDiffers, // another fingerprint than the one announced on the network
        Downgrade,        // a pinned host that now offers no encryption
    };
    QString address;
    int port = 0;
    QString pinned;    // short form; empty when nothing was pinned
    QString presented; // short form; empty when the host presented none (a downgrade)
    QString announced; // short form; empty when nothing was announced
    Reason reason = Reason::Changed;
};
Q_DECLARE_METATYPE(PinRefusal)

class PinStore
{
public:
    static constexpr const char *FileName = "host-pins.ini";

    // The store in directory; empty: the user's configuration (AppConfigLocation).
    explicit PinStore(const QString &directory = QString());

    // The fingerprint pinned for address and port, empty when none.
    QByteArray pinned(const QString &address, int port) const;
    // Checks the fingerprint a host presented (empty: it offers no encryption) against its pin
    // and what was announced for it (a short form; empty: nothing). A first fingerprint is
    // pinned. Returns whether the host may be joined; refusal says why not.
    bool check(const QString &address, int port, const QByteArray &presented, const QString &announced,
               PinRefusal *refusal);
    // Forgets the pin of address and port; false when there was none.
    bool forget(const QString &address, int port);

    // One pinned host: its address as kept (lower case), its port and its fingerprint's short form.
    struct Pin
    {
        QString address;
        int port = 0;
        QString fingerprint;
    };
    // Every host pinned, in the order the file keeps them.
    QList<Pin> pins() const;

private:
    static QString keyOf(const QString &address, int port);
    QString m_path;
};
