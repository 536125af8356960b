#pragma once
// SIGTERM as a request to end: the message loop ends as after a quit, so that the program closes
// its database on the way out. The signal handler only writes a byte that the loop then reads.
#include <QSocketNotifier>
#include <functional>
#include <memory>

// While it lives, SIGTERM runs onSignal in the message loop; the disposition before it comes
// back with its end. One at a time.
class TTermSignal {
public:
    explicit TTermSignal(std::function<void()> onSignal);
    ~TTermSignal();
    TTermSignal(const TTermSignal &) = delete;
    TTermSignal &operator=(const TTermSignal &) = delete;

    // False when the handler could not be installed.
    bool Installed() const { return FNotifier != nullptr; }

private:
    std::function<void()> FOnSignal;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
