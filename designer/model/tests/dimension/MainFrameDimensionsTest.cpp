/*
 * Checks how ApplyDimensionChange turns the values of one row of dimension lines into part sizes,
 * line ends and bar positions. The overall width is shared among the parts without a value, the
 * lines are laid out from the row's start, and the bars then follow the ends of their lines.
 * Without an overall line the work stops before any of this happens.
 */
#include "designer/model/bar/Impost.h"
#include "designer/model/tests/SizeEntryTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The row starts at 100, so three equal parts of 1000 end at 433.3, 766.7 and 1100. Parts with a
// value or a fixed point are taken off first: (1000 - 300) / 2 = 350. Two cumulative parts of 900
// count three shares of 300, and their values 300 and 600 run from the start, or from the far end
// 1000 when reversed.
TEST(MainFrameDimensions, TheOverallLineIsSharedByThePartsWithoutValueAndTheRowLaidOutFromItsStart)
{
    struct Part {
        std::optional<double> value; // none: without value
        bool fixed = false;
    };
    struct Case {
        const char *name;
        uint8_t sizeLineMode, reverse;
        std::vector<Part> parts;
        std::optional<double> overall;
        std::vector<double> values;
        std::vector<double> ends;
        double overallEnd;
    } cases[] = {
        {"three parts without value split the width", 0, 0, {{}, {}, {}}, 1000,
         {1000 / 3.0, 1000 / 3.0, 1000 / 3.0}, {100 + 1000 / 3.0, 100 + 2000 / 3.0, 1100}, 1100},
        {"parts with a value keep it", 0, 0, {{300}, {}, {}}, 1000, {300, 350, 350}, {400, 750, 1100}, 1100},
        {"a fixed part keeps its size", 0, 0, {{200, true}, {}, {}}, 1000, {200, 400, 400}, {300, 700, 1100}, 1100},
        {"an overall line without value takes the sum", 0, 0, {{300}, {500}}, std::nullopt, {300, 500}, {400, 900},
         900},
        {"cumulative parts leave a share to the far end", 1, 0, {{}, {}}, 900, {300, 600}, {400, 700}, 1000},
        {"cumulative parts of reversed rows measure from the far end", 1, 1, {{}, {}}, 900, {300, 600}, {700, 400},
         1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SizeEntryFixture f;
        f.Frame.SizeLineMode = c.sizeLineMode;
        f.Frame.SizeLineReverse = c.reverse;
        std::vector<TSizeLine *> parts;
        for (const Part &p : c.parts) {
            // A part without a value still carries the number 7, which must not find its way into
            // the result.
            TSizeLine *line = f.Add(TSizeLine::Horizontal, 0, 1, p.value.value_or(7), p.value.has_value());
            line->HasFixedRef = p.fixed ? 1 : 0;
            // The fixed part keeps its 200 although it is marked as having no value, so it is the
            // fixed point that protects it.
            if (p.fixed)
                line->HasValue = 0;
            parts.push_back(line);
        }
        TSizeLine *overall = f.Add(TSizeLine::Horizontal | TSizeLine::Overall, 100, 1, c.overall.value_or(0),
                                   c.overall.has_value());
        // A line of the other row that has no value; it would be filled in if the change reached
        // beyond the row asked for.
        TSizeLine *vertical = f.Add(TSizeLine::Vertical, 0, 50, 50, false);
        f.Add(TSizeLine::Vertical | TSizeLine::Overall, 0, 600, 600);

        f.Frame.ApplyDimensionChange(TSizeLine::Horizontal);

        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_DOUBLE_EQ(parts[i]->Value, c.values[i]) << i;
            EXPECT_DOUBLE_EQ(parts[i]->X2, c.ends[i]) << i;
        }
        // The overall line ends up with a value even where it started without one and took the sum
        // of its parts.
        EXPECT_EQ(overall->HasValue, 1);
        EXPECT_DOUBLE_EQ(overall->X2, c.overallEnd);
        EXPECT_EQ(vertical->HasValue, 0) << "the other row is left alone";
        EXPECT_EQ(f.Frame.HorzSizesKnown, 1);
        EXPECT_EQ(f.Frame.VertSizesKnown, 0);
        EXPECT_EQ(f.Window.Redraws, 1);
    }
}

TEST(MainFrameDimensions, TheBarsOfTheRowGoToTheEndsOfTheirLines)
{
    for (const bool verticalKnown : {false, true}) {
        SCOPED_TRACE(verticalKnown ? "both rows known" : "only this row known");
        BarRowFixture f;
        f.Frame.VertSizesKnown = verticalKnown ? 1 : 0;
        // Without values the three parts share the overall 1000, which moves the mullions to 333.3
        // and 666.7.
        for (TSizeLine *part : {f.H1, f.H2, f.H3})
            part->HasValue = 0;
        // Moves the right bar's dimension points off their place, so that finding them at 1000
        // again proves they were set.
        f.Right->DimPntB.X = f.Right->DimPntE.X = 980;

        f.Frame.ApplyDimensionChange(TSizeLine::Horizontal);

        EXPECT_NEAR(double(f.Mullion->b.X), 1000 / 3.0, 1e-9);
        EXPECT_NEAR(double(f.Mullion->e.X), 1000 / 3.0, 1e-9);
        EXPECT_NEAR(double(f.Mullion2->b.X), 2000 / 3.0, 1e-9);
        EXPECT_EQ(double(f.Right->DimPntB.X), 1000.0);
        EXPECT_EQ(double(f.Right->DimPntE.X), 1000.0);
        // The order matters as well as the calls: the joints come after the bars' dimensions, and
        // the recalculation before the build.
        EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("dimensions 1"), QStringLiteral("joints 0"),
                                              QStringLiteral("recalc"), QStringLiteral("build 0")}));
        // With both rows known every bar is set again from its ends.
        if (verticalKnown)
            EXPECT_NEAR(double(f.Mullion->b1.X), 1000 / 3.0 - f.Mullion->Width / 2, 1e-9);
        else
            EXPECT_EQ(double(f.Mullion->b1.X), 470.0);
    }
}

// With no overall line there is nothing to share, so the part stays without a value, its end and
// the mullion stay at 500, the row is not marked as known, and nothing is redrawn.
TEST(MainFrameDimensions, ARowWithoutOverallLineTakesNoValues)
{
    BarRowFixture f;
    f.Frame.SizeLines.removeAt(f.Frame.SizeLines.indexOf(f.Overall));
    f.H1->HasValue = 0;

    f.Frame.ApplyDimensionChange(TSizeLine::Horizontal);

    EXPECT_EQ(f.H1->HasValue, 0);
    EXPECT_DOUBLE_EQ(f.H1->X2, 500);
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    EXPECT_EQ(f.Frame.HorzSizesKnown, 0);
    EXPECT_EQ(f.Frame.Calls, QStringList{QStringLiteral("dimensions 1")});
    EXPECT_EQ(f.Window.Redraws, 0);
}

} // namespace
