#pragma once
// Test peers that speak the meeting protocol byte for byte: a raw member socket, a raw host,
// a member that never reads, and a prompter that records message boxes instead of showing them.

#include "meeting/meeting.h"
#include "meeting/messageprompter.h"
#include "meeting_window/noticeboxes.h"
#include "tests/support/plainmember.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

struct PromptCall
{
    QString text;
    messagebox::Flags flags;
    QString title;
};

// Records the boxes asked, the meeting's notices among them as the window words them.
class RecordingPrompter final : public MessagePrompter, public NoticeReceiver
{
public:
    void tell(const MeetingNotice &notice) override { m_boxes.tell(notice); }
    messagebox::Result showMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                      const QString &, int) override
    {
        calls.append({text, flags, title});
        return answer;
    }
    QList<PromptCall> calls;
    messagebox::Result answer = messagebox::ResultOk;

private:
    NoticeBoxes m_boxes{*this};
};

// Runs the event loop, without the pauses of QTest::qWaitFor, until done() or the timeout: the
// send timer ticks every millisecond meanwhile.
inline bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.hasExpired(timeoutMs))
            loop.quit();
    });
    poll.start();
    if (!done())
        loop.exec();
    return done();
}

inline QByteArray gbk(const QString &text)
{
    return QStringEncoder("GBK").encode(text);
}

// Keeps what arrives on one connection and cuts it into decoded lines.
class LineCollector : public PlainMember
{
    Q_OBJECT
public:
    QStringList lines() const
    {
        QStringList result;
        const QList<QByteArray> parts = bytes.split('\n');
        for (int i = 0; i + 1 < parts.size(); ++i)
            result << QStringDecoder("GBK").decode(parts[i].chopped(parts[i].endsWith('\r') ? 1 : 0));
        return result;
    }

    QByteArray bytes;

protected:
    void bytesArrived(QByteArrayView arrived) override { bytes += arrived; }
};

// A member without the program: a plain TCP client.
class RawMember : public LineCollector
{
    Q_OBJECT
public:
    // from: the local address to connect from (any loopback address works on Linux).
    explicit RawMember(quint16 port, const QHostAddress &from = QHostAddress())
    {
        connectTo(port, from);
        connected = waitForConnected(5000);
    }
    bool connected = false;
};

// A host without the program: a listener that takes one member. Like a copy that knows no TLS,
// it closes a connection that begins with a TLS handshake; a member of this program then comes
// again in plain text.
class RawHost : public LineCollector
{
    Q_OBJECT
public:
    RawHost()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] { attach(m_server.nextPendingConnection()); });
    }
    quint16 port() const { return m_server.serverPort(); }
    bool hasMember() const { return socket() != nullptr; }
    int tlsRefused = 0; // connections closed for beginning with a TLS handshake
    // Answers a handshake with a line and keeps the connection, as a machine in the middle
    // that pretends to be a host without TLS would.
    bool answersHandshake = false;

protected:
    void bytesArrived(QByteArrayView arrived) override
    {
        if (bytes.isEmpty() && arrived.startsWith(char(0x16))) {
            ++tlsRefused;
            if (answersHandshake) {
                send("[Message]Mallory: hello\r\n");
                return;
            }
            QTcpSocket *refused = socket();
            reset();
            refused->abort();
            refused->deleteLater();
            return;
        }
        LineCollector::bytesArrived(arrived);
    }

private:
    QTcpServer m_server;
};

// The roster as "name:index" texts, top to bottom.
inline QStringList rosterOf(const Meeting &meeting)
{
    QStringList list;
    for (const RosterEntry &entry : meeting.roster().entries())
        list << QStringLiteral("%1:%2").arg(entry.text).arg(entry.itemData);
    return list;
}
// A plain member that joins host (listening on port) as name; null unless the host's roster
// shows it at index within 5 s and, where settled, the host has nothing left to send.
inline std::unique_ptr<RawMember> joinRawMember(const Meeting &host, quint16 port, const QString &name, int index,
                                                bool settled = false)
{
    auto member = std::make_unique<RawMember>(port);
    if (!member->connected)
        return nullptr;
    member->join(name);
    const QString entry = QStringLiteral("%1:%2").arg(name).arg(index);
    const auto joined = [&] { return rosterOf(host).contains(entry) && (!settled || host.queue().isEmpty()); };
    return QTest::qWaitFor(joined, 5000) ? std::move(member) : nullptr;
}

// A member that connects and then never reads: a plain blocking socket with a small receive
// buffer, outside Qt's event loop, so nothing drains it behind the test's back.
class DeafMember
{
public:
    explicit DeafMember(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~DeafMember()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeafMember(const DeafMember &) = delete;
    DeafMember &operator=(const DeafMember &) = delete;

    bool send(const QByteArray &bytes) { return ::send(m_fd, bytes.constData(), bytes.size(), 0) == bytes.size(); }
    // What has arrived and not been read, without waiting: the member reads again.
    QByteArray drain()
    {
        QByteArray all;
        char buffer[16384];
        for (ssize_t n; (n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            all.append(buffer, n);
        return all;
    }
    bool connected = false;

private:
    int m_fd = -1;
};

// The newest line of a status box or message board.
inline QString lastLine(const QString &text)
{
    return text.section(QStringLiteral("\r\n"), -1);
}
