#pragma once
// The outgoing queue: two parallel lists of protocol lines (without CR LF) and their destination
// keys, "sckConnect" for the member's connection to the host and "sckConnection(n)" for the
// host's connection n. The send timer takes at most one line per tick from it.

#include <QString>
#include <QStringList>
#include <functional>

class SendQueue
{
public:
    static QString serverKey() { return QStringLiteral("sckConnect"); }
    static QString connectionKey(int n) { return QStringLiteral("sckConnection(%1)").arg(n); }
    // The connection index a key names, or -1 for "sckConnect" and keys naming no connection.
    static int connectionIndex(const QString &key);

    void append(const QString &data, const QString &to);
    int size() const { return int(m_colSendData.size()); }
    bool isEmpty() const { return m_colSendData.isEmpty(); }
    const QStringList &colSendData() const { return m_colSendData; }
    const QStringList &colSendTo() const { return m_colSendTo; }

    // The first entry, from the front, whose destination can take a line now; -1 if none.
    int firstSendable(const std::function<bool(const QString &to)> &canSend) const;
    void removeAt(int i);
    // Drops every line still waiting for the destination key.
    void discard(const QString &to);
    void clear();

private:
    QStringList m_colSendData;
    QStringList m_colSendTo;
};
