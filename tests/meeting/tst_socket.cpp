// The socket layer on its own: the end of a connection reported once however Qt tells of it,
// sockets deleted only later, a peer that stops reading, keepalive and the descriptor limit.
#include "meeting/listener.h"
#include "meeting/socket.h"
#include "peers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <netinet/tcp.h>
#include <sys/resource.h>

namespace {

// Asks the kernel through the descriptor, so a check sees the option in force on the connection
// and not merely what was requested of Qt.
int intOption(const QTcpSocket &socket, int level, int option)
{
    // Stays -1 if getsockopt() fails; none of the values expected below is negative, so a failed
    // call shows up as a mismatch.
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(int(socket.socketDescriptor()), level, option, &value, &size);
    return value;
}

// A listener, the element that accepted one connection, and the plain peer at the other end.
struct AcceptedPair
{
    // Runs the event loop until the element has accepted the peer. If listening fails or five
    // seconds pass, carried stays null, which is why the tests verify it before anything else.
    AcceptedPair()
    {
        // Port 0 lets the system choose a free port; port() then tells the peer where to connect.
        if (!listener.listen(0))
            return;
        // Connected before the peer dials, so the request finds its receiver. The element is the
        // context object, so the connection ends with it.
        QObject::connect(&listener, &MeetingListener::ConnectionRequest, &element,
                         [this](int id) { element.Accept(listener, id); });
        peer.connectToHost(QHostAddress::LocalHost, quint16(listener.port()));
        if (QTest::qWaitFor([this] { return element.State() == MeetingSocket::sckConnected; }, 5000))
            carried = element.findChild<QTcpSocket *>();
    }
    // Members are destroyed in reverse order: the peer goes first, and the listener outlives the
    // element whose handler refers to it.
    MeetingListener listener;
    MeetingSocket element{1};
    QTcpSocket peer;
    // A QPointer turns null when the socket is deleted, which lets a test observe the moment of
    // deletion without owning the socket.
    QPointer<QTcpSocket> carried; // the element's own QTcpSocket
};

} // namespace

class TestSocket : public QObject
{
    Q_OBJECT
private slots:
    void endReportedOnce_data();
    void endReportedOnce();
    void closedInTheHandlerIsDeletedLater();
    void peerThatStopsReadingIsGivenUp();
    void keepAliveOnBothSides();
    void openFileLimitIsRaised();
};

// Crosses two ways of ending with two kinds of traffic: none, or two complete lines followed by a
// fragment without its line end.
void TestSocket::endReportedOnce_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("reset");
    QTest::newRow("close") << QByteArray() << false;
    QTest::newRow("reset") << QByteArray() << true;
    QTest::newRow("lines, then close") << QByteArray("[Message]a\r\n[Message]b\r\n[Mess") << false;
    QTest::newRow("lines, then reset") << QByteArray("[Message]a\r\n[Message]b\r\n[Mess") << true;
}

void TestSocket::endReportedOnce()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, reset);
    AcceptedPair pair;
    QVERIFY(pair.carried);
    // The spies on Qt's own signals are set before the peer acts; they show how many reports the
    // element had to reduce to one.
    QSignalSpy qtErrors(pair.carried.data(), &QAbstractSocket::errorOccurred);
    QSignalSpy qtDisconnects(pair.carried.data(), &QAbstractSocket::disconnected);
    QSignalSpy closed(&pair.element, &MeetingSocket::Closed);
    QString received;
    QString receivedAtEnd;
    connect(&pair.element, &MeetingSocket::DataArrival, this, [&] {
        for (const QString &line : pair.element.takeLines())
            received += line + QLatin1String("\r\n");
    });
    // Copies what had arrived at the moment of Closed. A line handed on after it would reach
    // received but not this copy, and the last comparison would fail.
    connect(&pair.element, &MeetingSocket::Closed, this, [&] { receivedAtEnd = received; });

    pair.peer.write(lines);
    // Hands the bytes to the kernel while the connection still stands, instead of leaving them in
    // Qt's buffer when the end comes.
    pair.peer.flush();
    if (reset)
        resetConnection(pair.peer);
    else
        pair.peer.disconnectFromHost();

    QTRY_COMPARE(closed.count(), 1);
    // Let Qt finish telling of the end in every way it does, and any report still queued run.
    QTRY_COMPARE(pair.carried->state(), QAbstractSocket::UnconnectedState);
    QTRY_VERIFY(qtDisconnects.count() == 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closed.count(), 1);
    // One error is expected in the orderly rows too, since Qt raises RemoteHostClosedError when
    // the other end closes.
    QCOMPARE(qtErrors.count(), 1); // Qt raised both an error and a disconnect
    // The element rests in sckClosing because nobody has called Close() on it; the next test calls
    // it and gets sckClosed.
    QCOMPARE(pair.element.State(), int(MeetingSocket::sckClosing));
    // Complete lines sent before the end are handed on before it; the unfinished rest is not.
    QCOMPARE(receivedAtEnd, lines.isEmpty() ? QString() : QStringLiteral("[Message]a\r\n[Message]b\r\n"));
}

// Closed may be emitted from inside a signal of the QTcpSocket itself. Deleting that socket in the
// handler would pull it from under its own running code, so Close() has to leave the deletion to
// the event loop.
void TestSocket::closedInTheHandlerIsDeletedLater()
{
    AcceptedPair pair;
    QVERIFY(pair.carried);
    QSignalSpy closed(&pair.element, &MeetingSocket::Closed);
    bool aliveAfterClose = false;
    connect(&pair.element, &MeetingSocket::Closed, this, [&] {
        pair.element.Close();
        // Must be sampled inside the handler: by the time the wait below returns, the loop may
        // already have deleted the socket.
        aliveAfterClose = !pair.carried.isNull();
    });
    resetConnection(pair.peer);
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(aliveAfterClose);
    QCOMPARE(pair.element.State(), int(MeetingSocket::sckClosed));
    QTRY_VERIFY(pair.carried.isNull());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closed.count(), 1);
}

void TestSocket::peerThatStopsReadingIsGivenUp()
{
    MeetingListener listener;
    MeetingSocket element(1);
    QVERIFY(listener.listen(0));
    connect(&listener, &MeetingListener::ConnectionRequest, &element, [&](int id) { element.Accept(listener, id); });
    DeafMember deaf(quint16(listener.port()));
    QVERIFY(deaf.connected);
    QTRY_COMPARE(element.State(), int(MeetingSocket::sckConnected));
    QSignalSpy closed(&element, &MeetingSocket::Closed);

    const QByteArray chunk(256 * 1024, 'x');
    qint64 sent = 0;
    // The second condition bounds the loop, so a Closed that never comes ends in a failed
    // comparison and not in an endless test.
    while (closed.isEmpty() && sent < 64 * MeetingSocket::MaxUnsentBytes) {
        // Read before sending, because SendEncoded() may itself end the connection; the chunk that
        // tips it over still counts.
        const bool wasConnected = element.State() == MeetingSocket::sckConnected;
        element.SendEncoded(chunk);
        if (wasConnected)
            sent += chunk.size();
        // Lets the socket write, so the kernel's buffers fill up first and the rest piles up in
        // the element.
        QCoreApplication::processEvents();
    }
    QCOMPARE(closed.count(), 1);
    QVERIFY(sent > MeetingSocket::MaxUnsentBytes);
    // Giving the peer up does not yet drop the backlog; Close() does, as the zero below shows.
    QVERIFY(element.bytesToWrite() > MeetingSocket::MaxUnsentBytes);
    element.Close();
    QCOMPARE(element.bytesToWrite(), 0);
}

// Checks both ways a connection comes about, Accept() on the host's side and Connect() on the
// member's, as each must set the options on its own socket.
void TestSocket::keepAliveOnBothSides()
{
    AcceptedPair pair;
    QVERIFY(pair.carried);
    RawHost host;
    MeetingSocket member(-1);
    member.setRemotePort(host.port());
    QVERIFY(member.Connect(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(member.State(), int(MeetingSocket::sckConnected));
    const QTcpSocket *memberSide = member.findChild<QTcpSocket *>();
    QVERIFY(memberSide);

    // The cast gives both entries the same pointer type, without which the braced list has no
    // deducible element type.
    for (const QTcpSocket *socket : {static_cast<const QTcpSocket *>(pair.carried.data()), memberSide}) {
        QCOMPARE(intOption(*socket, SOL_SOCKET, SO_KEEPALIVE), 1);
        // Idle time and interval are in seconds: the first probe goes out after 10 silent seconds,
        // the next ones 5 seconds apart. TCP_USER_TIMEOUT below counts milliseconds.
        QCOMPARE(intOption(*socket, IPPROTO_TCP, TCP_KEEPIDLE), 10);
        QCOMPARE(intOption(*socket, IPPROTO_TCP, TCP_KEEPINTVL), 5);
        QCOMPARE(intOption(*socket, IPPROTO_TCP, TCP_KEEPCNT), 3);
        // Lines that stay unacknowledged give the peer up after 30 seconds.
        QCOMPARE(intOption(*socket, IPPROTO_TCP, TCP_USER_TIMEOUT), 30000);
    }
}

void TestSocket::openFileLimitIsRaised()
{
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
    if (before.rlim_max < 64)
        QSKIP("The hard limit of open files is too low to lower the soft one.");
    rlimit lowered = before;
    // Lowers only the soft limit, since an unprivileged process could not raise the hard one
    // again. With a hard limit of 4096 the soft one becomes 4095, and the call must bring it back
    // to 4096.
    lowered.rlim_cur = before.rlim_max - 1;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    QVERIFY(MeetingSocket::raiseOpenFileLimit());
    rlimit after{};
    ::getrlimit(RLIMIT_NOFILE, &after);
    QCOMPARE(after.rlim_cur, before.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &before);
}

QTEST_MAIN(TestSocket)
#include "tst_socket.moc"
