#pragma once
// How many accepted connections may wait for their "[Joined]" line at once, per remote address
// and in total, and how long each may wait (its link keeps the time): so that connections that
// never join cannot take the host's descriptors and memory from those that do.
//
// Admission is fair between addresses: when the total is full, a connection from an address
// that holds fewer waiting connections than the address holding the most takes the place of
// that address's oldest one, so a flood from a few addresses cannot lock the others out.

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
        // Members joined at once; a "[Joined]" past it is refused, and its connection closed.
        // A lecture hall fits; each joined member costs the host some 60 KiB at most (its
        // socket's buffers in Qt and the kernel, its lanes), which the send budget cannot shed
        // before the member has shown it does not read.
        int members = 256;
        // Members joined at once from one address, so that one machine cannot take every place.
        int membersPerAddress = 16;
    };

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    // Where one more connection from address may wait for its join.
    struct Place
    {
        bool admitted = false;
        int displaced = 0; // the waiting connection it replaces, to be given up first; 0: none
    };
    Place placeFor(const QString &address) const;
    // Connection index from address starts, or stops (it joined or closed), waiting.
    void enter(int index, const QString &address);
    void leave(int index, const QString &address);
    int waitingCount() const { return int(m_arrival.size()); }
    void clear();

private:
    int mostHeld() const;
    int oldestHolding(int count) const;

    Limits m_limits;
    QHash<QString, int> m_perAddress;
    QHash<int, std::pair<quint64, QString>> m_arrival; // waiting connection -> when it came, from where
    quint64 m_arrivals = 0;
};
