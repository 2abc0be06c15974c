/*
 * Drives the shell's windows as a user would, with clicks and triggered actions, and compares
 * texts, pixels and files with fixed expectations. The first slot redirects the configuration
 * directory and prepares the application, which the later tests build on. A modal meeting window
 * holds up its caller, so the tests queue a zero timer beforehand that works on the window from
 * inside the nested event loop. Message boxes and save dialogs are answered from the queues in
 * answers.h, and the data-driven tests take their rows from the matching _data() slots.
 */
#include "../window/answers.h"

#include "dialogs/messageboxwindow.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/frmports.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/preferences.h"
#include "shell/fonts.h"
#include "shell/frmabout.h"
#include "shell/frmhelp.h"
#include "shell/frmmainmdi.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Receives the web addresses that the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

namespace {

frmMEET *meetingWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, so a meeting window that was closed but not yet deleted
        // counts as gone.
        if (auto *window = qobject_cast<frmMEET *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// While a meeting window runs modally: check it, then close it.
void closeMeetingWhenShown(QList<QString> &seen)
{
    // Has to be queued before the call that opens the window, because that call returns only after
    // the window is closed. seen is captured by reference and must outlive the timer.
    QTimer::singleShot(0, [&seen] {
        QTRY_VERIFY(meetingWindow());
        frmMEET *window = meetingWindow();
        // Port 600 and a title beginning with "Orbisk" give "600 Orbisk"; whatever the title holds
        // after its first six characters is not compared.
        seen << QString::number(gPort) + " " + window->windowTitle().left(6);
        window->close();
    });
}

} // namespace

// Qt Test runs these slots in the order of declaration. startsWithTheMeetingWindow() expects port
// 600 while no test has saved preferences yet, and it leaves 4444 saved, so a test that depends on
// the port is sensitive to its place here.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fontNamesAreSubstituted_data();
    void fontNamesAreSubstituted();
    void startsWithTheMeetingWindow();
    void menusOfTheMainWindow();
    void saveKeepsTheLastMeetingsLog();
    void helpShowsTheReadme_data();
    void helpShowsTheReadme();
    void helpTextIsFoundBesideOrInstalled_data();
    void helpTextIsFoundBesideOrInstalled();
    void aboutWindow();
    void everyWindowHasATitleAndTheIcon();

private:
    QTemporaryDir m_config;
};

void TestShell::initTestCase()
{
    // Set before prepareApplication(), so that a lookup of the XDG configuration directory made
    // there already finds the temporary one.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    prepareApplication();
}

void TestShell::fontNamesAreSubstituted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("宋体") << "宋体" << "Noto Serif CJK SC";
    QTest::newRow("楷体_GB2312") << "楷体_GB2312" << "AR PL UKai CN";
    QTest::newRow("仿宋_GB2312") << "仿宋_GB2312" << "AR PL UMing CN";
}

void TestShell::fontNamesAreSubstituted()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    const QFont font(name, 9);
    // QFontInfo describes the font that was really matched, whereas QFont::family() would just
    // return the name asked for and hide a failed substitution.
    QTEST(QFontInfo(font).family(), "family");
    QVERIFY(QFontMetrics(font).inFont(QChar(0x4F1A))); // 会
    QCOMPARE(QApplication::font().family(), QString("宋体"));
}

void TestShell::startsWithTheMeetingWindow()
{
    QList<QString> seen;
    FrmMainMDI main;
    closeMeetingWhenShown(seen);
    main.MDIForm_Load();
    QCOMPARE(seen, QList<QString>{"600 Orbisk"});
    QVERIFY(main.isVisible());
    QTRY_VERIFY(!meetingWindow());

    // "进入会议" shows a fresh meeting window, the port read from the preferences again.
    gPort = 4444;
    QCOMPARE(WritePreferences(), QString());
    // Overwrites the value in memory after saving, so the 4444 expected below can come only from
    // reading the preferences again.
    gPort = 1;
    closeMeetingWhenShown(seen);
    // The action's slot runs inside trigger(), including the modal window and the timer that
    // closes it, so seen already has its new entry on return.
    main.findChild<QAction *>("mnuopenmeet")->trigger();
    QCOMPARE(seen.last(), QString("4444 Orbisk"));
    QVERIFY(main.isVisible());
    QCOMPARE(meetingWindow(), nullptr);
}

void TestShell::menusOfTheMainWindow()
{
    FrmMainMDI main;
    main.show();
    QCOMPARE(main.windowTitle(), QString("Orbisk"));
    QStringList menus;
    for (QAction *action : main.menuBar()->actions())
        menus << action->menu()->objectName() + ":" + action->text();
    QCOMPARE(menus, (QStringList{"mnu_file:文件", "mnumeet:网络会议", "mnuBhelp:帮助"}));
    QStringList items;
    for (const char *name : {"mnuOpen", "mnuSave", "mnuexit", "mnuopenmeet", "mnuAbout", "mnuHelp"})
        items << main.findChild<QAction *>(name)->text();
    QCOMPARE(items, (QStringList{"打开", "保存", "退出", "进入会议", "关于", "帮助"}));

    // "打开" has nothing to open, and before any meeting "保存" has no log to save: both disabled.
    QVERIFY(!main.findChild<QAction *>("mnuOpen")->isEnabled());
    QVERIFY(!main.findChild<QAction *>("mnuSave")->isEnabled());

    // The landscape over the workspace colour.
    main.resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Grabs the viewport, where the workspace paints its background. The resize above makes it
    // large enough for the point (950, 650) to lie inside it, clear of the picture.
    const QImage shown = main.workspace()->viewport()->grab().toImage();
    QCOMPARE(shown.pixelColor(950, 650), QColor(0xAB, 0xAB, 0xAB));
    QVERIFY(shown.pixelColor(400, 20).blue() > 150); // the sky

    main.findChild<QAction *>("mnuexit")->trigger();
    QVERIFY(!main.isVisible());
}

// "保存" saves the log of the meeting window last closed, whatever its close question was answered,
// through the same dialog and into the same file as that question's "是(&Y)".
void TestShell::saveKeepsTheLastMeetingsLog()
{
    QTemporaryDir dir;
    BoxAnswers boxes;
    boxes.answers << messagebox::ResultNo; // not saved on closing
    SaveAnswers saves;
    saves.answers << dir.filePath("log");
    FrmMainMDI main(boxes);
    // Runs while MDIForm_Load() is held up by the meeting window. The added line gives the meeting
    // something to save, so closing raises the question that is answered with No above.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(meetingWindow());
        meetingWindow()->meeting().UpdateDialog("Ann: 下课");
        meetingWindow()->close();
    });
    main.MDIForm_Load();
    QCOMPARE(boxes.texts(), QStringList{"要保存会议记录吗?"});
    QAction *save = main.findChild<QAction *>("mnuSave");
    QVERIFY(save->isEnabled());
    save->trigger();
    // One request in all: the close answered with No asked for no file name, so this one comes
    // from the menu.
    QCOMPARE(saves.asked.size(), 1);
    QCOMPARE(saves.asked.constFirst().filter, meetingLogFilter());
    // Only the end of the proposed name is compared, which leaves its beginning free to vary.
    QVERIFY(saves.asked.constFirst().fileName.endsWith("分]会议记录"));
    // The dialog was answered with "log", so the extension is added on the way to the file: "log"
    // becomes "log.txt".
    QFile file(dir.filePath("log.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(QByteArray(QStringEncoder("GBK").encode(QStringLiteral("Ann: 下课\r\n")))));
}

void TestShell::helpShowsTheReadme_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("主持会议\n") << "主持会议\n";
    QTest::newRow("gbk") << QByteArray("\xd6\xf7\xb3\xd6\xbb\xe1\xd2\xe9\r\n") << "主持会议\r\n";
    // Empty bytes tell the test to create no file at all; the window must then open with no text.
    QTest::newRow("missing") << QByteArray() << "";
}

void TestShell::helpShowsTheReadme()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("readme.txt");
    if (!bytes.isEmpty()) {
        // The block ends the file's life here, which closes it and flushes the bytes to disk
        // before the window reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The window deletes itself when closed, so it is made on the heap. The QPointer turns null at
    // that moment, which the wait after the click relies on.
    QPointer<frmhelp> help = new frmhelp(nullptr, path);
    help->show();
    QCOMPARE(help->windowTitle(), QString("系统帮助"));
    QFETCH(QString, text);
    // The edit control gives back its line breaks as a bare "\n", so the row with "\r\n" is
    // compared as "主持会议\n".
    QCOMPARE(help->Text1()->toPlainText(), QString(text).replace("\r\n", "\n"));
    QVERIFY(help->Text1()->isReadOnly());
    QTest::mouseClick(help->findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!help);
    QCOMPARE(frmhelp::readmePath(), QCoreApplication::applicationDirPath() + "/readme.txt");
}

void TestShell::helpTextIsFoundBesideOrInstalled_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("chosen");
    const QString beside = "bin/readme.txt";
    const QString installed = "share/tavelin/readme.txt";
    QTest::newRow("build tree") << QStringList{beside} << beside;
    QTest::newRow("both") << QStringList{beside, installed} << beside;
    QTest::newRow("installed") << QStringList{installed} << installed;
    // With no file in either place the path beside the program is still returned, so callers get a
    // path that need not exist.
    QTest::newRow("neither") << QStringList{} << beside;
}

void TestShell::helpTextIsFoundBesideOrInstalled()
{
    QFETCH(QStringList, present);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    for (const QString &file : present) {
        // Creates the folder part of the row's path, for example "share/tavelin" for
        // "share/tavelin/readme.txt". Opening for writing then creates an empty file, as only its
        // presence matters to the choice.
        QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(file).path()));
        QFile readme(prefix.filePath(file));
        QVERIFY(readme.open(QIODevice::WriteOnly));
    }
    QFETCH(QString, chosen);
    QCOMPARE(frmhelp::readmePath(prefix.filePath("bin")), prefix.filePath(chosen));
}

void TestShell::aboutWindow()
{
    BoxAnswers boxes;
    UrlCatcher catcher;
    // Qt calls the slot by its name with the QUrl, so the click on the label is recorded in
    // catcher.urls and no browser starts.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QPointer<frmAbout> about = new frmAbout(boxes);
    about->show();
    QCOMPARE(about->windowTitle(), QString("关于 Sorvane"));
    QCOMPARE(about->findChild<QLabel *>("lblTitle")->text(), QString("Sorvane"));
    QCOMPARE(about->findChild<QLabel *>("lblVersion")->text(), QString("版本 1.1.0"));
    QCOMPARE(about->pos(), QPoint(156, 129));
    auto *web = about->findChild<QLabel *>("lblDisclaimer");
    QVERIFY(web->text().contains("example.org"));
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(web, Qt::LeftButton);
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(frmAbout::webAddress())});
    QDesktopServices::unsetUrlHandler("https");

    // No system information tool on the search path.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    QTest::mouseClick(about->findChild<QPushButton *>("cmdSysInfo"), Qt::LeftButton);
    // Restored before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the emptied search path to the tests that follow.
    qputenv("PATH", path);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.constFirst().text, QString("此时系统信息不可用"));
    QCOMPARE(int(boxes.asked.constFirst().flags), 4);
    QCOMPARE(boxes.asked.constFirst().title, QString("Sorvane"));
    QTest::mouseClick(about->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(!about);
}

// Taskbars, window switchers and screen readers name a window by its title and show its icon.
void TestShell::everyWindowHasATitleAndTheIcon()
{
    // Two null icons have equal cache keys, so without this check the comparison in the loop could
    // pass with no icon anywhere.
    QVERIFY(!QApplication::windowIcon().isNull());
    auto *box = new MessageBox;
    // The title is left empty in the request, yet the loop demands one, so the box has to supply a
    // title of its own.
    box->prepare({"短消息", {}, QString(), QString(), 0});
    const QList<QWidget *> windows{new FrmMainMDI, new frmhelp, new frmAbout, new frmMEET, new frmPorts, box};
    for (QWidget *window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Title and icon are read from the native window's QWindow, which is what the desktop
        // sees; it exists only once the widget has been shown.
        QVERIFY2(!window->windowHandle()->title().isEmpty(), window->metaObject()->className());
        QCOMPARE(window->windowHandle()->icon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
    qDeleteAll(windows);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
