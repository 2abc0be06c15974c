#pragma once
// One plain TCP member of the soak: it speaks the meeting protocol byte for byte, keeps its copy
// of the roster as a member does, and records every chat line and stroke it receives by the id
// the soak gave it (sender and sequence number), so that the storm can count them afterwards.

#include "meeting/roster.h"
#include "tests/support/plainmember.h"

#include <QHash>
#include <QList>
#include <QString>

// A line id of the soak: who sent it and its number among that sender's lines.
struct LineId
{
    int sender = 0;
    int seq = 0;
};

class SoakMember final : public PlainMember
{
    Q_OBJECT
public:
    SoakMember(int id, bool stays, quint16 port, QObject *parent = nullptr);

    int id() const { return m_id; }
    bool stays() const { return m_stays; } // false: this member is reset and rejoins
    QString name() const { return m_name; }

    void join();      // connects and sends "[Joined]" + name
    void reset();     // ends the connection with a reset, as a crashed peer would
    void rename(const QString &name);

    const Roster &roster() const { return m_roster; }
    QStringList rosterText() const;
    // Received lines by sender, in the order they came.
    const QHash<int, QList<int>> &publicFrom() const { return m_public; }
    const QHash<int, QList<int>> &privateFrom() const { return m_private; }
    const QHash<int, QList<int>> &strokesFrom() const { return m_strokes; }
    int misdelivered() const { return m_misdelivered; } // private lines meant for someone else
    int strays() const { return m_strayCount; }          // lines no member should have got
    QStringList strayExamples() const { return m_strays; }
    qint64 linesReceived() const { return m_linesReceived; }

private:
    void lineArrived(QByteArrayView line) override;
    void handleLine(const QString &line);
    void handleChat(QStringView payload);
    void handleStroke(QStringView payload);
    void stray(const QString &line);

    int m_id;
    bool m_stays;
    quint16 m_port;
    QString m_name;
    Roster m_roster;
    QHash<int, QList<int>> m_public;
    QHash<int, QList<int>> m_private;
    QHash<int, QList<int>> m_strokes;
    int m_misdelivered = 0;
    QStringList m_strays;
    int m_strayCount = 0;
    qint64 m_linesReceived = 0;
};

// The chat text and stroke of a line id, as the storm sends them and the members read them.
QString chatText(LineId id, const QList<int> &privateTargets = {});
QString strokeLine(LineId id);
