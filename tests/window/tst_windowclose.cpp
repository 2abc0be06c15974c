#include "answers.h"

#include "meeting_window/connectionpanel.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"

#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// How the meeting window goes away: what it writes on closing and the order its parts go in.
class TestWindowClose : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void partsThenMeetingThenWindow();
    void closingStoresThePort();
    void unwritablePreferencesAreTold();

private:
    QTemporaryDir m_config;
};

void TestWindowClose::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestWindowClose::init()
{
    QFile::remove(preferencesFilePath());
    QDir(preferencesFilePath()).removeRecursively();
}

void TestWindowClose::cleanup()
{
    gPort = DefaultPort;
}

// The parts call into the meeting: the meeting must go after the parts.
void TestWindowClose::partsThenMeetingThenWindow()
{
    auto *window = new frmMEET;
    QStringList order;
    const auto record = [&order](QObject *object, const QString &name) {
        connect(object, &QObject::destroyed, object, [&order, name] { order << name; });
    };
    record(window, "window");
    record(&window->meeting(), "meeting");
    record(window->www(), "www");
    record(window->ss(), "ss");
    record(window->Frame1(), "Frame1");
    record(window->lstSent(), "lstSent");
    record(window->lstReceived(), "lstReceived");
    delete window;
    QCOMPARE(order, (QStringList{"www", "ss", "Frame1", "lstSent", "lstReceived", "meeting", "window"}));
}

void TestWindowClose::closingStoresThePort()
{
    BoxAnswers boxes;
    QPointer<frmMEET> window = new frmMEET(boxes);
    window->show();
    gPort = 4321;
    window->close();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(boxes.asked.size(), 0);
    GetPreferences();
    QCOMPARE(gPort, 4321);
}

// The port would be lost without a word: the user is told which file and why, and the window
// still closes.
void TestWindowClose::unwritablePreferencesAreTold()
{
    QVERIFY(QDir().mkpath(preferencesFilePath())); // a folder where the file should be
    BoxAnswers boxes;
    QPointer<frmMEET> window = new frmMEET(boxes);
    window->show();
    window->close();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(boxes.asked.size(), 1);
    const MessageBoxRequest &request = boxes.asked.constFirst();
    QCOMPARE(int(request.flags), 0x2000);
    QCOMPARE(request.title, ApplicationTitle);
    QVERIFY2(request.text.contains(QDir::toNativeSeparators(preferencesFilePath())), qPrintable(request.text));
    const QString reason = request.text.mid(request.text.lastIndexOf(QLatin1String(": ")) + 2);
    QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(request.text));
}

QTEST_MAIN(TestWindowClose)
#include "tst_windowclose.moc"
