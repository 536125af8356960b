/*
 * Wraps one non-blocking IPv4 socket so that its waits end at a single deadline. open sets that
 * deadline and must come first; connectTo, sendAll and receive then try the system call at once
 * and turn to waitFor when it cannot finish. m_socket is -1 while nothing is open, so close may be
 * called repeatedly.
 */
#include "libs/weblink/TcpConnection.h"

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vh::weblink {

TcpConnection::~TcpConnection()
{
    close();
}

bool TcpConnection::open(Clock::time_point deadline)
{
    close();
    m_deadline = deadline;
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return m_socket >= 0;
}

bool TcpConnection::connectTo(in_addr address, uint16_t port)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr = address;
    target.sin_port = htons(port);
    if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0)
        return true;
    // EINPROGRESS means the connection is still being made; the socket turns writable when the
    // attempt ends, whether it succeeded or not.
    if (errno != EINPROGRESS || !waitFor(POLLOUT))
        return false;
    // SO_ERROR tells the two outcomes apart: 0 for connected, otherwise the reason it failed.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool TcpConnection::sendAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (Clock::now() >= m_deadline)
            return false;
        // MSG_NOSIGNAL: a server that hangs up must give an error, not end the calling program.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // send may take only part of the bytes; the rest goes out in the next round.
        if (sent >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) || !waitFor(POLLOUT)) {
            return false;
        }
    }
    return true;
}

long TcpConnection::receive(char *buffer, std::size_t size)
{
    // Checked before every read, not only when one would wait: a server that keeps sending
    // must not hold the caller past the deadline either.
    if (Clock::now() >= m_deadline)
        return -1;
    for (;;) {
        const ssize_t received = ::recv(m_socket, buffer, size, 0);
        if (received >= 0)
            return received;
        if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) || !waitFor(POLLIN))
            return -1;
    }
}

void TcpConnection::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

bool TcpConnection::waitFor(short events)
{
    for (;;) {
        // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{m_socket, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // Errors and hang-ups also end the poll; the caller's next system call reports them.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace vh::weblink
