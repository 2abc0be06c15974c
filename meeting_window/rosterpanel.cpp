/*
 * Builds the left column and keeps the list view's selection equal to the selected flags in the
 * meeting's roster. A change in the view is written to the roster by
 * lstConnections_SelectionChanged(), and a change in the roster is brought back by
 * showSelection(). Names are shortened and marked with a padlock only while being drawn, by the
 * delegate. The buttons and the name field pass their work to the meeting, whose role decides
 * whether the kick button is seen.
 */
#include "meeting_window/rosterpanel.h"

#include "meeting/meeting.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/kickquestion.h"
#include "meeting_window/rostermenu.h"
#include "meeting_window/shownline.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// A small padlock, the mark of a member on an encrypted link, drawn for the screen's pixel ratio.
QIcon lockMark(qreal ratio)
{
    // At ratio 2 the pixmap has 24 by 24 pixels, yet the drawing below keeps to 12 by 12 units,
    // because the ratio is set before the painter opens.
    QPixmap picture(QSize(12, 12) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
    // Angles count in sixteenths of a degree, so 180 * 16 is the upper half circle. It ends at y
    // 4.5, the middle of its rectangle, where the two straight lines take over.
    painter.drawArc(QRectF(3, 1, 6, 7), 0, 180 * 16); // the shackle
    painter.drawLine(QPointF(3, 4.5), QPointF(3, 6));
    painter.drawLine(QPointF(9, 4.5), QPointF(9, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8, 0x96, 0x1E));
    painter.drawRoundedRect(QRectF(1.5, 5.5, 9, 6), 1, 1); // the body
    return QIcon(picture);
}

// Shows each name as shownName cuts it, with the padlock for a member on an encrypted link;
// the roster keeps the whole name.
class ShownNameDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base initStyleOption() takes the item's text from here, so the model's own string stays
    // untouched.
    QString displayText(const QVariant &value, const QLocale &) const override { return shownName(value.toString()); }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option from the model first; run later, it could overwrite the icon
        // set below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(RosterModel::EncryptedRole).toBool())
            return;
        const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
        option->icon = lockMark(ratio);
        option->decorationSize = QSize(12, 12);
        option->decorationPosition = QStyleOptionViewItem::Right;
        // Without this feature flag the style neither draws the icon nor leaves room for it.
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

} // namespace

RosterPanel::RosterPanel(Meeting &meeting, MessagePrompter &prompter, QWidget *parent)
    : QGroupBox(parent), m_meeting(meeting), m_prompter(prompter)
{
    setObjectName(QStringLiteral("www"));
    placeControl(this, 120, 0, 1455, 7095);

    QLabel *nameLabel = makeLabel(this, QStringLiteral("Label1"), tr("您的大名"), 120, 240);
    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    placeControl(m_txtName, 120, 480, 1215, 285);
    nameLabel->setBuddy(m_txtName);
    // The name goes to the meeting when Enter is pressed, not at each keystroke.
    connect(m_txtName, &QLineEdit::returnPressed, this, [this] { m_meeting.rename(name()); });

    QLabel *rosterLabel = makeLabel(this, QStringLiteral("Label5"), tr("与会成员列表"), 120, 840);
    m_lstConnections = new QListView(this);
    m_lstConnections->setObjectName(QStringLiteral("lstConnections"));
    m_lstConnections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstConnections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model comes before the connection to selectionModel() below, since setModel() gives the
    // view a new selection model.
    m_lstConnections->setModel(&m_meeting.roster());
    m_lstConnections->setItemDelegate(new ShownNameDelegate(m_lstConnections));
    placeControl(m_lstConnections, 120, 1080, 1215, 4560);
    rosterLabel->setBuddy(m_lstConnections);
    // An item view takes no name from its buddy label.
    m_lstConnections->setAccessibleName(rosterLabel->text());
    // The user's selection becomes the roster's, and the roster's (a deselection, a rebuilt
    // roster) is shown; a selection already shown changes nothing, so neither echoes.
    connect(m_lstConnections->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RosterPanel::lstConnections_SelectionChanged);
    const RosterModel &roster = m_meeting.roster();
    connect(&roster, &RosterModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                // By Qt's convention an empty role list means that any role may have changed, so
                // it counts as a selection change too.
                if (roles.isEmpty() || roles.contains(RosterModel::SelectedRole))
                    showSelection(first.row(), last.row());
            });
    // A reset clears the view's selection without a selectionChanged signal, so the roster's flags
    // are not wiped and can be shown again here. An empty roster gives a last row of -1, and the
    // loop does nothing.
    connect(&roster, &RosterModel::modelReset, this, [this] { showSelection(0, m_meeting.roster().count() - 1); });
    // The list is its parent and owns it, so no pointer is kept.
    new RosterMenu(m_meeting, m_lstConnections);

    m_chkPrivate = new QCheckBox(tr("密谈"), this);
    m_chkPrivate->setObjectName(QStringLiteral("chkPrivate"));
    // As wide as the buttons below it, so "Private" in English is not cut short.
    placeControl(m_chkPrivate, 120, 5640, 1155, 375);

    m_cmdDeselect = makeButton(this, QStringLiteral("cmdDeselect"), tr("反向选择"), {240, 6120, 1035, 375});
    connect(m_cmdDeselect, &QPushButton::clicked, this, [this] { m_meeting.deselect(); });
    m_cmdKick = makeButton(this, QStringLiteral("cmdKick"), tr("出局"), {240, 6600, 1035, 300});
    // Hidden until a role change makes showKick() decide.
    m_cmdKick->hide();
    connect(m_cmdKick, &QPushButton::clicked, this, [this] { askAndKick(m_meeting, m_prompter); });

    connect(&m_meeting, &Meeting::roleChanged, this, &RosterPanel::showKick);
}

QString RosterPanel::name() const
{
    return m_txtName->text();
}

bool RosterPanel::isPrivate() const
{
    return m_chkPrivate->isChecked();
}

// Receives only the rows that changed, not the whole selection, so the flags of other rows are
// left alone.
void RosterPanel::lstConnections_SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    RosterModel &roster = m_meeting.roster();
    for (const QModelIndex &index : deselected.indexes())
        roster.setSelected(index.row(), false);
    for (const QModelIndex &index : selected.indexes())
        roster.setSelected(index.row(), true);
}

void RosterPanel::showSelection(int first, int last)
{
    const RosterModel &roster = m_meeting.roster();
    QItemSelectionModel *shown = m_lstConnections->selectionModel();
    // The bound on count() guards against a last row beyond the roster's present end.
    for (int row = first; row <= last && row < roster.count(); ++row) {
        const QModelIndex index = roster.index(row);
        // Select and Deselect touch this row alone. If row 2 is flagged in the roster but not in
        // the view, it is added while the other selected rows stay.
        if (shown->isSelected(index) != roster.entry(row).selected)
            shown->select(index, roster.entry(row).selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
}

// Runs at each role change, so the button disappears again when hosting ends.
void RosterPanel::showKick()
{
    m_cmdKick->setVisible(m_meeting.role() == Meeting::Role::Host);
}
