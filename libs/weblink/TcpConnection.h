#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <netinet/in.h>

namespace vh::weblink {

// One TCP stream to the server whose connect, send and receive all end by one deadline,
// so a silent server cannot hold the caller longer than the exchange's time-out.
class TcpConnection {
public:
    using Clock = std::chrono::steady_clock;

    TcpConnection() = default;
    TcpConnection(const TcpConnection &) = delete;
    TcpConnection &operator=(const TcpConnection &) = delete;
    ~TcpConnection();

    bool open(Clock::time_point deadline);
    bool connectTo(in_addr address, uint16_t port);
    bool sendAll(std::string_view bytes);
    // The number of bytes received, 0 when the server has closed, -1 on an error or the deadline.
    long receive(char *buffer, std::size_t size);
    void close();

private:
    bool waitFor(short events);

    int m_socket = -1;
    Clock::time_point m_deadline;
};

} // namespace vh::weblink
