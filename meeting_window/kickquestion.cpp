#include "meeting_window/kickquestion.h"

#include "meeting/meeting.h"
#include "dialogs/messagebox.h"
#include "dialogs/messageboxlayout.h"

#include <QStringList>

namespace {

constexpr int YesNoCancel = 0x20;
constexpr int ThirdIsDefault = 0x400;
constexpr int QuestionIcon = 0x8000;

} // namespace

QString kickQuestion(const Meeting &meeting)
{
    QStringList whom;
    for (const RosterEntry &entry : meeting.roster().entries()) {
        if (entry.selected && entry.itemData != -1)
            whom << QStringLiteral("%1 (%2)").arg(entry.text, meeting.memberAddress(entry.itemData));
    }
    if (whom.isEmpty())
        return QString();
    return QStringLiteral("要将 %1 请出会议吗?\r\n\r\n"
                          "是: 请出, 并在本次会议中拒绝来自其地址的连接 (这会挡住那台电脑上的所有副本)\r\n"
                          "否: 只请出\r\n"
                          "取消: 不请出")
        .arg(whom.join(QStringLiteral(", ")));
}

void askAndKick(Meeting &meeting)
{
    const QString question = kickQuestion(meeting);
    if (question.isEmpty()) {
        meeting.kick();
        return;
    }
    const int answer = ShowMessageBox(question, YesNoCancel | ThirdIsDefault | QuestionIcon);
    if (answer == msgbox::ResultYes || answer == msgbox::ResultNo)
        meeting.kick(answer == msgbox::ResultYes);
}
