#pragma once
// The meeting object: one copy's view of a meeting (idle, host or member), its roster, status box
// and message board. The meeting window drives it through the user-action methods and shows what
// it reports through its signals; it knows nothing of widgets.
//
// It holds at most one open meeting (openmeeting.h): the host's (hostmeeting.h), made by
// becoming host, or a member's (membermeeting.h), made by connecting; ending the meeting
// destroys it. Every line leaves through the Outbox (meeting/outbox.h). What a received line
// does, and who may send it, is each meeting's column of the dispatch table (meeting_dispatch.cpp).

#include "meeting/admission.h"
#include "meeting/banlist.h"
#include "meeting/givenname.h"
#include "meeting/meetingcode.h"
#include "meeting/meetinghistory.h"
#include "meeting/meetingnotice.h"
#include "meeting/memberlink.h"
#include "meeting/outbox.h"
#include "meeting/pinstore.h"
#include "meeting/rostermodel.h"
#include "meeting/sendbudget.h"
#include "meeting/trafficlog.h"

#include <QLineF>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HostMeeting;
class MeetingSocket;
class MemberLink;
class OpenMeeting;

class Meeting final : public QObject, private Outbox::Client
{
    Q_OBJECT
public:
    // notices hears what the user is to be told in a box; without it nobody is.
    explicit Meeting(NoticeReceiver *notices = nullptr, QObject *parent = nullptr);
    ~Meeting() override;

    // What this copy is in a meeting; the window derives its buttons from it.
    enum class Role { Idle, Connecting, Host, Member };
    Q_ENUM(Role)
    Role role() const { return m_role; }

    // A "[Joined]" or "[Change Name]" with a longer name is ignored.
    static constexpr int MaxNameLength = 255;
    // How long the host waits for a connection's "[Joined]", and how many may wait at once.
    void setAdmissionLimits(const Admission::Limits &limits);
    const Admission &admission() const;

    // What the host may owe its members before it drops one as a slow reader (sendbudget.h).
    void setSendBudget(const sendbudget::Limits &limits);
    const sendbudget::Limits &sendBudget() const { return m_sendBudget; }
    // What the host holds for its members now, each shared line once (for the benchmark's figures).
    qint64 sendHeldBytes() const;

    // How far a member's lines may run ahead of the others before it is read no further.
    static constexpr int PauseBacklog = Outbox::PauseBacklog;
    static constexpr int ResumeBacklog = Outbox::ResumeBacklog;

    // User actions.
    void becomeHost(const QString &name, int port);                        // "设为主机"
    void connectToHost(const QString &address, const QString &name, int port); // "连接主机"
    void addressEntered(const QString &address, const QString &name, int port); // Enter in the address box
    void leave();                                                           // "断开连接"
    // "发送" or Enter; false when the line was refused as blank.
    bool sendChat(const QString &name, const QString &text, bool isPrivate);
    void rename(const QString &name);                                       // Enter in the name box
    // "出局": the selected members; keepOut also keeps their addresses out of this meeting.
    void kick(bool keepOut = false);
    // The host removes the member on connection index; false when no member has that index.
    bool kickMember(int index, bool keepOut);
    void deselect();                                                        // "反向选择"
    // A stroke drawn, or the drawing cleared, on this copy's board.
    void sendStroke(const QLineF &segment, qint32 colour);
    void sendClearDrawing();
    void closeSockets();                   // the meeting window unloads
    // Host: who is kept out. Bans and the lock last until lifted or the meeting ends.
    const BanList &bans() const;
    bool unban(const QString &address); // false when the address was not banned
    void setLocked(bool locked);        // a locked meeting refuses every new connection
    // Host: the code a member must give to join, over an encrypted link; empty: none. Copies that
    // cannot give one are refused, members already in stay. False, and nothing changes, when
    // this copy is not hosting or code cannot be one (MeetingCode::isValid).
    bool setMeetingCode(const QString &code);
    bool hasMeetingCode() const;
    void setCodeLimits(const MeetingCode::Limits &limits);
    // How long a member asked for the code has to give it: a person types it.
    static constexpr int CodeTimeoutMs = 2 * 60 * 1000;
    // Member: the code the host asked for (codeAsked); it is kept in memory, never on disk, and
    // given again when this copy comes back to the meeting by itself.
    void giveCode(const QString &code);
    // The address member connection index comes from, empty when it is not connected.
    QString memberAddress(int index) const;

    // Encryption. Where the host's identity (hostidentity.h) and the member's pins (pinstore.h)
    // are kept; empty: the user's configuration (AppConfigLocation). Set before hosting or connecting.
    void setConfigDirectory(const QString &directory);
    // Host: its own short fingerprint (empty when it offers no TLS); member: the one its host
    // presented, empty on a plain link.
    QString fingerprint() const;
    // Member: its link to the host is encrypted.
    bool isEncrypted() const;
    // Host: whether connection index's link is encrypted; the host's own entry (Roster::HostEntry) is.
    bool memberEncrypted(int index) const;
    // The fingerprint (short form) announced on the network for the host at address and port:
    // a host that presents another is refused. Empty forgets it.
    void setAnnouncedFingerprint(const QString &address, int port, const QString &fingerprint);

    // Whether a host brings members who join late up to date with the drawing and the board.
    void setCatchUp(bool on);
    // The port a host at this address is known to use (announced on the network), 0 when unknown;
    // a refused connect then suggests it.
    void setHostPortHint(std::function<int(const QString &address)> hint) { m_hostPortHint = std::move(hint); }
    bool catchUp() const { return m_catchUp; }
    // A member that lost its meeting without having left and is trying to get back into it.
    bool isRejoining() const;
    const MeetingHistory &history() const;

    // Lines queued in the outbox, which alone writes to the sockets. A line for all but an
    // originating member counts to that member's backlog until it has left for everyone.
    void SendToServer(const QString &vsData);
    void SendToPerson(const QString &vsData, int viConnection);
    void SendToAll(const QString &vsData);
    void SendToAllButOriginator(const QString &vsData, int viConnection);
    // A full roster for one member; it replaces an earlier one of which no line has left yet.
    void SendRosterToPerson(const QStringList &vsLines, int viConnection);
    // A line for one member that leaves only in a tick where no other line waits for it.
    void SendCatchUpToPerson(const QString &vsData, int viConnection);

    // Acts on every complete line of vsString and removes it, as received on connection
    // viConnection of the host's meeting, or from the host; an unfinished rest stays.
    void ProcessData(QString &vsString, int viConnection);

    // One tick of the send timer: sends at most one queued line on each socket. The timer calls
    // it; it is public so that tests and the benchmark can drive ticks themselves. passes > 1
    // makes up ticks the timer missed: a pass each, at most one line per socket in each, each
    // line its own write, and a socket takes a further line only once the kernel has taken all
    // it was given.
    void tmrSendData_Timer(int passes = 1) { m_outbox.tick(passes); }
    // The threads a tick's writes are spread over (SendWorkers).
    int sendThreads() const { return m_outbox.threads(); }
    // How long one thread's share of a tick's writes may take before the tick is spread wider.
    void setSendShareTime(std::chrono::microseconds shareTime) { m_outbox.setShareTime(shareTime); }

    void UpdateStatus(const QString &vsStatus);
    void UpdateDialog(const QString &vsDialog);
    bool bConnected() const;
    // Empties queue, roster, board and drawing: a meeting starts.
    void ClearStuff();

    // State shown by the window.
    bool bHost() const { return m_role == Role::Host; }
    int iSocketCount() const;
    int listeningPort() const;          // the port actually listened on while hosting, else 0
    QString statusText() const { return m_statusText; }
    QString boardText() const { return m_boardText; }
    // Keep only the newest lines of the message board or the status text, about maxCharacters
    // at most, and always the newest line whole (0: all).
    void setBoardLimit(qsizetype maxCharacters) { m_boardLimit = maxCharacters; }
    void setStatusLimit(qsizetype maxCharacters) { m_statusLimit = maxCharacters; }
    RosterModel &roster() { return m_roster; }
    const RosterModel &roster() const { return m_roster; }
    const QStringList &lstSent() const { return m_lstSent.lines(); }
    const QStringList &lstReceived() const { return m_lstReceived.lines(); }
    const SendQueue &queue() const { return m_outbox.queue(); }
    // Host: connection index (from 1), nullptr when there is none.
    const MemberLink *link(int index) const;
    // Member: the socket to its host, nullptr outside a member's meeting.
    const MeetingSocket *sckConnect() const;
    // Host: connection index has joined the meeting and is still connected.
    bool isJoined(int index) const;
    // The send timer: ticks so far, and whether it is ticking (it sleeps while nothing is sendable).
    quint64 sendTicks() const { return m_outbox.ticks(); }
    bool sendTimerAwake() const { return m_outbox.isAwake(); }
    static QString localIP();
    // Member: the name its host knows it by, empty until the host has said (see givenname.h).
    QString givenName() const { return m_givenName.name(); }
    // The status line after "断开连接." or "Disconnected.": the meeting is over, its record stays.
    static QString endedStatus();
    // The status line after "Disconnected." when the host turned this member away before it joined.
    static QString refusedStatus();
    // The status line of a member whose host offers no encryption.
    static QString plainTextStatus();
    // The key of a host in the announced fingerprints.
    static QString announcedKey(const QString &address, int port);

signals:
    void statusChanged(const QString &text);   // the whole status text; the newest line is last
    void boardChanged(const QString &text);   // the whole message board text
    void statusAppended(const QString &line);
    void boardAppended(const QString &line);
    void roleChanged(Meeting::Role role);
    void rosterChanged(); // the roster model changed
    void segmentReceived(float x1, float y1, float x2, float y2, qint32 colour);
    void drawingCleared();
    void lineSent(const QString &logText);     // appended to lstSent
    void lineReceived(const QString &logText); // appended to lstReceived
    // Member: the host gave this copy another name than it asked for (at joining or renaming).
    void ownNameGiven(const QString &name);
    // Member: the host asks for the meeting's code; wrong: the one given was wrong.
    void codeAsked(bool wrong);
    // Member: the host's identity is not the one pinned or announced, or a pinned host offers
    // no encryption; the connect was given up before any line was sent.
    void hostIdentityRefused(const PinRefusal &refusal);
    // Member: the host offers no encryption; the meeting goes on in plain text.
    void plainTextFallback();

private:
    friend class HostMeeting;
    friend class MemberMeeting;

    void setRole(Role role);
    // The meeting open now; outside one, a member's meeting not yet connected, which takes
    // lines as from a host that has not answered yet.
    OpenMeeting &openMeeting();
    // Opens meeting in place of any other, which ends first.
    void open(std::unique_ptr<OpenMeeting> meeting);
    // The open meeting ends: it is destroyed, the roster is emptied, and the status box says so
    // with status (empty: nothing).
    void close(const QString &status);
    // The same for a meeting that ended itself (its host went away, a connect failed): it is put
    // aside at once and destroyed once the call that ended it has returned.
    void closeFromWithin(const QString &status);
    void endMeeting();
    // Encryption (meeting_tls.cpp): the host's identity offered to its connections.
    void offerTls(HostMeeting &host);
    void ShowSentData(const QString &key, const QString &line);
    void ShowReceivedData(const QString &vsString);
    // What the outbox asks of the meeting: the open meeting's answers.
    MeetingSocket *socketAt(int socket) const override;
    void lineLeft(int socket, const QString &line, SendQueue::Mark mark) override;
    bool takesBatches(int socket) const override;
    bool checkBudget(const std::vector<int> &writers) override;
    void tell(const MeetingNotice &notice);
    // A line received on the socket named source, in the traffic log.
    void showReceived(const QString &source, QStringView line);

    NoticeReceiver *m_notices = nullptr;
    Role m_role = Role::Idle;
    Outbox m_outbox{*this};
    std::unique_ptr<OpenMeeting> m_open;
    QList<QPointer<OpenMeeting>> m_ended; // ended from within, deleted later; children until then
    RosterModel m_roster;
    GivenName m_givenName; // a member's own, kept after its meeting for the window
    Admission m_admission; // the limits a host's meeting starts with
    sendbudget::Limits m_sendBudget;
    MeetingCode::Limits m_codeLimits;
    bool m_catchUp = true;
    std::function<int(const QString &)> m_hostPortHint;
    QString m_statusText;
    qsizetype m_statusLimit = 0;
    QString m_boardText;
    qsizetype m_boardLimit = 0;
    TrafficLog m_lstSent;
    TrafficLog m_lstReceived;
    QString m_configDirectory;
    QHash<QString, QString> m_announced; // "address port" → the short fingerprint announced
};
