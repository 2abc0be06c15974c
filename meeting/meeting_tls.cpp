// Encryption: the host's identity offered on its port, what the member knows of its host's.
#include "meeting/meeting.h"

#include "meeting/hostidentity.h"
#include "meeting/hostmeeting.h"
#include "meeting/openmeeting.h"
#include "meeting/socket.h"
#include "meeting/tlslink.h"

#include <QStandardPaths>

void Meeting::setConfigDirectory(const QString &directory)
{
    // Read by offerTls when hosting starts, so a later change counts from the next meeting hosted.
    // Empty selects the platform's configuration directory.
    m_configDirectory = directory;
}

QString Meeting::fingerprint() const
{
    return m_open ? m_open->fingerprint() : QString();
}

bool Meeting::isEncrypted() const
{
    return m_open && m_open->isEncrypted();
}

bool Meeting::memberEncrypted(int index) const
{
    return m_open && m_open->memberEncrypted(index);
}

QString Meeting::announcedKey(const QString &address, int port)
{
    // Trimming and lower case make different spellings meet in one key: " MyHost " with port 5000
    // becomes "myhost 5000".
    return address.trimmed().toLower() + u' ' + QString::number(port);
}

void Meeting::setAnnouncedFingerprint(const QString &address, int port, const QString &fingerprint)
{
    // A blank fingerprint withdraws the announced one, so no empty value is ever stored here.
    if (fingerprint.trimmed().isEmpty())
        m_announced.remove(announcedKey(address, port));
    else
        m_announced.insert(announcedKey(address, port), fingerprint.trimmed());
}

// Made on first use and read from then on; without it the meeting is hosted in plain text alone.
void Meeting::offerTls(HostMeeting &host)
{
    const QString directory = m_configDirectory.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        : m_configDirectory;
    HostIdentity identity;
    QString error;
    std::shared_ptr<TlsContext> context;
    // Either step can fail, loading the identity or building the context, and both leave the
    // context null and their reason in error.
    if (identity.loadOrCreate(directory))
        context = TlsContext::server(identity.keyPem(), identity.certificatePem(), &error);
    else
        error = identity.errorString();
    // Called without a context too, with an empty fingerprint to match, so the host is told in
    // both cases.
    host.offerTls(context, context ? HostIdentity::shortForm(identity.fingerprint()) : QString());
    if (!context)
        UpdateStatus(tr("没有主机的密钥, 会议不加密: %1").arg(error));
}

QString Meeting::plainTextStatus()
{
    return tr("主机不提供加密: 会议以明文进行.");
}
