/*
 * Turns a meeting notice into words and shows it through the prompter. The notice's kind picks the
 * text, and a failed connect also gets a line of advice chosen by its failure. The kind also
 * decides the box's flag and title; nothing is kept from one notice to the next.
 */
#include "meeting_window/noticeboxes.h"

QString NoticeBoxes::advice(const MeetingNotice &notice)
{
    switch (notice.failure) {
    case MeetingNotice::Failure::Refused:
        // The other port is named only when it is known and differs: port 600 tried with hostPort
        // 700 advises 700, while hostPort 0 or 600 gives the general advice.
        return notice.hostPort > 0 && notice.hostPort != notice.port
            ? tr("这台主机在端口 %1 上主持会议: 请在\"服务器IP\"的列表中选它, 或用\"设置端口\"改为 %1 后再连接.")
                  .arg(notice.hostPort)
            : tr("该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用\"设置端口\"改好后再连接.");
    case MeetingNotice::Failure::HostNotFound:
        return tr("请检查\"服务器IP\"中的地址或名字.");
    case MeetingNotice::Failure::TimedOut:
        return tr("主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口.");
    case MeetingNotice::Failure::NetworkUnreachable:
        return tr("请检查本机的网络连接和\"服务器IP\"中的地址.");
    case MeetingNotice::Failure::Other:
        // The empty result makes text() leave out the advice line.
        break;
    }
    return QString();
}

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
        // Both values go in through one arg call, so a "%2" inside notice.where is not taken for a
        // placeholder.
        QString text = tr("连接服务器不成功.") + u'\n' + tr("%1: %2.").arg(notice.where, notice.cause);
        if (const QString what = advice(notice); !what.isEmpty())
            text += u'\n' + what;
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
