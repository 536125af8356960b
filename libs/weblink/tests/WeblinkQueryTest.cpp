/*
 * Checks what RunQuery leaves in its caller's buffers and size for each way an exchange can end.
 * The query helper starts a server with a script, runs one request into buffers filled with '#',
 * and returns an Outcome, so a test can tell written bytes from untouched ones. The sizes told to
 * RunQuery are smaller than the real buffers, which keeps a write past the told size inside owned
 * memory, where it can be seen.
 */
#include "libs/weblink/WeblinkQuery.h"
#include "libs/weblink/Weblink.h"
#include "testsupport/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vh::weblink;
using namespace std::chrono_literals;

namespace {

const std::string body = "<answer>ok</answer>";
const std::string notFound = "Ошибка сервера: Не найден, Not Found";

std::string queryAnswer(const std::string &statusLine, const std::string &text)
{
    return statusLine + "\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
}

// answerSize goes in as the buffer size and comes back as RunQuery left it. answer and error are
// fixed-length windows into the buffers, including the byte where the closing zero belongs.
struct Outcome {
    int32_t result;
    std::string answer;
    int32_t answerSize;
    std::string error;
    std::string errorText; // up to its zero
};

// One query against a server with the given script; untouched buffer bytes read as '#'.
Outcome query(LocalHttpServer::Script script, int32_t answerSize, int32_t errorSize,
              std::chrono::milliseconds timeout = 5s)
{
    LocalHttpServer server(std::move(script));
    std::vector<char> answerBuffer(512, '#');
    std::vector<char> errorBuffer(512, '#');
    Outcome outcome{};
    outcome.answerSize = answerSize;
    outcome.result = RunQuery(server.url().c_str(), "<q/>", answerBuffer.data(), &outcome.answerSize,
                              errorBuffer.data(), &errorSize, timeout);
    // Takes 20 bytes, the 19 of the body and its zero, even when nothing was copied; the string
    // then holds 20 '#'.
    outcome.answer.assign(answerBuffer.data(), std::min<std::size_t>(answerBuffer.size(), body.size() + 1));
    outcome.error.assign(errorBuffer.data(), notFound.size() + 1);
    // The search is bounded because an untouched buffer holds no zero at all.
    outcome.errorText.assign(errorBuffer.data(), strnlen(errorBuffer.data(), errorBuffer.size()));
    return outcome;
}

// A header, then far more than the buffer, and bounded: the server also stops once the client has gone.
LocalHttpServer::Script flood(const std::string &header)
{
    std::vector<std::string> pieces{header};
    // The header and 19 fillers make about 1.2 MB, against the 256-byte buffers of the tests.
    pieces.resize(20, std::string(65536, 'x'));
    return LocalHttpServer::Script{pieces, false, 0ms};
}

Outcome query(const std::string &response, int32_t answerSize, int32_t errorSize)
{
    return query(LocalHttpServer::Script{{response}}, answerSize, errorSize);
}

} // namespace

TEST(WeblinkQuery, CopiesTheBodyOnlyWhenItFitsWithItsZero)
{
    // The body has 19 bytes, so 20 is the smallest size that fits. With 19 the body cap becomes
    // 18, the announced 19 exceeds it, and the size reported back is 19 + 1 = 20, which a caller
    // can use for a second try.
    const int32_t exact = static_cast<int32_t>(body.size()) + 1;
    const std::string untouched(body.size() + 1, '#');

    Outcome fits = query(queryAnswer("HTTP/1.0 200 OK", body), exact, 256);
    EXPECT_EQ(fits.result, WeblinkOk);
    EXPECT_EQ(fits.answer, body + '\0');
    EXPECT_EQ(fits.answerSize, exact);

    Outcome tooSmall = query(queryAnswer("HTTP/1.0 200 OK", body), exact - 1, 256);
    EXPECT_EQ(tooSmall.result, WeblinkAnswerTooLarge);
    EXPECT_EQ(tooSmall.answer, untouched);
    EXPECT_EQ(tooSmall.answerSize, exact);
}

TEST(WeblinkQuery, CopiesTheErrorOnlyWhenItIsShorterThanTheBuffer)
{
    // Counts bytes, not letters: the Cyrillic text is longer in bytes than it looks. The text is
    // copied only if its size is below errorSize, so length + 1 is the first size that works.
    const int32_t length = static_cast<int32_t>(notFound.size());

    Outcome copied = query(queryAnswer("HTTP/1.0 404 Not Found", ""), 256, length + 1);
    EXPECT_EQ(copied.result, WeblinkFailed);
    EXPECT_EQ(copied.error, notFound + '\0');
    // A failed query leaves the caller's size as it was.
    EXPECT_EQ(copied.answerSize, 256);

    Outcome tooLong = query(queryAnswer("HTTP/1.0 404 Not Found", ""), 256, length);
    EXPECT_EQ(tooLong.result, WeblinkFailed);
    EXPECT_EQ(tooLong.error, std::string(notFound.size() + 1, '#'));
}

TEST(WeblinkQuery, AnAnswerOutgrowingTheBufferEndsTheExchange)
{
    const std::string tooLarge = "Ответ сервера больше допустимого размера.";
    // The size to report is the announced length plus one for the zero. For 2147483647 that sum
    // does not fit an int32, so the query fails with a text instead. Without an announced length
    // nobody knows the size needed, and the result is the same failure.
    struct Case {
        const char *name;
        std::string header;
        int32_t result;
        int32_t answerSize;
        std::string error;
    } cases[] = {
        {"announced size", "HTTP/1.0 200 OK\r\nContent-Length: 2000000000\r\n\r\n", WeblinkAnswerTooLarge, 2000000001,
         ""},
        {"announced size beyond what can be told", "HTTP/1.0 200 OK\r\nContent-Length: 2147483647\r\n\r\n",
         WeblinkFailed, 256, tooLarge},
        {"no size announced", "HTTP/1.0 200 OK\r\n\r\n", WeblinkFailed, 256, tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = query(flood(c.header), 256, 256, 20s);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.answerSize, c.answerSize);
        EXPECT_EQ(outcome.answer, std::string(body.size() + 1, '#')) << "the answer buffer is left alone";
        // On the too-large result RunQuery returns before it touches the error buffer, so there is
        // no text to compare.
        if (c.result == WeblinkFailed) {
            EXPECT_EQ(outcome.errorText, c.error);
        }
    }
}

TEST(WeblinkQuery, ATricklingServerIsLeftAtTheDeadline)
{
    // A header without a length, then one byte every 100 ms for a minute: every read gets data.
    std::vector<std::string> pieces{"HTTP/1.0 200 OK\r\n\r\n"};
    // In the one second allowed about ten bytes arrive, far below the 255-byte cap, so the
    // deadline is what ends this exchange.
    pieces.resize(600, "x");
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = query(LocalHttpServer::Script{pieces, false, 100ms}, 256, 256, 1s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.result, WeblinkFailed);
    EXPECT_EQ(outcome.errorText, "Ошибка приема данных от сервера.");
    // The lower bound shows that the request really waited for its deadline and did not give up at
    // an early read.
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 10s);
}

// The status line is read before the length: a server error or a garbled header is told as such,
// never as an answer too large for the buffer.
TEST(WeblinkQuery, AServerErrorIsNotTakenForALargeAnswer)
{
    // Each of these bodies is also too large for the buffer, so the rows would report
    // WeblinkAnswerTooLarge if size were judged before status.
    struct Case {
        const char *name;
        LocalHttpServer::Script script;
        std::string error;
    } cases[] = {
        {"server error announcing a large body", flood("HTTP/1.0 500 Internal\r\nContent-Length: 2000000\r\n\r\n"),
         "Ошибка сервера: Внутренняя ошибка сервера, Internal Server Error"},
        {"server error without a length", flood("HTTP/1.1 404 Not Found\r\n\r\n"), notFound},
        {"24 bytes: no status line, a length past the buffer", {{"Content-Length: 1000\r\n\r\n"}}, "Ошибка сервера: "},
        {"garbage status", flood("\x01\x02 99x\r\nContent-Length: 70000\r\n\r\n"), "Ошибка сервера: "},
    };
    // Not const, because the script is moved out of the row and can be used once.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = query(std::move(c.script), 256, 256, 20s);
        EXPECT_EQ(outcome.result, WeblinkFailed);
        EXPECT_EQ(outcome.answerSize, 256);
        EXPECT_EQ(outcome.errorText, c.error);
    }
}
