/*
 * Checks that GBK conversion is available and that text and bytes convert both ways.
 */
#include "gbk/gbk.h"

#include <QTest>

class TestGbk : public QObject
{
    Q_OBJECT
private slots:
    void availableHere();
    void conversions_data();
    void conversions();
};

// The programs refuse to start without GBK; the Qt the tests run on must have it.
void TestGbk::availableHere()
{
    // An empty reason means GBK can be used, and the start-up check must agree.
    QCOMPARE(gbk::unavailableReason(), QString());
    QVERIFY(gbk::checkAtStartUp(QStringLiteral("tst_gbk")));
}

void TestGbk::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("[Joined]Bob") << QByteArray("[Joined]Bob");
    QTest::newRow("chinese") << QStringLiteral("张三") << QByteArray("\xd5\xc5\xc8\xfd");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestGbk::conversions()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Each direction is compared with fixed bytes, since a round trip alone would hide an error
    // made both ways.
    QCOMPARE(gbk::encode(text), bytes);
    QCOMPARE(gbk::decode(bytes), text);
}

QTEST_APPLESS_MAIN(TestGbk)
#include "tst_gbk.moc"
