#pragma once
// www, the left column: the own name, the member list lstConnections, "密谈", "反向选择" and the
// host's "出局". The list shows the meeting's roster and hands the user's selection back to it.

#include <QGroupBox>

class Meeting;
class MessagePrompter;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class RosterPanel final : public QGroupBox
{
    Q_OBJECT
public:
    RosterPanel(Meeting &meeting, MessagePrompter &prompter, QWidget *parent);

    QLineEdit *txtName() const { return m_txtName; }
    QListWidget *lstConnections() const { return m_lstConnections; }
    QCheckBox *chkPrivate() const { return m_chkPrivate; }
    QPushButton *cmdDeselect() const { return m_cmdDeselect; }
    QPushButton *cmdKick() const { return m_cmdKick; }

    QString name() const;
    bool isPrivate() const;

private:
    void showRoster();
    void lstConnections_SelectionChanged();
    void showKick();

    Meeting &m_meeting;
    MessagePrompter &m_prompter;
    QLineEdit *m_txtName = nullptr;
    QListWidget *m_lstConnections = nullptr;
    QCheckBox *m_chkPrivate = nullptr;
    QPushButton *m_cmdDeselect = nullptr;
    QPushButton *m_cmdKick = nullptr;
    bool m_showing = false;
};
