#include "libs/weblink/HttpHeader.h"

#include <gtest/gtest.h>

using namespace vh::weblink;

struct HeaderCase {
    const char *header;
    const char *version, *statusText, *reason;
    int32_t statusCode, contentLength;
};

TEST(ParseResponseHeader, ReadsStatusLineAndContentLength)
{
    const HeaderCase cases[] = {
        {"HTTP/1.0 404 Not Found\r\n", "HTTP/1.0", "404", "Not Found", 404, 0},
        {"HTTP/1.1 200 OK\r\nServer: x\r\nContent-Length: 42\r\n", "HTTP/1.1", "200", "OK", 200, 42},
        {"HTTP/1.0 200\r\n", "HTTP/1.0", "200", "", 200, 0},
        {"HTTP/1.0 abc Odd\r\n", "HTTP/1.0", "abc", "Odd", 0, 0},
        // No blank in the status line, or no line end at all: the status stays at its start values.
        {"HTTP/1.0\r\nContent-Length: 7\r\n", "", "000", "", 0, 7},
        {"HTTP/1.0 200 OK", "", "000", "", 0, 0},
        // The length line is case-sensitive; a value that is not a number reads as 0.
        {"HTTP/1.0 200 OK\r\ncontent-length: 5\r\n", "HTTP/1.0", "200", "OK", 200, 0},
        {"HTTP/1.0 200 OK\r\nContent-Length: x5\r\n", "HTTP/1.0", "200", "OK", 200, 0},
        {"HTTP/1.0 200 OK\r\nContent-Length:  12 \r\n", "HTTP/1.0", "200", "OK", 200, 12},
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.header);
        const THTTPHeader header = ParseResponseHeader(c.header);
        EXPECT_EQ(header.Version, c.version);
        EXPECT_EQ(header.StatusText, c.statusText);
        EXPECT_EQ(header.Reason, c.reason);
        EXPECT_EQ(header.StatusCode, c.statusCode);
        EXPECT_EQ(header.ContentLength, c.contentLength);
    }
}

TEST(ParseResponseHeader, TellsAMissingLengthLineFromALengthOfZero)
{
    EXPECT_FALSE(ContentLengthOf("HTTP/1.0 200 OK\r\n").has_value());
    EXPECT_EQ(ContentLengthOf("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n"), 0);
}
