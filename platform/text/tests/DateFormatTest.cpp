/*
 * Checks formatDateTime against fixed texts: one table of patterns for a single moment, then
 * midnight, an invalid date and an unclosed quote.
 */
#include "platform/text/DateFormat.h"

#include <gtest/gtest.h>

namespace {

using vh::text::formatDateTime;

TEST(DateFormat, DelphiSpecifiers)
{
    // Thursday, 5 March 2009, 07:04:09.045.
    const QDateTime at(QDate(2009, 3, 5), QTime(7, 4, 9, 45));
    struct Case {
        const char *pattern;
        const char *expected;
    };
    // The '/' stands for the date separator, so it comes out as a point even in "t / tt". An empty
    // pattern acts as "c".
    const Case cases[] = {
        {"dd.mm.yyyy", "05.03.2009"}, {"d/m/yy", "5.3.09"},
        {"ddd dddd", "Чт четверг"},   {"mmm mmmm", "мар Март"},
        {"hh:mm:ss", "07:04:09"}, // m right after the hour is the minute
        {"h:n:s.zzz", "7:4:9.045"},   {"yyyy 'г.' \"mm\"", "2009 г. mm"},
        {"ddddd", "05.03.2009"},      {"dddddd", "5 Март 2009"},
        {"c", "05.03.2009 7:04:09"},  {"", "05.03.2009 7:04:09"},
        {"t / tt", "7:04 . 7:04:09"}, {"hh am/pm", "07 am"},
        {"DD.MM.YYYY", "05.03.2009"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), at), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(DateFormat, MidnightAndInvalid)
{
    // At midnight "c" writes the date alone, without 0:00:00.
    EXPECT_EQ(formatDateTime("c", QDateTime(QDate(2024, 12, 31), QTime(0, 0))), "31.12.2024");
    EXPECT_EQ(formatDateTime("dd.mm.yyyy", QDateTime()), "");
    // An unclosed quote runs to the end of the pattern.
    EXPECT_EQ(formatDateTime("yyyy 'rest", QDateTime(QDate(2024, 1, 1), QTime(0, 0))), "2024 rest");
}

} // namespace
