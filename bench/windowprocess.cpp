/*
 * Starts the benchmark window in a private environment and gathers its standard output in m_output
 * as the event loop delivers it, which both waits rely on.
 */
#include "bench/windowprocess.h"

#include "bench/benchutil.h"

namespace bench {

WindowProcess::WindowProcess(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_folder.path());
    // Errors go to this process's own stderr, so m_output holds just the lines that callers parse.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_output += m_process.readAllStandardOutput(); });
    m_process.start(QStringLiteral(ORBISK_BENCH_WINDOW_PATH), arguments);
}

bool WindowProcess::waitForOutput(const QByteArray &text, int timeoutMs)
{
    // An exit ends the wait early too, so the text is looked up again afterwards.
    waitUntil([&] { return m_output.contains(text) || m_process.state() == QProcess::NotRunning; }, timeoutMs);
    return m_output.contains(text);
}

bool WindowProcess::waitForExit(int timeoutMs)
{
    // A program that failed to start is also NotRunning, so true does not mean success.
    if (!waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs))
        return false;
    m_output += m_process.readAllStandardOutput();
    return true;
}

} // namespace bench
