#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QMetaMethod>

Meeting::Meeting(NoticeReceiver *notices, QObject *parent)
    : QObject(parent), m_notices(notices)
{
    m_roster.setEncryptedProbe([this](qint32 connection) { return memberEncrypted(connection); });
    connect(&m_roster, &RosterModel::changed, this, &Meeting::rosterChanged);
}

Meeting::~Meeting()
{
    // The meetings' links go before the roster and the outbox they would report to.
    for (const QPointer<OpenMeeting> &ended : std::as_const(m_ended))
        delete ended.data();
    m_open.reset();
}

void Meeting::setRole(Role role)
{
    if (m_role == role)
        return;
    m_role = role;
    emit roleChanged(role);
}

OpenMeeting &Meeting::openMeeting()
{
    if (!m_open)
        m_open = std::make_unique<MemberMeeting>(*this, m_outbox);
    return *m_open;
}

void Meeting::open(std::unique_ptr<OpenMeeting> meeting)
{
    m_open.reset();
    m_open = std::move(meeting);
}

void Meeting::close(const QString &status)
{
    m_open.reset();
    m_roster.clear();
    if (!status.isEmpty())
        UpdateStatus(status);
}

void Meeting::closeFromWithin(const QString &status)
{
    // The meeting and the socket that told it are still on the stack: it is put aside now, so that
    // nothing reaches it any more, and destroyed once control is back in this event loop (not in
    // a box's own loop, which a notice may open before the stack unwinds).
    m_ended.removeAll(nullptr);
    m_ended.append(m_open.release());
    m_ended.last()->deleteLater();
    m_roster.clear();
    if (!status.isEmpty())
        UpdateStatus(status);
}

void Meeting::setAdmissionLimits(const Admission::Limits &limits)
{
    m_admission.setLimits(limits);
    if (m_open)
        m_open->limitsChanged();
}

const Admission &Meeting::admission() const
{
    const Admission *admission = m_open ? m_open->admission() : nullptr;
    return admission ? *admission : m_admission;
}

void Meeting::setSendBudget(const sendbudget::Limits &limits)
{
    m_sendBudget = limits;
    if (m_open)
        m_open->limitsChanged();
}

qint64 Meeting::sendHeldBytes() const
{
    return m_open ? m_open->heldBytes() : 0;
}

const BanList &Meeting::bans() const
{
    static const BanList none;
    const BanList *bans = m_open ? m_open->bans() : nullptr;
    return bans ? *bans : none;
}

const MeetingHistory &Meeting::history() const
{
    static const MeetingHistory none;
    const MeetingHistory *history = m_open ? m_open->history() : nullptr;
    return history ? *history : none;
}

bool Meeting::isRejoining() const
{
    return m_open && m_open->isRejoining();
}

int Meeting::iSocketCount() const
{
    return m_open ? m_open->linkCount() : 0;
}

const MemberLink *Meeting::link(int index) const
{
    return m_open ? m_open->link(index) : nullptr;
}

const MeetingSocket *Meeting::sckConnect() const
{
    return m_open ? m_open->hostSocket() : nullptr;
}

void Meeting::tell(const MeetingNotice &notice)
{
    if (m_notices)
        m_notices->tell(notice);
}

namespace {

void appendLine(QString &box, const QString &line)
{
    box += QLatin1String("\r\n") + line;
    if (box.startsWith(QLatin1String("\r\n")))
        box.remove(0, 2);
}

// Keeps the newest lines of box when it holds more than limit characters (0: no limit): down to
// half the limit at once, at the start of a line, so that trimming stays rare. The newest line
// stays whatever its length, so the box never looks emptied.
void keepTail(QString &box, qsizetype limit)
{
    if (limit <= 0 || box.size() <= limit)
        return;
    const QLatin1String lineBreak("\r\n");
    qsizetype cut = box.indexOf(lineBreak, box.size() - limit / 2);
    if (cut < 0 || cut + 2 == box.size())
        cut = box.size() >= 3 ? box.lastIndexOf(lineBreak, box.size() - 3) : -1;
    if (cut >= 0) {
        box.remove(0, cut + 2);
        box.squeeze(); // what was cut off goes back, not only out of sight
    }
}

} // namespace

void Meeting::UpdateStatus(const QString &vsStatus)
{
    appendLine(m_statusText, vsStatus);
    keepTail(m_statusText, m_statusLimit);
    emit statusChanged(m_statusText);
    emit statusAppended(vsStatus);
}

void Meeting::UpdateDialog(const QString &vsDialog)
{
    appendLine(m_boardText, vsDialog);
    keepTail(m_boardText, m_boardLimit);
    emit boardChanged(m_boardText);
    emit boardAppended(vsDialog);
}

bool Meeting::isJoined(int index) const
{
    const MemberLink *member = link(index);
    return member && index > 0 && member->isJoined();
}

bool Meeting::bConnected() const
{
    return m_open && m_open->isConnected();
}

int Meeting::listeningPort() const
{
    return m_open ? m_open->listeningPort() : 0;
}

QString Meeting::localIP()
{
    return MeetingSocket::LocalIP();
}

MeetingSocket *Meeting::socketAt(int socket) const
{
    return m_open ? m_open->socketAt(socket) : nullptr;
}

void Meeting::lineLeft(int socket, const QString &line, SendQueue::Mark mark)
{
    if (m_open)
        m_open->lineLeft(socket, line, mark);
}

bool Meeting::takesBatches(int socket) const
{
    return m_open && m_open->takesBatches(socket);
}

bool Meeting::checkBudget(const std::vector<int> &writers)
{
    return m_open && m_open->checkBudget(writers);
}

void Meeting::SendToServer(const QString &vsData)
{
    openMeeting().sendToHost(vsData);
}

void Meeting::SendToPerson(const QString &vsData, int viConnection)
{
    if (m_open)
        m_open->sendToPerson(vsData, viConnection);
}

void Meeting::SendRosterToPerson(const QStringList &vsLines, int viConnection)
{
    if (m_open)
        m_open->sendRosterTo(vsLines, viConnection);
}

void Meeting::SendCatchUpToPerson(const QString &vsData, int viConnection)
{
    if (m_open)
        m_open->sendCatchUpTo(vsData, viConnection);
}

void Meeting::SendToAll(const QString &vsData)
{
    SendToAllButOriginator(vsData, 0);
}

void Meeting::SendToAllButOriginator(const QString &vsData, int viConnection)
{
    if (m_open)
        m_open->sendToAllBut(vsData, viConnection);
}

void Meeting::ShowSentData(const QString &key, const QString &line)
{
    const QString &shown = protocol::isMaskedInLog(line) ? protocol::MaskedCodeLine : line;
    m_lstSent.append(key, shown);
    // The log's text is made for a listener only: a busy host sends thousands of lines a second.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Meeting::lineSent);
    if (isSignalConnected(signal))
        emit lineSent(key + QLatin1String(": ") + shown);
}

void Meeting::ShowReceivedData(const QString &vsString)
{
    m_lstReceived.append(vsString);
    emit lineReceived(vsString);
}

void Meeting::ClearStuff()
{
    m_outbox.queue().clear();
    m_roster.clear();
    m_boardText.clear();
    emit boardChanged(m_boardText);
    emit drawingCleared();
}

void Meeting::endMeeting()
{
    // The board and the drawing are the meeting's record: they stay until the next meeting
    // starts, so that they can still be read and saved.
    close(endedStatus());
}

QString Meeting::refusedStatus()
{
    return tr("主机拒绝了您加入会议.");
}

QString Meeting::endedStatus()
{
    return tr("会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.");
}
