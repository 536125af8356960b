#pragma once
// SIGTERM as a request to end: the message loop ends as after a quit, so that the program closes
// its database on the way out. The signal is held back in every thread and read from a
// descriptor in the loop, so that it interrupts no thread of the libraries (the database engine's
// among them) at some point of their work.
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include <csignal>

// Holds SIGTERM back in the calling thread and in the threads it starts from then on: main calls
// it first, before any thread starts.
void HoldTermSignal();
// Lets SIGTERM through again in the calling thread, to its usual action.
void ReleaseTermSignal();

// While it lives, SIGTERM is held back in the calling thread and runs onSignal in the message
// loop; the signal mask before it comes back with its end.
class TTermSignal {
public:
    explicit TTermSignal(std::function<void()> onSignal);
    ~TTermSignal();
    TTermSignal(const TTermSignal &) = delete;
    TTermSignal &operator=(const TTermSignal &) = delete;

    // False when the signal cannot be read so.
    bool Installed() const { return FNotifier != nullptr; }

private:
    std::function<void()> FOnSignal;
    sigset_t FPreviousMask;
    int FDescriptor = -1;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
