#pragma once
// The soak's scenario against one tavelin-host: a first round of joins, a storm of chat, private
// talk, strokes, renames, malformed and oversized lines, resets and rejoins, then the checks.

#include "bench/hostprocess.h"
#include "bench/soak/soakmember.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QTimer>
#include <functional>
#include <vector>

struct SoakOptions
{
    int members = 50;
    int churners = 6;     // of the members, those that are reset and rejoin
    int seconds = 60;     // length of the storm
    int waitSeconds = 240; // bound on each wait for the host to catch up
    quint32 seed = 6;
};

class Storm final : public QObject
{
    Q_OBJECT
public:
    Storm(const SoakOptions &options, bench::HostProcess &host);
    // Runs every phase and prints the results; true when every check held.
    bool run();

private:
    struct Churn
    {
        SoakMember *member = nullptr;
        enum Phase { Connected, Fencing, Away } phase = Connected;
        int fenceSeq = 0;
        qint64 backAt = 0;
    };
    struct Sent
    {
        QHash<int, QList<int>> publicBy;         // to everyone but the sender
        QHash<int, QList<int>> strokesBy;        // to everyone, the sender too
        QHash<qint64, QList<int>> privateBy;     // key: sender * 1000 + target
        QHash<int, QList<int>> oversizedBy;      // past the cap: dropped, or handled whole if it came whole
        int publicLines = 0, privateLines = 0, strokes = 0, malformed = 0, oversized = 0, large = 0;
        int renames = 0, resets = 0;
    };

    bool waitFor(const std::function<bool()> &condition, int seconds);
    bool joinAll();
    void tick();
    void churn(Churn &churn);
    bool finishChurns();
    bool drain();
    bool compareRosters(qint64 &rosterSize);

    SoakMember *anyReady();
    LineId nextId(const SoakMember &member) { return {member.id(), ++m_seq[member.id()]}; }
    void sendPublic(SoakMember &member, int filler = 0);
    void sendPrivate(SoakMember &member);
    int sendStroke(SoakMember &member);
    void sendMalformed(SoakMember &member);
    void sendOversized(SoakMember &member);
    void finishOversized();
    void rename(SoakMember &member);

    int checkDeliveries();
    void report(const QString &check, bool held, const QString &figures);

    SoakOptions m_options;
    bench::HostProcess &m_host;
    std::vector<SoakMember *> m_members;
    std::vector<Churn> m_churns;
    QHash<int, int> m_indexOf; // member id -> the host's connection index, for those that stay
    QHash<int, int> m_seq;
    Sent m_sent;
    QRandomGenerator m_random;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_nextChurnAt = 0, m_nextRenameAt = 0, m_nextOversizedAt = 0, m_nextLargeAt = 0;
    int m_churnTurn = 0;
    SoakMember *m_oversizedSender = nullptr; // its line's end goes out a tick later
    bool m_allHeld = true;
};
