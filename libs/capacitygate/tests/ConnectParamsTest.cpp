/*
 * Checks that parameter lines joined into one string split back unchanged, even when a value holds
 * line breaks or backslashes, and that ordinary text without escapes still splits line by line.
 */
#include "libs/capacitygate/ConnectParams.h"

#include <gtest/gtest.h>

using namespace vh::capacitygate;

namespace {

TEST(ConnectParams, EveryValueComesBackWholeOnItsOwnLine)
{
    // Left unescaped, the fourth value would add a second user_name line. The fifth holds a
    // backslash followed by a letter, which must not come back as a line break.
    const QStringList values = {QStringLiteral("plain"),
                                QStringLiteral("se\ncret"),
                                QStringLiteral("se\r\ncret\r"),
                                QStringLiteral("\nuser_name=INTRUDER"),
                                QStringLiteral("back\\slash, \\n and \\r as text"),
                                QStringLiteral("ends in a backslash\\"),
                                QStringLiteral("пароль\\\n")};
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        const QStringList lines{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + value,
                                QStringLiteral("lc_ctype=WIN1251")};
        const QString joined = JoinConnectParams(lines);
        // Three lines need two separators, so a higher count means that a break inside the value
        // stayed raw.
        EXPECT_EQ(joined.count(QLatin1Char('\n')), 2);
        EXPECT_FALSE(joined.contains(QLatin1Char('\r')));
        EXPECT_EQ(SplitConnectParams(joined), lines);
    }
}

TEST(ConnectParams, PlainLinesReadAsBeforeWithEmptyOnesLeftOut)
{
    // CR LF ends a line just as a bare LF does.
    EXPECT_EQ(SplitConnectParams(QStringLiteral("user_name=SYSDBA\r\n\r\nlc_ctype=WIN1251\n")),
              QStringList({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1251")}));
    EXPECT_EQ(SplitConnectParams(QStringLiteral("password=a\\b")), QStringList({QStringLiteral("password=a\\b")}))
        << "a backslash before anything else stays";
    EXPECT_TRUE(SplitConnectParams(QString()).isEmpty());
}

} // namespace
