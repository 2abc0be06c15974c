/*
 * Builds the host's menu afresh at each right click, so its entries match the meeting's present
 * lock, code and bans. Each entry acts on the Meeting directly. The object and its menu are
 * children of the list and go with it.
 */
#include "meeting_window/rostermenu.h"

#include "meeting/meeting.h"
#include "meeting_window/codedialog.h"

#include <QAbstractItemView>
#include <QMenu>

RosterMenu::RosterMenu(Meeting &meeting, QAbstractItemView *list)
    : QObject(list), m_meeting(meeting), m_list(list), m_menu(new QMenu(list))
{
    m_menu->setObjectName(QStringLiteral("mnuRoster"));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &RosterMenu::show);
}

void RosterMenu::show(const QPoint &at)
{
    if (!m_meeting.bHost())
        return;
    m_menu->clear();
    QAction *lock = m_menu->addAction(tr("锁定会议 (拒绝新的连接)"));
    lock->setCheckable(true);
    // Set before toggled is connected; otherwise showing the menu of a locked meeting would itself
    // call setLocked.
    lock->setChecked(m_meeting.bans().isLocked());
    connect(lock, &QAction::toggled, &m_meeting, &Meeting::setLocked);
    // Beside the lock: the code newcomers must give.
    connect(m_menu->addAction(m_meeting.hasMeetingCode() ? tr("更改会议码…") : tr("设置会议码…")), &QAction::triggered,
            this, [this] {
                CodeDialog *dialog = CodeDialog::forHost(m_list->window());
                connect(dialog, &QDialog::accepted, &m_meeting, [this, dialog] { m_meeting.setMeetingCode(dialog->code()); });
                // open() returns at once, so the code is taken in the accepted handler.
                dialog->open();
            });
    if (m_meeting.hasMeetingCode())
        connect(m_menu->addAction(tr("取消会议码")), &QAction::triggered, &m_meeting,
                [this] { m_meeting.setMeetingCode(QString()); });
    const QStringList banned = m_meeting.bans().addresses();
    if (!banned.isEmpty())
        m_menu->addSeparator();
    for (const QString &address : banned) {
        // The address is captured by value because the entry is triggered after this loop has
        // ended.
        connect(m_menu->addAction(tr("解除禁止 %1").arg(m_meeting.bans().shown(address))), &QAction::triggered, &m_meeting,
                [this, address] { m_meeting.unban(address); });
    }
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
}
