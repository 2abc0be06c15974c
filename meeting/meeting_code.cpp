// The meeting code. A host that has one holds each new member's "[Joined]" and asks for the
// code over the member's encrypted link; the join goes on once the code is right. A copy on a
// plain link cannot give one, as it would cross the network in the clear: it is refused with a
// line on its board. Members already in stay when a code is set. A member keeps the code it
// gave for its own reconnects to the meeting. And a private line that crosses a plain link
// warns its sender, once per member.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QTimer>
#include <utility>

using namespace protocol;

bool Meeting::setMeetingCode(const QString &code)
{
    return m_open && m_open->setMeetingCode(code);
}

bool Meeting::hasMeetingCode() const
{
    return m_open && m_open->hasMeetingCode();
}

void Meeting::setCodeLimits(const MeetingCode::Limits &limits)
{
    m_codeLimits = limits;
    if (m_open)
        m_open->limitsChanged();
}

void Meeting::giveCode(const QString &code)
{
    if (m_open)
        m_open->giveCode(code);
}

bool HostMeeting::setMeetingCode(const QString &code)
{
    if (!code.isEmpty() && !MeetingCode::isValid(code))
        return false;
    const bool had = m_links.code().isSet();
    m_links.code().set(code);
    if (!code.isEmpty()) {
        m_meeting.UpdateStatus(had ? Meeting::tr("Meeting code changed.")
                                   : Meeting::tr("Meeting code set: new members must give it."));
        return true;
    }
    if (had)
        m_meeting.UpdateStatus(Meeting::tr("Meeting code removed: members join without one."));
    // The joins that waited for a code go on without one.
    for (int i = 1; i <= m_links.socketCount(); ++i) {
        if (!linkFor(i).heldJoin().isEmpty())
            handleLine(linkFor(i).releaseJoin(), i);
    }
    return true;
}

bool HostMeeting::holdForCode(int index, QStringView line, const QString &name)
{
    MemberLink &member = linkFor(index);
    if (!m_links.code().isSet() || member.codeGiven())
        return false;
    if (!linkEncrypted(index)) {
        refuseWithoutCode(index, name);
        return true;
    }
    // A second "[Joined]" while the first waits for the code is ignored.
    if (member.heldJoin().isEmpty()) {
        member.holdJoin(line.toString(), Meeting::CodeTimeoutMs);
        queueFor(index, lineOf(codeRequestLine(false)));
    }
    return true;
}

void HostMeeting::refuseWithoutCode(int index, const QString &name)
{
    // Told as a member refused for a full meeting is, before its connection closes.
    m_outbox.sendLast(index, hostsWord(Meeting::tr("本次会议需要会议码, 您使用的程序无法提供, 无法加入.")));
    tellNotToComeBack(index);
    const QString address = memberAddress(index);
    const QString who = name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
    m_meeting.UpdateStatus(Meeting::tr("Refused %1: this meeting needs a code; this copy cannot give one.").arg(who));
    m_links.closeMember(index);
}

void HostMeeting::on(const CodeAnswer &answer, QStringView, int index)
{
    MemberLink &member = linkFor(index);
    // Only an answer to the host's question counts, one at a time, and never one sent in the clear.
    if (member.heldJoin().isEmpty() || member.codeAnswerPending() || !linkEncrypted(index))
        return;
    const QString address = memberAddress(index);
    if (m_links.code().matches(answer.code)) {
        m_links.code().rightFrom(address);
        handleLine(member.releaseJoin(), index);
        return;
    }
    const int delayMs = m_links.code().wrongFrom(address);
    m_meeting.UpdateStatus(Meeting::tr("A wrong meeting code from %1; it is answered in %2 s.")
                               .arg(address, QString::number(delayMs / 1000.0)));
    member.answerCodeAfter(delayMs);
}

void HostMeeting::answerWrongCode(int index)
{
    MemberLink &member = linkFor(index);
    if (member.heldJoin().isEmpty())
        return;
    // The person has the time to type it again.
    member.holdJoin(member.heldJoin(), Meeting::CodeTimeoutMs);
    queueFor(index, lineOf(codeRequestLine(true)));
}

bool HostMeeting::linkEncrypted(int index) const
{
    const MemberLink *member = link(index);
    return member && member->socket()->isEncrypted();
}

void HostMeeting::warnOfPlainLink(int recipient, int sender)
{
    // A sender on a plain link itself is a copy that knows nothing of encryption: it is not told.
    if (linkEncrypted(recipient) || (sender != 0 && !linkEncrypted(sender))
        || !linkFor(recipient).warnOfPlainPrivate(sender))
        return;
    const QString name = m_roster.sConnectionName(recipient);
    if (sender == 0)
        m_meeting.UpdateStatus(Meeting::tr("%1 的连接没有加密: 给 %1 的密谈在网络上可能被人看到.").arg(name));
    else
        queueFor(sender,
                 lineOf(hostsWord(Meeting::tr("%1 的连接没有加密: 您给 %1 的密谈在网络上可能被人看到.").arg(name)), sender));
}

void MemberMeeting::on(const CodeRequest &request)
{
    if (!m_connection.socket()->isEncrypted()) {
        // The code would cross the network in the clear: it is not given, and the join ends.
        m_meeting.UpdateStatus(Meeting::tr("The host asks for a meeting code over an unencrypted connection; it is not sent."));
        QTimer::singleShot(0, &m_meeting, [meeting = &m_meeting] {
            if (meeting->role() != Meeting::Role::Idle)
                meeting->leave();
        });
        return;
    }
    if (request.wrong) {
        m_code.clear();
        m_meeting.UpdateStatus(Meeting::tr("The meeting code was wrong."));
    } else if (!m_code.isEmpty()) {
        sendToHost(codeLine(m_code)); // coming back: the code given before
        return;
    } else {
        m_meeting.UpdateStatus(Meeting::tr("This meeting needs a code."));
    }
    emit m_meeting.codeAsked(request.wrong);
}

void MemberMeeting::giveCode(const QString &code)
{
    if (!m_connection.socket()->isEncrypted())
        return;
    m_code = code;
    sendToHost(codeLine(code));
    m_meeting.UpdateStatus(Meeting::tr("Meeting code sent; the host checks it."));
}

void MemberMeeting::warnOfPlainLink()
{
    if (!m_connection.socket()->isEncrypted() && !std::exchange(m_warnedOfPlainLink, true))
        m_meeting.UpdateStatus(Meeting::tr("您与主机的连接没有加密: 密谈在网络上可能被人看到."));
}
