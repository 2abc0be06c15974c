#include "meeting_window/noticeboxes.h"

QString NoticeBoxes::text(const MeetingNotice &notice)
{
    switch (notice.kind) {
    case MeetingNotice::Kind::BlankLine:
        return tr("对不起,不能发送空消息");
    case MeetingNotice::Kind::NoPrivateTarget:
        return tr("密谈前请先在\"与会成员列表\"中选择对象.");
    case MeetingNotice::Kind::NoHostAddress:
        return tr("请先设置主机IP地址");
    case MeetingNotice::Kind::PortUnavailable:
        return tr("无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。"
                  "请用\"设置端口\"换一个端口后再试。")
            .arg(notice.port)
            .arg(notice.detail);
    case MeetingNotice::Kind::ConnectFailed: {
        QString text = tr("连接服务器不成功.") + u'\n' + tr("%1: %2.").arg(notice.where, notice.cause);
        if (!notice.advice.isEmpty())
            text += u'\n' + notice.advice;
        return text;
    }
    }
    return QString();
}

void NoticeBoxes::tell(const MeetingNotice &notice)
{
    // A refusal of the user's own input is a plain box; a failure to reach the network warns.
    const bool failure =
        notice.kind == MeetingNotice::Kind::PortUnavailable || notice.kind == MeetingNotice::Kind::ConnectFailed;
    m_prompter.showMessageBox(text(notice), failure ? messagebox::FlagExclamation : messagebox::FlagOkOnly,
                              failure ? ApplicationTitle : QString(), QString(), 0);
}
