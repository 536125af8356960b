/*
 * Turns SIGTERM into a callback in the Qt message loop: the signal is blocked in the thread, a
 * signalfd makes it readable, and a QSocketNotifier on that descriptor drains it and runs the
 * callback. This needs SIGTERM blocked in the other threads too, since the kernel may deliver it
 * to one that lets it through.
 */
#include "designer/app/TermSignal.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <utility>

namespace {

sigset_t TermOnly()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void HoldTermSignal()
{
    const sigset_t set = TermOnly();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ReleaseTermSignal()
{
    const sigset_t set = TermOnly();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TTermSignal::TTermSignal(std::function<void()> onSignal) : FOnSignal(std::move(onSignal))
{
    const sigset_t set = TermOnly();
    pthread_sigmask(SIG_BLOCK, &set, &FPreviousMask);
    FDescriptor = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (FDescriptor < 0)
        return;
    FNotifier = std::make_unique<QSocketNotifier>(FDescriptor, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] {
        signalfd_siginfo info;
        // The descriptor is non-blocking, so read fails once nothing is pending and the loop ends.
        while (::read(FDescriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        if (FOnSignal)
            FOnSignal();
    });
}

TTermSignal::~TTermSignal()
{
    // The notifier goes first, so that it does not watch a closed descriptor.
    FNotifier.reset();
    if (FDescriptor >= 0)
        ::close(FDescriptor);
    pthread_sigmask(SIG_SETMASK, &FPreviousMask, nullptr);
}
