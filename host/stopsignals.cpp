/*
 * Carries stop signals from a signal handler to the event loop through a socket pair.
 */
#include "host/stopsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler receives no object pointer, so the descriptors are global and one StopSignals can
// exist at a time.
int pairFds[2] = {-1, -1};

void onStopSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // write may be called inside a signal handler, unlike most Qt code.
    [[maybe_unused]] const ssize_t written = ::write(pairFds[0], &byte, 1);
}

} // namespace

StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pairFds) != 0)
        return;
    m_notifier = new QSocketNotifier(pairFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);

    // The handlers are installed last, once the pair they write to exists.
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

StopSignals::~StopSignals()
{
    if (!m_notifier)
        return;
    // Default handling returns before the descriptors close, so the handler cannot write to a
    // closed or reused one.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(pairFds[0]);
    ::close(pairFds[1]);
    pairFds[0] = pairFds[1] = -1;
}

void StopSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(pairFds[1], &byte, 1) == 1)
        emit stopRequested(byte);
}
