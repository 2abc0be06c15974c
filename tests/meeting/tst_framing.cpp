/*
 * Checks how a received byte stream is cut into lines that end in CR LF, first with single calls
 * of takeLine and then with a LineBuffer that keeps an unfinished rest between arrivals. Rows from
 * the data functions feed bytes in, and the lines handed back, the bytes left over and the
 * warnings logged are compared with what the row expects. The LineBuffer cases depend on the order
 * of the arrivals, so each run starts with a fresh buffer. Lines stay raw bytes; only
 * splitArrivals decodes them.
 */
#include "meeting/framing.h"

#include <QStringDecoder>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

using framing::LineBuffer;

// Qt Test calls a slot once for each row of the slot with the same name plus "_data";
// overlongLineIsSkipped has no such partner and runs once.
class TestFraming : public QObject
{
    Q_OBJECT
private slots:
    void takeLine_data();
    void takeLine();
    void splitArrivals_data();
    void splitArrivals();
    void smallPieces_data();
    void smallPieces();
    void overlongLines_data();
    void overlongLines();
    void overlongLineIsSkipped();
};

namespace {

// The number is left open because the tests use different caps: 16 in overlongLines, the default
// in overlongLineIsSkipped.
const QRegularExpression DroppedWarning(QStringLiteral("^dropped a received line of more than \\d+ bytes$"));

// Takes the buffer by reference so that the caller can look at what is still pending or being
// discarded after the last arrival.
QList<QByteArray> feed(LineBuffer &buffer, const QList<QByteArray> &arrivals)
{
    QList<QByteArray> lines;
    for (const QByteArray &arrival : arrivals)
        lines += buffer.append(arrival);
    return lines;
}

} // namespace

void TestFraming::takeLine_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<int>("maxLine");
    // Consumed counts the line ending too: 12 characters and CR LF make 14, and "rest" stays
    // behind.
    QTest::newRow("complete") << QByteArray("[Clear Draw]\r\nrest") << int(framing::Status::Ok)
                              << QByteArray("[Clear Draw]") << 14 << 100;
    // Bad comes in two forms. Here the end was found, so the line and its 14 bytes are reported;
    // in "past the cap" no end is in sight and nothing is consumed.
    QTest::newRow("longer than the cap and complete")
        << QByteArray("[Clear Draw]\r\n") << int(framing::Status::Bad) << QByteArray("[Clear Draw]") << 14 << 4;
    QTest::newRow("at the cap and complete") << QByteArray("xxxxxxxx\r\n") << int(framing::Status::Ok)
                                             << QByteArray("xxxxxxxx") << 10 << 8;
    QTest::newRow("empty line") << QByteArray("\r\n") << int(framing::Status::Ok) << QByteArray() << 2 << 100;
    QTest::newRow("cr alone") << QByteArray("[Message]a\rb") << int(framing::Status::Incomplete)
                              << QByteArray() << 0 << 100;
    QTest::newRow("at the cap") << QByteArray(8, 'x') << int(framing::Status::Incomplete) << QByteArray() << 0 << 8;
    QTest::newRow("past the cap") << QByteArray(9, 'x') << int(framing::Status::Bad) << QByteArray() << 0 << 8;
    // The final CR may end a line of exactly the cap.
    QTest::newRow("at the cap, cr") << QByteArray(8, 'x') + '\r' << int(framing::Status::Incomplete) << QByteArray()
                                    << 0 << 8;
}

void TestFraming::takeLine()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, status);
    QFETCH(QByteArray, line);
    QFETCH(int, consumed);
    QFETCH(int, maxLine);
    const auto result = framing::takeLine(buffer, maxLine);
    QCOMPARE(int(result.status), status);
    // An empty line and no line at all compare equal here. The status and the consumed count, 2
    // against 0, tell them apart.
    QCOMPARE(result.line.toByteArray(), line);
    QCOMPARE(result.consumed, consumed);
}

void TestFraming::splitArrivals_data()
{
    QStringEncoder gbk("GBK");
    // "[Message]" is nine bytes, so left(10) below ends between the two bytes of the first Chinese
    // character.
    const QByteArray chinese = gbk.encode(QStringLiteral("[Message]张三: 你好"));
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("line split in two") << QList<QByteArray>{"[Joined]B", "ob\r\n"} << QStringList{"[Joined]Bob"};
    QTest::newRow("cr lf split") << QList<QByteArray>{"[Joined]Bob\r", "\n[Clear Draw]\r\n"}
                                 << QStringList{"[Joined]Bob", "[Clear Draw]"};
    // The first byte of a two-byte character arrives alone.
    QTest::newRow("gbk character split")
        << QList<QByteArray>{chinese.left(10), chinese.mid(10) + "\r\n"} << QStringList{"[Message]张三: 你好"};
    // A stray lead byte in front of CR LF spoils its own line only.
    QTest::newRow("stray lead byte")
        << QList<QByteArray>{QByteArray("[Message]a\xd5\r\n[Message]b]\r\n")}
        << QStringList{"[Message]a", "[Message]b]"};
    // The unfinished "[Mess" must not be handed out as a line.
    QTest::newRow("two lines and a rest") << QList<QByteArray>{"[Clear Draw]\r\n[Clear Draw]\r\n[Mess"}
                                          << QStringList{"[Clear Draw]", "[Clear Draw]"};
}

void TestFraming::splitArrivals()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QStringList, lines);
    LineBuffer buffer;
    QStringList decoded;
    for (const QByteArray &arrival : arrivals) {
        // Cutting comes before decoding. GBK trail bytes start at 0x40, so a CR or LF is never
        // half of a character, and a new stateless decoder for each line carries nothing over to
        // the next.
        for (const QByteArray &line : buffer.append(arrival))
            decoded << QStringDecoder("GBK", QStringDecoder::Flag::Stateless).decode(line);
    }
    QCOMPARE(decoded, lines);
}

void TestFraming::smallPieces_data()
{
    QTest::addColumn<int>("pieceSize");
    // The first CR is at offset 11, so pieces of 1, 2 and 3 bytes all part it from its LF. Pieces
    // of 7 part the empty line's ending at offsets 27 and 28, and the long line spans several
    // pieces of 100.
    for (int size : {1, 2, 3, 7, 100})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

// The search goes on where the last arrival left it: a CR at the end of one piece and its LF at
// the start of the next still end the line, and a CR without LF stays in the line.
void TestFraming::smallPieces()
{
    QFETCH(int, pieceSize);
    const QByteArray stream = "[Joined]Bob\r\n[Message]a\rb\r\n\r\n[Message]" + QByteArray(300, 'x') + "\r\n[Clear Draw]\r\n";
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize)
        pieces << stream.mid(at, pieceSize);
    LineBuffer buffer;
    const QList<QByteArray> expected{"[Joined]Bob", "[Message]a\rb", "", "[Message]" + QByteArray(300, 'x'),
                                     "[Clear Draw]"};
    QCOMPARE(feed(buffer, pieces), expected);
    QCOMPARE(buffer.pendingSize(), 0);
}

void TestFraming::overlongLines_data()
{
    QTest::addColumn<QList<QByteArray>>("arrivals");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("dropped");
    const QByteArray overlong(30, 'x'); // the cap is 16
    const QList<QByteArray> bob{"[Joined]Bob"};
    QTest::newRow("whole in one arrival") << QList<QByteArray>{overlong + "\r\n[Joined]Bob\r\n"} << bob << 1;
    QTest::newRow("ends in the next arrival") << QList<QByteArray>{overlong, "\r\n[Joined]Bob\r\n"} << bob << 1;
    // The line grows to 90 bytes over three arrivals and still counts as one drop.
    QTest::newRow("in many arrivals") << QList<QByteArray>{overlong, overlong, overlong + "\r\n[Joined]Bob\r\n"}
                                      << bob << 1;
    QTest::newRow("cr lf split") << QList<QByteArray>{overlong + '\r', "\n[Joined]Bob\r\n"} << bob << 1;
    // A CR followed by another byte does not end the dropped line, so the "y" is skipped with it.
    QTest::newRow("cr inside it") << QList<QByteArray>{overlong + '\r', "y\r\n[Joined]Bob\r\n"} << bob << 1;
    QTest::newRow("two of them") << QList<QByteArray>{overlong + "\r\n[Joined]Bob\r\n" + overlong, "\r\n"} << bob
                                 << 2;
    // 17 bytes wait here, one over the cap, but the last is a CR that may belong to the ending, so
    // the line is kept.
    QTest::newRow("at the cap, cr lf split") << QList<QByteArray>{QByteArray(16, 'x') + '\r', "\n"}
                                             << QList<QByteArray>{QByteArray(16, 'x')} << 0;
}

// One rule for every line however it arrives: over the cap it is dropped whole and logged once.
void TestFraming::overlongLines()
{
    QFETCH(QList<QByteArray>, arrivals);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, dropped);
    // Each expected warning is announced once and must appear; failOnWarning then turns one more
    // into a failure, so the count has to match exactly.
    for (int i = 0; i < dropped; ++i)
        QTest::ignoreMessage(QtWarningMsg, DroppedWarning);
    QTest::failOnWarning(DroppedWarning);
    LineBuffer buffer(16);
    QCOMPARE(feed(buffer, arrivals), lines);
    QVERIFY(!buffer.discarding());
    QCOMPARE(buffer.pendingSize(), 0);
}

void TestFraming::overlongLineIsSkipped()
{
    // 2 MiB without CR LF, then the end of that line and a good one.
    QTest::ignoreMessage(QtWarningMsg, DroppedWarning);
    LineBuffer buffer;
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < 32; ++i) {
        QVERIFY(buffer.append(chunk).isEmpty());
        // The extra byte leaves room for a CR after a line of exactly the cap. What is held stays
        // within this bound however much arrives.
        QVERIFY(buffer.pendingSize() <= framing::MaxLine + 1);
    }
    QVERIFY(buffer.discarding());
    // The "xxx" still belongs to the overlong line; its CR LF ends the skipping, and the next line
    // comes through whole.
    QCOMPARE(buffer.append("xxx\r\n[Joined]Bob\r\n"), QList<QByteArray>{"[Joined]Bob"});
    QVERIFY(!buffer.discarding());
    QCOMPARE(buffer.pendingSize(), 0);
}

QTEST_APPLESS_MAIN(TestFraming)
#include "tst_framing.moc"
