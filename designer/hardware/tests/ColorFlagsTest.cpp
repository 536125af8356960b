#include "designer/hardware/ColorFlags.h"

#include <gtest/gtest.h>

TEST(ColorFlags, FlagsOfAColourText)
{
    struct Case {
        const char *text;
        uint8_t flags;
    };
    const Case cases[] = {
        // RAL codes: an outside code alone (also without '@'), the same code both sides, two
        // codes, an empty inside part and a rebate code.
        {"9016", 0x01},
        {"9016@@", 0x01},
        {"9016@9016@", 0x03},
        {"9016@8017@", 0x23},
        {"9016@@1234", 0x11},
        {"@9016@", 0x02},
        // Codes of five characters and more are lamination.
        {"2178001@@", 0x04},
        {"@2178001@", 0x08},
        {"2178001@2052089@", 0x2C},
        {"9016@2178001@7016", 0x39},
        {"", 0},
        {"@", 0},
        {"@@", 0},
        // Without '@' and with two parts only; a film code against a RAL code; a fourth part is
        // ignored.
        {"12345", 0x04},
        {"9016@9016", 0x03},
        {"9016@7016", 0x23},
        {"@9016", 0x02},
        {"9016@@9016", 0x11},
        {"2178001234@9016", 0x26},
        {"9016@9016@1015@9999", 0x13},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseColorFlags(QString::fromUtf8(c.text)), c.flags) << c.text;
}

TEST(ColorFlags, CodesOfAColourTextAndBlankTexts)
{
    struct Case {
        const char *text;
        const char *outside, *inside, *rebate;
        bool blank;
    };
    const Case cases[] = {
        // Without '@' the outside code alone; only the three texts named are blank.
        {"9016", "9016", "", "", false},
        {"@8017", "", "8017", "", false},
        {"9016@8017@7016", "9016", "8017", "7016", false},
        {"", "", "", "", true},
        {"@", "", "", "", true},
        {"@@", "", "", "", true},
        {"@@@", "", "", "", false},
    };
    for (const Case &c : cases) {
        const TColorCodes codes = SplitColorText(QString::fromUtf8(c.text));
        EXPECT_EQ(codes.Outside, c.outside) << c.text;
        EXPECT_EQ(codes.Inside, c.inside) << c.text;
        EXPECT_EQ(codes.Rebate, c.rebate) << c.text;
        EXPECT_EQ(IsBlankColorText(QString::fromUtf8(c.text)), c.blank) << c.text;
    }
}

TEST(ColorFlags, MessagePartsOnLinesOfTheirOwn)
{
    QString msg;
    AddColorMsg(msg, "");
    EXPECT_EQ(msg, "");
    AddColorMsg(msg, "один");
    AddColorMsg(msg, "");
    AddColorMsg(msg, "два");
    EXPECT_EQ(msg, "один\nдва");
}
