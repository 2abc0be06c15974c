#pragma once
// www, the left column: the own name, the member list lstConnections, "密谈", "反向选择" and the
// host's "出局". The list shows the meeting's roster model; its selection is the roster's.

#include <QGroupBox>

class Meeting;
class MessagePrompter;
class QCheckBox;
class QLineEdit;
class QItemSelection;
class QListView;
class QPushButton;

class RosterPanel final : public QGroupBox
{
    Q_OBJECT
public:
    RosterPanel(Meeting &meeting, MessagePrompter &prompter, QWidget *parent);

    QLineEdit *txtName() const { return m_txtName; }
    QListView *lstConnections() const { return m_lstConnections; }
    QCheckBox *chkPrivate() const { return m_chkPrivate; }
    QPushButton *cmdDeselect() const { return m_cmdDeselect; }
    QPushButton *cmdKick() const { return m_cmdKick; }

    QString name() const;
    bool isPrivate() const;

private:
    void lstConnections_SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void showSelection(int first, int last);
    void showKick();

    Meeting &m_meeting;
    MessagePrompter &m_prompter;
    QLineEdit *m_txtName = nullptr;
    QListView *m_lstConnections = nullptr;
    QCheckBox *m_chkPrivate = nullptr;
    QPushButton *m_cmdDeselect = nullptr;
    QPushButton *m_cmdKick = nullptr;
};
