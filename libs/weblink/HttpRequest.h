#pragma once
#include "libs/weblink/TcpConnection.h"
#include "libs/weblink/Url.h"

#include <chrono>
#include <string>

namespace vh::weblink {

// One HTTP/1.0 POST of a synchronisation request and its answer; one instance per call.
// All texts are bytes: the URL and XML as the caller gave them, the answer as the server sent it.
class THTTPRequest {
public:
    static constexpr int BufferSize = 65535;
    // Connect, send and receive together never take longer than this.
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    bool Execute();

    std::chrono::milliseconds Timeout = DefaultTimeout;
    std::string Url;
    std::string Xml;
    std::string Request;
    std::string RequestHeader;
    std::string Response;
    std::string Body;
    std::string ResponseHeader;
    std::string ErrorText; // UTF-8

private:
    void Prepare();
    bool Exchange(const UrlParts &url, in_addr address, uint16_t port);
    bool Fail(std::string text);

    TcpConnection Socket;
};

} // namespace vh::weblink
