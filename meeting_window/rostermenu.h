#pragma once
// The host's context menu of the member list: "锁定会议" closes the meeting to newcomers (and
// opens it again), "设置会议码…" asks for the code newcomers must give ("取消会议码" lifts it), and one "解除禁止 Bob (address)" entry for each banned address lifts that ban. It
// adds no control to the window; outside a hosted meeting the list has no menu.

#include <QObject>
#include <QPoint>

class Meeting;
class QAbstractItemView;
class QMenu;

class RosterMenu final : public QObject
{
    Q_OBJECT
public:
    RosterMenu(Meeting &meeting, QAbstractItemView *list);

    // The menu as last shown.
    QMenu *menu() const { return m_menu; }

private:
    void show(const QPoint &at);

    Meeting &m_meeting;
    QAbstractItemView *m_list;
    QMenu *m_menu;
};
