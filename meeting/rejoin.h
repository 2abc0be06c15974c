#pragma once
// A member's way back into its meeting. While joined it keeps where it joined, the name it was
// given, the token its host gave it and how many lines it received after the token's line;
// when the connection ends without the user having left, it tries again after 1, 2, 4 … up to
// 30 s, for up to 10 minutes, and presents the token. A host that said not to come back
// (a kick) or a user who left ends it.

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class Rejoin final : public QObject
{
    Q_OBJECT
public:
    static constexpr int FirstDelayMs = 1000;
    static constexpr int MaxDelayMs = 30 * 1000;
    static constexpr int GiveUpMs = 10 * 60 * 1000;

    using QObject::QObject;

    // The user connects: a new meeting, no token yet.
    void start(const QString &address, int port, const QString &name);
    // The user left, or the host said not to come back: no more tries.
    void stop();
    bool isActive() const { return m_active; }
    bool isWaiting() const { return m_timer.isActive(); }
    // Whether it has been in the meeting, and whether it is trying to get back now.
    bool hasJoined() const { return m_joined; }
    bool retrying() const { return !m_giveUp.isForever(); }
    // A connect starts: the first "[Joined]" on it is the member's own.
    void connecting() { m_echoed = false; }
    bool echoed() const { return m_echoed; }

    const QString &address() const { return m_address; }
    int port() const { return m_port; }
    const QString &name() const { return m_name; }
    const QString &token() const { return m_token; }
    qint64 received() const { return m_received; }

    // A line came from the host.
    void lineReceived() { ++m_received; }
    // The host gave this token; the lines after it count. True when it ends a way back.
    bool tokenGiven(const QString &token);
    // The host echoed the join under name: the member is in, as name. True when it ends a way back.
    bool joined(const QString &name);
    // The connection ended or a try failed: false when it is time to give up, else the next try
    // is signalled after the back-off.
    bool lost();

signals:
    void retry();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QString m_address;
    int m_port = 0;
    QString m_name;
    QString m_token;
    qint64 m_received = 0;
    bool m_active = false;
    bool m_joined = false;
    bool m_echoed = false;
    int m_delayMs = FirstDelayMs;
    QDeadlineTimer m_giveUp{QDeadlineTimer::Forever};
    QBasicTimer m_timer;
};
