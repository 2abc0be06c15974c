// A flood: one member sends as fast as TCP lets it while another chats and a third never reads.
// The chat is timed at the flooder (the one other member that reads); the flood is checked,
// line by line, at the chatter.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"


namespace bench {

namespace {

// Each member names itself first, as the program does; the host would put the name in front.
constexpr QByteArrayView FloodPrefix = "[Message]flooder: flood ";
constexpr QByteArrayView ChatPrefix = "[Message]chatter: chat ";

} // namespace

void runFlood(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("flood: ");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    Member flooder(QStringLiteral("flooder"));
    Member chatter(QStringLiteral("chatter"));
    QTcpSocket deaf;
    deaf.setReadBufferSize(4096); // Qt stops reading it from the kernel, and this process never reads it
    if (!flooder.connectTo(host.port()) || !chatter.connectTo(host.port())) {
        table.addNote(prefix + QStringLiteral("the members could not connect"));
        return;
    }
    deaf.connectToHost(QHostAddress::LocalHost, host.port());
    if (!deaf.waitForConnected(5000)) {
        table.addNote(prefix + QStringLiteral("the deaf member could not connect"));
        return;
    }
    // A small send buffer: what the host does not read stays with the flooder.
    flooder.socket()->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 32 * 1024);
    flooder.expectRoster(4);
    chatter.expectRoster(4);
    flooder.join();
    chatter.join();
    deaf.write("[Joined]deaf\r\n");
    if (!waitUntil([&] { return flooder.rosterArrivedNs() != 0 && chatter.rosterArrivedNs() != 0; }, 10000)) {
        table.addNote(prefix + QStringLiteral("the members got no roster"));
        return;
    }
    runFor(500);
    const qint64 rssBefore = host.peakRssKiB();

    std::vector<qint64> chatSent;
    QList<double> chatLag;
    flooder.onLine = [&](QByteArrayView line, qint64 ns) {
        if (!line.startsWith(ChatPrefix))
            return;
        const qsizetype k = line.sliced(ChatPrefix.size()).toLongLong();
        if (k >= 0 && k < qsizetype(chatSent.size()))
            chatLag.append(double(ns - chatSent[size_t(k)]) / 1e6);
    };
    qint64 floodSent = 0;
    qint64 floodReceived = 0;
    qint64 outOfOrder = 0;
    qint64 lastArrival = 0;
    chatter.onLine = [&](QByteArrayView line, qint64 ns) {
        if (!line.startsWith(FloodPrefix))
            return;
        if (line.sliced(FloodPrefix.size()).toLongLong() != floodReceived)
            ++outOfOrder;
        ++floodReceived;
        lastArrival = ns;
    };

    const qint64 chatNs = 1000000000LL / options.classroomChatRate;
    const qint64 endNs = qint64(options.floodSeconds) * 1000000000LL;
    const qint64 start = nowNs();
    paceFor(start, options.floodSeconds * 1000, [&](qint64 elapsed) {
        // As fast as it can: top up whatever TCP has taken.
        while (elapsed < endNs && flooder.socket()->bytesToWrite() < 16 * 1024) {
            QByteArray burst;
            for (int k = 0; k < 64; ++k)
                burst += FloodPrefix.toByteArray() + QByteArray::number(floodSent++) + "\r\n";
            flooder.send(burst);
        }
        while (qint64(chatSent.size()) * chatNs < elapsed) {
            chatSent.push_back(start + qint64(chatSent.size()) * chatNs);
            chatter.sendLine(QStringLiteral("[Message]chatter: chat %1").arg(chatSent.size() - 1));
        }
    });
    const qint64 stop = nowNs();
    const qint64 receivedAtStop = floodReceived;
    const bool drained = waitUntil([&] { return floodReceived >= floodSent && chatLag.size() >= qsizetype(chatSent.size()); },
                                   120000);
    const qint64 rssGrowth = host.peakRssKiB() - rssBefore;

    const QString parameters = QStringLiteral("flooder, chatter (%1/s) and a member that never reads; %2 s")
                                   .arg(options.classroomChatRate).arg(options.floodSeconds);
    table.add({prefix + QStringLiteral("chat latency, median"), number(percentile(chatLag, 50), 1), "ms", parameters, {}});
    table.add({prefix + QStringLiteral("chat latency, 99th percentile"), number(percentile(chatLag, 99), 1), "ms",
               parameters + QStringLiteral("; %1 of %2 chat lines arrived").arg(chatLag.size()).arg(chatSent.size()),
               QStringLiteral("<= 100")});
    table.add({prefix + QStringLiteral("flooded lines delivered"), number(100.0 * double(floodReceived) / double(floodSent), 2),
               "%",
               QStringLiteral("%1 of %2 lines, %3 out of order; %4 by the end of the flood, %5 lines/s; drained %6 s "
                              "after it")
                   .arg(floodReceived).arg(floodSent).arg(outOfOrder).arg(receivedAtStop)
                   .arg(number(double(receivedAtStop) / options.floodSeconds, 0))
                   .arg(drained ? number(double(std::max<qint64>(0, lastArrival - stop)) / 1e9, 1) : QStringLiteral(">120")),
               QStringLiteral("100, in order")});
    table.add({prefix + QStringLiteral("host resident-size growth"), number(double(rssGrowth) / 1024.0, 1), "MiB",
               QStringLiteral("peak during the flood and drain over the peak after the joins (%1 MiB)")
                   .arg(number(double(rssBefore) / 1024.0, 1)),
               QStringLiteral("<= 16")});
}

} // namespace bench
