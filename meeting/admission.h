#pragma once
// Connections the host has accepted but that have not joined yet. Each gets a fixed time to send
// its "[Joined]" line and is then given up; how many may wait at once is bounded per remote
// address and in total, so that connections that never join cannot take the host's descriptors
// and memory from those that do.
//
// Admission is fair between addresses: when the total is full, a connection from an address
// that holds fewer waiting connections than the address holding the most takes the place of
// that address's oldest one, so a flood from a few addresses cannot lock the others out.

#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

class Admission final : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        // A classroom behind one address (or the benchmark's 200 members) connects at once.
        int perAddress = 256;
        // Each waiting connection holds a descriptor and up to a megabyte of unfinished line.
        int total = 1024;
        int joinTimeoutMs = 30000;
    };

    explicit Admission(QObject *parent = nullptr) : QObject(parent) {}

    void setLimits(const Limits &limits) { m_limits = limits; }

    // Where one more connection from address may wait for its join.
    struct Place
    {
        bool admitted = false;
        int displaced = 0; // the waiting connection it replaces, to be given up first; 0: none
    };
    Place placeFor(const QString &address) const;
    // Connection index was accepted from address; its time to join starts now.
    void add(int index, const QString &address);
    int waitingCount() const { return int(m_waiting.size()); }
    // The connection joined or closed: it no longer waits.
    void remove(int index);
    void clear();

signals:
    void expired(int index); // the connection did not join in time

private:
    struct Waiting
    {
        QString address;
        QTimer *timer = nullptr;
        quint64 order = 0; // when it came, for the oldest of an address
    };
    int mostHeld() const;
    int oldestHolding(int count) const;

    Limits m_limits;
    QHash<int, Waiting> m_waiting;
    QHash<QString, int> m_perAddress;
    quint64 m_arrivals = 0;
};
