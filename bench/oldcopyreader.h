#pragma once
// A member that reads as a copy of the program that follows the protocol to the letter: every
// arrival is handled by itself, its complete lines in order, and the text after its last CR LF
// is dropped, not kept for the next arrival. A line that reaches it in pieces (a write the
// kernel cut short, or several lines in one write that the network split) is lost at such a
// copy; this reader counts what it keeps.

#include "tests/support/plainmember.h"

#include <functional>

namespace bench {

class OldCopyReader final : public PlainMember
{
public:
    explicit OldCopyReader(QString name) : m_name(std::move(name)) {}

    // Connects and waits for the connection.
    bool connectTo(quint16 port);
    void join() { PlainMember::join(m_name); } // "[Joined]" + name

    // Lines ended by a CR LF that arrived, whether kept or not: what the host wrote.
    qint64 linesArrived() const { return m_arrived; }
    // Arrivals that ended inside a line, whose rest was dropped.
    qint64 brokenArrivals() const { return m_broken; }

    // Called for every line kept (without CR LF) with its arrival time.
    std::function<void(QByteArrayView line, qint64 ns)> onLine;

private:
    void bytesArrived(QByteArrayView bytes) override;

    QString m_name;
    qint64 m_arrived = 0;
    qint64 m_broken = 0;
};

} // namespace bench
