/*
 * Checks the byte layout, round trips and refusals of BinaryWriter and BinaryReader, then the
 * rounding and range limits of Currency. The writer tests compare a hex dump of the whole buffer,
 * so a change of order, width or padding shows up. The money tests are tables of cases that
 * compare raw values, units of 0.0001, and so leave no room for floating point tolerance.
 */
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace vh::bin;

TEST(BinaryIO, WritesLittleEndianFieldsByteExact)
{
    BinaryWriter w;
    w.i32(0x01020304);
    w.i16(-2);
    w.u8(0xAB);
    w.f64(1.0);
    w.extended(1.0L);
    w.zText(QStringLiteral("Ок"));
    w.countedText(QStringLiteral("Да"));
    w.fixedText(QStringLiteral("abc"), 5);
    // One hex group per call above, in the same order: the extended takes ten bytes with its
    // mantissa first, zText ends in 00, countedText has a four-byte length before its Windows-1251
    // bytes, and fixedText pads abc with zeros to 5.
    const QByteArray expected = QByteArray::fromHex(
        "04030201" "feff" "ab" "000000000000f03f" "0000000000000080ff3f" "ceea00" "02000000c4e0" "6162630000");
    EXPECT_EQ(w.buffer().toHex().toStdString(), expected.toHex().toStdString());
}

TEST(BinaryIO, CountedZeroEndedTextCountsItsZero)
{
    // The length includes the closing zero: an empty text counts 1, two letters count 3.
    const std::pair<QString, const char *> cases[] = {{QString(), "0100000000"},
                                                      {QStringLiteral("Ок"), "03000000ceea00"}};
    for (const auto &[text, hex] : cases) {
        BinaryWriter w;
        w.countedZText(text);
        EXPECT_EQ(w.buffer().toHex().toStdString(), hex) << text.toStdString();
    }
}

TEST(BinaryIO, ReadsBackWhatWasWritten)
{
    BinaryWriter w;
    w.i64(-5);
    w.extended(-1234.5678L);
    w.currency(vh::Currency::fromDouble(12.3456));
    w.zText(QStringLiteral("Рама"));
    w.countedText(QString());
    // Longer than its 7 bytes, so only the first seven letters come back below.
    w.fixedText(QStringLiteral("Створка длинная"), 7);
    BinaryReader r(w.buffer());
    EXPECT_EQ(r.i64(), -5);
    EXPECT_EQ(r.extended(), -1234.5678L);
    EXPECT_EQ(r.currency().raw, 123456);
    EXPECT_EQ(r.zText(), QStringLiteral("Рама"));
    EXPECT_EQ(r.countedText(), QString());
    EXPECT_EQ(r.fixedText(7), QStringLiteral("Створка"));
    EXPECT_TRUE(r.atEnd());
}

// A counted text ends at its first zero byte; its length still counts every byte.
TEST(BinaryIO, ACountedTextEndsAtItsFirstZero)
{
    const std::pair<const char *, QString> cases[] = {{"05000000 ceea 00 7878", QStringLiteral("Ок")},
                                                      {"02000000 0078", QString()},
                                                      {"03000000 787878", QStringLiteral("xxx")}};
    for (const auto &[hex, text] : cases) {
        // The extra byte shows where the reader stops: it must pass over all the counted bytes,
        // even those after the first zero, for u8 to give '!'.
        BinaryReader r(QByteArray::fromHex(hex).append('!'));
        EXPECT_EQ(r.countedText(), text) << hex;
        EXPECT_EQ(r.u8(), '!') << hex;
    }
}

TEST(BinaryIO, ShortOrDamagedInputIsRefused)
{
    const QByteArray three("\x01\x02\x03", 3);
    EXPECT_THROW(BinaryReader(three).i32(), FormatError);
    EXPECT_THROW(BinaryReader(three).extended(), FormatError);
    // Three letters and no closing zero: the text runs into the end of the data.
    EXPECT_THROW(BinaryReader(QByteArray("abc")).zText(), FormatError);

    BinaryWriter w;
    w.i32(1000); // a length claiming more than there is
    w.bytes("xy", 2);
    EXPECT_THROW(BinaryReader(w.buffer()).countedText(), FormatError);

    BinaryWriter neg;
    neg.i32(-1);
    EXPECT_THROW(BinaryReader(neg.buffer()).count(10), FormatError);

    BinaryReader r(three);
    // One byte of three is left, so a second skip of 2 must fail and leave the position at 2.
    r.skip(2);
    EXPECT_THROW(r.skip(2), FormatError);
    EXPECT_EQ(r.pos(), 2); // a refused read moves nothing
    EXPECT_THROW(r.seek(4), FormatError);
}

TEST(BinaryIO, ReaderOutlivesATemporaryArray)
{
    BinaryWriter w;
    w.i32(42);
    // The reader must hold its own QByteArray: a reference to the temporary would dangle by the
    // time i32 runs.
    BinaryReader r(QByteArray(w.buffer())); // the temporary is gone after this line
    EXPECT_EQ(r.i32(), 42);
}

TEST(BinaryIO, CurrencyFromDoubleStaysInRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; int64_t raw; };
    // -0.00005 is half a raw unit and rounds away from zero to -1; 1e15 would need a raw 1e19,
    // above INT64_MAX, while 9e14 still fits as 9e18.
    const Case cases[] = {
        {12.3456, 123456},
        {-0.00005, -1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {inf, INT64_MAX},
        {-inf, INT64_MIN},
        {1e15, INT64_MAX},
        {-1e15, INT64_MIN},
        {9e14, 9000000000000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vh::Currency::fromDouble(c.value).raw, c.raw) << c.value;
}

TEST(BinaryIO, MoneyProductsAndQuotientsAreCutTowardZero)
{
    const auto money = [](double v) { return vh::Currency::fromDouble(v); };
    struct Case {
        char op;
        double a, b;
        int64_t raw;
    };
    // The raw values show the cut: 1.0001 * 0.5 is 10001 * 5000 / 10000 = 5000.5, kept as 5000,
    // and 5050 / 1000000 is 50.5, kept as 50.
    const Case cases[] = {
        {'+', 1.0001, 2.0002, 30003},
        {'*', 1.0001, 0.5, 5000},   // 0.50005 is cut, not rounded up
        {'*', -1.0001, 0.5, -5000}, // toward zero, not down
        {'*', 75, 1.1, 825000},
        {'/', 1, 3, 3333},
        {'/', 2, 3, 6666},
        {'/', -2, 3, -6666},
        {'/', 5050, 1000000, 50},
        {'*', 9e14, 9e14, INT64_MAX},
        {'*', -9e14, 9e14, INT64_MIN},
        {'+', 9e14, 9e14, INT64_MAX},
    };
    for (const Case &c : cases) {
        const vh::Currency a = money(c.a), b = money(c.b);
        const vh::Currency r = c.op == '+' ? a + b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.raw, c.raw) << c.a << c.op << c.b;
    }
    EXPECT_THROW(money(1) / money(0), std::domain_error);
}

TEST(BinaryIO, PriceTimesCountIsExactAndWholeUnitsAreCutTowardZero)
{
    // Raw values are given directly, so no rounding in fromDouble can blur what is tested.
    struct Case {
        int64_t raw;
        int64_t count;
        int64_t product;
        int64_t whole; // of the value itself
    } cases[] = {
        {12345, 3, 37035, 1},         // 1.2345 × 3 = 3.7035, nothing cut
        {-12345, 3, -37035, -1},      // toward zero, not down
        {99999, 0, 0, 9},             // 9.9999 is 9 whole units
        {-99999, 1, -99999, -9},
        {INT64_MAX / 2, 3, INT64_MAX, INT64_MAX / 2 / 10000}, // beyond the range: its end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(vh::CurrencyTimesCount(vh::Currency{c.raw}, c.count).raw, c.product);
        EXPECT_EQ(vh::CurrencyToInt64(vh::Currency{c.raw}), c.whole);
    }
}
