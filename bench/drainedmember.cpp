#include "bench/drainedmember.h"

#include "gbk/gbk.h"
#include "meeting/protocol.h"

#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

DrainedMember::DrainedMember(quint16 port, const QString &name)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The listener's backlog completes the handshake: connecting does not wait for the host's
    // event loop, which runs on this thread.
    if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return;
    const QByteArray join = gbk::encode(protocol::joinedLine(name)) + "\r\n";
    if (::send(m_fd, join.constData(), size_t(join.size()), MSG_NOSIGNAL) != join.size())
        return;
    m_connected = true;
    m_reader.reset(QThread::create([this] { read(); }));
    m_reader->start();
}

DrainedMember::~DrainedMember()
{
    if (m_fd < 0)
        return;
    // Ends the reader's recv (it returns 0) and the connection.
    ::shutdown(m_fd, SHUT_RDWR);
    if (m_reader)
        m_reader->wait();
    ::close(m_fd);
}

void DrainedMember::read()
{
    char buffer[64 * 1024];
    char last = 0;
    for (;;) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        qint64 lines = 0;
        for (ssize_t i = 0; i < got; ++i) {
            lines += last == '\r' && buffer[i] == '\n';
            last = buffer[i];
        }
        m_lines.fetch_add(lines, std::memory_order_relaxed);
    }
}

} // namespace bench
