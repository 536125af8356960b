/*
 * Turns a host name into an IPv4 address without holding the caller past a deadline. A dotted
 * address is converted on the spot; a name goes to a detached thread, and both sides meet in an
 * Answer guarded by its mutex.
 */
#include "libs/weblink/HostLookup.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>

namespace vh::weblink {

bool SystemLookup(const std::string &host, in_addr &address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    const bool any = found != nullptr;
    if (any)
        address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return any;
}

bool ResolveHost(const std::string &host, in_addr &address, std::chrono::steady_clock::time_point deadline,
                 BlockingLookup lookup)
{
    if (host.empty())
        return false;
    if (::inet_aton(host.c_str(), &address) != 0)
        return true;

    struct Answer {
        std::mutex mutex;
        std::condition_variable ready;
        bool done = false;
        bool found = false;
        in_addr address{};
    };
    // The thread holds its own reference, so a lookup that ends after the caller has given up
    // still writes to live memory.
    const auto answer = std::make_shared<Answer>();
    try {
        std::thread([answer, host, lookup] {
            in_addr found{};
            // Runs before the lock is taken: wait_until needs the mutex to return, so a slow
            // lookup under the lock would hold the caller past the deadline.
            const bool ok = lookup(host, found);
            const std::lock_guard<std::mutex> lock(answer->mutex);
            answer->done = true;
            answer->found = ok;
            answer->address = found;
            answer->ready.notify_one();
        }).detach();
    } catch (const std::system_error &) {
        return false;
    }
    std::unique_lock<std::mutex> lock(answer->mutex);
    // The predicate covers spurious wake-ups and an answer that came before the wait began.
    if (!answer->ready.wait_until(lock, deadline, [&answer] { return answer->done; }))
        return false;
    address = answer->address;
    return answer->found;
}

} // namespace vh::weblink
