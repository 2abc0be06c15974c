// Line breaks inside a line: whatever a member puts in its text, every other member's board
// shows one line for it, said by that member. Mallory (1) and Bob (2) are plain TCP members of
// Teacher's meeting; Bob reads what arrives as the window shows it, cutting lines at every
// character that breaks one in a text box. A program joined to an older host that relays line
// breaks shows them the same way.
#include "meeting/linebreaks.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "peers.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The board lines of a received text, cut as a text box cuts them.
QStringList boardLines(const QString &text)
{
    QStringList lines{QString()};
    for (const QChar c : text) {
        if (linebreaks::breaksLine(c))
            lines << QString();
        else
            lines.last() += c;
    }
    return lines;
}

} // namespace

class TestMeetingLineBreaks : public QObject
{
    Q_OBJECT
private slots:
    void relayedAsOneLine_data();
    void relayedAsOneLine();
    void olderHostShownAsOneLine();
};

void TestMeetingLineBreaks::relayedAsOneLine_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("shown");

    const QList<std::pair<const char *, QChar>> breaks{{"LF", u'\n'}, {"CR", u'\r'}, {"VT", u'\v'}, {"FF", u'\f'}};
    for (const bool isPrivate : {false, true}) {
        const QString mal = isPrivate ? "*Mallory*: " : "Mallory: ";
        const QString teacher = isPrivate ? "*Teacher*: " : "Teacher: ";
        const char *kind = isPrivate ? "private" : "public";
        for (const auto &[name, c] : breaks) {
            QTest::addRow("%s, %s at the start", kind, name)
                << isPrivate << c + teacher + "see me" << mal + ' ' + teacher + "see me";
            QTest::addRow("%s, %s in the middle", kind, name)
                << isPrivate << mal + "ok" + c + teacher + "the test is cancelled"
                << mal + "ok " + teacher + "the test is cancelled";
            QTest::addRow("%s, %s at the end", kind, name) << isPrivate << mal + "ok" + c << mal + "ok ";
        }
        QTest::addRow("%s, honest Chinese", kind) << isPrivate << mal + "明天的考试取消了吗?" << mal + "明天的考试取消了吗?";
        QTest::addRow("%s, honest Latin", kind) << isPrivate << mal + "café à l'école, tab\tand all"
                                                << mal + "café à l'école, tab\tand all";
    }
}

void TestMeetingLineBreaks::relayedAsOneLine()
{
    QFETCH(bool, isPrivate);
    QFETCH(QString, sent);
    QFETCH(QString, shown);

    RecordingPrompter prompter;
    Meeting host(&prompter);
    host.becomeHost(QStringLiteral("Teacher"), 0);
    const quint16 port = quint16(host.listeningPort());
    const auto mallory = joinRawMember(host, port, QStringLiteral("Mallory"), 1);
    const auto bob = joinRawMember(host, port, QStringLiteral("Bob"), 2, true);
    QVERIFY(mallory && bob);

    const QString line = isPrivate ? protocol::privateMessageLine({2, -1}, sent) : protocol::messageLine(sent);
    const QByteArray before = bob->bytes;
    mallory->sendLine(line);
    const QByteArray expected = gbk(protocol::messageLine(shown)) + "\r\n";
    QTRY_COMPARE(bob->bytes.mid(before.size()), expected);
    // Honest text passes byte for byte.
    if (sent == shown && !isPrivate)
        QCOMPARE(expected, gbk(line) + "\r\n");
    const QString received = bob->lines().last().mid(protocol::TagMessage.size());
    QCOMPARE(boardLines(received), QStringList{shown});
    QCOMPARE(boardLines(host.boardText()), QStringList{shown});
}

void TestMeetingLineBreaks::olderHostShownAsOneLine()
{
    RecordingPrompter prompter;
    Meeting member(&prompter);
    RawHost host;
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), host.port());
    QTRY_VERIFY(host.lines().contains(QStringLiteral("[Joined]Bob")));
    QSignalSpy appended(&member, &Meeting::boardAppended);
    host.send(gbk("[Message]Mallory: ok\nTeacher: cancelled\r\n[Message]Mallory: x\rTeacher: y\r\n"));
    host.send(gbk("[NEW NAME LIST]\r\n[People]0000000001Tea\ncher\r\n"));
    QTRY_COMPARE(member.roster().count(), 1);
    QCOMPARE(appended.count(), 2);
    QCOMPARE(appended.at(0).at(0).toString(), QStringLiteral("Mallory: ok Teacher: cancelled"));
    QCOMPARE(appended.at(1).at(0).toString(), QStringLiteral("Mallory: x Teacher: y"));
    QCOMPARE(member.roster().entry(0).text, QStringLiteral("Tea cher"));
}

QTEST_GUILESS_MAIN(TestMeetingLineBreaks)
#include "tst_meeting_linebreaks.moc"
