#pragma once
// The reference relay (a minimal line relay in C, kept beside the project as a yardstick) as a
// separate process on a free loopback port. It is built from its source with the system's C
// compiler the first time it is needed in a run of the benchmark.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace bench {

class RefHost
{
public:
    RefHost() = default;
    ~RefHost();
    RefHost(const RefHost &) = delete;
    RefHost &operator=(const RefHost &) = delete;

    // Builds the relay from source (once per process) and starts it with "--port P" and
    // arguments; false, with error(), when it cannot be had.
    bool start(const QString &source, const QStringList &arguments);
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }

private:
    QString build(const QString &source);

    QProcess m_process;
    QString m_error;
    quint16 m_port = 0;
};

} // namespace bench
