/*
 * Checks how a percent is packed into one integer and read back: the whole percent in the lowest
 * byte, the hundredths in the next, and a mode byte above them. The form decides where the markup
 * mode goes, so packing and unpacking must be given the same form.
 */
#include "designer/orders/money/PackedPercent.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(PackedPercentTest, PacksWholeAndHundredthsWithTheModeOfEachForm)
{
    struct Case {
        int32_t form;
        double percent;
        bool markupMode;
        int32_t whole, hundredths, modeByte;
    };
    // The whole percent is held to 0..255, so 300 gives 255, and both -3 and NaN give 0. With the
    // mode in the hundredths a cleared markupMode adds 100: 7.25 is stored as 7 and 125, which
    // still fits a byte.
    const Case cases[] = {
        {PercentForm::Plain, 12.5, true, 12, 50, 0},
        {PercentForm::Plain, 300, true, 255, 0, 0},
        {PercentForm::Plain, -3, true, 0, 0, 0},
        {PercentForm::Plain, std::numeric_limits<double>::quiet_NaN(), true, 0, 0, 0},
        {PercentForm::ModeInHundredths, 7.25, false, 7, 125, 0},
        {PercentForm::ModeInHundredths, 7.25, true, 7, 25, 0},
        {PercentForm::ModeByte, 7.25, false, 7, 25, 1},
        {PercentForm::ModeByte, 7.25, true, 7, 25, 0},
        // Hundredths that round to 100 carry into the whole percent.
        {PercentForm::Plain, 12.995, true, 13, 0, 0},
        {PercentForm::ModeInHundredths, 12.999, false, 13, 100, 0},
        {PercentForm::Plain, 254.999, true, 255, 0, 0},
        {PercentForm::Plain, 255, true, 255, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << " percent " << c.percent);
        const int32_t packed = PackPercent(c.form, c.percent, c.markupMode);
        EXPECT_EQ(packed & 0xFF, c.whole);
        EXPECT_EQ((packed >> 8) & 0xFF, c.hundredths);
        EXPECT_EQ((packed >> 16) & 0xFF, c.modeByte);
        EXPECT_EQ(packed >> 24, 0);
    }
    // An unknown form packs to 0.
    EXPECT_EQ(PackPercent(3, 5, true), 0);
}

TEST(PackedPercentTest, UnpacksWhatWasPackedAndTheMode)
{
    struct Case {
        int32_t form;
        double percent;
        bool markupMode;
        bool defaultMode;
        double back;
        bool mode;
    };
    // A mode byte of 0 does not say that markup was set, so the caller's default decides; a 1
    // overrides the default with false.
    const Case cases[] = {
        {PercentForm::ModeInHundredths, 7.25, false, true, 7.25, false},
        {PercentForm::ModeInHundredths, 7.25, true, true, 7.25, true},
        {PercentForm::ModeByte, 7.25, false, true, 7.25, false},
        {PercentForm::ModeByte, 12.5, true, false, 12.5, false}, // the default stands
        {PercentForm::Plain, 12.995, true, true, 13.0, true},
        {PercentForm::ModeByte, 0.995, true, true, 1.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << " percent " << c.percent);
        // Starts as the opposite of the expected mode, so a call that left it unset would fail.
        bool mode = !c.mode;
        EXPECT_DOUBLE_EQ(UnpackPercent(PackPercent(c.form, c.percent, c.markupMode), c.form, mode, c.defaultMode),
                         c.back);
        EXPECT_EQ(mode, c.mode);
    }
    bool mode = true;
    // An unknown form unpacks to 0, whatever the value holds.
    EXPECT_EQ(UnpackPercent(12, 5, mode, true), 0);
    EXPECT_DOUBLE_EQ(UnpackPlainPercent(12 | (50 << 8)), 12.5);
}

} // namespace
