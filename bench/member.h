#pragma once
// A member of the benchmark: a plain member that timestamps every line it receives and notes
// when the roster it keeps (from a full roster and the single entries that follow it) first
// reaches the size it waits for. An encrypted one speaks TLS 1.3 to the host (Qt's QSslSocket:
// the members' side is the load, not what is measured).

#include "tests/support/plainmember.h"

#include <QSet>

#include <functional>

namespace bench {

class Member final : public PlainMember
{
public:
    explicit Member(QString name, bool encrypted = false) : m_name(std::move(name)), m_encrypted(encrypted) {}

    // Connects (from the local address from when one is given) and waits for the connection
    // (and an encrypted member's handshake); lines then go out without delay.
    bool connectTo(quint16 port, const QHostAddress &from = QHostAddress());
    // An encrypted member starts its connection and handshake without waiting for them:
    // isConnected() tells when they are done.
    void startTls(quint16 port);
    bool isConnected() const;
    // Sends "[Joined]" + name.
    void join() { PlainMember::join(m_name); }

    const QString &name() const { return m_name; }
    qint64 linesReceived() const { return m_lines; }
    // Waits for a roster of that many people: rosterArrivedNs() is then the arrival of the line
    // that first made it that size (0 until it came).
    void expectRoster(int size)
    {
        m_rosterExpected = size;
        m_rosterArrivedNs = 0;
    }
    qint64 rosterArrivedNs() const { return m_rosterArrivedNs; }

    // Called for every received line (without CR LF) with its arrival time.
    std::function<void(QByteArrayView line, qint64 ns)> onLine;

private:
    void bytesArrived(QByteArrayView bytes) override;
    void lineArrived(QByteArrayView line) override;

    QString m_name;
    bool m_encrypted = false;
    qint64 m_arrivedNs = 0;
    qint64 m_lines = 0;
    QSet<int> m_people; // indices in the roster
    int m_rosterExpected = -1;
    qint64 m_rosterArrivedNs = 0;
};

} // namespace bench
