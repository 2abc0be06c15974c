#include "meeting/meeting.h"

#include "meeting/messageprompter.h"
#include "meeting/socket.h"

Meeting::Meeting(MessagePrompter *prompter, QObject *parent)
    : QObject(parent), m_prompter(prompter), m_sckConnect(new MeetingSocket(-1, this))
{
    connect(m_sckConnect, &MeetingSocket::DataArrival, this, &Meeting::sckConnect_DataArrival);
    connect(m_sckConnect, &MeetingSocket::Closed, this, &Meeting::sckConnect_Close);
    connect(m_sckConnect, &MeetingSocket::ConnectFailed, this, &Meeting::sckConnect_ConnectFailed);
    m_sckConnection.push_back(newSocket(0));
    connect(m_sckConnection[0], &MeetingSocket::ConnectionRequest, this,
            [this](int requestId) { sckConnection_ConnectionRequest(0, requestId); });

    connect(m_sckConnect, &MeetingSocket::Connected, this, &Meeting::wakeSendTimer);
    // A connection that has not joined in time is closed silently, as one that left before joining.
    connect(&m_admission, &Admission::expired, this, &Meeting::closeMemberConnection);
    connect(m_sckConnect, &MeetingSocket::BytesWritten, this, &Meeting::wakeSendTimer);
    connect(&m_tmrSendData, &SendTimer::timeout, this, &Meeting::tmrSendData_Timer);
}

Meeting::~Meeting() = default;

MeetingSocket *Meeting::newSocket(int index)
{
    auto *socket = new MeetingSocket(index, this);
    if (index > 0) {
        connect(socket, &MeetingSocket::DataArrival, this, [this, index] { sckConnection_DataArrival(index); });
        connect(socket, &MeetingSocket::Closed, this, [this, index] { sckConnection_Close(index); });
        connect(socket, &MeetingSocket::Connected, this, &Meeting::wakeSendTimer);
    }
    return socket;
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

} // namespace

void Meeting::UpdateStatus(const QString &vsStatus)
{
    appendLine(m_statusText, vsStatus);
    emit statusChanged(m_statusText);
    emit statusAppended(vsStatus);
}

void Meeting::UpdateDialog(const QString &vsDialog)
{
    appendLine(m_dialogText, vsDialog);
    if (m_dialogLimit > 0 && m_dialogText.size() > m_dialogLimit) {
        // Down to half the limit at once, at the start of a line, so that trimming stays rare.
        qsizetype cut = m_dialogText.indexOf(QLatin1String("\r\n"), m_dialogText.size() - m_dialogLimit / 2);
        if (cut < 0)
            cut = m_dialogText.lastIndexOf(QLatin1String("\r\n"));
        if (cut >= 0)
            m_dialogText.remove(0, cut + 2);
    }
    emit dialogChanged(m_dialogText);
    emit dialogAppended(vsDialog);
}

bool Meeting::isConnected(int index) const
{
    return index >= 0 && index < int(m_sckConnection.size())
        && m_sckConnection[index]->State() == MeetingSocket::sckConnected;
}

bool Meeting::bConnected() const
{
    for (int i = 1; i <= m_iSocketCount; ++i) {
        if (m_sckConnection[i]->State() != MeetingSocket::sckClosed)
            return true;
    }
    return m_sckConnect->State() != MeetingSocket::sckClosed;
}

int Meeting::listeningPort() const
{
    const MeetingSocket *listener = m_sckConnection[0];
    return listener->State() == MeetingSocket::sckListening ? listener->LocalPort() : 0;
}

QString Meeting::localIP()
{
    return MeetingSocket::LocalIP();
}

MeetingSocket *Meeting::socketAt(int socket) const
{
    if (socket == SendQueue::ServerSocket)
        return m_sckConnect;
    return socket >= 0 && socket < int(m_sckConnection.size()) ? m_sckConnection[size_t(socket)] : nullptr;
}

MeetingSocket *Meeting::socketFor(const QString &key) const
{
    if (key == SendQueue::serverKey())
        return m_sckConnect;
    const int n = SendQueue::connectionIndex(key);
    return n >= 0 ? socketAt(n) : nullptr;
}

int Meeting::socketState(const QString &destination) const
{
    const MeetingSocket *socket = socketFor(destination);
    return socket ? socket->State() : -1;
}

void Meeting::SendToServer(const QString &vsData)
{
    m_queue.appendToServer(vsData);
    wakeSendTimer();
}

void Meeting::SendToPerson(const QString &vsData, int viConnection)
{
    m_queue.appendToConnection(vsData, viConnection);
    wakeSendTimer();
}

void Meeting::SendRosterToPerson(const QStringList &vsLines, int viConnection)
{
    m_queue.appendRosterToConnection(vsLines, viConnection);
    wakeSendTimer();
}

void Meeting::SendCatchUpToPerson(const QString &vsData, int viConnection)
{
    m_queue.appendCatchUpToConnection(vsData, viConnection);
    wakeSendTimer();
}

void Meeting::SendToAll(const QString &vsData)
{
    SendToAllButOriginator(vsData, 0);
}

void Meeting::SendToAllButOriginator(const QString &vsData, int viConnection)
{
    // Only members that joined receive the meeting; the walk costs what the meeting has now.
    for (int i : m_joined) {
        if (i != viConnection && isConnected(i))
            SendToPerson(vsData, i);
    }
}

bool Meeting::canSendOn(int socket) const
{
    const MeetingSocket *target = socketAt(socket);
    if (!target || target->State() != MeetingSocket::sckConnected)
        return false;
    // A host that reads this member no further holds it back: its lines wait in the queue
    // rather than pile up unsent on the socket, where they would end the connection.
    return socket != SendQueue::ServerSocket || target->canTakeMore();
}

void Meeting::holdBackIfBehind(int index)
{
    MeetingSocket *socket = m_sckConnection[size_t(index)];
    if (m_queue.backlog(index) < PauseBacklog || socket->readingPaused()
        || socket->State() != MeetingSocket::sckConnected)
        return;
    socket->pauseReading();
    m_pausedReaders.push_back(index);
}

void Meeting::resumeDrainedReaders()
{
    for (size_t k = 0; k < m_pausedReaders.size();) {
        const int index = m_pausedReaders[k];
        if (m_queue.backlog(index) > ResumeBacklog) {
            ++k;
            continue;
        }
        m_sckConnection[size_t(index)]->resumeReading();
        m_pausedReaders[k] = m_pausedReaders.back();
        m_pausedReaders.pop_back();
    }
}

void Meeting::wakeSendTimer()
{
    // A line was queued or a socket connected: something may be sendable now.
    if (!m_tmrSendData.isAwake() && !m_queue.isEmpty())
        m_tmrSendData.wake();
}

void Meeting::tmrSendData_Timer()
{
    if (!m_catchingUp.empty())
        feedCatchUps();
    // Every socket is handed at most one line, so that each arrives whole at a peer that keeps
    // only the complete lines of every arrival.
    m_queue.takeRound([this](int socket) { return canSendOn(socket); }, m_round);
    if (m_round.empty()) {
        m_tmrSendData.sleep();
        return;
    }
    for (const SendQueue::Taken &taken : m_round) {
        socketAt(taken.socket)->SendData(taken.data + QLatin1String("\r\n"));
        ShowSentData(taken.to + QLatin1String(": ") + taken.data);
    }
    if (!m_pausedReaders.empty())
        resumeDrainedReaders();
}

void Meeting::ShowSentData(const QString &vsString)
{
    m_lstSent.append(vsString);
    emit lineSent(vsString);
}

void Meeting::ShowReceivedData(const QString &vsString)
{
    m_lstReceived.append(vsString);
    emit lineReceived(vsString);
}

void Meeting::OpenConnection()
{
    m_connectionButtonsVisible = false;
    emit buttonsChanged();
}

void Meeting::CloseConnection()
{
    m_connectionButtonsVisible = true;
    emit buttonsChanged();
}

void Meeting::setKickVisible(bool visible)
{
    m_kickVisible = visible;
    emit buttonsChanged();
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
    m_catchingUp.clear();
    resumeDrainedReaders();
    setKickVisible(false);
    m_roster.clear();
    m_names.clear();
    m_bans.clear();
    emit rosterChanged();
}

void Meeting::endMeeting()
{
    // The board and the drawing are the meeting's record: they stay until the next meeting
    // starts, so that they can still be read and saved.
    resetMeeting();
    UpdateStatus(endedStatus());
}

QString Meeting::endedStatus()
{
    return tr("会议已结束. 留言板和绘图板保留到您再次设为主机或连接主机.");
}
