#pragma once
// One meeting's announcement as an Avahi entry group: one _orbisk._tcp service, its TXT record
// holding the member count and the host's fingerprint. A name taken on the network is replaced by Avahi's alternative
// ("Ann #2"); an empty one by this machine's name.

#include "discovery/dnssd.h"

#include <avahi-client/publish.h>

#include <memory>
#include <optional>

namespace discovery {

class AvahiDnsSd;

class AvahiAnnouncer final : public Announcer
{
public:
    explicit AvahiAnnouncer(std::shared_ptr<AvahiDnsSd> dnsSd);
    ~AvahiAnnouncer() override;

    void publish(const QString &name, quint16 port, int memberCount, const QString &fingerprint) override;
    void updateCount(int memberCount) override;
    void withdraw() override;

private:
    struct Service
    {
        QByteArray name; // as registered, after any collision
        quint16 port = 0;
        int memberCount = 0;
        QString fingerprint;
    };

    // The TXT record, for the caller to free: the member count, then the fingerprint if any.
    AvahiStringList *txtRecord() const;

    static void groupCallback(AvahiEntryGroup *group, AvahiEntryGroupState state, void *self);
    void registerService();
    void takeBack();

    std::shared_ptr<AvahiDnsSd> m_dnsSd;
    AvahiEntryGroup *m_group = nullptr;
    std::optional<Service> m_service;
};

} // namespace discovery
