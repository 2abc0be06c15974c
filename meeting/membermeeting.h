#pragma once
// A member's meeting: its connection to the host (HostConnection), the way back after a loss (Rejoin), and the member's column of the dispatch table. Made by
// connecting (or by lines handled outside a meeting, as from a host not yet answered); it lives
// through the tries to get back, and destroying it ends the meeting.

#include "meeting/hostconnection.h"
#include "meeting/openmeeting.h"
#include "meeting/protocol.h"
#include "meeting/rejoin.h"

#include <functional>

class GivenName;
class Meeting;
class RosterModel;
class Outbox;

class MemberMeeting final : public OpenMeeting
{
    Q_OBJECT
public:
    MemberMeeting(Meeting &meeting, Outbox &outbox);
    ~MemberMeeting() override;

    // Starts connecting to address on port as name; false when the address or port cannot be used.
    bool connectTo(const QString &address, const QString &name, int port);

    void handleLine(QStringView line, int connection) override;
    QString keyOf(int connection) const override;
    void say(const QString &boardLine, bool isPrivate) override;
    void rename(const QString &name) override;
    void sendStroke(const QString &line) override;
    void sendClearDrawing() override;
    bool isRejoining() const override { return m_rejoin.retrying() && m_rejoin.isActive(); }
    void sendToHost(const QString &line) override;
    void giveCode(const QString &code) override;
    MeetingSocket *socketAt(int index) const override;
    void lineLeft(int index, const QString &line, SendQueue::Mark mark) override;
    bool isConnected() const override;
    Stage stage() const override;
    const MeetingSocket *hostSocket() const override { return m_connection.socket(); }
    QString fingerprint() const override;
    bool isEncrypted() const override;

private:
    // The dispatch table's member column: what an event from the host does (meeting_dispatch.cpp).
    void on(const protocol::ClearDraw &);
    void on(const protocol::Disconnected &gone);
    void on(const protocol::Joined &joined);
    void on(const protocol::Kicked &kicked);
    void on(const protocol::Stroke &stroke);
    void on(const protocol::Message &message);
    void on(const protocol::NewNameList &);
    void on(const protocol::People &person);
    void on(const protocol::ResumeToken &resume);
    void on(const protocol::CodeRequest &request);
    // A private line of this member's crosses its link to the host: the first over a plain link warns.
    void warnOfPlainLink();
    // Entry index left the meeting; status: what the status box says, %1 the entry's name.
    void removeEntry(qint16 index, const QString &status);

    void connected();
    void linesArrived();
    void handle(const protocol::FromHost &received);
    void closed();
    void failConnect(const QString &cause, MeetingNotice::Failure failure, int hostPort);
    void refuseHostIdentity(const PinRefusal &refusal);
    void queueJoin(const QString &name);
    bool rejoinAfterLoss();
    void retryJoin();
    void giveUpRejoin();

    Meeting &m_meeting;
    RosterModel &m_roster; // the meeting's, which the window shows
    SendQueue &m_queue; // the outbox's
    Outbox &m_outbox;
    HostConnection m_connection;
    GivenName &m_givenName; // the meeting's: the window reads it once this meeting is over
    Rejoin m_rejoin;
    QString m_code; // the meeting code given, for this meeting's reconnects
    bool m_warnedOfPlainLink = false;
};
