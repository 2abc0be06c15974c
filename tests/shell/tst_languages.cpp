// The program in each language it has a catalogue for, read off its real windows as a user sees
// them: menus, labels, buttons, tabs, titles, tool tips, accessible names, a message box, the
// status lines of a meeting in which a member is removed and banned (the kick question's box too), and the line the removed
// member reads. Nothing of the other language shows, except names and the help text.

#include "../window/twowindows.h"

#include "dialogs/messageboxwindow.h"
#include "meeting_window/frmports.h"
#include "shell/frmabout.h"
#include "shell/frmhelp.h"
#include "shell/frmmainmdi.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTranslator>

namespace {

void addLines(QStringList &shown, const QString &text)
{
    shown << text.split(u'\n', Qt::SkipEmptyParts);
}

// Every text of the window and its children that a person reads, on every page and in every
// state. Typed text, the help body and the hidden logs of wire lines are not the program's texts.
QStringList shownTexts(QWidget *window)
{
    QStringList shown{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        shown << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (auto *label = qobject_cast<QLabel *>(widget))
            shown << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown << button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(widget))
            shown << frame->title();
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                shown << tabs->tabText(i) << tabs->tabToolTip(i);
        } else if (widget->objectName() == QLatin1String("txtStatus")
                   || widget->objectName() == QLatin1String("txtDialog")) {
            addLines(shown, static_cast<QPlainTextEdit *>(widget)->toPlainText());
        }
        // Lustrin's controls show their Caption.
        if (widget->metaObject()->indexOfProperty("Caption") >= 0)
            shown << widget->property("Caption").toString();
        for (QAction *action : widget->actions())
            shown << action->text() << action->toolTip();
    }
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        for (QAction *action : menu->actions())
            shown << action->text();
    }
    // Web and mail addresses are what they are.
    shown.removeIf([](const QString &text) {
        return text.isEmpty() || text.contains(QLatin1String("://")) || text.contains(u'@');
    });
    return shown;
}

} // namespace

class TestLanguages : public TwoWindows
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setUp();
        prepareApplication(); // in the tests' C locale: no catalogue yet
    }
    void oneLanguageThroughout_data();
    void oneLanguageThroughout();
};

void TestLanguages::oneLanguageThroughout_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QRegularExpression>("foreign");
    QTest::newRow("en") << "en_US" << "Ann" << "Bob"
                        << QStringList{"File", "Open", "Save", "Exit", "Meeting", "Enter Meeting", "About", "Help",
                                       "Your Name", "Server IP", "Status", "Members", "My Message", "Host", "Connect",
                                       "Disconnect", "Set Port", "Private", "Invert", "Remove", "Send",
                                       "Message Board", "Drawing Board", "Clear", "About Sorvane", "Version 1.1.0",
                                       "&System Info...", "OK", "Cancel", "Port Settings", "Server port", "&Yes",
                                       "&No", "&Cancel", "&Remove", "&Ban", "Hosting.", "Bob joined.", "Kicked Bob.", "Banned 127.0.0.1.",
                                       "Connecting...", "Disconnected.", "*Ann*: The host has removed you from the "
                                       "meeting; this meeting accepts no more connections from your computer."}
                        << QRegularExpression(QStringLiteral("\\p{Han}"));
    QTest::newRow("zh_CN") << "zh_CN" << "安" << "鲍勃"
                           << QStringList{"文件", "打开", "保存", "退出", "网络会议", "进入会议", "关于", "帮助",
                                          "您的大名", "服务器IP", "运行状态", "与会成员列表", "我的发言", "设为主机",
                                          "连接主机", "断开连接", "设置端口", "密谈", "反向选择", "出局", "发送",
                                          "留言板", "绘图板", "清除", "关于 Sorvane", "版本 1.1.0", "系统信息(&S)...",
                                          "确定", "取消", "端口设置", "服务器端口设置", "是(&Y)", "否(&N)", "取消(&C)", "请出(&K)", "请出并禁止",
                                          "成为主机.", "鲍勃 加入了会议.", "已将 鲍勃 请出会议.",
                                          "已禁止 127.0.0.1 再次加入.", "正在连接...", "连接已断开.",
                                          "*安*: 主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接."}
                           << QRegularExpression(QStringLiteral("\\b(?!(?:Orbisk|Sorvane|IP)\\b)[A-Za-z]{2,}"));
}

void TestLanguages::oneLanguageThroughout()
{
    QFETCH(QString, locale);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QLocale(locale), QStringLiteral("orbisk"), QStringLiteral("_"),
                           QStringLiteral(ORBISK_CATALOGUE_DIR)));
    QCoreApplication::installTranslator(&catalogue);
    // Qt's own texts (the tab bar's scroll buttons), as the program loads them.
    QTranslator qt;
    QVERIFY(qt.load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&qt);

    open();
    // A meeting in which the host removes and bans its member.
    QFETCH(QString, host);
    QFETCH(QString, member);
    m_host->www()->txtName()->setText(host);
    gPort = 0;
    QTest::mouseClick(m_host->ss()->cmdHost(), Qt::LeftButton);
    gPort = m_host->meeting().listeningPort();
    m_member->www()->txtName()->setText(member);
    m_member->ss()->txtIP()->setText("127.0.0.1");
    QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    QTRY_COMPARE(names(m_host).size(), 2);
    selectByName(m_host, member);
    m_boxes->defaultAnswer = messagebox::ResultNo; // 请出并禁止
    QTest::mouseClick(m_host->www()->cmdKick(), Qt::LeftButton);
    QTRY_VERIFY(!m_member->meeting().bConnected());

    // The kick question as the user saw it, with its answers' captions.
    QVERIFY(!m_boxes->asked.isEmpty());
    auto *box = new MessageBox;
    box->prepare(m_boxes->asked.constFirst());
    // And a question with the row's own captions.
    auto *question = new MessageBox;
    question->prepare({m_boxes->texts().constFirst(), messagebox::FlagYesNoCancel, QString(), QString(), 0});
    const QList<QWidget *> windows{new FrmMainMDI, new frmhelp, new frmAbout(*m_boxes), new frmPorts(*m_boxes), box,
                                    question};
    QStringList shown = shownTexts(m_host) + shownTexts(m_member);
    for (QWidget *window : windows) {
        window->show();
        shown << shownTexts(window);
    }
    for (const QString &asked : m_boxes->texts())
        addLines(shown, asked);

    QFETCH(QStringList, expected);
    for (const QString &text : expected)
        QVERIFY2(shown.contains(text), qPrintable(locale + ": not shown: " + text));
    QFETCH(QRegularExpression, foreign);
    QStringList strays;
    for (const QString &text : shown) {
        QString withoutNames = text;
        withoutNames.remove(host).remove(member);
        // A host's fingerprint is hexadecimal in any language.
        withoutNames.remove(QRegularExpression(QStringLiteral("[0-9A-F]{4}(-[0-9A-F]{4})+")));
        if (foreign.match(withoutNames).hasMatch())
            strays << text;
    }
    QVERIFY2(strays.isEmpty(), qPrintable(locale + ": in the other language: " + strays.join(" | ")));

    qDeleteAll(windows);
    close();
    QCoreApplication::removeTranslator(&qt);
    QCoreApplication::removeTranslator(&catalogue);
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
