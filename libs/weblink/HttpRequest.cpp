#include "libs/weblink/HttpRequest.h"

#include "libs/weblink/HostLookup.h"
#include "libs/weblink/HttpHeader.h"
#include <algorithm>
#include <vector>

namespace vh::weblink {

namespace {

constexpr std::string_view emptyLine = "\r\n\r\n";

// Watches the answer grow: finds the end of its header once, resuming where the last piece
// left off, and then judges it by the length alone.
class AnswerScan {
public:
    // The answer is whole once its header is in and the body has reached "Content-Length";
    // without that line only the server's closing ends it.
    bool complete(std::string_view response)
    {
        if (!bodyStart) {
            const auto headerEnd = response.find(emptyLine, scanned > 3 ? scanned - 3 : 0);
            scanned = response.size();
            if (headerEnd == std::string_view::npos)
                return false;
            bodyStart = headerEnd + emptyLine.size();
            length = ContentLengthOf(response.substr(0, headerEnd + HttpLineEnd.size()));
        }
        return length && response.size() - *bodyStart >= static_cast<std::size_t>(std::max(*length, 0));
    }

    std::optional<std::size_t> bodyStart;
    std::optional<int32_t> length;

private:
    std::size_t scanned = 0;
};

const std::string tooLargeText = "Ответ сервера больше допустимого размера.";
const std::string invalidAnswerText = "Содержимое ответа неверно.";

std::string serverErrorText(std::string_view header)
{
    return "Ошибка сервера: " + std::string(HttpStatusText(ParseResponseHeader(header).StatusCode));
}

std::string lengthMismatchText(int32_t expected, std::size_t received)
{
    return "Полученный размер содержимого ответа не соответствует размеру в заголовке ответа.\nВ заголовке: "
        + std::to_string(expected) + ", Получено: " + std::to_string(received);
}

} // namespace

void THTTPRequest::Prepare()
{
    ErrorText.clear();
    RequestHeader.clear();
    Request.clear();
    ResponseHeader.clear();
    Body.clear();
    Response.clear();
    TooLargeLength.reset();
}

bool THTTPRequest::Fail(std::string text)
{
    ErrorText = std::move(text);
    return false;
}

bool THTTPRequest::Execute()
{
    Prepare();
    Socket.close();

    // The time-out covers the name lookup as well as the exchange.
    const auto deadline = TcpConnection::Clock::now() + Timeout;
    const UrlParts url = SplitUrl(Trim(Url));
    const uint16_t port = PortNumber(url.Port);
    in_addr address{};
    if (!ResolveHost(url.Host, address, deadline, Lookup))
        return Fail("Ошибка определения адреса сервера.");

    const bool done = Exchange(url, address, port, deadline);
    Socket.close();
    return done;
}

bool THTTPRequest::Exchange(const UrlParts &url, in_addr address, uint16_t port,
                            TcpConnection::Clock::time_point deadline)
{
    if (!Socket.open(deadline))
        return Fail("Ошибка создания подключения.");
    if (!Socket.connectTo(address, port))
        return Fail("Ошибка подключения к серверу.");

    const std::string body = "xml=" + UrlEncodeForm(StripLineBreaks(Xml));
    RequestHeader = "POST " + url.Path + " HTTP/1.0\r\n"
        + "Host: " + url.Host + "\r\n"
        + "Accept: text/xml\r\n"
        + "User-Agent: Varnholt-Client/0.1\r\n"
        + "Content-Type: application/x-www-form-urlencoded\r\n"
        + "Content-Length: " + std::to_string(body.size()) + "\r\n";
    Request = RequestHeader + "\r\n" + body + "\r\n\r\n";
    if (!Socket.sendAll(Request))
        return Fail("Ошибка отправки запроса серверу.");

    std::vector<char> buffer(BufferSize);
    AnswerScan scan;
    for (;;) {
        const long received = Socket.receive(buffer.data(), buffer.size());
        if (received < 0)
            return Fail("Ошибка приема данных от сервера.");
        if (received == 0)
            break;
        Response.append(buffer.data(), static_cast<std::size_t>(received));
        const bool complete = scan.complete(Response);
        if (!scan.bodyStart) {
            if (Response.size() > MaxHeaderSize)
                return Fail(invalidAnswerText);
            continue;
        }
        const bool tooLarge = scan.length ? static_cast<std::size_t>(std::max(*scan.length, 0)) > MaxBody
                                          : Response.size() - *scan.bodyStart > MaxBody;
        if (tooLarge) {
            // A server error, or a header that is no answer, is told as such whatever length it claims.
            const std::string_view header = std::string_view(Response).substr(0, *scan.bodyStart - HttpLineEnd.size());
            if (ParseResponseHeader(header).StatusCode != 200)
                return Fail(serverErrorText(header));
            TooLargeLength = scan.length;
            return Fail(tooLargeText);
        }
        if (complete)
            break;
    }

    if (!scan.bodyStart)
        return Fail(invalidAnswerText);
    // The header keeps the line end of its last line, so that line reads like every other.
    ResponseHeader = Response.substr(0, *scan.bodyStart - HttpLineEnd.size());
    Body = Response.substr(*scan.bodyStart);

    const THTTPHeader header = ParseResponseHeader(ResponseHeader);
    if (header.StatusCode != 200)
        return Fail(serverErrorText(ResponseHeader));
    if (Body.size() != static_cast<std::size_t>(header.ContentLength))
        return Fail(lengthMismatchText(header.ContentLength, Body.size()));
    return true;
}

} // namespace vh::weblink
