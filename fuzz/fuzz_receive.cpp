// The receive path under libFuzzer: bytes from a peer are cut into lines as the socket cuts them
// (LineBuffer, arrival by arrival), each line is decoded from GBK, and the text goes to
// ProcessData on a host (as if from one of its members) and on a member (as if from its host).
// The whole input is also decoded at once and handed to ProcessData directly, so that CR and LF
// may sit anywhere in the text. A crash, a sanitizer report or a broken rule below is a finding.
//
// Input: one control byte, then the bytes of the peer.
//   bits 0-1  the host's connection the bytes come from: 1 to 3 joined, 4 not joined yet
//   bits 2-4  the size of each arrival: 1, 2, 3, 7, 16, 64, 512 bytes, or all at once
//   bit 7     a cap of 32 bytes on a line instead of 1 MiB

#include "meeting/framing.h"
#include "gbk/gbk.h"
#include "meeting/meeting.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Control
{
    int connection = 1;
    qsizetype arrival = 0; // 0: everything in one arrival
    qsizetype maxLine = framing::MaxLine;
};

Control readControl(uint8_t byte)
{
    static constexpr qsizetype arrivals[] = {1, 2, 3, 7, 16, 64, 512, 0};
    Control control;
    control.connection = 1 + (byte & 3);
    control.arrival = arrivals[(byte >> 2) & 7];
    control.maxLine = (byte & 0x80) ? 32 : framing::MaxLine;
    return control;
}

void require(bool condition, const char *rule)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

// A host named Ann with three members that joined, and a member that has the host's roster.
struct Meetings
{
    Meetings()
    {
        host.becomeHost(QStringLiteral("Ann"), 0);
        const QString names[] = {QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("张三")};
        for (int index = 1; index <= 3; ++index) {
            QString joined = QStringLiteral("[Joined]") + names[index - 1] + QLatin1String("\r\n");
            host.ProcessData(joined, index);
        }
        for (const RosterEntry &entry : host.roster().entries())
            member.roster().AddName(entry.itemData, entry.text);
    }
    Meeting host;
    Meeting member;
};

void feed(Meeting &meeting, QString &text, int connection)
{
    meeting.ProcessData(text, connection);
    require(!text.contains(QLatin1String("\r\n")), "ProcessData leaves no complete line behind");
}

void checkHost(const Meeting &host)
{
    // A member can neither remove nor rename the host, nor make it write to a connection that
    // is not a member's.
    int hostEntries = 0;
    for (const RosterEntry &entry : host.roster().entries()) {
        if (entry.itemData == -1) {
            ++hostEntries;
            require(entry.text == QLatin1String("Ann"), "the host's entry keeps its name");
        }
    }
    require(hostEntries == 1, "the host keeps exactly one entry of its own");
    QSet<qint32> indices;
    for (const RosterEntry &entry : host.roster().entries()) {
        require(!indices.contains(entry.itemData), "a connection has at most one roster entry");
        indices.insert(entry.itemData);
        require(entry.itemData == -1 || host.isJoined(entry.itemData), "only joined connections are in the roster");
        require(entry.text.size() <= Meeting::MaxNameLength, "names stay within their bound");
    }
    host.queue().forEachWaiting([&](int socket, const QString &) {
        require(host.isJoined(socket), "the host queues lines only for joined members");
    });
}

// Bytes as the socket hands them on: complete lines, decoded one by one, arrival by arrival.
void throughTheSocketPath(Meetings &meetings, QByteArrayView bytes, const Control &control)
{
    framing::LineBuffer buffer(control.maxLine);
    const qsizetype step = control.arrival > 0 ? control.arrival : qMax<qsizetype>(bytes.size(), 1);
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        QString forHost;
        for (const QByteArray &line : buffer.append(bytes.sliced(at, qMin(step, bytes.size() - at)))) {
            require(line.size() <= control.maxLine, "no line over the cap is handed on");
            forHost += framing::decodeLine(line) + QLatin1String("\r\n");
        }
        // A final CR is kept beyond the cap: its LF may end a line of exactly the cap.
        require(buffer.pendingSize() <= control.maxLine + 1, "an unfinished line stays within its cap");
        QString forMember = forHost;
        feed(meetings.host, forHost, control.connection);
        feed(meetings.member, forMember, -1);
        require(forHost.isEmpty() && forMember.isEmpty(), "complete lines are all handled");
    }
}

// The whole input as one received text, handed to ProcessData without the socket's framing.
void directly(Meetings &meetings, QByteArrayView bytes, const Control &control)
{
    const QString text = gbk::decode(bytes);
    const qsizetype lastEnd = text.lastIndexOf(QLatin1String("\r\n"));
    const QString rest = lastEnd < 0 ? text : text.mid(lastEnd + 2);
    QString forHost = text;
    feed(meetings.host, forHost, control.connection);
    require(forHost == rest, "the unfinished rest stays as it was");
    QString forMember = text;
    feed(meetings.member, forMember, -1);
    require(forMember == rest, "the unfinished rest stays as it was");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    // Dropped overlong lines are the harness's daily bread; their warnings would only slow it.
    QLoggingCategory::setFilterRules(QStringLiteral("orbisk.framing.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Control control = readControl(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    {
        Meetings meetings;
        throughTheSocketPath(meetings, bytes, control);
        checkHost(meetings.host);
        require(meetings.member.queue().isEmpty(), "a member never answers its host");
    }
    {
        Meetings meetings;
        directly(meetings, bytes, control);
        checkHost(meetings.host);
        require(meetings.member.queue().isEmpty(), "a member never answers its host");
    }
    // The listeners closed with the meetings are deleted later; let that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
