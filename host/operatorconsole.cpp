/*
 * Reads operator commands from a descriptor and carries them out on the meeting. When input is
 * ready, bytes are added to a pending buffer, whole lines are cut from it, and execute picks the
 * action from the first word. kick and ban share one path and find their member through
 * memberNamed, which accepts the handles that who prints. Answers go to one stream and mistakes to
 * the other, with member names and echoed input passed through printable first.
 */
#include "host/operatorconsole.h"

#include "host/printable.h"
#include "meeting/meeting.h"
#include "meeting/namepolicy.h"

#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>
#include <utility>

namespace {

// The handle "who" shows for a member: its connection index after "#".
QString handle(int index)
{
    // memberNamed compares this text rather than a parsed number, so "#3" finds connection 3 while
    // "#03" is tried as a name.
    return u'#' + QString::number(index);
}

} // namespace

QString OperatorConsole::help()
{
    // main puts this text in --help before a meeting exists, so it must not depend on an instance.
    // A change to the commands in execute has to be made here and in its "unknown command" message
    // as well.
    return tr("Operator commands, one a line on standard input:\n"
              "  who            the handle (#3), name, address and link of each member (TLS: encrypted,\n"
              "                 plain: in the clear), then the bans and the lock\n"
              "  kick NAME      remove the member; NAME is the name as \"who\" shows it, or its handle\n"
              "  ban NAME       remove the member and refuse its address until unbanned\n"
              "  unban ADDRESS  let the address in again\n"
              "  lock           refuse every new connection; members stay\n"
              "  unlock         let newcomers in again\n"
              "  code           whether a meeting code is set (it is never shown)\n"
              "  code TEXT      members must give TEXT to join; copies that cannot give one are refused\n"
              "  code off       members join without a code; members already in stay either way\n"
              "  say TEXT       a public line from the host\n"
              "  help           this list\n"
              "A ban keeps out the banned address for the rest of the meeting. This machine's own addresses\n"
              "(127.0.0.0/8 and ::1) count as one: a ban of one keeps out all of them. Any other ban covers\n"
              "that address, and each address from which this program comes back holding the banned member's\n"
              "resume token; another program on another address of that computer is let in.\n"
              "Names compare as people see them: surrounding spaces trimmed, case and width folded, and\n"
              "look-alike letters of other scripts alike. Bans and the lock last until lifted or the host\n"
              "ends. The end of standard input ends the commands, not the meeting.");
}

// Holds references, so the meeting and both streams must still exist whenever a command runs.
OperatorConsole::OperatorConsole(Meeting &meeting, QTextStream &out, QTextStream &err, QObject *parent)
    : QObject(parent), m_meeting(meeting), m_out(out), m_err(err)
{
}

// The descriptor stays the caller's: nothing here closes it.
void OperatorConsole::readFrom(int fd)
{
    m_fd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &OperatorConsole::readAvailable);
}

void OperatorConsole::readAvailable()
{
    // One activation makes one read of at most 4096 bytes, since a second read could block once
    // the input is drained. The notifier fires again while input remains, so a longer paste
    // arrives over several calls.
    char buffer[4096];
    const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    // A descriptor at its end stays readable, so a notifier left enabled would fire without pause.
    if (got <= 0) {
        // End of input, or none to be had: no more commands, and no error.
        m_notifier->setEnabled(false);
        // A last line that lacks its line break still runs; the exchange empties the buffer before
        // it does.
        if (!m_pending.isEmpty())
            execute(QString::fromUtf8(std::exchange(m_pending, {})));
        return;
    }
    // Bytes stay undecoded until their line is complete, because a read may end in the middle of a
    // UTF-8 character.
    m_pending.append(buffer, got);
    qsizetype end;
    // After "who\nkick A" arrives, "who" runs and "kick A" waits for its line break. Each line
    // leaves the buffer before it runs.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        execute(QString::fromUtf8(line));
    }
}

void OperatorConsole::execute(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return;
    // From "kick  Bob Lee" the command is "kick" and the argument "Bob Lee", inner space kept, so
    // names need no quotes. "who x" or a bare "kick" matches no branch and ends in the error
    // below.
    const QString command = trimmed.section(u' ', 0, 0);
    const QString argument = trimmed.mid(command.size()).trimmed();
    if (command == QLatin1String("who") && argument.isEmpty()) {
        who();
    } else if (command == QLatin1String("help") && argument.isEmpty()) {
        m_out << help() << Qt::endl;
    } else if ((command == QLatin1String("kick") || command == QLatin1String("ban")) && !argument.isEmpty()) {
        kick(argument, command == QLatin1String("ban"));
    } else if (command == QLatin1String("unban") && !argument.isEmpty()) {
        unban(argument);
    } else if ((command == QLatin1String("lock") || command == QLatin1String("unlock")) && argument.isEmpty()) {
        m_meeting.setLocked(command == QLatin1String("lock"));
    } else if (command == QLatin1String("code")) {
        code(argument);
    } else if (command == QLatin1String("say")) {
        // The text as typed after "say ", spaces and all.
        const QString text = line.mid(line.indexOf(QLatin1String("say")) + 4);
        // In "  say  hi" the word starts at index 2, so the text begins at 6 and is " hi": only
        // the one separating space is dropped. That is why the untrimmed line is used.
        m_meeting.sendChat(m_meeting.roster().sConnectionName(Roster::HostEntry), text, false);
    } else {
        // The command words stay as they are typed; only what stands for the arguments is translated.
        m_err << "tavelin-host: "
              << tr("unknown command \"%1\"; the commands are %2")
                     .arg(printable(trimmed), tr("who, kick NAME, ban NAME, unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help"))
              << Qt::endl;
    }
}

void OperatorConsole::who()
{
    // Counted apart from the roster's size, because the roster also holds the host's own entry,
    // which is skipped.
    int members = 0;
    for (const RosterEntry &entry : m_meeting.roster().entries()) {
        if (entry.itemData == Roster::HostEntry)
            continue;
        m_out << handle(entry.itemData) << '\t' << printable(entry.text) << '\t' << m_meeting.memberAddress(entry.itemData)
              << '\t' << (m_meeting.memberEncrypted(entry.itemData) ? tr("TLS") : tr("plain")) << Qt::endl;
        ++members;
    }
    if (members == 0)
        m_out << tr("no members") << Qt::endl;
    const QStringList banned = m_meeting.bans().addresses();
    if (!banned.isEmpty())
        m_out << tr("banned: %1").arg(banned.join(QLatin1String(", "))) << Qt::endl;
    if (m_meeting.bans().isLocked())
        m_out << tr("locked: new connections are refused") << Qt::endl;
    if (m_meeting.hasMeetingCode())
        m_out << tr("a meeting code is set") << Qt::endl;
}

int OperatorConsole::memberNamed(const QString &name)
{
    // Handles are tried over the whole roster before any name, so a member who takes the name "#3"
    // is not picked in place of connection 3.
    const QList<RosterEntry> &entries = m_meeting.roster().entries();
    for (const RosterEntry &entry : entries) {
        if (entry.itemData != Roster::HostEntry && handle(entry.itemData) == name)
            return entry.itemData;
    }
    // Names in the roster differ as people see them, so the name as typed, or as "who" printed
    // it, finds one.
    const QString key = NamePolicy::key(name);
    for (const RosterEntry &entry : entries) {
        if (NamePolicy::key(entry.text) != key && NamePolicy::key(printable(entry.text)) != key)
            continue;
        // The host's own name ends the search with 0, which callers take as nobody, so the host
        // can be neither kicked nor banned by it.
        if (entry.itemData == Roster::HostEntry)
            m_err << "tavelin-host: " << tr("\"%1\" is the host itself").arg(printable(name)) << Qt::endl;
        return entry.itemData == Roster::HostEntry ? 0 : entry.itemData;
    }
    m_err << "tavelin-host: "
          << tr("nobody in the meeting is called \"%1\"; \"who\" lists the members").arg(printable(name)) << Qt::endl;
    return 0;
}

void OperatorConsole::kick(const QString &name, bool keepOut)
{
    // memberNamed has already reported a miss, so 0 needs no message here. keepOut alone separates
    // a ban from a kick.
    if (const int index = memberNamed(name))
        m_meeting.kickMember(index, keepOut);
}

void OperatorConsole::code(const QString &argument)
{
    // A bare "code" only asks. "off" must match exactly and is passed on as an empty code, which
    // lifts the requirement; "OFF" is taken as a code like any other text.
    if (argument.isEmpty()) {
        m_out << (m_meeting.hasMeetingCode() ? tr("a meeting code is set") : tr("no meeting code is set")) << Qt::endl;
    } else if (!m_meeting.setMeetingCode(argument == QLatin1String("off") ? QString() : argument)) {
        m_err << "tavelin-host: "
              << tr("the meeting code must be one line of at most 255 characters that GBK can carry; it is unchanged")
              << Qt::endl;
    }
}

void OperatorConsole::unban(const QString &address)
{
    // Only a failure is reported here; the typed text goes through printable because it is echoed
    // to the terminal.
    if (!m_meeting.unban(address))
        m_err << "tavelin-host: " << tr("%1 is not banned").arg(printable(address)) << Qt::endl;
}
