/*
 * Runs the host program as a child process and samples its resource use from /proc. The child's
 * standard output drives the start: readOutput() cuts it into lines, counts them and picks out the
 * port that start() waits for. The /proc readers open their file afresh at every call and return
 * -1 when it cannot be read.
 */
#include "bench/soak/hostprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <unistd.h>

HostProcess::HostProcess(const QString &program, QObject *parent) : QObject(parent)
{
    m_process.setProgram(program);
    m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--name"), QStringLiteral("Ann")});
    // Only standard output is captured for readOutput(); the host's errors go straight to the
    // soak's own standard error.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &HostProcess::readOutput);
}

HostProcess::~HostProcess()
{
    if (isRunning()) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

bool HostProcess::start()
{
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        QTextStream(stderr) << "soak: cannot start " << m_process.program() << ": " << m_process.errorString() << Qt::endl;
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // No event loop is needed here: waitForReadyRead() emits the signal that runs readOutput(),
    // which sets m_port. Waits of 100 ms let the loop notice an exit or the deadline.
    while (m_port == 0 && isRunning() && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    if (m_port == 0)
        QTextStream(stderr) << "soak: the host did not say which port it listens on" << Qt::endl;
    return m_port != 0;
}

void HostProcess::readOutput()
{
    // A read may end in the middle of a line, so the tail stays in m_partial until its newline
    // comes.
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        const QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 1);
        ++m_outputLines;
        static const QByteArray listening("listening on port ");
        if (m_port == 0 && line.startsWith(listening))
            m_port = quint16(line.mid(listening.size()).trimmed().toUInt());
    }
}

QString HostProcess::exitReport() const
{
    if (isRunning())
        return QStringLiteral("running");
    return m_process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                          : QStringLiteral("exited with %1").arg(m_process.exitCode());
}

qint64 HostProcess::residentKiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int HostProcess::openDescriptors() const
{
    // Descriptors of sockets and pipes show up as links to no existing path, which QDir lists only
    // with the System filter.
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(m_process.processId()));
    return fds.exists() ? int(fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size()) : -1;
}

double HostProcess::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // Fields after the command name (which ends with ")"): utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    // The last ")" is sought because the command name may itself contain spaces and parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(fields.value(11).toLongLong() + fields.value(12).toLongLong());
    return ticks / double(::sysconf(_SC_CLK_TCK));
}
