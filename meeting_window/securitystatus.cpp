#include "meeting_window/securitystatus.h"

#include "meeting/meeting.h"

SecurityStatus::SecurityStatus(Meeting &meeting, QObject *parent) : QObject(parent), m_meeting(meeting)
{
    connect(&meeting, &Meeting::roleChanged, this, &SecurityStatus::roleChanged);
    connect(&meeting, &Meeting::rosterChanged, this, &SecurityStatus::rosterChanged);
}

void SecurityStatus::roleChanged()
{
    if (m_meeting.role() == Meeting::Role::Idle)
        m_told = false;
}

void SecurityStatus::rosterChanged()
{
    // The host's meeting has begun once the host is in its roster; a member has joined once
    // the host has sent it the roster.
    if (m_told || m_meeting.roster().count() == 0 || m_meeting.fingerprint().isEmpty())
        return;
    if (m_meeting.role() == Meeting::Role::Host) {
        m_told = true;
        m_meeting.UpdateStatus(tr("会议已加密. 本机的指纹: %1 (成员可以向您核对)").arg(m_meeting.fingerprint()));
    } else if (m_meeting.role() == Meeting::Role::Member && m_meeting.isEncrypted()) {
        m_told = true;
        m_meeting.UpdateStatus(tr("已加密连接. 主机的指纹: %1").arg(m_meeting.fingerprint()));
    }
}
