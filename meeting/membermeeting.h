#pragma once
// A member's meeting: its connection to the host (MemberSession), the way back after a loss (Rejoin), and the member's column of the dispatch table. Made by
// connecting (or by lines handled outside a meeting, as from a host not yet answered); it lives
// through the tries to get back, and destroying it ends the meeting.

#include "meeting/membersession.h"
#include "meeting/openmeeting.h"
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
    const MeetingSocket *hostSocket() const override { return m_connection.socket(); }

private:
    struct Handler;
    static const Handler *handlerFor(QStringView tag);
    // The dispatch table's member column: what a line from the host does.
    void onClearDraw(QStringView line, QStringView payload);
    void onDisconnected(QStringView line, QStringView payload);
    void onJoined(QStringView line, QStringView payload);
    void onKicked(QStringView line, QStringView payload);
    void onLine(QStringView line, QStringView payload);
    void onMessage(QStringView line, QStringView payload);
    void onNewNameList(QStringView line, QStringView payload);
    void onPeople(QStringView line, QStringView payload);
    void onResume(QStringView line, QStringView payload);
    void onCode(QStringView line, QStringView payload);
    // A private line of this member's crosses its link to the host: the first over a plain link warns.
    void warnOfPlainLink();
    void handleRemoval(QStringView payload, const QString &status); // status: %1 is the name

    void connected();
    void linesArrived();
    void closed();
    void failConnect(const QString &cause, const QString &advice);
    void queueJoin(const QString &name);
    bool rejoinAfterLoss();
    void retryJoin();
    void giveUpRejoin();

    Meeting &m_meeting;
    RosterModel &m_roster; // the meeting's, which the window shows
    SendQueue &m_queue; // the outbox's
    Outbox &m_outbox;
    MemberSession m_connection;
    GivenName &m_givenName; // the meeting's: the window reads it once this meeting is over
    Rejoin m_rejoin;
    QString m_code; // the meeting code given, for this meeting's reconnects
    bool m_warnedOfPlainLink = false;
};
