#include "meeting_window/rosterpanel.h"

#include "meeting/meeting.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/kickquestion.h"
#include "meeting_window/rostermenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

RosterPanel::RosterPanel(Meeting &meeting, MessagePrompter &prompter, QWidget *parent)
    : QGroupBox(parent), m_meeting(meeting), m_prompter(prompter)
{
    setObjectName(QStringLiteral("www"));
    placeControl(this, 120, 0, 1455, 7095);

    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("您的大名"), 120, 240);
    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    placeControl(m_txtName, 120, 480, 1215, 285);
    connect(m_txtName, &QLineEdit::returnPressed, this, [this] { m_meeting.rename(name()); });

    makeLabel(this, QStringLiteral("Label5"), QStringLiteral("与会成员列表"), 120, 840);
    m_lstConnections = new QListWidget(this);
    m_lstConnections->setObjectName(QStringLiteral("lstConnections"));
    m_lstConnections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    placeControl(m_lstConnections, 120, 1080, 1215, 4560);
    connect(m_lstConnections, &QListWidget::itemSelectionChanged, this,
            &RosterPanel::lstConnections_SelectionChanged);
    new RosterMenu(m_meeting, m_lstConnections);

    m_chkPrivate = new QCheckBox(QStringLiteral("密谈"), this);
    m_chkPrivate->setObjectName(QStringLiteral("chkPrivate"));
    placeControl(m_chkPrivate, 120, 5640, 855, 375);

    m_cmdDeselect = makeButton(this, QStringLiteral("cmdDeselect"), QStringLiteral("反向选择"), {240, 6120, 1035, 375});
    connect(m_cmdDeselect, &QPushButton::clicked, this, [this] { m_meeting.deselect(); });
    m_cmdKick = makeButton(this, QStringLiteral("cmdKick"), QStringLiteral("出局"), {240, 6600, 1035, 300});
    m_cmdKick->hide();
    connect(m_cmdKick, &QPushButton::clicked, this, [this] { askAndKick(m_meeting, m_prompter); });

    connect(&m_meeting, &Meeting::rosterChanged, this, &RosterPanel::showRoster);
    connect(&m_meeting, &Meeting::buttonsChanged, this, &RosterPanel::showKick);
}

QString RosterPanel::name() const
{
    return m_txtName->text();
}

bool RosterPanel::isPrivate() const
{
    return m_chkPrivate->isChecked();
}

void RosterPanel::showRoster()
{
    m_showing = true;
    m_lstConnections->clear();
    const Roster &roster = m_meeting.roster();
    for (int row = 0; row < roster.count(); ++row) {
        const RosterEntry &entry = roster.entry(row);
        auto *item = new QListWidgetItem(entry.text, m_lstConnections);
        item->setData(Qt::UserRole, entry.itemData);
        item->setSelected(entry.selected);
    }
    m_showing = false;
}

void RosterPanel::lstConnections_SelectionChanged()
{
    if (m_showing)
        return;
    Roster &roster = m_meeting.roster();
    for (int row = 0; row < m_lstConnections->count() && row < roster.count(); ++row)
        roster.setSelected(row, m_lstConnections->item(row)->isSelected());
}

void RosterPanel::showKick()
{
    m_cmdKick->setVisible(m_meeting.kickVisible());
}
