/*
 * Runs a meeting without a window: status and board lines go to the given stream, notices to
 * standard error. The constructor sets the limits and connects the output before start() makes the
 * meeting a host, so lines emitted while hosting begins are printed too. The stream is held by
 * reference and must outlive this object.
 */
#include "host/consolehost.h"

#include "discovery/dnssd.h"
#include "host/printable.h"
#include "meeting/messageprompter.h"

#include <QTextStream>

void ConsoleHost::ConsoleNotices::tell(const MeetingNotice &notice)
{
    QString text;
    switch (notice.kind) {
    case MeetingNotice::Kind::PortUnavailable:
        // The port goes in first: a number cannot bring in a place marker that the second arg()
        // would then fill.
        text = ConsoleHost::tr("cannot host on port %1 (%2): choose another with --port").arg(notice.port).arg(notice.detail);
        break;
    case MeetingNotice::Kind::BlankLine:
        text = ConsoleHost::tr("a blank line is not sent");
        break;
    case MeetingNotice::Kind::NoPrivateTarget:
    case MeetingNotice::Kind::NoHostAddress:
    case MeetingNotice::Kind::ConnectFailed:
        return; // a host neither talks in private from the console nor connects
    }
    QTextStream(stderr) << ApplicationTitle << ": " << text << Qt::endl;
}

ConsoleHost::ConsoleHost(const HostOptions &options, QTextStream &out, QObject *parent)
    : QObject(parent), m_options(options), m_out(out),
      m_announcement(m_meeting, discovery::systemDnsSd()->newAnnouncer())
{
    m_meeting.setAdmissionLimits(options.limits);
    m_meeting.setSendBudget(options.budget);
    // Every board and status line is printed; with no window to show or save them, tails will do.
    m_meeting.setBoardLimit(64 * 1024);
    m_meeting.setStatusLimit(64 * 1024);
    m_meeting.setCatchUp(options.catchUp);
    // Qt::endl flushes as well, so a line shows at once even when the stream leads to a pipe or a
    // file.
    connect(&m_meeting, &Meeting::statusAppended, this, [this](const QString &line) {
        m_out << printable(line) << Qt::endl;
    });
    connect(&m_meeting, &Meeting::boardAppended, this, [this](const QString &line) {
        m_out << "> " << printable(line) << Qt::endl;
    });
}

bool ConsoleHost::start()
{
    m_meeting.setConfigDirectory(m_options.stateDirectory);
    m_meeting.becomeHost(m_options.name, m_options.port);
    // Nothing goes to m_out on failure; the notice for a port that cannot be had is worded in
    // ConsoleNotices::tell.
    if (!m_meeting.bHost())
        return false;
    if (!m_options.code.isEmpty())
        m_meeting.setMeetingCode(m_options.code);
    m_out << tr("listening on port %1").arg(m_meeting.listeningPort()) << Qt::endl;
    if (!m_meeting.fingerprint().isEmpty())
        m_out << tr("fingerprint %1: members of this program check it on joining over TLS").arg(m_meeting.fingerprint())
              << Qt::endl;
    return true;
}

void ConsoleHost::stop()
{
    m_meeting.leave();
}
