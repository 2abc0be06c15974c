// The meeting code. A host that has one holds each new member's "[Joined]" and asks for the
// code over the member's encrypted link; the join goes on once the code is right. A copy on a
// plain link cannot give one, as it would cross the network in the clear: it is refused with a
// line on its board. Members already in stay when a code is set.
#include "meeting/meeting.h"

#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QTimer>

using namespace protocol;

bool Meeting::setMeetingCode(const QString &code)
{
    if (!bHost() || (!code.isEmpty() && !MeetingCode::isValid(code)))
        return false;
    const bool had = m_host.code().isSet();
    m_host.code().set(code);
    if (!code.isEmpty()) {
        UpdateStatus(had ? tr("Meeting code changed.") : tr("Meeting code set: new members must give it."));
        return true;
    }
    if (had)
        UpdateStatus(tr("Meeting code removed: members join without one."));
    // The joins that waited for a code go on without one.
    for (int i = 1; i <= m_host.socketCount(); ++i) {
        if (!linkFor(i).heldJoin().isEmpty())
            handleLine(linkFor(i).releaseJoin(), i);
    }
    return true;
}

bool Meeting::holdForCode(int index, QStringView line, const QString &name)
{
    MemberLink &member = linkFor(index);
    if (!m_host.code().isSet() || member.codeGiven())
        return false;
    if (!linkEncrypted(index)) {
        refuseWithoutCode(index, name);
        return true;
    }
    // A second "[Joined]" while the first waits for the code is ignored.
    if (member.heldJoin().isEmpty()) {
        member.holdJoin(line.toString(), CodeTimeoutMs);
        SendToPerson(codeRequestLine(false), index);
    }
    return true;
}

void Meeting::refuseWithoutCode(int index, const QString &name)
{
    // Told as a member refused for a full meeting is, before its connection closes.
    m_outbox.sendLast(index, hostsWord(tr("本次会议需要会议码, 您使用的程序无法提供, 无法加入.")));
    tellNotToComeBack(index);
    const QString address = memberAddress(index);
    const QString who = name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
    UpdateStatus(tr("Refused %1: this meeting needs a code; this copy cannot give one.").arg(who));
    m_host.closeMember(index);
}

void Meeting::onCodeFromMember(QStringView, QStringView payload, int index)
{
    MemberLink &member = linkFor(index);
    // Only an answer to the host's question counts, one at a time, and never one sent in the clear.
    if (member.heldJoin().isEmpty() || member.codeAnswerPending() || !linkEncrypted(index))
        return;
    const QString address = memberAddress(index);
    if (m_host.code().matches(payload)) {
        m_host.code().rightFrom(address);
        handleLine(member.releaseJoin(), index);
        return;
    }
    const int delayMs = m_host.code().wrongFrom(address);
    UpdateStatus(tr("A wrong meeting code from %1; it is answered in %2 s.")
                     .arg(address, QString::number(delayMs / 1000.0)));
    member.answerCodeAfter(delayMs);
}

void Meeting::answerWrongCode(int index)
{
    MemberLink &member = linkFor(index);
    if (member.heldJoin().isEmpty())
        return;
    // The person has the time to type it again.
    member.holdJoin(member.heldJoin(), CodeTimeoutMs);
    SendToPerson(codeRequestLine(true), index);
}

void Meeting::onCode(QStringView, QStringView payload, int)
{
    const std::optional<bool> wrong = readCodeRequest(payload);
    if (!wrong)
        return;
    if (!m_member.socket()->isEncrypted()) {
        // The code would cross the network in the clear: it is not given, and the join ends.
        UpdateStatus(tr("The host asks for a meeting code over an unencrypted connection; it is not sent."));
        QTimer::singleShot(0, this, [this] {
            if (m_role != Role::Idle)
                leave();
        });
        return;
    }
    if (*wrong) {
        m_memberCode.clear();
        UpdateStatus(tr("The meeting code was wrong."));
    } else if (!m_memberCode.isEmpty()) {
        SendToServer(codeLine(m_memberCode)); // coming back: the code given before
        return;
    } else {
        UpdateStatus(tr("This meeting needs a code."));
    }
    emit codeAsked(*wrong);
}

void Meeting::giveCode(const QString &code)
{
    if (m_role != Role::Member || !m_member.socket()->isEncrypted())
        return;
    m_memberCode = code;
    SendToServer(codeLine(code));
    UpdateStatus(tr("Meeting code sent; the host checks it."));
}

bool Meeting::linkEncrypted(int index) const
{
    const MemberLink *member = link(index);
    return member && member->socket()->isEncrypted();
}

void Meeting::warnOfPlainLink(int recipient, int sender)
{
    if (recipient == -1) {
        if (!m_member.socket()->isEncrypted() && !std::exchange(m_warnedOfPlainLink, true))
            UpdateStatus(tr("您与主机的连接没有加密: 密谈在网络上可能被人看到."));
        return;
    }
    // A sender on a plain link itself is a copy that knows nothing of encryption: it is not told.
    if (linkEncrypted(recipient) || (sender != 0 && !linkEncrypted(sender))
        || !linkFor(recipient).warnOfPlainPrivate(sender))
        return;
    const QString name = m_roster.sConnectionName(recipient);
    if (sender == 0)
        UpdateStatus(tr("%1 的连接没有加密: 给 %1 的密谈在网络上可能被人看到.").arg(name));
    else
        queueFor(sender, lineOf(hostsWord(tr("%1 的连接没有加密: 您给 %1 的密谈在网络上可能被人看到.").arg(name)), sender));
}
