/*
 * Table tests of the functions that keep a paint choice as text and as flags. The text holds three
 * codes joined by @, for the outer side, the inner side and the rebate. NormalizePaintColors and
 * ReplacePaintColor yield that text, SplitColorText cuts it up for GetPaintFlags, and
 * GetPaintDescr words the resulting flags.
 */
#include "designer/ui/dialogs/PaintColorsText.h"

#include <gtest/gtest.h>

namespace {

TEST(PaintColorsText, FlagsFromTheBoxesTheModeAndTheCodes)
{
    struct Case {
        const char *what;
        TPaintBoxes boxes;
        int32_t mode;
        const char *codes;
        int32_t flags;
    };
    // Bits 1 and 2 are painting outside and inside, 4 and 8 lamination outside and inside, 16 the
    // rebate, 32 differing codes. In mode 2 the inner bit follows the outer one, so the inner and
    // rebate boxes drop out. Bit 32 comes from the codes, not the boxes, and an empty code does
    // not count as different.
    const Case cases[] = {
        {"non-standard, both sides painted in two codes",
         {true, false, true, false, false},
         3,
         "9016@7016@",
         1 + 2 + 32},
        {"non-standard, both sides painted in one code", {true, false, true, false, false}, 3, "9016@9016@", 1 + 2},
        {"two-sided, outer lamination", {false, true, false, false, false}, 2, "2178001@2178001@", 4 + 8},
        {"two-sided, outer painting; inner boxes do not count",
         {true, false, false, true, true},
         2,
         "9016@@8017",
         1 + 2},
        {"one-sided, outer lamination and painted rebate",
         {false, true, false, false, true},
         1,
         "2178001@@8017",
         4 + 16 + 32},
        {"rebate in the outer code", {true, false, false, false, true}, 3, "9016@@9016", 1 + 16},
        {"inner laminated against the rebate", {false, false, false, true, true}, 3, "@2052089@9016", 8 + 16 + 32},
        {"no boxes, different codes still differ", {}, 3, "9016@7016@", 32},
        {"nothing", {}, 0, "@@", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPaintFlags(c.boxes, c.mode, SplitColorText(QString::fromUtf8(c.codes))), c.flags) << c.what;
}

TEST(PaintColorsText, AlwaysThreeParts)
{
    struct Case {
        const char *text;
        const char *normal;
    };
    // Missing parts become empty ones, and a fourth part is dropped.
    const Case cases[] = {
        {"", "@@"},
        {"@@", "@@"},
        {"9016@7016", "9016@7016@"},
        {"9016", "9016@@"},
        {"9016@@8017", "9016@@8017"},
        {"1@2@3@4", "1@2@3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizePaintColors(QString::fromUtf8(c.text)), QString::fromUtf8(c.normal)) << c.text;
}

TEST(PaintColorsText, ReplacingOnePart)
{
    struct Case {
        const char *text;
        TPaintSide side;
        const char *code;
        int32_t mode;
        const char *result;
    };
    // In mode 2 an outer code is written to the inner side too, and an empty one clears both, but
    // an inner code leaves the outer part alone.
    const Case cases[] = {
        {"@@", TPaintSide::Outer, "9016", 1, "9016@@"},
        {"@@", TPaintSide::Outer, "9016", 2, "9016@9016@"},
        {"9016@9016@", TPaintSide::Outer, "", 2, "@@"},
        {"9016@7016@8017", TPaintSide::Inner, "", 3, "9016@@8017"},
        {"9016@7016", TPaintSide::Rebate, "8017", 3, "9016@7016@8017"},
        {"", TPaintSide::Inner, "7016", 2, "@7016@"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplacePaintColor(QString::fromUtf8(c.text), c.side, QString::fromUtf8(c.code), c.mode),
                  QString::fromUtf8(c.result))
            << c.text << " " << c.code;
}

TEST(PaintColorsText, Description)
{
    struct Case {
        int32_t flags;
        const char *descr;
    };
    // Without flags the name keeps a trailing space. The rebate alone reads as painting, and bit
    // 32 adds no word.
    const Case cases[] = {
        {0, "Белый "},
        {1, "Белый (покраска)"},
        {16, "Белый (покраска)"},
        {8, "Белый (ламинация)"},
        {1 + 8 + 32, "Белый (покраска+ламинация)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPaintDescr(QStringLiteral("Белый"), c.flags), QString::fromUtf8(c.descr)) << c.flags;
}

} // namespace
