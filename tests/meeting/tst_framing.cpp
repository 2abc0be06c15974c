#include "meeting/framing.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using framing::LineBuffer;

class TestFraming : public QObject
{
    Q_OBJECT
private slots:
    void takeLine_data();
    void takeLine();
    void splitArrivals_data();
    void splitArrivals();
    void overlongLineIsSkipped();
    void overlongLineEndingAcrossArrivals();
};

void TestFraming::takeLine_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<int>("maxLine");
    QTest::newRow("complete") << QByteArray("[Clear Draw]\r\nrest") << int(framing::Status::Ok)
                              << QByteArray("[Clear Draw]") << 14 << 100;
    QTest::newRow("longer than the cap but complete")
        << QByteArray("[Clear Draw]\r\n") << int(framing::Status::Ok) << QByteArray("[Clear Draw]") << 14 << 4;
    QTest::newRow("empty line") << QByteArray("\r\n") << int(framing::Status::Ok) << QByteArray() << 2 << 100;
    QTest::newRow("cr alone") << QByteArray("[Message]a\rb") << int(framing::Status::Incomplete)
                              << QByteArray() << 0 << 100;
    QTest::newRow("at the cap") << QByteArray(8, 'x') << int(framing::Status::Incomplete) << QByteArray() << 0 << 8;
    QTest::newRow("past the cap") << QByteArray(9, 'x') << int(framing::Status::Bad) << QByteArray() << 0 << 8;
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
    QCOMPARE(result.line.toByteArray(), line);
    QCOMPARE(result.consumed, consumed);
}

void TestFraming::splitArrivals_data()
{
    QStringEncoder gbk("GBK");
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
        for (const QByteArray &line : buffer.append(arrival))
            decoded << QStringDecoder("GBK", QStringDecoder::Flag::Stateless).decode(line);
    }
    QCOMPARE(decoded, lines);
}

void TestFraming::overlongLineIsSkipped()
{
    // 2 MiB without CR LF, then the end of that line and a good one.
    LineBuffer buffer;
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < 32; ++i) {
        QVERIFY(buffer.append(chunk).isEmpty());
        QVERIFY(buffer.pendingSize() <= framing::MaxUnfinishedLine + chunk.size());
    }
    QVERIFY(buffer.discarding());
    QCOMPARE(buffer.append("xxx\r\n[Joined]Bob\r\n"), QList<QByteArray>{"[Joined]Bob"});
    QVERIFY(!buffer.discarding());
    QCOMPARE(buffer.pendingSize(), 0);
}

void TestFraming::overlongLineEndingAcrossArrivals()
{
    LineBuffer buffer(16);
    QVERIFY(buffer.append(QByteArray(40, 'x') + '\r').isEmpty());
    QCOMPARE(buffer.append("\n[Clear Draw]\r\n"), QList<QByteArray>{"[Clear Draw]"});
}

QTEST_APPLESS_MAIN(TestFraming)
#include "tst_framing.moc"
