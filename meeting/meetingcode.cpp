#include "meeting/meetingcode.h"

#include "gbk/gbk.h"
#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"

#include <QCryptographicHash>

#include <openssl/crypto.h>

namespace {

// Both sides are hashed first and compared by OpenSSL's constant-time comparison, so that
// neither their lengths nor their first difference shows in the time it takes.
QByteArray digest(QStringView text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

bool MeetingCode::isValid(const QString &text)
{
    return !NamePolicy::isBlank(text) && text.size() <= MaxLength && !linebreaks::contains(text)
        && gbk::decode(gbk::encode(text)) == text;
}

bool MeetingCode::matches(QStringView given) const
{
    if (m_code.isEmpty())
        return false;
    const QByteArray expected = digest(m_code);
    const QByteArray actual = digest(given);
    return CRYPTO_memcmp(expected.constData(), actual.constData(), size_t(expected.size())) == 0;
}

int MeetingCode::wrongFrom(const QString &address)
{
    // Addresses whose count has been forgotten go now and then, so that a scan of many
    // addresses cannot grow the table without end.
    if (m_wrong.size() > 1024)
        m_wrong.removeIf([this](const auto &entry) { return entry.value().last.hasExpired(m_limits.forgetAfterMs); });
    Wrong &wrong = m_wrong[address];
    if (!wrong.last.isValid() || wrong.last.hasExpired(m_limits.forgetAfterMs))
        wrong.count = 0;
    wrong.last.start();
    const int doublings = qMin(wrong.count++, 30);
    return int(qMin<qint64>(qint64(m_limits.firstDelayMs) << doublings, m_limits.maxDelayMs));
}

void MeetingCode::clear()
{
    m_code.clear();
    m_wrong.clear();
}
