#include "meeting_window/kickquestion.h"

#include "meeting/meeting.h"
#include "meeting/messageprompter.h"

#include <QCoreApplication>
#include <QStringList>

QString kickQuestion(const Meeting &meeting)
{
    QStringList whom;
    for (const RosterEntry &entry : meeting.roster().entries()) {
        if (entry.selected && entry.itemData != -1)
            whom << QStringLiteral("%1 (%2)").arg(entry.text, meeting.memberAddress(entry.itemData));
    }
    if (whom.isEmpty())
        return QString();
    // A ban covers the address; the host's own machine counts as one address however it is reached.
    return QCoreApplication::translate("KickQuestion",
                                       "要将 %1 请出会议吗?\r\n\r\n"
                                       "是: 请出, 并在本次会议中拒绝来自其地址的连接\r\n"
                                       "      只挡住这个地址, 换了地址的电脑仍可加入; 主机本机的 127.0.0.0/8 与 ::1 算作一个\r\n"
                                       "否: 只请出\r\n"
                                       "取消: 不请出")
        .arg(whom.join(QStringLiteral(", ")));
}

void askAndKick(Meeting &meeting, MessagePrompter &prompter)
{
    const QString question = kickQuestion(meeting);
    if (question.isEmpty()) {
        meeting.kick();
        return;
    }
    using namespace messagebox;
    const Result answer = prompter.showMessageBox(question, FlagYesNoCancel | FlagDefaultButton3 | FlagQuestion,
                                                  QString(), QString(), 0);
    if (answer == ResultYes || answer == ResultNo)
        meeting.kick(answer == ResultYes);
}
