/*
 * Compiles a C source into a temporary folder and runs the result as a child process on a loopback
 * port picked beforehand. start() goes through build(), the port choice and the launch in that
 * order, then polls until the port takes connections. A step that fails leaves its reason in
 * m_error, and the destructor ends the process.
 */
#include "bench/refhost.h"

#include "bench/benchutil.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace bench {

namespace {

// Listening on port 0 lets the system choose; the probe closes on return, which frees the number
// for the relay. 0 means that listening failed.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool accepts(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    const bool connected = probe.waitForConnected(200);
    probe.abort();
    return connected;
}

} // namespace

RefHost::~RefHost()
{
    endProcess(m_process);
}

// The built program, or an empty one with why it could not be built; the answer is kept.
QString RefHost::build(const QString &source)
{
    // Static, so every RefHost shares one binary, and the folder lasts until the benchmark exits.
    // A failure is kept as well: later calls return it without compiling again.
    static QTemporaryDir folder;
    static QString program;
    static QString failure;
    if (program.isEmpty() && failure.isEmpty()) {
        const QString target = folder.filePath(QStringLiteral("refhost"));
        failure = QStringLiteral("no C compiler (cc, gcc) for %1").arg(source);
        if (!QFileInfo::exists(source))
            failure = QStringLiteral("no source at %1").arg(source);
        for (const QString &compiler : {QStringLiteral("cc"), QStringLiteral("gcc")}) {
            if (!QFileInfo::exists(source))
                break;
            QProcess cc;
            cc.setProcessChannelMode(QProcess::MergedChannels);
            cc.start(compiler, {QStringLiteral("-O2"), QStringLiteral("-std=c11"), QStringLiteral("-o"), target, source,
                                QStringLiteral("-lpthread")});
            // Only a compiler that cannot be started leads to the next one. Once one has run, its
            // result stands, and its output becomes the error text.
            if (!cc.waitForStarted(5000))
                continue;
            cc.waitForFinished(60000);
            if (cc.exitStatus() == QProcess::NormalExit && cc.exitCode() == 0) {
                program = target;
                failure.clear();
            } else {
                failure = QStringLiteral("%1 failed on %2: %3")
                              .arg(compiler, source, QString::fromLocal8Bit(cc.readAll()).trimmed());
            }
            break;
        }
    }
    m_error = failure;
    return program;
}

bool RefHost::start(const QString &source, const QStringList &arguments)
{
    const QString program = build(source);
    if (program.isEmpty())
        return false;
    m_port = freePort();
    m_process.setProgram(program);
    m_process.setArguments(QStringList{QStringLiteral("--port"), QString::number(m_port)} + arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString());
        return false;
    }
    // A relay that exits early ends the wait at once instead of using up the 5 s; the state is
    // then tested again, because that exit also satisfies the wait.
    if (!waitUntil([this] { return m_process.state() != QProcess::Running || accepts(m_port); }, 5000)
        || m_process.state() != QProcess::Running) {
        m_error = QStringLiteral("%1 did not listen on port %2").arg(program, QString::number(m_port));
        return false;
    }
    return true;
}

} // namespace bench
