#include "designer/app/TermSignal.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

int Pipe[2] = {-1, -1};
struct sigaction Previous;

void OnTerm(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full socket already has a byte to read.
    [[maybe_unused]] const ssize_t written = ::write(Pipe[0], &byte, 1);
}

} // namespace

TTermSignal::TTermSignal(std::function<void()> onSignal) : FOnSignal(std::move(onSignal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Pipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &Previous) != 0) {
        ::close(Pipe[0]);
        ::close(Pipe[1]);
        Pipe[0] = Pipe[1] = -1;
        return;
    }
    FNotifier = std::make_unique<QSocketNotifier>(Pipe[1], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] {
        char bytes[16];
        while (::read(Pipe[1], bytes, sizeof bytes) > 0) {
        }
        if (FOnSignal)
            FOnSignal();
    });
}

TTermSignal::~TTermSignal()
{
    if (!FNotifier)
        return;
    ::sigaction(SIGTERM, &Previous, nullptr);
    FNotifier.reset();
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}
