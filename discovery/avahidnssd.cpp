#include "discovery/avahidnssd.h"

#include "discovery/avahiannouncer.h"
#include "discovery/avahibrowser.h"

#include <avahi-common/error.h>

#include <QCoreApplication>

#include <cstdio>

namespace discovery {

void reportUnavailable(const char *reason)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const QString text = QCoreApplication::translate("DnsSd", "Orbisk: no DNS-SD (Avahi: %1); meetings are neither "
                                                              "announced nor listed")
                             .arg(QString::fromLocal8Bit(reason));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

AvahiDnsSd::AvahiDnsSd()
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &AvahiDnsSd::connectClient);
    connectClient();
}

void AvahiDnsSd::connectClient()
{
    int error = 0;
    // The first state comes from inside avahi_client_new, before it returns the client; a client
    // that it then gives up on is freed by it. With AVAHI_CLIENT_NO_FAIL the client waits for a
    // daemon that is not there yet and reports running once it is.
    m_client = avahi_client_new(m_poll.api(), AVAHI_CLIENT_NO_FAIL, &AvahiDnsSd::clientCallback, this, &error);
    if (!m_client) {
        m_running = false;
        reportUnavailable(avahi_strerror(error));
        m_retry.start();
    }
}

AvahiDnsSd::~AvahiDnsSd()
{
    if (m_client)
        avahi_client_free(m_client);
}

std::unique_ptr<Announcer> AvahiDnsSd::newAnnouncer()
{
    return std::make_unique<AvahiAnnouncer>(shared_from_this());
}

std::unique_ptr<Browser> AvahiDnsSd::newBrowser()
{
    return std::make_unique<AvahiBrowser>(shared_from_this());
}

void AvahiDnsSd::clientCallback(AvahiClient *client, AvahiClientState state, void *self)
{
    auto *dnsSd = static_cast<AvahiDnsSd *>(self);
    dnsSd->m_client = client;
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        dnsSd->m_running = true;
        emit dnsSd->running();
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        dnsSd->m_running = false;
        emit dnsSd->suspending();
        break;
    case AVAHI_CLIENT_FAILURE:
        dnsSd->clientFailed(client);
        break;
    case AVAHI_CLIENT_CONNECTING:
        break;
    }
}

void AvahiDnsSd::clientFailed(AvahiClient *client)
{
    const int error = avahi_client_errno(client);
    m_running = false;
    emit lost();
    // The client may not be freed from inside its own callback. A daemon that went away may come
    // back: a fresh client waits for it.
    QTimer::singleShot(0, this, [this, client] {
        if (m_client == client) {
            avahi_client_free(m_client);
            m_client = nullptr;
            connectClient();
        }
    });
    reportUnavailable(avahi_strerror(error));
}

} // namespace discovery
