/*
 * Watches standard input through the event loop and answers requests with the meeting's current
 * figures.
 */
#include "host/statsrequests.h"

#include "meeting/meeting.h"

#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

void answerStatsRequests(Meeting &meeting, QTextStream &out, QObject *owner)
{
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    // The lambda keeps references, so meeting and out must outlive the notifier's last activation.
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [&meeting, &out, notifier] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            notifier->setEnabled(false); // end of input: no more requests
            return;
        }
        // Only line breaks are counted, so a request split between two reads needs no buffer, and
        // three lines in one read get three answers.
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                out << "stats ticks=" << meeting.sendTicks() << " sent=" << meeting.lstSent().size()
                    << " queued=" << meeting.queue().size() << Qt::endl;
        }
    });
}
