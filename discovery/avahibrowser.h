#pragma once
// The meetings on the network as Avahi sees them: a service browser for _orbisk._tcp over IPv4,
// and for each service found a resolver kept open, which reports again whenever the TXT record
// (the member count) changes.

#include "discovery/dnssd.h"

#include <avahi-client/lookup.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace discovery {

class AvahiDnsSd;

class AvahiBrowser final : public Browser
{
public:
    explicit AvahiBrowser(std::shared_ptr<AvahiDnsSd> dnsSd);
    ~AvahiBrowser() override;

    QList<MeetingEntry> entries() const override;

private:
    using Key = std::tuple<AvahiIfIndex, QByteArray, QByteArray>; // interface, name, domain
    struct Found
    {
        AvahiServiceResolver *resolver = nullptr;
        std::optional<MeetingEntry> entry; // once resolved
    };

    static void browseCallback(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                               AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                               AvahiLookupResultFlags flags, void *self);
    static void resolveCallback(AvahiServiceResolver *resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                                AvahiResolverEvent event, const char *name, const char *type, const char *domain,
                                const char *hostName, const AvahiAddress *address, uint16_t port,
                                AvahiStringList *txt, AvahiLookupResultFlags flags, void *self);
    void start();
    void forget(const Key &key);
    void forgetAll();

    std::shared_ptr<AvahiDnsSd> m_dnsSd;
    AvahiServiceBrowser *m_browser = nullptr;
    std::map<Key, Found> m_found;
};

} // namespace discovery
