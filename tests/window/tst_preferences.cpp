/*
 * Checks how the port, the catch-up flag, the name and the address travel between the ini file,
 * the globals that hold them and the windows that edit them. initTestCase() first redirects the
 * configuration directory to a temporary one, on which all later file access depends. Before each
 * test init() removes the file and sets port and flag to values other than their defaults, so a
 * default seen afterwards must come from GetPreferences(). File contents are compared byte by
 * byte, because writing must leave foreign entries alone.
 */
#include "answers.h"

#include "meeting_window/connectionpanel.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/frmports.h"
#include "meeting_window/rosterpanel.h"
#include "meeting_window/inifile.h"
#include "meeting_window/preferences.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstRunWritesTheDefault();
    void storedValues_data();
    void storedValues();
    void catchUp_data();
    void catchUp();
    void writeKeepsEverythingElse();
    void portDialog_data();
    void portDialog();
    void windowRemembersNameAndAddress();

private:
    void writeFile(const QByteArray &bytes);
    QByteArray readFile() const;

    // Lives as long as the test object and is deleted with it, so the file's directory exists for
    // all tests.
    QTemporaryDir m_config;
};

// The variable must be set before the path is first used. If a check fails here, Qt Test skips the
// test functions, so none of them works on a file outside the temporary directory.
void TestPreferences::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QCOMPARE(preferencesFilePath(), m_config.filePath("vorlindo.ini"));
}

void TestPreferences::init()
{
    // Returns false when there is no file, which is fine here and therefore ignored.
    QFile::remove(preferencesFilePath());
    gPort = 1234;
    gCatchUp = false;
    gName.clear();
    gAddress.clear();
}

// Replaces the whole file, without text translation, so CR LF stays as given. The QFile closes on
// return, which makes the bytes visible to the next reader. A failed QVERIFY leaves only this
// helper, and the calling test goes on.
void TestPreferences::writeFile(const QByteArray &bytes)
{
    QFile file(preferencesFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array.
QByteArray TestPreferences::readFile() const
{
    QFile file(preferencesFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WritePreferences() returns an error text, empty on success. With no file it creates the section
// with the port alone; the catch-up key is not added.
void TestPreferences::firstRunWritesTheDefault()
{
    GetPreferences();
    QCOMPARE(gPort, 600);
    QCOMPARE(WritePreferences(), QString());
    QCOMPARE(readFile(), QByteArray("[Sorvane]\nPort=600\n"));
}

// Ports from 1 to 65535 count; anything else falls back to 600 and is not clipped or rounded:
// 65536 does not become 65535, nor 80.5 become 80. Section and key match in any case and with
// blanks around them.
void TestPreferences::storedValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("port");
    QTest::newRow("plain") << QByteArray("[Sorvane]\nPort=700\n") << 700;
    QTest::newRow("blanks around = and number") << QByteArray("[Sorvane]\r\nPort  =  800  \r\n") << 800;
    QTest::newRow("names in other case") << QByteArray("[ sorvane ]\nPORT=801\n") << 801;
    QTest::newRow("other section only") << QByteArray("[Other]\nPort=900\n") << 600;
    QTest::newRow("not a number") << QByteArray("[Sorvane]\nPort=abc\n") << 600;
    QTest::newRow("empty") << QByteArray("[Sorvane]\nPort=\n") << 600;
    QTest::newRow("zero") << QByteArray("[Sorvane]\nPort=0\n") << 600;
    QTest::newRow("beyond 65535") << QByteArray("[Sorvane]\nPort=65536\n") << 600;
    QTest::newRow("fraction") << QByteArray("[Sorvane]\nPort=80.5\n") << 600;
}

void TestPreferences::storedValues()
{
    QFETCH(QByteArray, file);
    writeFile(file);
    GetPreferences();
    QTEST(gPort, "port");
}

// Only a readable 0 in the right section turns catch-up off. A missing key or a word such as "no"
// leaves it on.
void TestPreferences::catchUp_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("catchUp");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("key missing") << QByteArray("[Sorvane]\nPort=700\n") << true;
    QTest::newRow("off") << QByteArray("[Sorvane]\nCatchUp=0\n") << false;
    QTest::newRow("off, blanks and other case") << QByteArray("[Sorvane]\r\ncatchup = 0 \r\n") << false;
    QTest::newRow("on") << QByteArray("[Sorvane]\nCatchUp=1\n") << true;
    QTest::newRow("not a number") << QByteArray("[Sorvane]\nCatchUp=no\n") << true;
    QTest::newRow("other section") << QByteArray("[Other]\nCatchUp=0\n") << true;
}

void TestPreferences::catchUp()
{
    QFETCH(QByteArray, file);
    // The row without bytes stands for no file at all, so none is created.
    if (!file.isEmpty())
        writeFile(file);
    GetPreferences();
    QTEST(gCatchUp, "catchUp");
    // The key is only read: writing the port leaves a file without it as it was.
    QCOMPARE(WritePreferences(), QString());
    // Lower-cased on both sides, since one row spells the key "catchup".
    QCOMPARE(readFile().toLower().contains("catchup"), file.toLower().contains("catchup"));
}

void TestPreferences::writeKeepsEverythingElse()
{
    // GBK text, CR LF line ends, comments, other sections and other keys of this section.
    QStringEncoder gbk("GBK");
    const QByteArray before = "; 设置\r\n[Other]\r\nPort=1\r\n\r\n[Sorvane]\r\nName=" + gbk.encode(u"会议") +
        "\r\nPort = 800\r\n\r\n[Last]\r\nKey=Value\r\n";
    writeFile(before);
    gPort = 700;
    QCOMPARE(WritePreferences(), QString());
    QByteArray expected = before;
    // Only the port line of this section changes, and it loses the blanks around "=". Port=1 under
    // [Other] has to stay, as do the GBK bytes.
    expected.replace("Port = 800", "Port=700");
    QCOMPARE(readFile(), expected);

    // A section without the key gets it after its last entry, before the blank line.
    writeFile("[Sorvane]\r\nName=x\r\n\r\n[Last]\r\n");
    // The port is still 700 from above. The new line ends in CR LF like its neighbours.
    QCOMPARE(WritePreferences(), QString());
    QCOMPARE(readFile(), QByteArray("[Sorvane]\r\nName=x\r\nPort=700\r\n\r\n[Last]\r\n"));
}

// A refused entry leaves the port at 600; so does cancelling, but without a message. " 65535 " is
// accepted once the blanks are stripped.
void TestPreferences::portDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("refused");
    QTest::newRow("700 confirmed") << "700" << true << 700 << false;
    QTest::newRow("700 cancelled") << "700" << false << 600 << false;
    QTest::newRow("blanks around") << " 65535 " << true << 65535 << false;
    QTest::newRow("letters") << "abc" << true << 600 << true;
    QTest::newRow("empty") << "" << true << 600 << true;
    QTest::newRow("zero") << "0" << true << 600 << true;
    QTest::newRow("too large") << "65536" << true << 600 << true;
}

void TestPreferences::portDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(bool, refused);
    BoxAnswers boxes;
    // Overrides the 1234 from init(), so that an unchanged port reads 600 as the rows expect.
    gPort = 600;
    frmPorts dialog(boxes);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("端口设置"));
    QCOMPARE(dialog.txtPort()->text(), QString("600"));
    dialog.txtPort()->setText(typed);
    auto *button = dialog.findChild<QPushButton *>(confirm ? "cmdOK" : "cmdCancel");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTEST(gPort, "port");
    // The dialog stays open after a refusal, so the entry can be corrected, and closes after OK or
    // Cancel.
    QCOMPARE(dialog.isVisible(), refused);
    QCOMPARE(boxes.asked.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(int(boxes.asked.constFirst().flags), 0x2000);
}

// The name and the last address typed into one window are there again in the next, also after
// the program was started anew (the file read again), and stand in the file in GBK.
void TestPreferences::windowRemembersNameAndAddress()
{
    BoxAnswers boxes;
    QPointer<frmMEET> first = new frmMEET(boxes);
    first->show();
    QCOMPARE(first->www()->txtName()->text(), QString());
    QCOMPARE(first->ss()->txtIP()->text(), QString());
    first->www()->txtName()->insert(QStringLiteral("安娜")); // as an input method types it
    QTest::keyClicks(first->ss()->txtIP(), QStringLiteral("192.168.1.20"));
    QVERIFY(first->close());
    // The window deletes itself after closing, but not within close(), so the pointer is awaited
    // until it turns null.
    QTRY_VERIFY(first.isNull());
    QVERIFY(readFile().contains(QByteArray(QStringEncoder("GBK").encode(QStringLiteral("UserName=安娜")))));
    QVERIFY(readFile().contains("HostAddress=192.168.1.20"));

    // Without this the second window could show what the first left in memory, and the file would
    // not be tested.
    gName.clear();
    gAddress.clear();
    QPointer<frmMEET> second = new frmMEET(boxes);
    second->show();
    QCOMPARE(second->www()->txtName()->text(), QStringLiteral("安娜"));
    QCOMPARE(second->ss()->txtIP()->text(), QStringLiteral("192.168.1.20"));
    // An emptied address box keeps the last address; an emptied name is stored empty.
    second->ss()->txtIP()->clear();
    second->www()->txtName()->clear();
    QVERIFY(second->close());
    QTRY_VERIFY(second.isNull());
    // Read once more, so that the values compared come from the file and not from what the second
    // window left in the globals.
    GetPreferences();
    QCOMPARE(gName, QString());
    QCOMPARE(gAddress, QStringLiteral("192.168.1.20"));
    // Neither saving nor closing may have raised a message in either window.
    QVERIFY(boxes.asked.isEmpty());
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
