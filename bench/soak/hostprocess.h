#pragma once
// tavelin-host run as a child process for the soak, with what the soak reads of it from /proc:
// its resident size, its open descriptors and the processor time it used.

#include <QObject>
#include <QProcess>

class HostProcess final : public QObject
{
    Q_OBJECT
public:
    explicit HostProcess(const QString &program, QObject *parent = nullptr);
    ~HostProcess() override;

    // Starts the host on a free port; false, with the reason on standard error, if it did not.
    bool start();
    quint16 port() const { return m_port; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString exitReport() const;

    qint64 residentKiB() const;
    int openDescriptors() const;
    double cpuSeconds() const;
    qint64 outputLines() const { return m_outputLines; }

private:
    void readOutput();

    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_partial;
    qint64 m_outputLines = 0;
};
