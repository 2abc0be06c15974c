#include "meeting/meeting.h"

#include "meeting/listener.h"
#include "meeting/messageprompter.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QMetaMethod>

Meeting::Meeting(MessagePrompter *prompter, QObject *parent)
    : QObject(parent), m_prompter(prompter)
{
    connect(&m_member, &MemberSession::DataArrival, this, &Meeting::sckConnect_DataArrival);
    connect(&m_member, &MemberSession::Closed, this, &Meeting::sckConnect_Close);
    connect(&m_member, &MemberSession::connectFailed, this, &Meeting::failConnect);
    connect(&m_member, &MemberSession::identityRefused, this, &Meeting::refuseHostIdentity);
    connect(&m_member, &MemberSession::plainFallback, this, &Meeting::fallBackToPlain);
    m_roster.setEncryptedProbe([this](qint32 connection) { return memberEncrypted(connection); });
    connect(&m_member, &MemberSession::Connected, this, [this] {
        if (m_role == Role::Connecting)
            setRole(Role::Member);
        wakeSendTimer();
    });
    connect(&m_member, &MemberSession::BytesWritten, this, &Meeting::wakeSendTimer);
    connect(&m_rejoin, &Rejoin::retry, this, &Meeting::retryJoin);
    connect(&m_host, &HostSession::DataArrival, this, &Meeting::sckConnection_DataArrival);
    connect(&m_host, &HostSession::Closed, this, &Meeting::sckConnection_Close);
    connect(&m_host, &HostSession::Connected, this, &Meeting::wakeSendTimer);
    connect(&m_host, &HostSession::BytesWritten, this, &Meeting::wakeSendTimer);
    connect(&m_host, &HostSession::slowReader, this, &Meeting::dropSlowReader);
    // Banned or locked out: closed before anything of it is read.
    connect(&m_host, &HostSession::refused, this, &Meeting::refuseConnection);
    connect(&m_roster, &RosterModel::changed, this, &Meeting::rosterChanged);
}

Meeting::~Meeting()
{
    // The links go after the roster and the boards they would report to.
    disconnect(&m_host, nullptr, this, nullptr);
    disconnect(&m_member, nullptr, this, nullptr);
}

void Meeting::setRole(Role role)
{
    if (m_role == role)
        return;
    m_role = role;
    emit roleChanged(role);
}

messagebox::Result Meeting::ask(const QString &text, messagebox::Flags flags, const QString &title)
{
    return m_prompter ? m_prompter->showMessageBox(text, flags, title, QString(), 0) : messagebox::ResultOk;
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
    appendLine(m_dialogText, vsDialog);
    keepTail(m_dialogText, m_dialogLimit);
    emit dialogChanged(m_dialogText);
    emit dialogAppended(vsDialog);
}

bool Meeting::isConnected(int index) const
{
    const MemberLink *member = link(index);
    return member && member->isConnected();
}

bool Meeting::isJoined(int index) const
{
    const MemberLink *member = link(index);
    return member && index > 0 && member->isJoined();
}

bool Meeting::bConnected() const
{
    for (int i = 1; i <= m_host.socketCount(); ++i) {
        if (link(i)->socket()->State() != MeetingSocket::sckClosed)
            return true;
    }
    return m_member.socket()->State() != MeetingSocket::sckClosed;
}

int Meeting::listeningPort() const
{
    return m_host.listener()->port();
}

QString Meeting::localIP()
{
    return MeetingSocket::LocalIP();
}

MeetingSocket *Meeting::socketAt(int socket) const
{
    if (socket == SendQueue::ServerSocket)
        return m_member.socket();
    const MemberLink *member = link(socket);
    return member ? member->socket() : nullptr;
}

QString Meeting::keyOf(int socket) const
{
    // ProcessData is public: lines handed in for an index that no connection holds are logged
    // under that index's key all the same.
    if (socket == SendQueue::ServerSocket)
        return m_member.key();
    const MemberLink *member = link(socket);
    return member ? member->key() : SendQueue::keyOf(socket);
}

SendQueue::Line Meeting::lineOf(const QString &vsData, int sender) const
{
    // What the host queues in answer to a member's line counts to that member's backlog.
    const MemberLink *from = sender > 0 ? link(sender) : nullptr;
    return SendQueue::Line(vsData, from ? from->backlog() : nullptr);
}

void Meeting::SendToServer(const QString &vsData)
{
    m_queue.append(m_member.lanes(), lineOf(vsData));
    wakeSendTimer();
}

void Meeting::queueFor(int viConnection, const SendQueue::Line &line)
{
    if (MemberLink *member = m_host.linkFor(viConnection)) {
        m_queue.append(member->lanes(), line);
        wakeSendTimer();
    }
}

void Meeting::SendToPerson(const QString &vsData, int viConnection)
{
    queueFor(viConnection, lineOf(vsData));
}

void Meeting::SendRosterToPerson(const QStringList &vsLines, int viConnection)
{
    if (MemberLink *member = m_host.linkFor(viConnection)) {
        m_queue.appendRoster(member->lanes(), SendQueue::Line::roster(vsLines));
        wakeSendTimer();
    }
}

void Meeting::SendCatchUpToPerson(const QString &vsData, int viConnection)
{
    if (MemberLink *member = m_host.linkFor(viConnection)) {
        m_queue.appendCatchUp(member->lanes(), SendQueue::Line(vsData));
        wakeSendTimer();
    }
}

void Meeting::SendToAll(const QString &vsData)
{
    SendToAllButOriginator(vsData, 0);
}

void Meeting::SendToAllButOriginator(const QString &vsData, int viConnection)
{
    queueForAllBut(viConnection, lineOf(vsData, viConnection));
}

void Meeting::queueForAllBut(int viConnection, const SendQueue::Line &line)
{
    // Only members that joined receive the meeting; the line is stored once for all of them.
    if (m_host.queueForJoined(viConnection, line))
        wakeSendTimer();
}

void Meeting::lineLeft(int socket, const QString &line, SendQueue::Mark mark)
{
    ShowSentData(keyOf(socket), line);
    if (socket > 0)
        m_host.seats().lineLeft(socket, line.startsWith(protocol::TagResume), mark, m_history.strokeBegin(),
                                m_history.messageBegin());
}

bool Meeting::takesBatches(int socket) const
{
    const MemberLink *member = socket > 0 ? link(socket) : nullptr;
    return member && member->takesBatches();
}

void Meeting::ShowSentData(const QString &key, const QString &line)
{
    m_lstSent.append(key, line);
    // The log's text is made for a listener only: a busy host sends thousands of lines a second.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Meeting::lineSent);
    if (isSignalConnected(signal))
        emit lineSent(key + QLatin1String(": ") + line);
}

void Meeting::ShowReceivedData(const QString &vsString)
{
    m_lstReceived.append(vsString);
    emit lineReceived(vsString);
}

void Meeting::ClearStuff()
{
    resetMeeting();
    m_dialogText.clear();
    emit dialogChanged(m_dialogText);
    emit drawingCleared();
}

void Meeting::resetMeeting()
{
    m_queue.clear();
    m_history.clear();
    m_host.seats().clear();
    m_host.stopCatchUps();
    m_outbox.resumeDrained();
    m_roster.clear();
    m_host.setOwnAskedName(QString());
    m_host.bans().clear();
}

void Meeting::endMeeting()
{
    // The board and the drawing are the meeting's record: they stay until the next meeting
    // starts, so that they can still be read and saved.
    resetMeeting();
    UpdateStatus(endedStatus());
}

QString Meeting::refusedStatus()
{
    return tr("主机拒绝了您加入会议.");
}

QString Meeting::endedStatus()
{
    return tr("会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.");
}
