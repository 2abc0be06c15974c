#pragma once
// Two meeting windows in one process, as the window tests use them: Ann's window hosts on a free
// port and Bob's joins it over loopback; both answer their message boxes from one BoxAnswers. And
// what a user reads off a window: its roster, board and status box.

#include "answers.h"

#include "meeting_window/connectionpanel.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

inline QStringList names(const frmMEET *window)
{
    QStringList list;
    const QAbstractItemModel *roster = window->www()->lstConnections()->model();
    for (int i = 0; i < roster->rowCount(); ++i)
        list << roster->index(i, 0).data().toString();
    return list;
}

inline QString board(const frmMEET *window)
{
    return window->Frame1()->txtDialog()->toPlainText();
}

inline QString status(const frmMEET *window)
{
    return window->ss()->txtStatus()->toPlainText();
}

// Adds the entry named name to the roster's selection, as a Ctrl+click does.
inline void selectByName(frmMEET *window, const QString &name)
{
    QListView *roster = window->www()->lstConnections();
    const QModelIndexList items = roster->model()->match(roster->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                         Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(roster->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      roster->visualRect(items.constFirst()).center());
}

// The fixture: call setUp from initTestCase, open from init and close from cleanup.
class TwoWindows : public QObject
{
protected:
    void setUp() { qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit()); }

    void open()
    {
        m_boxes = new BoxAnswers;
        m_host = new frmMEET(*m_boxes);
        m_member = new frmMEET(*m_boxes);
        m_host->show();
        m_member->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_member));
    }

    void close()
    {
        delete m_host;
        delete m_member;
        delete m_boxes;
        gPort = DefaultPort;
    }

    // Ann hosts on a free port, which becomes the port both windows use.
    void hostOnAFreePort()
    {
        m_host->www()->txtName()->setText("Ann");
        gPort = 0;
        QTest::mouseClick(m_host->ss()->cmdHost(), Qt::LeftButton);
        gPort = m_host->meeting().listeningPort();
        QVERIFY(gPort > 0);
    }

    void openMeeting()
    {
        hostOnAFreePort();
        joinAsBob();
    }

    // Bob connects to Ann's meeting and sees both in his roster.
    void joinAsBob()
    {
        m_member->www()->txtName()->setText("Bob");
        m_member->ss()->txtIP()->setText("127.0.0.1");
        QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
        QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
    }

    QTemporaryDir m_config;
    QPointer<frmMEET> m_host;
    QPointer<frmMEET> m_member;
    BoxAnswers *m_boxes = nullptr;
};
