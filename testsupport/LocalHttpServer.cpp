/*
 * Plays a web server for a single client on a thread of its own. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as it returns. The thread accepts,
 * collects the request, hands it over through a promise and then sends the script's pieces. Its
 * waiting loops go in short steps and look at m_stopping, which lets the destructor join it.
 */
#include "testsupport/LocalHttpServer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int boundLoopbackSocket(uint16_t &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 here, so the kernel picks a free one at bind and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    port = ntohs(address.sin_port);
    return fd;
}

// Header, the body its "Content-Length" announces and the client's two closing line ends.
bool requestComplete(const std::string &request)
{
    const auto headerEnd = request.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return false;
    // Without a length line inside the header the body counts as 0. With the blank line found at
    // 50 and a length of 10, the request is complete from 50 + 4 + 10 + 4 = 68 bytes.
    const auto lengthLine = request.find("Content-Length: ");
    const std::size_t bodyLength = lengthLine < headerEnd ? std::stoul(request.substr(lengthLine + 16)) : 0;
    return request.size() >= headerEnd + 4 + bodyLength + 4;
}

} // namespace

LocalHttpServer::LocalHttpServer(Script script)
    : m_requestReady(m_request.get_future())
{
    m_listener = boundLoopbackSocket(m_port);
    if (::listen(m_listener, 1) != 0)
        throw std::runtime_error("cannot listen");
    m_thread = std::thread(&LocalHttpServer::serve, this, std::move(script));
}

LocalHttpServer::~LocalHttpServer()
{
    m_stopping = true;
    // The thread may still be polling the listener, so it must end before the socket is closed.
    m_thread.join();
    ::close(m_listener);
}

std::string LocalHttpServer::url(const std::string &pathAndQuery) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + pathAndQuery;
}

// Gives up after 10 seconds. The future yields its value a single time, so call this once per
// server.
std::string LocalHttpServer::receivedRequest()
{
    if (m_requestReady.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return "<no request>";
    return m_requestReady.get();
}

bool LocalHttpServer::waitReadable(int fd, int milliseconds) const
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

void LocalHttpServer::serve(Script script)
{
    int client = -1;
    while (!m_stopping && client < 0)
        if (waitReadable(m_listener, 20))
            client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        m_request.set_value("<no request>");
        return;
    }

    std::string request;
    char buffer[4096];
    while (!m_stopping && !requestComplete(request)) {
        if (!waitReadable(client, 20))
            continue;
        const ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
        if (received <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(received));
    }
    m_request.set_value(request);

    for (const std::string &piece : script.pieces) {
        // MSG_NOSIGNAL turns a client that has hung up into a failed send, where SIGPIPE would end
        // the test program.
        if (m_stopping ||
            ::send(client, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size()))
            break;
        std::this_thread::sleep_for(script.pause);
    }
    while (!script.closeAfterAnswer && !m_stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(client);
}

uint16_t closedPort()
{
    uint16_t port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}
