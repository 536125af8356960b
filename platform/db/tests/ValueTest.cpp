/*
 * Checks how a Value converts between numbers, text, dates and QVariant, with no database
 * involved. Each test builds its own values, so they do not depend on one another. Two rules
 * recur: a number that falls halfway goes to the even neighbour, and one beyond the range stops at
 * its limit. Text that is no number, or a date read as a number, throws DbError.
 */
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <limits>

using namespace vh::db;

// Value::scaled(n, d) stands for n divided by 10 to the power d. Currency counts ten-thousandths,
// so a value of scale 4 keeps its digits as the raw amount, while asInt64 rounds 12345.6789 up to
// 12346.
TEST(Value, ScaledNumbersConvertExactly)
{
    Value money = Value::scaled(123456789, 4); // 12345.6789
    EXPECT_EQ(money.asCurrency().raw, 123456789);
    EXPECT_DOUBLE_EQ(money.asDouble(), 12345.6789);
    EXPECT_EQ(money.asInt64(), 12346);

    // More decimals than a currency holds: halves to even.
    EXPECT_EQ(Value::scaled(125, 5).asCurrency().raw, 12);
    // 135 at scale 5 is 13.5 ten-thousandths, and of 13 and 14 the even one is 14; 12.5 above goes
    // down to 12 by the same rule. The sign does not change the choice.
    EXPECT_EQ(Value::scaled(135, 5).asCurrency().raw, 14);
    EXPECT_EQ(Value::scaled(-135, 5).asCurrency().raw, -14);
    EXPECT_EQ(Value::scaled(25, 1).asInt64(), 2);
    EXPECT_EQ(Value::scaled(35, 1).asInt64(), 4);

    // Equality goes by the number and not by its scale: 1.50 equals 1.5 and 3.00 equals 3, but
    // 3.01 is not cut down to 3.
    EXPECT_EQ(Value::scaled(150, 2), Value::scaled(15, 1));
    EXPECT_EQ(Value::scaled(300, 2), Value(3));
    EXPECT_FALSE(Value::scaled(301, 2) == Value(3));
}

// Null reads as zero or empty text without an error. A null QString makes a null Value while an
// empty one does not, so the two stay distinct. Text with a number merely at its start is refused,
// not read as 42.
TEST(Value, NullReadsAsEmptyAndTextMustBeANumber)
{
    Value null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.asInt(), 0);
    EXPECT_EQ(null.asString(), QString());
    EXPECT_FALSE(null.toVariant().isValid());
    EXPECT_TRUE(Value(QString()).isNull());
    EXPECT_FALSE(Value(QString("")).isNull());

    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_THROW(Value("42abc").asInt(), DbError);
    EXPECT_THROW(Value(QDate(2024, 1, 1)).asDouble(), DbError);
}

// Converting such doubles with a plain cast would be undefined in C++, so the limits are fixed
// here: NaN gives 0, and infinities and large numbers give the nearest 64-bit limit. For currency
// the raw amount is what saturates. The ordinary 2.5 rounds to the even 2, is raw 25000 and prints
// with a decimal comma.
TEST(Value, DoublesBeyondTheIntegerRangeSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; qint64 integer; qint64 currency; const char *text; };
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, "NAN"},
        {inf, INT64_MAX, INT64_MAX, "INF"},
        {-inf, INT64_MIN, INT64_MIN, "-INF"},
        {1e300, INT64_MAX, INT64_MAX, "1E300"},
        {-1e19, INT64_MIN, INT64_MIN, "-1E19"},
        {2.5, 2, 25000, "2,5"},
    };
    for (const Case &c : cases) {
        Value v(c.value);
        EXPECT_EQ(v.asInt64(), c.integer) << c.value;
        EXPECT_EQ(v.asCurrency().raw, c.currency) << c.value;
        EXPECT_EQ(v.asString(), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(Value, VariantRoundTrip)
{
    // 1 shifted by 40 does not fit in 32 bits, so it shows whether the wide integer survives. The
    // byte array starts with a zero byte and therefore states its length.
    const QVariant variants[] = {QVariant(7), QVariant(qint64(1) << 40), QVariant(2.5), QVariant(true),
                                 QVariant(QString::fromUtf8("Окно")), QVariant(QByteArray("\x00\x01", 2)),
                                 QVariant(QDate(2024, 2, 29)), QVariant(QTime(13, 45, 10, 250)),
                                 QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45)))};
    for (const QVariant &v : variants)
        EXPECT_EQ(Value::fromVariant(v).toVariant(), v) << v.typeName();
}

// A local date-time kept as its day and time reads, prints, compares and converts as the same
// moment made from a QDateTime; dates and times compare by their day and time alone.
TEST(Value, LocalDateTimesAnswerAsTheirQDateTime)
{
    const struct {
        QDate date;
        QTime time;
    } cases[] = {
        {QDate(2026, 12, 14), QTime(13, 45, 30, 125)},
        {QDate(1, 1, 1), QTime(0, 0)},
        {QDate(9999, 12, 31), QTime(23, 59, 59, 999)},
        {QDate(2024, 2, 29), QTime(0, 0, 0, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const Value kept = Value::localDateTime(c.date, c.time);
        const Value made(QDateTime(c.date, c.time));
        EXPECT_EQ(kept.kind(), Value::Kind::DateTime);
        EXPECT_EQ(kept.asDate(), made.asDate());
        EXPECT_EQ(kept.asTime(), made.asTime());
        EXPECT_EQ(kept.asDateTime(), made.asDateTime());
        EXPECT_EQ(kept.asString(), made.asString());
        EXPECT_EQ(kept.toVariant(), made.toVariant());
        EXPECT_TRUE(kept == made);
        // Equality is tried in both orders because the two operands are built differently. One
        // millisecond more must already make a difference, even at 23:59:59.999, where addMSecs
        // wraps to midnight of the same date.
        EXPECT_TRUE(made == kept);
        EXPECT_FALSE(kept == Value::localDateTime(c.date, c.time.addMSecs(1)));
        EXPECT_THROW(kept.asDouble(), DbError);
    }
    // Without a valid date the result is null, although the time is valid.
    EXPECT_TRUE(Value::localDateTime(QDate(), QTime(1, 0)).isNull());

    const Value date(QDate(2024, 2, 29)), time(QTime(13, 45, 10, 250));
    EXPECT_EQ(date.asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(date.asTime(), QTime(0, 0));
    EXPECT_EQ(date.asString(), QStringLiteral("29.02.2024"));
    // A time alone gets the day 30.12.1899 when read as a date-time, just as a date alone gets
    // midnight. Its text leaves out the 250 milliseconds, yet the comparison below still counts
    // them.
    EXPECT_EQ(time.asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(13, 45, 10, 250)));
    EXPECT_EQ(time.asString(), QStringLiteral("13:45:10"));
    EXPECT_TRUE(date == Value(QDate(2024, 2, 29)));
    EXPECT_FALSE(date == Value(QDate(2024, 3, 1)));
    EXPECT_TRUE(time == Value(QTime(13, 45, 10, 250)));
    EXPECT_FALSE(time == Value(QTime(13, 45, 10)));
    EXPECT_FALSE(date == Value(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))) << "a date is no date-time";
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_TRUE(Value(QTime()).isNull());
}
