// Encryption: the host's identity offered on its port, the member's check of its host.
#include "meeting/meeting.h"

#include "meeting/hostidentity.h"
#include "meeting/tlslink.h"

#include <QStandardPaths>

void Meeting::setConfigDirectory(const QString &directory)
{
    m_configDirectory = directory;
    m_member.setPinDirectory(directory);
}

QString Meeting::fingerprint() const
{
    switch (m_role) {
    case Role::Host:
        return m_ownFingerprint;
    case Role::Member:
        return m_member.hostFingerprint();
    case Role::Idle:
    case Role::Connecting:
        return QString();
    }
    return QString();
}

bool Meeting::memberEncrypted(int index) const
{
    if (m_role != Role::Host)
        return false;
    if (index == -1)
        return true;
    const MemberLink *member = m_host.link(index);
    return member && member->isEncrypted();
}

// Made on first use and read from then on; without it the meeting is hosted in plain text alone.
void Meeting::offerTls()
{
    const QString directory = m_configDirectory.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        : m_configDirectory;
    HostIdentity identity;
    QString error;
    std::shared_ptr<TlsContext> context;
    if (identity.loadOrCreate(directory))
        context = TlsContext::server(identity.keyPem(), identity.certificatePem(), &error);
    else
        error = identity.errorString();
    m_host.offerTls(context);
    m_ownFingerprint = context ? HostIdentity::shortForm(identity.fingerprint()) : QString();
    if (!context)
        UpdateStatus(tr("没有主机的密钥, 会议不加密: %1").arg(error));
}

void Meeting::refuseHostIdentity(const PinRefusal &refusal)
{
    m_rejoin.stop();
    m_member.abandon();
    UpdateStatus(tr("主机 %1 端口 %2 的身份没有得到确认, 没有连接.").arg(refusal.address).arg(refusal.port));
    UpdateStatus(tr("断开连接."));
    setRole(Role::Idle);
    emit hostIdentityRefused(refusal);
}

QString Meeting::plainTextStatus()
{
    return tr("主机不提供加密: 会议以明文进行.");
}

void Meeting::fallBackToPlain()
{
    UpdateStatus(plainTextStatus());
    emit plainTextFallback();
}
