#pragma once
// The meeting this copy has open: the host's (hostmeeting.h) or a member's (membermeeting.h).
// The façade (meeting.h) holds at most one and forwards the user's actions and the outbox's
// questions to it; neither it nor the façade asks which one it is. Destroying it ends the
// meeting: its destructor closes its connections and drops what waited for them.

#include "meeting/sendqueue.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

class Admission;
class BanList;
class MeetingHistory;
class MeetingSocket;
class MemberLink;

class OpenMeeting : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // How far the meeting has got: a member's meeting made only to take lines outside one has
    // not started; one still connecting, or trying to get back, is not under way yet.
    enum class Stage { NotStarted, Connecting, UnderWay };
    virtual Stage stage() const = 0;

    // One received line: from the member on connection (the host's meeting) or from the host.
    virtual void handleLine(QStringView line, int connection) = 0;
    // The name of connection's socket in the traffic log.
    virtual QString keyOf(int connection) const = 0;

    // The user's actions; boardLine is what this copy's own board shows of its line.
    virtual void say(const QString &boardLine, bool isPrivate) = 0;
    // The name this copy's own lines go under, when the user's box says name.
    virtual QString speakerName(const QString &name) const { return name; }
    virtual void rename(const QString &name) = 0;
    // The user ends the meeting; it is destroyed next (a copy that goes away says nothing).
    virtual void leave() {}
    virtual void sendStroke(const QString &line) = 0;
    virtual void sendClearDrawing() = 0;
    // The host puts out the members on indices; false when it has none of them.
    virtual bool kick(const QSet<int> &indices, bool keepOut)
    {
        Q_UNUSED(indices);
        Q_UNUSED(keepOut);
        return false;
    }
    virtual void setLocked(bool locked) { Q_UNUSED(locked); }
    virtual bool unban(const QString &address)
    {
        Q_UNUSED(address);
        return false;
    }
    virtual void setCatchUp(bool on) { Q_UNUSED(on); }
    // The host's meeting code (Meeting::setMeetingCode), and a member's answer to its host's question.
    virtual bool setMeetingCode(const QString &code)
    {
        Q_UNUSED(code);
        return false;
    }
    virtual bool hasMeetingCode() const { return false; }
    virtual void giveCode(const QString &code) { Q_UNUSED(code); }
    // The façade's admission limits or send budget changed.
    virtual void limitsChanged() {}
    virtual bool isRejoining() const { return false; }

    // Lines queued in the outbox (Meeting::SendToServer and the like).
    virtual void sendToHost(const QString &line) { Q_UNUSED(line); }
    virtual void sendToPerson(const QString &line, int index)
    {
        Q_UNUSED(line);
        Q_UNUSED(index);
    }
    virtual void sendToAllBut(const QString &line, int index)
    {
        Q_UNUSED(line);
        Q_UNUSED(index);
    }
    virtual void sendRosterTo(const QStringList &lines, int index)
    {
        Q_UNUSED(lines);
        Q_UNUSED(index);
    }
    virtual void sendCatchUpTo(const QString &line, int index)
    {
        Q_UNUSED(line);
        Q_UNUSED(index);
    }

    // What the outbox asks (Outbox::Client).
    virtual MeetingSocket *socketAt(int index) const = 0;
    virtual void lineLeft(int index, const QString &line, SendQueue::Mark mark) = 0;
    virtual bool takesBatches(int index) const
    {
        Q_UNUSED(index);
        return false;
    }
    virtual bool checkBudget(const std::vector<int> &writers)
    {
        Q_UNUSED(writers);
        return false;
    }

    // What the window, the benchmark and the tests read.
    virtual bool isConnected() const = 0;
    virtual int linkCount() const { return 0; }
    virtual const MemberLink *link(int index) const
    {
        Q_UNUSED(index);
        return nullptr;
    }
    virtual const MeetingSocket *hostSocket() const { return nullptr; }
    // The fingerprint (short form) of the host's identity: a host's own, the one a member's
    // encrypted link presented; empty when none.
    virtual QString fingerprint() const { return QString(); }
    // Whether this copy's link to its host is encrypted, and a host's link to a member (the
    // host's own entry always is).
    virtual bool isEncrypted() const { return false; }
    virtual bool memberEncrypted(int index) const
    {
        Q_UNUSED(index);
        return false;
    }
    virtual const Admission *admission() const { return nullptr; }
    virtual const BanList *bans() const { return nullptr; }
    virtual const MeetingHistory *history() const { return nullptr; }
    virtual qint64 heldBytes() const { return 0; }
    virtual int listeningPort() const { return 0; }
};
