#include "designer/hardware/ColorChoice.h"

#include <gtest/gtest.h>

// A colour text read into the dialog's choice and given back as its colour string, flags and
// caption: the code's length decides the box it ticks.
TEST(ColorChoice, ATextReadAndGivenBack)
{
    struct Case {
        const char *text;
        bool outKras, outLamin, inKras, inLamin;
        const char *colors;
        int32_t flags;
        const char *caption;
    };
    const Case cases[] = {
        {"9016@", true, false, false, false, "9016@@", 0x01, "Наружный - RAL9016"},
        {"9016@1234567", true, false, false, true, "9016@1234567@", 0x29,
         "Наружный - RAL9016\r\nВнутренний  - REN1234567"},
        {"@7016@", false, false, true, false, "@7016@", 0x02, "Внутренний  - RAL7016"},
        {"9016@9016@", true, false, true, false, "9016@9016@", 0x03, "Наружный - RAL9016\r\nВнутренний  - RAL9016"},
        {"9016@7016@", true, false, true, false, "9016@7016@", 0x23, "Наружный - RAL9016\r\nВнутренний  - RAL7016"},
        {"2178001@2178001@", false, true, false, true, "2178001@2178001@", 0x0C,
         "Наружный - REN2178001\r\nВнутренний  - REN2178001"},
        // A 3-character code belongs to no system: it ticks nothing and its side stays empty.
        {"901@7016@", false, false, true, false, "@7016@", 0x02, "Внутренний  - RAL7016"},
        // Without '@' the text is the outside colour alone.
        {"9016", true, false, false, false, "9016@@", 0x01, "Наружный - RAL9016"},
        {"", false, false, false, false, "@@", 0, ""},
    };
    for (const Case &c : cases) {
        const TColorChoice choice = TColorChoice::FromText(QString::fromUtf8(c.text));
        EXPECT_EQ(choice.OutKras, c.outKras) << c.text;
        EXPECT_EQ(choice.OutLamin, c.outLamin) << c.text;
        EXPECT_EQ(choice.InKras, c.inKras) << c.text;
        EXPECT_EQ(choice.InLamin, c.inLamin) << c.text;
        EXPECT_EQ(choice.ColorString(), QString::fromUtf8(c.colors)) << c.text;
        EXPECT_EQ(choice.Flags(), c.flags) << c.text;
        EXPECT_EQ(choice.Caption(), QString::fromUtf8(c.caption)) << c.text;
    }
}

// A side counts only while a box is ticked: its code alone neither colours nor makes two colours.
TEST(ColorChoice, AnUntickedSideCountsForNothing)
{
    TColorChoice choice = TColorChoice::FromText(QStringLiteral("9016@7016@"));
    choice.InKras = false;
    EXPECT_EQ(choice.ColorString(), "9016@@");
    EXPECT_EQ(choice.Flags(), 0x01) << "no 0x20 against an unticked inside";
    EXPECT_EQ(choice.Caption(), "Наружный - RAL9016");
    choice.InLamin = true;
    EXPECT_EQ(choice.Flags(), 0x29) << "the inside code laminated";
}
