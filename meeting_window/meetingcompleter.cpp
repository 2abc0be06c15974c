/*
 * Feeds the meetings found by the browser into a completer on the address box and remembers which
 * one was chosen. Entries pass through oneEntryPerMeeting into the list model, whose roles serve
 * display, matching and choice separately. A choice puts the bare address into the box and keeps
 * the whole entry in m_chosen, from which port() answers until the user edits the text. The
 * lookups by address read the browser's list directly, not the model.
 */
#include "meeting_window/meetingcompleter.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

enum Role { SearchRole = Qt::UserRole, AddressRole, EntryRole };

} // namespace

// The browser's entries as the popup shows them; matching runs on name, address and port.
class MeetingListModel final : public QAbstractListModel
{
public:
    // ownPort is kept as a function and called for each label, so a port changed later shows
    // without refilling the model.
    MeetingListModel(std::function<int()> ownPort, QObject *parent)
        : QAbstractListModel(parent), m_ownPort(std::move(ownPort))
    {
    }

    void setEntries(const QList<discovery::MeetingEntry> &entries)
    {
        // The whole list is replaced, so indexes taken before the reset are no longer valid.
        beginResetModel();
        m_entries = entries;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_entries.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const discovery::MeetingEntry &entry = m_entries.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return MeetingCompleter::label(entry, m_ownPort());
        case SearchRole:
            return QStringLiteral("%1 %2:%3").arg(entry.name, entry.address).arg(entry.port);
        case AddressRole:
            return entry.address;
        case EntryRole:
            return QVariant::fromValue(entry);
        default:
            return {};
        }
    }

private:
    std::function<int()> m_ownPort;
    QList<discovery::MeetingEntry> m_entries;
};

MeetingCompleter::MeetingCompleter(std::unique_ptr<discovery::Browser> browser, QLineEdit *txtIP,
                                   std::function<int()> ownPort)
    : m_browser(std::move(browser)), m_txtIP(txtIP), m_ownPort(std::move(ownPort)),
      m_model(new MeetingListModel(m_ownPort, this))
{
    setModel(m_model);
    setCompletionRole(SearchRole);
    setFilterMode(Qt::MatchContains);
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
    // entriesChanged reports only later changes, so what the browser already holds is loaded here.
    m_model->setEntries(discovery::oneEntryPerMeeting(m_browser->entries()));
    connect(m_browser.get(), &discovery::Browser::entriesChanged, this,
            [this] { m_model->setEntries(discovery::oneEntryPerMeeting(m_browser->entries())); });
    // The index belongs to the completer's filtered model, where row numbers differ from those of
    // m_entries; asking for EntryRole gets the right entry all the same.
    connect(this, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this](const QModelIndex &index) {
        m_chosen = index.data(EntryRole).value<discovery::MeetingEntry>();
    });
    // textEdited comes from the user's editing, not from setText(), so filling in the chosen
    // address does not discard the choice.
    connect(m_txtIP, &QLineEdit::textEdited, this, [this] { m_chosen.reset(); });
    // m_offering starts as false, so this call passes the check for no change and attaches the
    // completer.
    setOffering(true);
}

MeetingCompleter::~MeetingCompleter() = default;

void MeetingCompleter::setOffering(bool offering)
{
    if (offering == m_offering)
        return;
    m_offering = offering;
    if (!offering)
        popup()->hide();
    // The box does not own the completer: taking it away leaves it for the next offer. The box
    // hands its keys to the completer's event filter while it is set.
    m_txtIP->setCompleter(offering ? this : nullptr);
}

int MeetingCompleter::port() const
{
    if (m_chosen && m_txtIP->text() == m_chosen->address)
        return m_chosen->port;
    return m_ownPort();
}

int MeetingCompleter::announcedPort(const QString &address) const
{
    for (const discovery::MeetingEntry &entry : m_browser->entries()) {
        if (entry.address == address.trimmed())
            return entry.port;
    }
    return 0;
}

// The port must match as well, since one address can announce several meetings, each with its own
// fingerprint.
QString MeetingCompleter::announcedFingerprint(const QString &address, int port) const
{
    for (const discovery::MeetingEntry &entry : m_browser->entries()) {
        if (entry.address == address.trimmed() && entry.port == port)
            return entry.fingerprint;
    }
    return QString();
}

QString MeetingCompleter::label(const discovery::MeetingEntry &entry, int ownPort)
{
    const QString address =
        entry.port == ownPort ? entry.address : QStringLiteral("%1:%2").arg(entry.address).arg(entry.port);
    if (entry.memberCount < 0)
        return QStringLiteral("%1  %2").arg(entry.name, address);
    return tr("%1  %2  %3 人").arg(entry.name, address, QString::number(entry.memberCount));
}

// QCompleter would otherwise insert the completion role's text, which here is name, address and
// port together.
QString MeetingCompleter::pathFromIndex(const QModelIndex &index) const
{
    return index.data(AddressRole).toString();
}

// Down in the box opens the whole list (or what matches the text) even before anything is typed.
// Enter in the popup is handed on to the box after the choice; choosingByEnter() marks it.
bool MeetingCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_offering)
        return QCompleter::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == m_txtIP && key == Qt::Key_Down && !popup()->isVisible()) {
        // An empty box gives an empty prefix, which matches every entry.
        setCompletionPrefix(m_txtIP->text());
        complete();
        return true;
    }
    if (watched != popup() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return QCompleter::eventFilter(watched, event);
    // With an entry highlighted, Enter chooses it.
    m_choosingByEnter = popup()->currentIndex().isValid();
    // The box receives its Enter during this call, so the mark must be set before it and cleared
    // straight after.
    const bool handled = QCompleter::eventFilter(watched, event);
    m_choosingByEnter = false;
    return handled;
}
