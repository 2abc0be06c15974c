#pragma once
// What the meeting needs the user told in a box: the kind of notice and its facts, never the
// words. The window words it in its message boxes (meeting_window/noticeboxes.h), tavelin-host
// in its own output.

#include <QString>

struct MeetingNotice
{
    enum class Kind {
        BlankLine,       // a chat line of nothing but spaces is not sent
        NoPrivateTarget, // a private line with nobody chosen in the roster is not sent
        NoHostAddress,   // connecting without a host's address
        PortUnavailable, // hosting on port failed; detail: the system's reason
        ConnectFailed,   // where: the address and port tried, port the port; cause: why, failure its kind
    };
    // Why a connect failed, for what the user may do about it.
    enum class Failure { Other, Refused, HostNotFound, TimedOut, NetworkUnreachable };
    Kind kind;
    int port = 0;
    QString detail{};
    QString where{};
    QString cause{};
    Failure failure = Failure::Other;
    int hostPort = 0; // Refused: the port a host at that address is known to use, 0 when unknown
};

// Where the meeting's notices go: the window's boxes, tavelin-host's output, a test's record.
class NoticeReceiver
{
public:
    virtual void tell(const MeetingNotice &notice) = 0;

protected:
    ~NoticeReceiver() = default;
};
