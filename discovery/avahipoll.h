#pragma once
// The Avahi client library's event loop interface on Qt's event loop: a watch is a pair of
// socket notifiers (read and write), a timeout a single-shot QTimer. No thread of its own; the
// library's callbacks run on the thread that made the poll, between other events.

#include <avahi-common/watch.h>

class QtAvahiPoll final
{
public:
    QtAvahiPoll();
    QtAvahiPoll(const QtAvahiPoll &) = delete;
    QtAvahiPoll &operator=(const QtAvahiPoll &) = delete;

    const AvahiPoll *api() const { return &m_api; }

private:
    AvahiPoll m_api{};
};
