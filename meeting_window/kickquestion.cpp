#include "meeting_window/kickquestion.h"

#include "meeting/meeting.h"
#include "meeting/messageprompter.h"

#include <QCoreApplication>
#include <QStringList>

QString kickQuestion(const Meeting &meeting)
{
    QStringList whom;
    for (const RosterEntry &entry : meeting.roster().entries()) {
        if (entry.selected && entry.itemData != Roster::HostEntry)
            whom << QStringLiteral("%1 (%2)").arg(entry.text, meeting.memberAddress(entry.itemData));
    }
    if (whom.isEmpty())
        return QString();
    // A ban covers the address; the host's own machine counts as one address however it is reached.
    return QCoreApplication::translate("KickQuestion",
                                       "要将 %1 请出会议吗?\r\n\r\n"
                                       "请出并禁止: 同时在本次会议中拒绝来自其地址的连接\r\n"
                                       "      挡住这个地址; 本程序换了地址再来也挡住, 其他程序换了地址仍可加入; 主机本机的 127.0.0.0/8 与 ::1 算作一个")
        .arg(whom.join(QStringLiteral(", ")));
}

QStringList kickAnswers()
{
    return {QCoreApplication::translate("KickQuestion", "请出(&K)"),
            QCoreApplication::translate("KickQuestion", "请出并禁止"),
            QCoreApplication::translate("KickQuestion", "取消(&C)")};
}

void askAndKick(Meeting &meeting, MessagePrompter &prompter)
{
    const QString question = kickQuestion(meeting);
    if (question.isEmpty()) {
        meeting.kick();
        return;
    }
    // The row of 是, 否 and 取消 with the answers' own captions: 是 removes, 否 also keeps out.
    using namespace messagebox;
    const Result answer = prompter.askWithCaptions(
        question, FlagYesNoCancel | FlagDefaultButton3 | FlagEscapeCancels | FlagQuestion, QString(), kickAnswers());
    if (answer == ResultYes || answer == ResultNo)
        meeting.kick(answer == ResultNo);
}
