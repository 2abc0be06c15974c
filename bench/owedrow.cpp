#include "bench/owedrow.h"

#include <QFile>
#include <QSet>

namespace bench::owed {

QString mib(qint64 bytes)
{
    return number(double(bytes) / double(MiB), 1);
}

PortSockets portSockets(quint16 port)
{
    PortSockets sockets;
    // The kernel lists a table anew at each read call, from where the last one stopped: while
    // other sockets come and go a socket may be listed twice, so each counts once (by its
    // addresses), and the table is read in large pieces.
    QSet<QByteArray> seen;
    for (const QString &table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        QByteArray text;
        for (QByteArray piece; !(piece = file.read(8 * MiB)).isEmpty();)
            text += piece;
        const QList<QByteArray> lines = text.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // "sl local_address rem_address st tx_queue:rx_queue ..."
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() < 5 || fields[3] == "0A") // too short, or the listening socket
                continue;
            const QByteArray &local = fields[1];
            if (local.sliced(local.lastIndexOf(':') + 1).toUInt(nullptr, 16) != port)
                continue;
            const QByteArray key = local + ' ' + fields[2];
            if (seen.contains(key))
                continue;
            seen.insert(key);
            sockets.sendQueued += fields[4].split(':').value(0).toLongLong(nullptr, 16);
            sockets.established += fields[3] == "01";
        }
    }
    return sockets;
}

qint64 openFileLimit(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Max open files")) {
            bool ok = false;
            const qint64 soft = line.mid(14).simplified().split(' ').value(0).toLongLong(&ok);
            return ok ? soft : -1; // "unlimited" too
        }
    }
    return -1;
}

void addGrowthRows(Table &table, const QString &prefix, const Growth::Sample &peak, const Growth::Sample &after,
                   int holdMs, const QString &parameters)
{
    table.add({prefix + QStringLiteral(", host growth at its peak"), mib(peak.total()), "MiB",
               QStringLiteral("resident %1 + send queues %2 MiB; ").arg(mib(peak.residentBytes), mib(peak.queuedBytes))
                   + parameters,
               "< 24"});
    table.add({prefix + QStringLiteral(", host growth %1 s after").arg(holdMs / 1000.0), mib(after.total()), "MiB",
               QStringLiteral("resident %1 + send queues %2 MiB").arg(mib(after.residentBytes), mib(after.queuedBytes)),
               "< 24"});
}

} // namespace bench::owed
