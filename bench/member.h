#pragma once
// A member of the benchmark: a plain TCP connection to the host that sends protocol lines and
// timestamps every line it receives.

#include <QByteArray>
#include <QTcpSocket>
#include <functional>

namespace bench {

class Member
{
public:
    explicit Member(QString name) : m_name(std::move(name)) {}

    bool connectTo(quint16 port);
    // Sends "[Joined]" + name.
    void join();
    void send(const QByteArray &bytes);
    void sendLine(const QString &line);

    const QString &name() const { return m_name; }
    QTcpSocket &socket() { return m_socket; }
    qint64 linesReceived() const { return m_lines; }
    // Waits for a roster of that many people: rosterArrivedNs() is then the arrival of the first
    // roster sent in full at that size (0 until it came).
    void expectRoster(int size)
    {
        m_rosterExpected = size;
        m_rosterArrivedNs = 0;
    }
    qint64 rosterArrivedNs() const { return m_rosterArrivedNs; }

    // Called for every received line (without CR LF) with its arrival time.
    std::function<void(QByteArrayView line, qint64 ns)> onLine;

private:
    void readLines();

    QString m_name;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    qint64 m_lines = 0;
    int m_people = 0;
    int m_rosterExpected = -1;
    qint64 m_rosterArrivedNs = 0;
};

} // namespace bench
