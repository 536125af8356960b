/*
 * Checks that a size text reads as the number it starts with, whichever separator it uses, and
 * that a written size can be read back under both separator settings.
 */
#include "libs/shapes/SizeText.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

using namespace vh::shapes;

TEST(SizeText, ReadsTheLeadingNumberWithEitherSeparator)
{
    struct Case {
        const char *text;
        double value;
    };
    const Case cases[] = {
        {"333,33", 333.33}, {"333.33", 333.33}, {" -200", -200}, {"12abc", 12}, {"abc", 0},   {"", 0},
        {"1,5,3", 1.5},     {"1.5,3", 1.5},     {",5", 0.5},     {"1e3", 1000}, {"1e999", 0}, {"0x10", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(readSize(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(SizeText, AWorkedOutValueReadsBackWhole)
{
    // The separator outlives this test, so the value found here is put back at the end.
    const QChar saved = vh::text::decimalSeparator();
    for (QChar separator : {QChar(','), QChar('.')}) {
        vh::text::setDecimalSeparator(separator);
        const QString written = writeSize(1000.0 / 3);
        // Twelve decimals are written, so the text reads back as 333.333333333333 and not as the
        // full quotient.
        EXPECT_EQ(written, QString("333") + separator + "333333333333");
        EXPECT_DOUBLE_EQ(readSize(written), 333.333333333333);
    }
    vh::text::setDecimalSeparator(saved);
}
