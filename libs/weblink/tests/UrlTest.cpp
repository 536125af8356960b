/*
 * Checks the text helpers behind a request with tables of inputs and expected results: splitting a
 * URL, reading its port, and trimming and form-encoding text. No server or network is needed.
 */
#include "libs/weblink/Url.h"

#include <gtest/gtest.h>

using namespace vh::weblink;

struct SplitCase {
    const char *url;
    const char *scheme, *host, *port, *path, *query;
};

TEST(SplitUrl, SplitsSchemeHostPortPathAndQuery)
{
    // A missing port comes back as the text "80" and a missing path as "/", so callers need no
    // defaults of their own. The query comes without its question mark.
    const SplitCase cases[] = {
        {"http://server/sync", "http", "server", "80", "/sync", ""},
        {"server/sync", "", "server", "80", "/sync", ""},
        {"http://server:8080/a/b?x=1", "http", "server", "8080", "/a/b", "x=1"},
        {"http://server:8080/", "http", "server", "8080", "/", ""},
        {"http://server/?x=1", "http", "server", "80", "/", "x=1"},
        // A host with nothing after it is still the host, and the path is the root.
        {"http://server:8080", "http", "server", "8080", "/", ""},
        {"http://server", "http", "server", "80", "/", ""},
        {"server:8080?x=1", "", "server", "8080", "/", "x=1"},
        {"http:///sync", "http", "", "80", "/sync", ""},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.url);
        const UrlParts parts = SplitUrl(c.url);
        EXPECT_EQ(parts.Scheme, c.scheme);
        EXPECT_EQ(parts.Host, c.host);
        EXPECT_EQ(parts.Port, c.port);
        EXPECT_EQ(parts.Path, c.path);
        EXPECT_EQ(parts.Query, c.query);
    }
}

TEST(PortNumber, KeepsSixteenBitsAndFallsBackTo80)
{
    // Numbers that fit 32 bits keep their low 16: 70000 - 65536 = 4464, and -1 gives 65535. Zero,
    // trailing letters and 99999999999, which does not fit, fall back to 80.
    const std::pair<const char *, uint16_t> cases[] = {
        {"8080", 8080}, {"80", 80}, {"0", 80}, {"", 80}, {"abc", 80}, {"80a", 80},
        {"70000", 4464}, {"65616", 80}, {"-1", 65535}, {"99999999999", 80},
    };
    for (const auto &[text, port] : cases)
        EXPECT_EQ(PortNumber(text), port) << text;
}

TEST(FormText, LineBreaksGoAndEveryByteButLettersAndDigitsIsEncoded)
{
    EXPECT_EQ(StripLineBreaks("<a>\r\n<b/>\n</a>\r"), "<a><b/></a>");
    // Even the characters - . _ ~, which URLs allow unencoded, become percent codes; only the
    // blank turns into a plus sign.
    EXPECT_EQ(UrlEncodeForm("Az09 <\xC0-._~\x01"), "Az09+%3C%C0%2D%2E%5F%7E%01");
    EXPECT_EQ(UrlEncodeForm(""), "");
}

TEST(FormText, TrimRemovesBlanksAndControlCharactersAtBothEnds)
{
    // The blank before the "a" stays, as trimming works from the ends inward.
    EXPECT_EQ(Trim(" \t\r\nhttp://server/ a \x01"), "http://server/ a");
    EXPECT_EQ(Trim("  "), "");
}
