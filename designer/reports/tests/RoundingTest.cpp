#include "designer/reports/Rounding.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundHalfUp, HalvesGoUp)
{
    const struct { double x, expected; } cases[] = {
        {2.5, 3}, {2.4999, 2}, {0.5, 1}, {0, 0}, {-2.5, -2}, {-2.6, -3}, {7, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(RoundToStep, RoundsToTheNearestMultipleHalvesUp)
{
    const struct { double step, x, expected; } cases[] = {
        {0.5, 1.25, 1.5}, {0.5, 1.2, 1.0}, {10, 15, 20}, {10, 14.9, 10}, {10, 10, 10},
        {0.25, 100.125, 100.25}, {1, 0, 0},
        // A positive amount below the step gives 0, even when nearer to the step.
        {10, 5, 0}, {10, 9.9, 0}, {0.01, 0.008, 0},
        // A step that is not positive leaves the amount as it is.
        {0, 3.14159, 3.14159}, {-1, 3.14159, 3.14159},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.step, c.x), c.expected) << c.step << " " << c.x;
}

TEST(RoundToStep, BringsAmountsToWholeKopecks)
{
    EXPECT_NEAR(RoundToStep(0.01, 12.344), 12.34, 1e-9);
    EXPECT_NEAR(RoundToStep(0.01, 12.3451), 12.35, 1e-9);
    EXPECT_NEAR(RoundToStep(0.01, 0.999), 1.0, 1e-9);
}

} // namespace
