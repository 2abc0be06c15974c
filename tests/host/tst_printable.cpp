// What tavelin-host prints of member text: one line per event, whatever control characters the
// text holds.
#include "host/printable.h"

#include <QTest>

// Checks printable() on pairs of input and expected text: control characters turn into their
// visible Unicode symbols, while tabs, spaces and other text stay as they are.
class TestPrintable : public QObject
{
    Q_OBJECT
private slots:
    void shown_data();
    void shown();
};

void TestPrintable::shown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("plain text and a tab stay") << "Bob: 你好\tok" << "Bob: 你好\tok";
    QTest::newRow("an escape sequence that clears the screen") << "\x1b[2J\x1b[H" << "␛[2J␛[H";
    QTest::newRow("a lone LF that forges a line") << "hi\n> Ann: forged" << "hi␊> Ann: forged";
    // The literal holds five characters; NUL is appended separately and so comes last in the
    // expected text.
    QTest::newRow("CR, NUL, BEL and DEL") << QString::fromLatin1("a\rb\x07\x7f", 5) + QChar(0) << "a␍b␇␡␀";
    // 0x1F is replaced and its neighbour 0x20, the space, is kept.
    QTest::newRow("the last C0 control and space") << "\x1f " << "␟ ";
}

void TestPrintable::shown()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QCOMPARE(printable(text), printed);
}

QTEST_APPLESS_MAIN(TestPrintable)
#include "tst_printable.moc"
