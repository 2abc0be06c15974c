// The host's writes on worker threads, through the meeting objects on loopback with a meeting
// large enough for a tick to be shared out: every line arrives whole and in order when the
// kernel stops taking one member's lines halfway through the ticks, members that reset their
// connections while the workers write to them end only themselves, and the threads end with
// the meeting.
#include "meeting/memberlinks.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting/sendworkers.h"
#include "peers.h"
#include "sendthreads.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Members = 40; // more than SendWorkers::MinWritesToShare


// A member that reads only when told: Qt takes 4 KiB into its buffer, the kernel a little more,
// and the host's lines for it then wait at the host.
class SlowReader
{
public:
    explicit SlowReader(quint16 port)
    {
        m_socket.setReadBufferSize(4096);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        connected = m_socket.waitForConnected(5000);
        const int small = 4096;
        ::setsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    void sendLine(const QByteArray &line)
    {
        m_socket.write(line + "\r\n");
        m_socket.flush();
    }
    // From now on everything is read as it comes.
    void startReading()
    {
        const int large = 1 << 20;
        ::setsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &large, sizeof large);
        m_socket.setReadBufferSize(0);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { bytes += m_socket.readAll(); });
        bytes += m_socket.readAll();
    }
    bool connected = false;
    QByteArray bytes;

private:
    QTcpSocket m_socket;
};

int countOf(const QStringList &lines, const QString &prefix)
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(prefix); }));
}

} // namespace

class TestMeetingSendThreads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linesArriveWholeWhenTheKernelPushesBack();
    void resetsWhileWrittenEndOnlyThemselves();
    void threadsEndWithTheMeeting();

private:
    bool joinMembers(int count);
    void sendStrokes(int count);

    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
    std::vector<std::unique_ptr<RawMember>> m_members;
};

void TestMeetingSendThreads::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    // Every tick of enough writes spread over all the threads, however fast the writes are here.
    m_host->setSendShareTime(std::chrono::microseconds(0));
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    // Every member here comes from one address.
    Admission::Limits limits = m_host->admission().limits();
    limits.membersPerAddress = limits.members;
    m_host->setAdmissionLimits(limits);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingSendThreads::cleanup()
{
    m_members.clear();
    m_host.reset();
}

bool TestMeetingSendThreads::joinMembers(int count)
{
    for (int n = 1; n <= count; ++n) {
        m_members.push_back(joinRawMember(*m_host, m_port, QStringLiteral("m%1").arg(n, 2, 10, QLatin1Char('0')), n));
        if (!m_members.back())
            return false;
    }
    return runUntil([this] { return m_host->queue().isEmpty(); }, 10000);
}

void TestMeetingSendThreads::sendStrokes(int count)
{
    for (int k = 0; k < count; ++k)
        m_host->sendStroke(QLineF(k, 0, k + 1, 1), 0);
}

void TestMeetingSendThreads::linesArriveWholeWhenTheKernelPushesBack()
{
    QVERIFY(joinMembers(Members - 1));
    SlowReader slow(m_port);
    QVERIFY(slow.connected);
    slow.sendLine("[Joined]slow");
    QTRY_VERIFY(rosterOf(*m_host).contains(QStringLiteral("slow:%1").arg(Members)));

    // Far more than the kernel holds for a member that does not read (what it lets wait unsent
    // and the member's small receive buffer), and less than the host's budget for one member:
    // writes are cut short, and the rest waits at the host.
    const QString text(2000, u'x');
    const int Lines = int(sendbudget::Limits().perConnection / 8 / text.size());
    QVERIFY(Lines * text.size() > 64 * MemberLinks::NotSentBytes);
    // Strokes go to everybody, so that every tick is shared out among the workers.
    for (int k = 0; k < Lines; ++k) {
        m_host->SendToPerson(QLatin1String("[Message]Ann: ") + QString::number(k) + text, Members);
        m_host->sendStroke(QLineF(k, 0, k + 1, 1), 0);
    }
    for (const auto &member : m_members)
        QTRY_COMPARE_WITH_TIMEOUT(countOf(member->lines(), protocol::TagLine), Lines, 60000);
    QVERIFY(!m_host->queue().isEmpty());

    // The slow member's lines waited while it read nothing; they arrive whole and in order all
    // the same, its strokes after its chat.
    slow.startReading();
    const QByteArray last = protocol::strokeLine(QLineF(Lines - 1, 0, Lines, 1), 0).toLatin1() + "\r\n";
    QVERIFY(runUntil([&] { return slow.bytes.endsWith(last); }, 60000));
    QVERIFY(m_host->queue().isEmpty());
    QStringList chat;
    for (const QByteArray &line : slow.bytes.split('\n')) {
        if (line.startsWith("[Message]"))
            chat << QString::fromLatin1(line.chopped(1));
    }
    QCOMPARE(chat.size(), Lines);
    for (int k = 0; k < Lines; ++k)
        QCOMPARE(chat[k], QLatin1String("[Message]Ann: ") + QString::number(k) + text);
    QVERIFY(rosterOf(*m_host).contains(QStringLiteral("slow:%1").arg(Members)));
}

void TestMeetingSendThreads::resetsWhileWrittenEndOnlyThemselves()
{
    QVERIFY(joinMembers(Members));
    constexpr int Strokes = 300;
    sendStrokes(Strokes);
    // Every other member resets its connection while the strokes are being written to it.
    QTRY_VERIFY(countOf(m_members[0]->lines(), QStringLiteral("[Line]")) > 0);
    for (int n = 0; n < Members; n += 2)
        resetConnection(*m_members[size_t(n)]->socket());
    QVERIFY(runUntil([&] { return m_host->queue().isEmpty() && m_host->roster().entries().size() == 1 + Members / 2; },
                     20000));
    QStringList strokes;
    for (int k = 0; k < Strokes; ++k)
        strokes << protocol::strokeLine(QLineF(k, 0, k + 1, 1), 0);
    for (int n = 1; n < Members; n += 2) {
        RawMember &member = *m_members[size_t(n)];
        QTRY_COMPARE(countOf(member.lines(), protocol::TagLine), Strokes);
        QCOMPARE(member.lines().filter(QRegularExpression(QStringLiteral("^\\[Line\\]"))), strokes);
    }
}

void TestMeetingSendThreads::threadsEndWithTheMeeting()
{
    QTRY_COMPARE(sendWorkerThreads(), 0); // the workers of earlier meetings are gone
    QVERIFY(joinMembers(Members));
    sendStrokes(20);
    QVERIFY(runUntil([&] { return m_host->queue().isEmpty(); }, 10000));
    QCOMPARE(sendWorkerThreads(), m_host->sendThreads() - 1);
    m_host.reset();
    QTRY_COMPARE(sendWorkerThreads(), 0); // a joined thread may be listed a moment longer
}

QTEST_MAIN(TestMeetingSendThreads)
#include "tst_meeting_sendthreads.moc"
