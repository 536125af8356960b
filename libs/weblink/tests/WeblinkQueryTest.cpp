#include "LocalHttpServer.h"
#include "libs/weblink/Weblink.h"
#include "libs/weblink/WeblinkQuery.h"

#include <gtest/gtest.h>

using namespace vh::weblink;
using namespace std::chrono_literals;

namespace {

const std::string body = "<answer>ok</answer>";
const std::string notFound = "Ошибка сервера: Не найден, Not Found";

std::string answer(const std::string &statusLine, const std::string &text)
{
    return statusLine + "\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
}

struct Outcome {
    int32_t result;
    std::string answer;
    int32_t answerSize;
    std::string error;
};

// One query against a server with the given answer; untouched buffer bytes read as '#'.
Outcome query(const std::string &response, int32_t answerSize, int32_t errorSize)
{
    LocalHttpServer server({{response}});
    std::vector<char> answerBuffer(512, '#');
    std::vector<char> errorBuffer(512, '#');
    Outcome outcome{};
    outcome.answerSize = answerSize;
    outcome.result = RunQuery(server.url().c_str(), "<q/>", answerBuffer.data(), &outcome.answerSize,
                              errorBuffer.data(), &errorSize, 5s);
    outcome.answer.assign(answerBuffer.data(), std::min<std::size_t>(answerBuffer.size(), body.size() + 1));
    outcome.error.assign(errorBuffer.data(), notFound.size() + 1);
    return outcome;
}

} // namespace

TEST(WeblinkQuery, CopiesTheBodyOnlyWhenItFitsWithItsZero)
{
    const int32_t exact = static_cast<int32_t>(body.size()) + 1;
    const std::string untouched(body.size() + 1, '#');

    Outcome fits = query(answer("HTTP/1.0 200 OK", body), exact, 256);
    EXPECT_EQ(fits.result, WeblinkOk);
    EXPECT_EQ(fits.answer, body + '\0');
    EXPECT_EQ(fits.answerSize, exact);

    Outcome tooSmall = query(answer("HTTP/1.0 200 OK", body), exact - 1, 256);
    EXPECT_EQ(tooSmall.result, WeblinkAnswerTooLarge);
    EXPECT_EQ(tooSmall.answer, untouched);
    EXPECT_EQ(tooSmall.answerSize, exact);
}

TEST(WeblinkQuery, CopiesTheErrorOnlyWhenItIsShorterThanTheBuffer)
{
    const int32_t length = static_cast<int32_t>(notFound.size());

    Outcome copied = query(answer("HTTP/1.0 404 Not Found", ""), 256, length + 1);
    EXPECT_EQ(copied.result, WeblinkFailed);
    EXPECT_EQ(copied.error, notFound + '\0');
    EXPECT_EQ(copied.answerSize, 256);

    Outcome tooLong = query(answer("HTTP/1.0 404 Not Found", ""), 256, length);
    EXPECT_EQ(tooLong.result, WeblinkFailed);
    EXPECT_EQ(tooLong.error, std::string(notFound.size() + 1, '#'));
}
