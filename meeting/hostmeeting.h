#pragma once
// The host's meeting: its connections (MemberLinks: the listener, one MemberLink each, admission,
// bans and lock, the send budget, the resume seats), the names its members speak under, the
// relay, the history a late member is caught up with, and the host's column of the dispatch
// table. Made by becoming host; destroying it ends the meeting and closes every connection.

#include "meeting/banlist.h"
#include "meeting/memberlinks.h"
#include "meeting/meetinghistory.h"
#include "meeting/openmeeting.h"
#include "meeting/protocol.h"
#include "meeting/resumeseats.h"
#include "meeting/rosterlines.h"

#include <optional>

class Meeting;
class RosterModel;
class Outbox;

class HostMeeting final : public OpenMeeting
{
    Q_OBJECT
public:
    HostMeeting(Meeting &meeting, Outbox &outbox);
    ~HostMeeting() override;

    // Starts listening on port; false with why when it cannot.
    bool listen(int port, QString *error);
    // Connections that begin with a TLS handshake are answered in TLS with context.
    // Members that begin with a TLS handshake are answered with context, under the identity
    // whose fingerprint (short form) is fingerprint.
    void offerTls(std::shared_ptr<TlsContext> context, const QString &fingerprint)
    {
        m_links.offerTls(std::move(context));
        m_fingerprint = fingerprint;
    }
    QString fingerprint() const override { return m_fingerprint; }
    bool memberEncrypted(int index) const override;
    // Joins the host itself to its roster under name.
    void enter(const QString &name);

    void handleLine(QStringView line, int connection) override;
    QString keyOf(int connection) const override;
    void say(const QString &boardLine, bool isPrivate) override;
    QString speakerName(const QString &name) const override;
    void rename(const QString &name) override;
    void leave() override;
    void sendStroke(const QString &line) override;
    void sendClearDrawing() override;
    bool kick(const QSet<int> &indices, bool keepOut) override;
    void setLocked(bool locked) override;
    bool unban(const QString &address) override;
    void setCatchUp(bool on) override;
    bool setMeetingCode(const QString &code) override;
    bool hasMeetingCode() const override { return m_links.code().isSet(); }
    void limitsChanged() override;
    void sendToPerson(const QString &line, int index) override;
    void sendToAllBut(const QString &line, int index) override;
    void sendRosterTo(const QStringList &lines, int index) override;
    void sendCatchUpTo(const QString &line, int index) override;
    MeetingSocket *socketAt(int index) const override;
    void lineLeft(int index, const QString &line, SendQueue::Mark mark) override;
    bool takesBatches(int index) const override;
    bool checkBudget(const std::vector<int> &writers) override { return m_links.checkBudget(writers); }
    bool isConnected() const override;
    Stage stage() const override { return Stage::UnderWay; }
    int linkCount() const override { return m_links.socketCount(); }
    const MemberLink *link(int index) const override { return m_links.link(index); }
    const Admission *admission() const override { return &m_links.admission(); }
    const BanList *bans() const override { return &m_links.bans(); }
    const MeetingHistory *history() const override { return &m_history; }
    qint64 heldBytes() const override { return m_links.heldBytes(); }
    int listeningPort() const override;

private:
    // The dispatch table's host column: what an event on the line line from the member on
    // index does (meeting_dispatch.cpp).
    void on(const protocol::Batch &, QStringView line, int index);
    void on(const protocol::ChangeName &rename, QStringView line, int index);
    void on(const protocol::ClearDraw &, QStringView line, int index);
    void on(const protocol::Joined &joined, QStringView line, int index);
    void on(const protocol::Stroke &stroke, QStringView line, int index);
    void on(const protocol::Message &message, QStringView line, int index);
    void on(const protocol::PrivateMessage &message, QStringView line, int index);
    void on(const protocol::ResumeRequest &request, QStringView line, int index);
    void on(const protocol::CodeAnswer &answer, QStringView line, int index);
    // The meeting code (meeting_code.cpp): a join waits for it.
    bool holdForCode(int index, QStringView line, const QString &name);
    void refuseWithoutCode(int index, const QString &name);
    void answerWrongCode(int index);
    bool linkEncrypted(int index) const;
    // A private line of sender's (0: the host itself) reaches recipient: the first such line
    // over a plain link warns its sender.
    void warnOfPlainLink(int recipient, int sender);

    bool isJoined(int index) const;
    bool isConnected(int index) const;
    MemberLink &linkFor(int index) { return *m_links.linkFor(index); }
    QString memberAddress(int index) const;
    void queueFor(int index, const SendQueue::Line &line);
    void queueForAllBut(int index, const SendQueue::Line &line);
    // A line to queue; sender: the member's connection whose line it answers, 0 for none.
    SendQueue::Line lineOf(const QString &data, int sender = 0) const;
    // The roster after entry changed joined (newcomer) or was renamed, to every member.
    void sendPeopleList(int changed, bool newcomer);
    // The history's mark of the line recorded; a line said by member speaker is on its board.
    SendQueue::Mark recordStroke(QStringView line);
    void recordClearDrawing();
    SendQueue::Mark recordMessage(const QString &boardLine, int speaker = 0);
    void sendCatchUp(int index);
    void sendMissed(int index, const ResumeSeats::Position &from);
    void startCatchUp(int index, qint64 strokeFrom, qint64 boardFrom);
    bool takeOverSeat(int index);
    bool refuseBannedToken(int index);
    std::optional<ResumeSeats::Position> giveSeat(int index);
    void tellNotToComeBack(int index);
    void tellKicked(int index, bool keptOut);
    // The member on index asked for asked and was given given; it is told when they differ.
    void tellGivenName(int index, const QString &asked, const QString &given);
    void refuseConnection(BanList::Refusal refusal, const QString &address, int requestId);
    // name: the name it asked for; fromAddress: full for the member's address, not in all.
    void refuseFull(int index, const QString &name, bool fromAddress);
    // One private line of the host's, as the refused or removed member's board shows it.
    QString hostsWord(const QString &text) const;
    QString askedName(int index, const QString &given) const;
    // The name the member on index is given when it asks for asked, and the host's own.
    QString admitName(int index, const QString &asked);
    QString admitOwnName(const QString &asked);
    void linesArrived(int index);
    // An event from the member on index, received as line.
    void handle(const protocol::FromMember &received, QStringView line, int index);
    // Ends the member on index: its connection and everything of the host that knew it (see
    // MemberLinks::closeMember), its roster entry too. Returns the name it had there, empty
    // when it had not joined.
    QString endMember(int index);
    // The member on index left, or was dropped; the status box says so with status, whose %1
    // is the member's name.
    void memberGone(int index, const QString &status);
    void dropSlowReader(int index);

    Meeting &m_meeting;
    RosterModel &m_roster; // the meeting's, which the window shows
    Outbox &m_outbox;
    SendQueue &m_queue; // the outbox's
    MeetingHistory m_history; // outlives the links' catch-ups, which read it
    MemberLinks m_links;
    RosterLines m_rosterLines; // a newcomer's full roster reads the roster as it leaves
    QString m_ownAskedName; // the name the host asked for itself; its roster entry may differ
    bool m_catchUp;
    QString m_fingerprint; // while offering TLS
};
