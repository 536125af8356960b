/*
 * Runs THTTPRequest against a scripted local server and compares the bytes sent, the answer kept
 * and the error text. A test builds its script with answer, cut or flood, starts the server,
 * points the request at it with aim, calls Execute and then reads the request's public fields. The
 * server has to exist before aim is called, because the URL carries its port. Timing tests pair
 * the request's time-out with a looser limit on a steady clock, so they tell which of several
 * possible ends stopped the exchange.
 */
#include "libs/weblink/HttpRequest.h"
#include "testsupport/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vh::weblink;
using namespace std::chrono_literals;

namespace {

// Content-Length is taken from the body's byte count, so a complete answer agrees with its header.
// Without the length line, only the close of the connection marks the end.
std::string answer(const std::string &statusLine, const std::string &body, bool withLength = true)
{
    std::string text = statusLine + "\r\nServer: test\r\n";
    if (withLength)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // The header lines already end in their own line break; this one adds the blank line that
    // closes the header.
    return text + "\r\n" + body;
}

// The answer cut into pieces of the given size, sent one by one.
std::vector<std::string> cut(const std::string &text, std::size_t pieceSize)
{
    std::vector<std::string> pieces;
    // substr shortens the last piece by itself: 72 bytes cut by 7 give ten full pieces and one of
    // 2. The piece size must be above zero, or the loop never advances.
    for (std::size_t at = 0; at < text.size(); at += pieceSize)
        pieces.push_back(text.substr(at, pieceSize));
    return pieces;
}

// The time-out is an upper bound, not a wait, so the default of 5 s costs nothing when the server
// answers at once. MaxBody and Lookup keep their defaults unless a test sets them after this call.
void aim(THTTPRequest &request, const std::string &url, std::chrono::milliseconds timeout = 5s)
{
    request.Url = url;
    request.Xml = "<q/>";
    request.Timeout = timeout;
}

} // namespace

TEST(HttpRequest, SendsTheRequestBytesExactly)
{
    LocalHttpServer server({{answer("HTTP/1.0 200 OK", "<a/>")}});
    THTTPRequest request;
    // The blanks and the line break around the URL must be trimmed before it is split. The query
    // part is given here to show that it does not reach the request line.
    aim(request, "  " + server.url("/a/b?x=1") + "\r\n");
    // The lone byte C0 is not valid UTF-8; it has to go out as %C0, which shows that the text is
    // encoded byte by byte with no charset conversion.
    request.Xml = "<q a=\"1\">\r\n \xC0</q>\n";

    ASSERT_TRUE(request.Execute()) << request.ErrorText;

    // Both line breaks vanish, blanks become plus signs and the rest is percent-encoded, which
    // makes 37 bytes with the field name.
    const std::string body = "xml=%3Cq+a%3D%221%22%3E+%C0%3C%2Fq%3E";
    // Content-Length counts the 37 body bytes and leaves out the two line breaks sent after them.
    const std::string expected = "POST /a/b HTTP/1.0\r\n"
                                 "Host: 127.0.0.1\r\n"
                                 "Accept: text/xml\r\n"
                                 "User-Agent: Varnholt-Client/0.1\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: " + std::to_string(body.size()) + "\r\n"
                                 "\r\n" + body + "\r\n\r\n";
    EXPECT_EQ(server.receivedRequest(), expected);
    EXPECT_EQ(request.Request, expected);
    EXPECT_EQ(request.Body, "<a/>");
}

TEST(HttpRequest, HostWithoutPathPostsToTheRoot)
{
    LocalHttpServer server({{answer("HTTP/1.0 200 OK", "")}});
    THTTPRequest request;
    aim(request, server.url(""));
    ASSERT_TRUE(request.Execute()) << request.ErrorText;
    // Forty bytes are the request line (17), the Host line (17) and the word Accept (6), enough to
    // show the root path and a Host without its port.
    EXPECT_EQ(server.receivedRequest().substr(0, 40), "POST / HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept");
}

TEST(HttpRequest, ResolvesAHostByName)
{
    LocalHttpServer server({{answer("HTTP/1.0 200 OK", "ok")}});
    THTTPRequest request;
    // Lookup is left alone here, so the name goes through the request's own default resolver.
    aim(request, "http://localhost:" + std::to_string(server.port()) + "/sync");
    ASSERT_TRUE(request.Execute()) << request.ErrorText;
    EXPECT_EQ(request.Body, "ok");
}

TEST(HttpRequest, ReadsAnAnswerSentInPiecesToTheEnd)
{
    std::string big(200000, 'x');
    big[70000] = '\0'; // zero bytes belong to the body like any other
    const std::string small = "<answer>ok</answer>";
    // The small answer has a 53-byte header and a 19-byte body. Cut by 30, its second piece holds
    // the end of the header and the first 7 body bytes, so the reader must find the blank line
    // inside a piece and keep what follows it.
    struct Case {
        const char *name;
        std::string text;
        std::size_t pieceSize;
        std::string body;
    } cases[] = {
        {"small pieces", answer("HTTP/1.0 200 OK", small), 7, small},
        {"header split from body", answer("HTTP/1.0 200 OK", small), 30, small},
        {"more than one buffer", answer("HTTP/1.0 200 OK", big), 65535, big},
        {"uneven large pieces", answer("HTTP/1.0 200 OK", big), 50001, big},
        {"no length, ends at close", answer("HTTP/1.0 204 No Content", "", false), 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server({cut(c.text, c.pieceSize)});
        THTTPRequest request;
        aim(request, server.url());
        // The verdict is ignored because this test compares bytes: Response and Body must be
        // filled whatever the status, including the 204 row.
        request.Execute();
        EXPECT_EQ(request.Response, c.text);
        EXPECT_EQ(request.Body, c.body);
    }
}

TEST(HttpRequest, JudgesEachStatusClass)
{
    // The error text is chosen by the status code, not by the server's phrase: 503 Busy still
    // reports Service Unavailable, and the unknown 299 leaves the bare prefix. A missing length
    // counts as 0, so an empty body passes without one while "abc" fails with 0 against 3. A
    // header that never reaches its blank line is reported as wrong content.
    struct Case {
        std::string response;
        bool success;
        std::string error;
    } cases[] = {
        {answer("HTTP/1.0 200 OK", "<a/>"), true, ""},
        {"HTTP/1.0 200 OK\r\n\r\n", true, ""},
        {answer("HTTP/1.0 101 Switching", ""), false, "Ошибка сервера: Переключение протоколов, Switching Protocols"},
        {answer("HTTP/1.0 201 Created", "<a/>"), false, "Ошибка сервера: Создан, Created"},
        {answer("HTTP/1.0 299 Odd", ""), false, "Ошибка сервера: "},
        {answer("HTTP/1.0 301 Moved", ""), false, "Ошибка сервера: Постоянно перенесен, Moved Permanently"},
        {answer("HTTP/1.1 404 Not Found", "gone"), false, "Ошибка сервера: Не найден, Not Found"},
        {answer("HTTP/1.0 503 Busy", ""), false, "Ошибка сервера: Сервис недоступен, Service Unavailable"},
        {answer("HTTP/1.0 200 OK", "abc", false), false,
         "Полученный размер содержимого ответа не соответствует размеру в заголовке ответа.\n"
         "В заголовке: 0, Получено: 3"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", false,
         "Полученный размер содержимого ответа не соответствует размеру в заголовке ответа.\n"
         "В заголовке: 10, Получено: 3"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n", false, "Содержимое ответа неверно."},
        {"", false, "Содержимое ответа неверно."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.response);
        LocalHttpServer server({{c.response}});
        THTTPRequest request;
        aim(request, server.url());
        EXPECT_EQ(request.Execute(), c.success);
        EXPECT_EQ(request.ErrorText, c.error);
    }
}

TEST(HttpRequest, StopsAtContentLengthWhileTheServerHoldsTheConnection)
{
    // The false keeps the connection open after the answer, so no close signals the end; the 4
    // announced bytes must do it.
    LocalHttpServer server({{answer("HTTP/1.0 200 OK", "<a/>")}, false});
    THTTPRequest request;
    aim(request, server.url(), 10s);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(request.Execute()) << request.ErrorText;
    // The limit lies well below the 10 s time-out, so a request that merely waited for its
    // deadline would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(request.Body, "<a/>");
}

TEST(HttpRequest, GivesUpOnAServerThatNeverAnswers)
{
    // A script without pieces: the connection is accepted but nothing is ever sent.
    LocalHttpServer server({{}, false});
    THTTPRequest request;
    aim(request, server.url(), 300ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(request.Execute());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(request.ErrorText, "Ошибка приема данных от сервера.");
}

TEST(HttpRequest, TimeOutCoversTheWholeExchangeNotEachRead)
{
    // Header without a length, then one byte every 50 ms: each read gets data, the whole never ends.
    std::vector<std::string> trickle{"HTTP/1.0 200 OK\r\n\r\n"};
    // The header and 199 single bytes at 50 ms apart last about 10 s. A time-out restarted by each
    // read would never fire and would break the 3 s limit below.
    trickle.resize(200, "x");
    LocalHttpServer server({trickle, false, 50ms});
    THTTPRequest request;
    aim(request, server.url(), 400ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(request.Execute());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(request.ErrorText, "Ошибка приема данных от сервера.");
}

// A header, then the same filler again and again: more than any cap below.
std::vector<std::string> flood(const std::string &header, const std::string &filler)
{
    std::vector<std::string> pieces{header};
    // The header plus 39 fillers of 65536 bytes come to about 2.5 MB, nearly ten times the cap
    // used below.
    pieces.resize(40, filler);
    return pieces;
}

TEST(HttpRequest, StopsReadingWhenTheAnswerOutgrowsItsCap)
{
    // The cap equals four fillers, so the flood passes it early.
    constexpr std::size_t cap = 256 * 1024;
    const std::string filler(65536, 'x');
    const std::string tooLarge = "Ответ сервера больше допустимого размера.";
    // mostRead leaves two fillers of slack, since a read may carry the total past its limit. An
    // announced length over the cap must stop the exchange near the header, hence no cap in that
    // sum. The announced length is kept only for status 200; with a server error the status wins
    // and the optional stays empty.
    struct Case {
        const char *name;
        std::vector<std::string> pieces;
        std::string error;
        std::optional<int32_t> announced;
        std::size_t mostRead;
    } cases[] = {
        {"no length", flood("HTTP/1.0 200 OK\r\n\r\n", filler), tooLarge, std::nullopt, cap + 2 * filler.size()},
        {"a length over the cap", flood("HTTP/1.0 200 OK\r\nContent-Length: 2000000000\r\n\r\n", filler), tooLarge,
         2000000000, 2 * filler.size()},
        {"a server error announcing a length over the cap",
         flood("HTTP/1.0 500 Internal\r\nContent-Length: 2000000000\r\n\r\n", filler),
         "Ошибка сервера: Внутренняя ошибка сервера, Internal Server Error", std::nullopt, 2 * filler.size()},
        {"a server error without a length", flood("HTTP/1.0 503 Busy\r\n\r\n", filler),
         "Ошибка сервера: Сервис недоступен, Service Unavailable", std::nullopt, cap + 2 * filler.size()},
        {"a header without end", flood("HTTP/1.0 200 OK\r\n", "X-Fill: " + filler + "\r\n"),
         "Содержимое ответа неверно.", std::nullopt, THTTPRequest::MaxHeaderSize + 2 * filler.size()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server({c.pieces, false, 0ms});
        THTTPRequest request;
        // The long time-out makes sure that the cap ends the exchange: a deadline would give the
        // receive error instead of the expected text.
        aim(request, server.url(), 20s);
        request.MaxBody = cap;
        EXPECT_FALSE(request.Execute());
        EXPECT_EQ(request.ErrorText, c.error);
        EXPECT_EQ(request.TooLargeLength, c.announced);
        EXPECT_LE(request.Response.size(), c.mostRead);
    }
}

// Sleeps past both the 300 ms time-out and the 3 s limit of the test, so Execute has to return
// while this lookup is still running.
bool slowLookup(const std::string &, in_addr &address)
{
    std::this_thread::sleep_for(5s);
    // s_addr is held in network byte order, hence the conversion.
    address.s_addr = htonl(INADDR_LOOPBACK);
    return true;
}

// Answers any name with the loopback address, which leads a made-up host to the local server.
bool loopbackLookup(const std::string &, in_addr &address)
{
    address.s_addr = htonl(INADDR_LOOPBACK);
    return true;
}

bool failingLookup(const std::string &, in_addr &) { return false; }

TEST(HttpRequest, TimeOutCoversTheNameLookup)
{
    // One scripted answer serves the three rows, because the first two fail before any connection
    // is made.
    LocalHttpServer server({{answer("HTTP/1.0 200 OK", "ok")}});
    // The example domain is reserved and belongs to no real host, so success can come only from
    // the lookup put in its place.
    const std::string byName = "http://sync.example:" + std::to_string(server.port()) + "/sync";
    struct Case {
        const char *name;
        BlockingLookup lookup;
        bool success;
        std::string error;
    } cases[] = {
        {"a lookup past the time-out", slowLookup, false, "Ошибка определения адреса сервера."},
        {"an unknown name", failingLookup, false, "Ошибка определения адреса сервера."},
        {"a name found in time", loopbackLookup, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        THTTPRequest request;
        aim(request, byName, 300ms);
        request.Lookup = c.lookup;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(request.Execute(), c.success);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        EXPECT_EQ(request.ErrorText, c.error);
    }
}

TEST(HttpRequest, ReportsUnreachableServers)
{
    // A URL without a host and an empty URL both fail at the address step; only the first row gets
    // as far as connecting.
    struct Case {
        std::string url;
        std::string error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/sync", "Ошибка подключения к серверу."},
        {"http:///sync", "Ошибка определения адреса сервера."},
        {"", "Ошибка определения адреса сервера."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        THTTPRequest request;
        aim(request, c.url);
        EXPECT_FALSE(request.Execute());
        EXPECT_EQ(request.ErrorText, c.error);
    }
}
