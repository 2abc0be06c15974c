// tavelin-host speaks the language of its locale: its status lines, its answers to operator
// commands and its --help; a locale without a catalogue keeps the texts as the source has them.

#include <QProcess>
#include <QTest>

// Each row starts the program twice under one locale: once for --help, which prints and ends, and
// once as a running host that is given commands.
class TestHostLanguage : public QObject
{
    Q_OBJECT
private slots:
    void followsTheLocale_data();
    void followsTheLocale();
};

void TestHostLanguage::followsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("hosting");  // the status line on becoming host
    QTest::addColumn<QByteArray>("who");      // the answer to "who" with nobody there
    QTest::addColumn<QByteArray>("unknown");  // the answer to a command that does not exist
    QTest::addColumn<QByteArray>("help");     // a line of --help
    // The unknown-command text is only the start of the line; the rest of the command list is not
    // compared.
    QTest::newRow("en") << "en_US.UTF-8" << QByteArray("Hosting.") << QByteArray("no members")
                        << QByteArray("unknown command \"bogus\"; the commands are who, kick NAME")
                        << QByteArray("remove the member");
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << QByteArray("成为主机.") << QByteArray("没有成员")
                           << QByteArray("未知的命令 \"bogus\"; 可用的命令有 who, kick 名字")
                           << QByteArray("请出该成员");
    // Expects the very same texts as zh_CN, in simplified characters.
    QTest::newRow("zh_TW") << "zh_TW.UTF-8" << QByteArray("成为主机.") << QByteArray("没有成员")
                           << QByteArray("未知的命令 \"bogus\"; 可用的命令有 who, kick 名字")
                           << QByteArray("请出该成员");
    // The source texts are in two languages: the status line is Chinese there, the answers and the
    // help are English. Without a catalogue both show through, so this row is a mixture. The UTF-8
    // in the locale's name lets the Chinese text be printed.
    QTest::newRow("no catalogue") << "C.UTF-8" << QByteArray("成为主机.") << QByteArray("no members")
                                  << QByteArray("unknown command \"bogus\"; the commands are who, kick NAME")
                                  << QByteArray("remove the member");
}

void TestHostLanguage::followsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, hosting);
    QFETCH(QByteArray, who);
    QFETCH(QByteArray, unknown);
    QFETCH(QByteArray, help);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LC_MESSAGES and LANG, but LANGUAGE, a list of preferred languages, can still
    // win over it. Left in place, the settings of the machine running the test could decide the
    // outcome.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LC_ALL"), locale);

    QProcess helpRun;
    helpRun.setProcessEnvironment(environment);
    helpRun.start(QStringLiteral(TAVELIN_HOST_PATH), {"--help"});
    QVERIFY(helpRun.waitForFinished(10000));
    // On failure the message names the locale.
    QVERIFY2(helpRun.readAllStandardOutput().contains(help), qPrintable(locale));

    QProcess host;
    host.setProcessEnvironment(environment);
    QByteArray out;
    QByteArray err;
    connect(&host, &QProcess::readyReadStandardOutput, this, [&] { out += host.readAllStandardOutput(); });
    connect(&host, &QProcess::readyReadStandardError, this, [&] { err += host.readAllStandardError(); });
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--name", "Teacher"});
    QVERIFY(host.waitForStarted(5000));
    // The line break is part of the check, so the text has to end its line. Waiting for it also
    // means that the host is up before commands are written.
    QTRY_VERIFY_WITH_TIMEOUT(out.contains(hosting + '\n'), 10000);
    host.write("who\nbogus\n");
    QTRY_VERIFY_WITH_TIMEOUT(out.contains(who + '\n'), 10000);
    // The complaint goes to standard error, the answer to "who" to standard output, so each is
    // awaited in its own buffer.
    QTRY_VERIFY_WITH_TIMEOUT(err.contains(unknown), 10000);
    host.terminate();
    QVERIFY(host.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestHostLanguage)
#include "tst_hostlanguage.moc"
