#include "meeting/trafficlog.h"

#include <QTest>

class TestTrafficLog : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheNewestLines();
    void boundedInCharacters();
    void readBetweenAppends();
};

void TestTrafficLog::keepsTheNewestLines()
{
    TrafficLog log;
    for (int i = 0; i < TrafficLog::MaxLines + 10; ++i)
        log.append(QStringLiteral("sckConnection(1): [Message]%1").arg(i));
    QCOMPARE(log.lines().size(), TrafficLog::MaxLines);
    QCOMPARE(log.lines().first(), QStringLiteral("sckConnection(1): [Message]10"));
    QCOMPARE(log.lines().last(), QStringLiteral("sckConnection(1): [Message]%1").arg(TrafficLog::MaxLines + 9));
}

void TestTrafficLog::boundedInCharacters()
{
    TrafficLog log;
    const QString quarter(TrafficLog::MaxCharacters / 4, u'x');
    for (int i = 0; i < 6; ++i)
        log.append(QString::number(i) + quarter);
    // Four lines would pass the bound by their first characters; three remain, the newest.
    QCOMPARE(log.lines().size(), 3);
    QVERIFY(log.lines().first().startsWith(u'3'));

    // A line longer than the bound is kept alone rather than lost.
    log.append(QString(TrafficLog::MaxCharacters + 1, u'y'));
    QCOMPARE(log.lines().size(), 1);
    log.append(QStringLiteral("sckConnect: [Clear Draw]"));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("sckConnect: [Clear Draw]")});
}

void TestTrafficLog::readBetweenAppends()
{
    // Entries made of a key and a line read as "key: line", whether the log was read before they
    // came, and however many left it between two readings.
    TrafficLog log;
    QStringList expected;
    const auto add = [&](int i) {
        const QString key = QStringLiteral("sckConnection(%1)").arg(i % 3);
        const QString line = QStringLiteral("[Line]%1").arg(i);
        log.append(key, line);
        expected.append(key + QLatin1String(": ") + line);
        if (expected.size() > TrafficLog::MaxLines)
            expected.removeFirst();
    };
    const qsizetype counts[] = {3, 1, 0, TrafficLog::MaxLines - 2, 7, TrafficLog::MaxLines + 5};
    for (const qsizetype count : counts) {
        for (int i = 0; i < int(count); ++i)
            add(i);
        QCOMPARE(log.lines(), expected);
    }
    log.append(QStringLiteral("sckConnect: [Clear Draw]"));
    QCOMPARE(log.lines().last(), QStringLiteral("sckConnect: [Clear Draw]"));
}

QTEST_APPLESS_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
