#pragma once
// DNS-SD through the system's Avahi daemon, over its client library on Qt's event loop. Without
// a daemon (or without the system bus) nothing is announced or found, and one line on standard
// error says so, once per process. The client waits for a daemon that starts later, and for one
// that comes back after going away; without a system bus it tries again now and then.

#include "discovery/avahipoll.h"
#include "discovery/dnssd.h"

#include <avahi-client/client.h>

#include <QTimer>

namespace discovery {

// Made only by systemDnsSd(): its announcers and browsers share it, so the client outlives
// every entry group and browser made with it.
class AvahiDnsSd final : public QObject, public DnsSd, public std::enable_shared_from_this<AvahiDnsSd>
{
    Q_OBJECT
public:
    AvahiDnsSd();
    ~AvahiDnsSd() override;

    std::unique_ptr<Announcer> newAnnouncer() override;
    std::unique_ptr<Browser> newBrowser() override;

    // The client while the daemon serves it, else null.
    AvahiClient *runningClient() const { return m_running ? m_client : nullptr; }

signals:
    void running();    // the daemon serves the client: publish and browse (again)
    void suspending(); // the daemon renames this machine: take the announcements back until running()
    void lost();       // the daemon went away: whatever was made with the client is gone with it

private:
    static void clientCallback(AvahiClient *client, AvahiClientState state, void *self);
    void clientFailed(AvahiClient *client);
    void connectClient();

    static constexpr int RetryMilliseconds = 10000;

    QtAvahiPoll m_poll;
    AvahiClient *m_client = nullptr;
    bool m_running = false;
    QTimer m_retry;
};

// Says once per process that DNS-SD cannot be had, and why.
void reportUnavailable(const char *reason);

} // namespace discovery
