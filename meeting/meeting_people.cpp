// What the user does in a meeting: chat, private talk, renaming, kicking and drawing.
#include "meeting/meeting.h"

#include "meeting/messageprompter.h"
#include "meeting/protocol.h"

#include <algorithm>

using namespace protocol;

bool Meeting::sendChat(const QString &name, const QString &text, bool isPrivate)
{
    if (IsBlank(text)) {
        ask(QStringLiteral("对不起,不能发送空消息"), messagebox::FlagOkOnly, QString());
        return false;
    }
    const QList<RosterEntry> &entries = m_roster.entries();
    if (isPrivate && std::none_of(entries.begin(), entries.end(), [](const RosterEntry &e) { return e.selected; })) {
        // A private line for nobody would be shown as sent and reach no one.
        ask(tr("密谈前请先在\"与会成员列表\"中选择对象."), messagebox::FlagOkOnly, QString());
        return false;
    }
    const QString boardLine = isPrivate ? u'*' + name + QLatin1String("*: ") + text
                                        : name + QLatin1String(": ") + text;
    if (m_bHost) {
        if (isPrivate) {
            for (const RosterEntry &entry : m_roster.entries()) {
                if (entry.selected && entry.itemData != -1)
                    SendToPerson(TagMessage + boardLine, entry.itemData);
            }
        } else {
            const QString line = TagMessage + boardLine;
            SendToAll(line);
            recordForCatchUp(line);
        }
    } else if (isPrivate) {
        QString fields;
        int count = 0;
        for (const RosterEntry &entry : m_roster.entries()) {
            if (entry.selected) {
                fields += sFormatSend(qint64(entry.itemData));
                ++count;
            }
        }
        if (count != 0)
            SendToServer(TagPrivateMessage + sFormatSend(qint64(count)) + fields + boardLine);
    } else {
        SendToServer(TagMessage + boardLine);
    }
    UpdateDialog(boardLine);
    return true;
}

void Meeting::SendPeopleList()
{
    const QList<RosterEntry> entries = m_roster.entries();
    // The roster is built once; every member's copy shares it in the queue.
    QStringList lines;
    lines.reserve(entries.size() + 1);
    lines.append(TagNewNameList);
    for (const RosterEntry &person : entries)
        lines.append(TagPeople + sFormatSend(qint64(person.itemData)) + person.text);
    for (const RosterEntry &member : entries) {
        if (member.itemData != -1)
            SendRosterToPerson(lines, member.itemData);
    }
}

void Meeting::rename(const QString &name)
{
    if (m_bHost) {
        m_roster.ChangeAddName(-1, name);
        emit rosterChanged();
        SendPeopleList();
    } else {
        SendToServer(TagChangeName + name);
    }
}

void Meeting::kick()
{
    for (int i = m_roster.count() - 1; i >= 0; --i) {
        const RosterEntry kicked = m_roster.entry(i);
        if (!kicked.selected || kicked.itemData == -1)
            continue;
        const QString line = TagKicked + sFormatSend(qint64(kicked.itemData));
        for (const RosterEntry &other : m_roster.entries()) {
            if (other.itemData != -1 && !other.selected && isConnected(other.itemData))
                SendToPerson(line, other.itemData);
        }
        closeMemberConnection(kicked.itemData);
        UpdateStatus(QLatin1String("Kicked ") + kicked.text + u'.');
        m_roster.removeAt(i);
    }
    deselect();
}

void Meeting::deselect()
{
    m_roster.clearSelection();
    emit rosterChanged();
}

void Meeting::sendDrawing(const QString &line)
{
    if (m_bHost) {
        SendToAll(line);
        recordForCatchUp(line);
    } else {
        SendToServer(line);
    }
}
