/*
 * Lets Avahi's C client library wait for sockets and deadlines through Qt. QtAvahiPoll fills a
 * table of function pointers; the library calls these to create, change and free watches and
 * timeouts, which live on the heap until freed. When a notifier or timer fires, dispatch() calls
 * back into the library, which may in turn update or free the same object. Both types therefore
 * share one protocol: free() during a callback only marks the object, and dispatch() deletes it
 * afterwards.
 */
#include "discovery/avahipoll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/time.h>

#include <algorithm>
#include <limits>

// Avahi declares these types and leaves their definition to the poll. A watch or timeout that
// the library frees from inside its own callback is deleted once that callback has returned.
struct AvahiWatch
{
    AvahiWatch(int fd, AvahiWatchEvent wanted, AvahiWatchCallback callback, void *userdata)
        : m_fd(fd), m_callback(callback), m_userdata(userdata),
          m_read(fd, QSocketNotifier::Read), m_write(fd, QSocketNotifier::Write)
    {
        QObject::connect(&m_read, &QSocketNotifier::activated, [this] { dispatch(AVAHI_WATCH_IN); });
        QObject::connect(&m_write, &QSocketNotifier::activated, [this] { dispatch(AVAHI_WATCH_OUT); });
        // Qt creates socket notifiers enabled, so this switches off the ones that were not asked
        // for.
        update(wanted);
    }

    void update(AvahiWatchEvent wanted)
    {
        // The read notifier also reports errors and hang-ups: the library's read then finds them.
        m_read.setEnabled(!m_freed && (wanted & (AVAHI_WATCH_IN | AVAHI_WATCH_ERR | AVAHI_WATCH_HUP)));
        // A socket is writable nearly all the time, so a write notifier left on without need would
        // keep waking the event loop.
        m_write.setEnabled(!m_freed && (wanted & AVAHI_WATCH_OUT));
    }

    void free()
    {
        // Deleting during the callback would destroy the notifier that is still emitting and the
        // members that dispatch() writes next.
        if (!m_dispatching) {
            delete this;
            return;
        }
        // Set before update(), which then disables both notifiers whatever it is asked for, so a
        // later update() cannot revive a freed watch.
        m_freed = true;
        update(AvahiWatchEvent(0));
    }

    // The event being delivered, for watch_get_events; zero outside a callback.
    AvahiWatchEvent m_happened = AvahiWatchEvent(0);

private:
    void dispatch(AvahiWatchEvent event)
    {
        m_happened = event;
        m_dispatching = true;
        m_callback(this, m_fd, event, m_userdata);
        m_dispatching = false;
        m_happened = AvahiWatchEvent(0);
        // Must stay the last step, as no member may be touched after the deletion.
        if (m_freed)
            delete this;
    }

    int m_fd;
    AvahiWatchCallback m_callback;
    void *m_userdata;
    QSocketNotifier m_read;
    QSocketNotifier m_write;
    bool m_dispatching = false;
    bool m_freed = false;
};

struct AvahiTimeout
{
    AvahiTimeout(const timeval *when, AvahiTimeoutCallback callback, void *userdata)
        : m_callback(callback), m_userdata(userdata)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { dispatch(); });
        update(when);
    }

    // when is a point in time of gettimeofday's clock; none stops the timeout.
    void update(const timeval *when)
    {
        if (!when || m_freed) {
            m_timer.stop();
            return;
        }
        timeval now{};
        gettimeofday(&now, nullptr);
        const qint64 micros = (qint64(when->tv_sec) - now.tv_sec) * 1000000 + (when->tv_usec - now.tv_usec);
        // Rounds up so that the timer does not fire before the deadline: at 1 s 999600 us, a
        // deadline of 2 s 100 us is 500 us away and gives 1 ms. A deadline already past gives 0
        // and fires on the next turn of the event loop; a very distant one is capped at the
        // largest int.
        m_timer.start(int(std::clamp<qint64>((micros + 999) / 1000, 0, std::numeric_limits<int>::max())));
    }

    void free()
    {
        if (!m_dispatching) {
            delete this;
            return;
        }
        m_freed = true;
        m_timer.stop();
    }

private:
    // The single-shot timer is already inactive here, so the callback may arm it again through
    // update().
    void dispatch()
    {
        m_dispatching = true;
        m_callback(this, m_userdata);
        m_dispatching = false;
        if (m_freed)
            delete this;
    }

    AvahiTimeoutCallback m_callback;
    void *m_userdata;
    QTimer m_timer;
    bool m_dispatching = false;
    bool m_freed = false;
};

QtAvahiPoll::QtAvahiPoll()
{
    m_api.userdata = this;
    // The lambdas capture nothing, which lets them convert to the plain C function pointers of the
    // table.
    m_api.watch_new = [](const AvahiPoll *, int fd, AvahiWatchEvent event, AvahiWatchCallback callback,
                         void *userdata) { return new AvahiWatch(fd, event, callback, userdata); };
    m_api.watch_update = [](AvahiWatch *watch, AvahiWatchEvent event) { watch->update(event); };
    m_api.watch_get_events = [](AvahiWatch *watch) { return watch->m_happened; };
    m_api.watch_free = [](AvahiWatch *watch) { watch->free(); };
    m_api.timeout_new = [](const AvahiPoll *, const timeval *when, AvahiTimeoutCallback callback,
                           void *userdata) { return new AvahiTimeout(when, callback, userdata); };
    m_api.timeout_update = [](AvahiTimeout *timeout, const timeval *when) { timeout->update(when); };
    m_api.timeout_free = [](AvahiTimeout *timeout) { timeout->free(); };
}
