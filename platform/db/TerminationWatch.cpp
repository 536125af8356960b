/*
 * Carries a termination signal from a signal handler, or from the Firebird client's shutdown
 * callback, to a function run by the Qt event loop. Both sources write a byte into a pipe, and a
 * socket notifier on the read end empties it and makes the call.
 */
#include "platform/db/TerminationWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace vh::db {

namespace {

// Global because a signal handler receives no context pointer.
int writeEnd = -1;

std::function<void()> &call()
{
    static std::function<void()> onTerminate;
    return onTerminate;
}

// Both run where only async-signal-safe work is allowed: one byte into the pipe.
void notify()
{
    const char byte = 't';
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
}

void onSignal(int) { notify(); }

int onEngineShutdown(const int reason, const int mask, void *)
{
    // At the confirmation stage a nonzero result vetoes the shutdown.
    if (mask == fb_shut_confirmation) {
        if (reason != fb_shutrsn_signal)
            return 0;
        notify();
        return 1; // the program closes its connections itself
    }
    if (reason != fb_shutrsn_exit_called)
        notify();
    return 0;
}

void install()
{
    int fds[2];
    // Non-blocking on both ends: a full pipe cannot stall the handler, and the draining loop stops
    // when the pipe is empty.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = fds[1];
    auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd = fds[0]] {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        if (call())
            call()();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ISC_STATUS_ARRAY status = {};
    fb_shutdown_callback(status, onEngineShutdown, fb_shut_confirmation | fb_shut_preproviders, nullptr);
}

} // namespace

void watchTermination(std::function<void()> onTerminate)
{
    const bool first = !call();
    call() = std::move(onTerminate);
    if (first)
        install();
}

} // namespace vh::db
