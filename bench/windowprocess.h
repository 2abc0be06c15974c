#pragma once
// orbisk-bench-window as a separate process on the offscreen platform, with a configuration
// folder of its own, and what it has printed so far.

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

class WindowProcess
{
public:
    explicit WindowProcess(const QStringList &arguments);
    WindowProcess(const WindowProcess &) = delete;
    WindowProcess &operator=(const WindowProcess &) = delete;

    const QByteArray &output() const { return m_output; }
    qint64 processId() const { return m_process.processId(); }
    // Runs the event loop until the output holds text or the window has exited; returns whether
    // it holds text.
    bool waitForOutput(const QByteArray &text, int timeoutMs);
    // Runs the event loop until the window has exited; returns whether it has.
    bool waitForExit(int timeoutMs);

private:
    QTemporaryDir m_folder; // the window reads and writes its preferences file here
    QProcess m_process;
    QByteArray m_output;
};

} // namespace bench
