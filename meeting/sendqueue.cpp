#include "meeting/sendqueue.h"

int SendQueue::connectionIndex(const QString &key)
{
    static const QString prefix = QStringLiteral("sckConnection");
    if (!key.startsWith(prefix) || key.size() < 16 || key.at(13) != u'(' || !key.endsWith(u')'))
        return -1;
    bool ok = false;
    const int n = QStringView(key).sliced(14, key.size() - 15).toInt(&ok);
    return ok ? n : -1;
}

void SendQueue::append(const QString &data, const QString &to)
{
    m_colSendData.append(data);
    m_colSendTo.append(to);
}

int SendQueue::firstSendable(const std::function<bool(const QString &)> &canSend) const
{
    for (int i = 0; i < size(); ++i) {
        if (canSend(m_colSendTo.at(i)))
            return i;
    }
    return -1;
}

void SendQueue::removeAt(int i)
{
    m_colSendData.removeAt(i);
    m_colSendTo.removeAt(i);
}

void SendQueue::discard(const QString &to)
{
    for (int i = size() - 1; i >= 0; --i) {
        if (m_colSendTo.at(i) == to)
            removeAt(i);
    }
}

void SendQueue::clear()
{
    m_colSendData.clear();
    m_colSendTo.clear();
}
