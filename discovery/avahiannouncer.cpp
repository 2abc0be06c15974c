/*
 * Announces a meeting as a DNS-SD service through Avahi and keeps the announcement in step with
 * the client's state. m_service holds what should be announced and m_group what Avahi has been
 * given, so publish may come before the client runs: registerService then does the work on the
 * running signal. Name collisions, found at once or later on the network, change the stored name
 * and the service is registered again.
 */
#include "discovery/avahiannouncer.h"

#include "discovery/avahidnssd.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

namespace discovery {

namespace {

// DNS-SD instance names are at most 63 bytes of UTF-8; a longer name is cut at a character.
QByteArray instanceName(const QString &name)
{
    QString cut = name;
    // Thirty characters of 3 bytes each (90 bytes) are cut to 21 (63 bytes). Removing the second
    // half of a surrogate pair leaves the first, which must go too.
    while (cut.toUtf8().size() > 63) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut.toUtf8();
}

// Turns "Room" into "Room #2" and that into "Room #3". Avahi allocates the string, so it is copied
// and then released with avahi_free.
QByteArray alternativeName(const QByteArray &name)
{
    char *alternative = avahi_alternative_service_name(name.constData());
    const QByteArray result(alternative);
    avahi_free(alternative);
    return result;
}

} // namespace

AvahiAnnouncer::AvahiAnnouncer(std::shared_ptr<AvahiDnsSd> dnsSd) : m_dnsSd(std::move(dnsSd))
{
    connect(m_dnsSd.get(), &AvahiDnsSd::running, this, &AvahiAnnouncer::registerService);
    connect(m_dnsSd.get(), &AvahiDnsSd::suspending, this, &AvahiAnnouncer::takeBack);
    // Freeing an Avahi client frees its groups as well, so the pointer is only dropped here.
    connect(m_dnsSd.get(), &AvahiDnsSd::lost, this, [this] { m_group = nullptr; });
}

AvahiAnnouncer::~AvahiAnnouncer()
{
    if (m_group)
        avahi_entry_group_free(m_group);
}

void AvahiAnnouncer::publish(const QString &name, quint16 port, int memberCount, const QString &fingerprint)
{
    m_service = Service{instanceName(name), port, memberCount, fingerprint};
    registerService();
}

void AvahiAnnouncer::updateCount(int memberCount)
{
    if (!m_service || m_service->memberCount == memberCount)
        return;
    // Stored even without a live group, so that the next registration carries the new count.
    m_service->memberCount = memberCount;
    if (!m_group || avahi_entry_group_is_empty(m_group))
        return;
    AvahiStringList *txt = txtRecord();
    avahi_entry_group_update_service_txt_strlst(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                m_service->name.constData(), ServiceType, nullptr, txt);
    avahi_string_list_free(txt);
}

// Needs m_service to be set; the caller frees the list. avahi_string_list_add returns a new head,
// hence the assignment.
AvahiStringList *AvahiAnnouncer::txtRecord() const
{
    AvahiStringList *txt = avahi_string_list_new(membersRecord(m_service->memberCount).constData(), nullptr);
    if (!m_service->fingerprint.isEmpty())
        txt = avahi_string_list_add(txt, fingerprintRecord(m_service->fingerprint).constData());
    return txt;
}

void AvahiAnnouncer::withdraw()
{
    // Cleared first, so a later running signal or collision finds nothing to announce.
    m_service.reset();
    takeBack();
}

void AvahiAnnouncer::takeBack()
{
    if (m_group)
        avahi_entry_group_reset(m_group);
}

void AvahiAnnouncer::registerService()
{
    AvahiClient *client = m_dnsSd->runningClient();
    if (!m_service || !client)
        return;
    if (m_service->name.isEmpty())
        m_service->name = instanceName(QString::fromUtf8(avahi_client_get_host_name(client)));
    if (!m_group)
        m_group = avahi_entry_group_new(client, &AvahiAnnouncer::groupCallback, this);
    else
        avahi_entry_group_reset(m_group);
    if (!m_group)
        return;
    AvahiStringList *txt = txtRecord();
    // The starting value only gets the loop going. Each local collision tries the next name, with
    // the same TXT list, which is freed once afterwards.
    int error = AVAHI_ERR_COLLISION;
    while (error == AVAHI_ERR_COLLISION) {
        error = avahi_entry_group_add_service_strlst(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                     m_service->name.constData(), ServiceType, nullptr, nullptr,
                                                     m_service->port, txt);
        if (error == AVAHI_ERR_COLLISION)
            m_service->name = alternativeName(m_service->name);
    }
    avahi_string_list_free(txt);
    if (error == AVAHI_OK)
        avahi_entry_group_commit(m_group);
}

// Network collisions arrive here after the commit, unlike those the add call reports directly.
// After withdraw there is no m_service and the state is ignored.
void AvahiAnnouncer::groupCallback(AvahiEntryGroup *, AvahiEntryGroupState state, void *self)
{
    auto *announcer = static_cast<AvahiAnnouncer *>(self);
    // Another host on the network announces a meeting under the same name: take the next one.
    if (state == AVAHI_ENTRY_GROUP_COLLISION && announcer->m_service) {
        announcer->m_service->name = alternativeName(announcer->m_service->name);
        announcer->registerService();
    }
}

} // namespace discovery
