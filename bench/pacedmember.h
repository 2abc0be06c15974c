#pragma once
// A member of a classroom on a weak link: it reads at most a given number of bytes a second
// (0: as fast as they come), through a small receive buffer, and stops reading for a while when
// told to stall. It counts the strokes and board lines it reads and whether the host closed it.

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

namespace bench {

class PacedMember
{
public:
    PacedMember(QString name, int bytesPerSecond);
    PacedMember(const PacedMember &) = delete;
    PacedMember &operator=(const PacedMember &) = delete;
    ~PacedMember();

    // Connects and joins; true once connected.
    bool connectTo(quint16 port);
    // Reads nothing for ms from now, then reads on at its rate.
    void stallFor(int ms);
    // "[Line]" and "[Message]" lines read.
    qint64 drawingAndBoardLines() const { return m_lines; }
    bool closed() const { return m_socket.state() != QAbstractSocket::ConnectedState; }

private:
    void tick();

    QString m_name;
    int m_rate;
    QTcpSocket m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_stallUntilMs = 0;
    double m_credit = 0;
    QByteArray m_rest; // an unfinished line
    qint64 m_lines = 0;
};

} // namespace bench
