#include "meeting/meetingcode.h"

#include "gbk/gbk.h"
#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"

#include <QCryptographicHash>

namespace {

// Both sides are hashed first, so that neither their lengths nor their first difference shows
// in the time the comparison takes.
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
    unsigned char difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return difference == 0;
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
