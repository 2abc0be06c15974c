#pragma once
// What the status box says of a meeting's encryption: the host's own fingerprint once it hosts,
// so that its members can compare it, and the host's fingerprint once a member has joined over
// an encrypted link. (A member whose host offers none is told so by the meeting itself.)

#include <QObject>

class Meeting;

class SecurityStatus final : public QObject
{
    Q_OBJECT
public:
    explicit SecurityStatus(Meeting &meeting, QObject *parent = nullptr);

private:
    void roleChanged();
    void rosterChanged();

    Meeting &m_meeting;
    bool m_told = false; // this meeting's fingerprint is in the status box
};
