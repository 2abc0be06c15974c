/*
 * Turns Avahi's callbacks into a list of meetings held in m_found. A browse event opens a resolver
 * for a service seen on one interface; the resolver's answer fills in the entry, and entries()
 * shows only services that have one. Both callbacks get the browser object as their user pointer
 * and find the service again by interface, name and domain. Listeners hear entriesChanged() only
 * after m_found has been updated, so they can call entries() straight from the signal.
 */
#include "discovery/avahibrowser.h"

#include "discovery/avahidnssd.h"

#include <avahi-common/address.h>
#include <avahi-common/strlst.h>

namespace discovery {

namespace {

int memberCountOf(AvahiStringList *txt)
{
    AvahiStringList *item = avahi_string_list_find(txt, MembersKey);
    if (!item)
        return -1;
    // The item's text is the whole "members=3", not just the value, and the size is passed along
    // because TXT data is counted bytes.
    return memberCountFromRecord(QByteArray(reinterpret_cast<const char *>(avahi_string_list_get_text(item)),
                                            int(avahi_string_list_get_size(item))));
}

QString fingerprintOf(AvahiStringList *txt)
{
    AvahiStringList *item = avahi_string_list_find(txt, FingerprintKey);
    if (!item)
        return QString();
    return fingerprintFromRecord(QByteArray(reinterpret_cast<const char *>(avahi_string_list_get_text(item)),
                                            int(avahi_string_list_get_size(item))));
}

} // namespace

AvahiBrowser::AvahiBrowser(std::shared_ptr<AvahiDnsSd> dnsSd) : m_dnsSd(std::move(dnsSd))
{
    // running() can come more than once, for instance after the daemon has renamed the machine;
    // start() copes with that.
    connect(m_dnsSd.get(), &AvahiDnsSd::running, this, &AvahiBrowser::start);
    connect(m_dnsSd.get(), &AvahiDnsSd::lost, this, [this] {
        // The client frees the browser and the resolvers.
        m_browser = nullptr;
        // This has to precede forgetAll(), which frees each resolver that is not null and would
        // free these a second time.
        for (auto &[key, found] : m_found)
            found.resolver = nullptr;
        forgetAll();
    });
    // The client may have been running before this object was connected, in which case no signal
    // is due and browsing must begin here.
    start();
}

AvahiBrowser::~AvahiBrowser()
{
    for (auto &[key, found] : m_found) {
        if (found.resolver)
            avahi_service_resolver_free(found.resolver);
    }
    if (m_browser)
        avahi_service_browser_free(m_browser);
}

QList<MeetingEntry> AvahiBrowser::entries() const
{
    QList<MeetingEntry> list;
    for (const auto &[key, found] : m_found) {
        // The same service found on two interfaces has two keys; if both resolve to the same
        // address, port, count and fingerprint, it is listed once. With different addresses both
        // entries stay.
        if (found.entry && !list.contains(*found.entry))
            list.append(*found.entry);
    }
    sortEntries(list);
    return list;
}

void AvahiBrowser::start()
{
    AvahiClient *client = m_dnsSd->runningClient();
    // A browser that is already open is kept, as replacing the pointer would leak it. Without a
    // running client nothing happens until running() calls again.
    if (m_browser || !client)
        return;
    // Members connect over IPv4: browse and resolve there, so that each meeting comes once.
    m_browser = avahi_service_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, ServiceType, nullptr,
                                          AvahiLookupFlags(0), &AvahiBrowser::browseCallback, this);
}

void AvahiBrowser::forget(const Key &key)
{
    const auto it = m_found.find(key);
    if (it == m_found.end())
        return;
    // Read before the erase. A service that never resolved was not in the list, so its going is
    // not signalled.
    const bool listed = it->second.entry.has_value();
    if (it->second.resolver)
        avahi_service_resolver_free(it->second.resolver);
    m_found.erase(it);
    if (listed)
        emit entriesChanged();
}

void AvahiBrowser::forgetAll()
{
    // Taken while m_found is still full, so that the signal is sent once and only if something was
    // listed.
    const bool listed = !entries().isEmpty();
    for (auto &[key, found] : m_found) {
        if (found.resolver)
            avahi_service_resolver_free(found.resolver);
    }
    m_found.clear();
    if (listed)
        emit entriesChanged();
}

void AvahiBrowser::browseCallback(AvahiServiceBrowser *, AvahiIfIndex interface, AvahiProtocol protocol,
                                  AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                                  AvahiLookupResultFlags, void *self)
{
    auto *browser = static_cast<AvahiBrowser *>(self);
    switch (event) {
    case AVAHI_BROWSER_NEW: {
        const Key key{interface, QByteArray(name), QByteArray(domain)};
        AvahiClient *client = browser->m_dnsSd->runningClient();
        // A service announced again under a known key keeps its open resolver.
        if (browser->m_found.count(key) || !client)
            return;
        AvahiServiceResolver *resolver =
            avahi_service_resolver_new(client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                                       AvahiLookupFlags(0), &AvahiBrowser::resolveCallback, browser);
        // Stored under the key that resolveCallback will look up; an answer for a key not in the
        // map is dropped.
        if (resolver)
            browser->m_found[key].resolver = resolver;
        break;
    }
    case AVAHI_BROWSER_REMOVE:
        browser->forget(Key{interface, QByteArray(name), QByteArray(domain)});
        break;
    case AVAHI_BROWSER_FAILURE:
    case AVAHI_BROWSER_ALL_FOR_NOW:
    case AVAHI_BROWSER_CACHE_EXHAUSTED:
        break;
    }
}

void AvahiBrowser::resolveCallback(AvahiServiceResolver *, AvahiIfIndex interface, AvahiProtocol,
                                   AvahiResolverEvent event, const char *name, const char *, const char *domain,
                                   const char *, const AvahiAddress *address, uint16_t port, AvahiStringList *txt,
                                   AvahiLookupResultFlags, void *self)
{
    auto *browser = static_cast<AvahiBrowser *>(self);
    const Key key{interface, QByteArray(name), QByteArray(domain)};
    const auto it = browser->m_found.find(key);
    if (it == browser->m_found.end())
        return;
    // Checked before the address is used, since a failure event carries none.
    if (event != AVAHI_RESOLVER_FOUND) {
        // Not resolved in time: the meeting is not listed until it is announced anew.
        browser->forget(key);
        // forget() has freed the resolver and erased the element, so the iterator is no longer
        // valid.
        return;
    }
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, address);
    const MeetingEntry entry{QString::fromUtf8(name), QString::fromLatin1(text), port, memberCountOf(txt),
                             fingerprintOf(txt)};
    // An empty entry equals no value, so the first answer is always reported; later ones only if
    // something differs, such as a count going from 2 to 3.
    if (it->second.entry == entry)
        return;
    it->second.entry = entry;
    emit browser->entriesChanged();
}

} // namespace discovery
