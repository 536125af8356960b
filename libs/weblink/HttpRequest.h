#pragma once
#include "libs/weblink/HostLookup.h"
#include "libs/weblink/TcpConnection.h"
#include "libs/weblink/Url.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace vh::weblink {

// One HTTP/1.0 POST of a synchronisation request and its answer; one instance per call.
// All texts are bytes: the URL and XML as the caller gave them, the answer as the server sent it.
class THTTPRequest {
public:
    static constexpr int BufferSize = 65535;
    // Name lookup, connect, send and receive together never take longer than this.
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};
    // A header that has not ended by then is not an answer.
    static constexpr std::size_t MaxHeaderSize = 65536;
    static constexpr std::size_t DefaultMaxBody = 16 * 1024 * 1024;

    bool Execute();

    std::chrono::milliseconds Timeout = DefaultTimeout;
    // A longer body is not read to its end: the request fails as soon as it shows.
    std::size_t MaxBody = DefaultMaxBody;
    std::string Url;
    std::string Xml;
    std::string Request;
    std::string RequestHeader;
    std::string Response;
    std::string Body;
    std::string ResponseHeader;
    std::string ErrorText; // UTF-8
    // Set when the header of a successful answer announced a body longer than MaxBody: that length.
    std::optional<int32_t> TooLargeLength;
    // How the server's name becomes an address (the system's name service unless a test says otherwise).
    BlockingLookup Lookup = SystemLookup;

private:
    void Prepare();
    bool Exchange(const UrlParts &url, in_addr address, uint16_t port, TcpConnection::Clock::time_point deadline);
    bool Fail(std::string text);

    TcpConnection Socket;
};

} // namespace vh::weblink
