#pragma once
// tavelin-host's operator commands, one a line on standard input:
//   who              the handle ("#3"), name and address of each member
//   kick NAME        removes the member, named as "who" shows it or by its handle
//   ban NAME         removes the member and keeps its address out for the rest of the meeting
//   unban ADDRESS    lets that address in again
//   lock, unlock     refuses every new connection, or lets newcomers in again
//   code [TEXT|off]  says whether a meeting code is set (never the code), sets it, or lifts it
//   say TEXT         a public line from the host
//   help             the commands, and what a ban keeps out
// What a command does to the meeting shows as its status lines; answers go to out, mistakes to
// err. The end of input (standard input is /dev/null under a service manager) ends the commands
// only; the meeting goes on.

#include <QByteArray>
#include <QObject>
#include <QString>

class Meeting;
class QSocketNotifier;
class QTextStream;

class OperatorConsole final : public QObject
{
    Q_OBJECT
public:
    OperatorConsole(Meeting &meeting, QTextStream &out, QTextStream &err, QObject *parent = nullptr);

    // The commands and what they do, as "help" and tavelin-host --help show them.
    static QString help();

    // One command line, without its line break.
    void execute(const QString &line);
    // Takes commands from file descriptor fd (standard input) as they come.
    void readFrom(int fd);

private:
    void readAvailable();
    void who();
    void kick(const QString &name, bool keepOut);
    void unban(const QString &address);
    void code(const QString &argument);
    // The connection index of the member with handle ("#3") or name, or 0 after telling err why
    // there is none.
    int memberNamed(const QString &name);

    Meeting &m_meeting;
    QTextStream &m_out;
    QTextStream &m_err;
    QSocketNotifier *m_notifier = nullptr;
    int m_fd = -1;
    QByteArray m_pending;
};
