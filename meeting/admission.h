#pragma once
// How many accepted connections may wait for their "[Joined]" line at once, per remote address
// and in total, and how long each may wait (its link keeps the time): so that connections that
// never join cannot take the host's descriptors and memory from those that do.

#include <QHash>
#include <QString>

class Admission final
{
public:
    struct Limits
    {
        // A classroom behind one address (or the benchmark's 200 members) connects at once.
        int perAddress = 256;
        // Each waiting connection holds a descriptor and up to a megabyte of unfinished line.
        int total = 1024;
        int joinTimeoutMs = 30000;
    };

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    // Whether one more connection from address may wait for its join.
    bool hasRoomFor(const QString &address) const;
    // A connection from address starts, or stops (it joined or closed), waiting.
    void enter(const QString &address);
    void leave(const QString &address);
    int waitingCount() const { return m_total; }
    void clear();

private:
    Limits m_limits;
    QHash<QString, int> m_perAddress;
    int m_total = 0;
};
