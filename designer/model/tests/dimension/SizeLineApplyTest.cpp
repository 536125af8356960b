/*
 * Checks what leaving a size editor does to the size lines and to the bars behind them. The tests
 * type a value through the fixture, call EditExit and then compare line ends, bar points and the
 * list of calls the frame recorded, whose order counts. Rows from AddHorizontalRow hold their
 * parts first and the overall line last. BarRowFixture adds real bars to a row of 500, 250 and
 * 250, with mullions at 500 and 750.
 */
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLineDekor.h"
#include "designer/model/tests/SizeEntryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Types the text into the line in single entry and leaves the editor.
void Apply(SizeEntryFixture &f, TSizeLine *line, const QString &text)
{
    // Typing only records the size; lines and bars move in EditExit, so both steps are needed and
    // in this order.
    f.Type(line, text);
    line->EditExit();
}

TEST(SizeLineApply, APartEndsAtItsSizeAndTheNextPartStartsThere)
{
    struct Case {
        const char *name;
        bool mirrored;
        // A line's ends are in drawing units, the typed value is not: 600 typed at scale 2 puts
        // the end at 300.
        double scale;
        double end;
    } cases[] = {
        {"along the line", false, 1, 600},
        {"against the line when mirrored", true, 1, -600},
        {"in drawing units", false, 2, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SizeEntryFixture f;
        f.Frame.Mirrored = c.mirrored ? 1 : 0;
        const QList<TSizeLine *> row = f.AddHorizontalRow({500, 700});
        row[0]->Scale = c.scale;

        Apply(f, row[0], QStringLiteral("600"));

        EXPECT_DOUBLE_EQ(row[0]->X2, c.end);
        EXPECT_DOUBLE_EQ(row[1]->X1, c.end);
        // The neighbour keeps its far end at 500 + 700 = 1200 and only its start follows the typed
        // part, so the change stays between the two.
        EXPECT_DOUBLE_EQ(row[1]->X2, 1200);
    }
}

TEST(SizeLineApply, APartMovesTheImpostAtItsEnd)
{
    BarRowFixture f;
    Apply(f, f.H1, QStringLiteral("600"));

    // Both ends of the axis must move by the same amount, or the mullion would stand aslant.
    EXPECT_EQ(double(f.Mullion->b.X), 600.0);
    EXPECT_EQ(double(f.Mullion->e.X), 600.0);
    EXPECT_NEAR(double(f.Mullion->b1.X), 600 - f.Mullion->Width / 2, 1e-9) << "the axis is set again";
    // The next mullion stays put, so the second part pays for the change: 750 - 600 leaves it 150
    // of its 250.
    EXPECT_EQ(double(f.Mullion2->b.X), 750.0);
    EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("recalc"), QStringLiteral("build 0")}));
    EXPECT_EQ(f.Window.SizeEntryPending, 0);
    EXPECT_EQ(f.H1->SavedValue, 500) << "kept across the relayout";
    EXPECT_TRUE(f.Window.Modified);
    EXPECT_EQ(f.Checks.Checked.size(), 1u);
}

TEST(SizeLineApply, TheSameSizeAgainDoesNotMarkTheWindowModified)
{
    BarRowFixture f;
    Apply(f, f.H1, QStringLiteral("500"));

    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    // Modified follows the size, not the use of the editor: 500 typed over 500 is still applied
    // but leaves the flag down.
    EXPECT_FALSE(f.Window.Modified);
}

TEST(SizeLineApply, TheLastPartMovesTheEndOfThePartBefore)
{
    BarRowFixture f;
    Apply(f, f.H3, QStringLiteral("300"));

    // The last part ends at the frame's edge, which stays at 1000, so its start gives way: 1000 -
    // 300 = 700. The part before shrinks from 250 to 200.
    EXPECT_DOUBLE_EQ(f.H3->X1, 700);
    EXPECT_DOUBLE_EQ(f.H3->X2, 1000);
    EXPECT_DOUBLE_EQ(f.H2->X2, 700);
    EXPECT_EQ(double(f.Mullion2->b.X), 700.0);
    EXPECT_EQ(double(f.Mullion2->e.X), 700.0);
    EXPECT_EQ(double(f.Right->DimPntB.X), 1000.0);
    EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("recalc"), QStringLiteral("build 0")}));
}

TEST(SizeLineApply, CumulativeLinesSetTheLastPartsOwnEndAndItsFrameBar)
{
    BarRowFixture f;
    // Has to be set before the value is applied, as it decides which end of the last part moves.
    // Here the start stays at 750 and the end goes to 750 + 300 = 1050, taking the frame bar
    // along.
    f.Frame.SizeLineMode = 1;
    Apply(f, f.H3, QStringLiteral("300"));

    EXPECT_DOUBLE_EQ(f.H3->X2, 1050);
    EXPECT_EQ(double(f.Right->DimPntB.X), 1050.0);
    EXPECT_EQ(double(f.Right->DimPntE.X), 1050.0);
    EXPECT_EQ(double(f.Right->b.X), 970.0) << "the frame re-derives its bars from the points";
    EXPECT_DOUBLE_EQ(f.H2->X2, 750);
    EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("joints 1"), QStringLiteral("joints 2"),
                                          QStringLiteral("recalc"), QStringLiteral("build 0")}));
}

TEST(SizeLineApply, TheOnlyPartOfARowIsLaidOutFromItsOverallLine)
{
    SizeEntryFixture f;
    const QList<TSizeLine *> row = f.AddHorizontalRow({500});
    Apply(f, row[0], QStringLiteral("600"));

    // With no neighbour to take up the difference, the size passes to the overall line, which then
    // lays out the part; hence the recalc and build appear twice below.
    EXPECT_EQ(row[1]->HasValue, 1);
    EXPECT_DOUBLE_EQ(row[1]->Value, 600);
    EXPECT_DOUBLE_EQ(row[1]->X2, 600);
    EXPECT_DOUBLE_EQ(row[0]->X2, 600);
    EXPECT_EQ(row[0]->SavedValue, 500);
    EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("dimensions 1"), QStringLiteral("recalc"),
                                          QStringLiteral("build 0"), QStringLiteral("recalc"),
                                          QStringLiteral("build 0")}));
}

TEST(SizeLineApply, AnOverallSizeMovesItsFrameBarAndLaysTheRowOutAgain)
{
    BarRowFixture f;
    TSizeLine *vertical = f.Add(TSizeLine::Vertical, 0, 600, 600);
    // Marks the middle part as entered by hand, which keeps it out of the sharing.
    f.H2->Typed = 1;
    Apply(f, f.Overall, QStringLiteral("1250"));

    EXPECT_DOUBLE_EQ(f.Overall->X2, 1250);
    EXPECT_EQ(double(f.Right->DimPntB.X), 1250.0);
    // The typed part keeps its 250, the others share the rest.
    EXPECT_DOUBLE_EQ(f.H1->Value, 500);
    EXPECT_DOUBLE_EQ(f.H2->Value, 250);
    EXPECT_DOUBLE_EQ(f.H3->Value, 500);
    // The 1000 left beside the typed part is halved, so the first part stays at 500 and the second
    // mullion at 500 + 250 = 750. All the growth lands in the last part.
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    EXPECT_EQ(double(f.Mullion2->b.X), 750.0);
    EXPECT_DOUBLE_EQ(f.H3->X2, 1250);
    EXPECT_EQ(vertical->HasValue, 1);
    EXPECT_EQ(f.Frame.Calls, QStringList({QStringLiteral("joints 0"), QStringLiteral("dimensions 1"),
                                          QStringLiteral("joints 0"), QStringLiteral("recalc"),
                                          QStringLiteral("build 0"), QStringLiteral("build 0")}));
    EXPECT_EQ(f.Overall->SavedValue, 1000);
    EXPECT_TRUE(f.Window.Modified);
}

TEST(SizeLineApply, ALineOfADecorativeLayoutLeavesTheFrameAlone)
{
    BarRowFixture f;
    auto *line = f.Add<TSizeLineDekor>(TSizeLine::Horizontal, 0, 500, 500);
    // Ties the line to a point of the mullion, so that there is a bar it could move; without the
    // reference an unmoved mullion would prove nothing.
    const TSizeRef ref{&f.Mullion->DimPntB, f.Mullion, 0};
    line->AddRefPoint(&ref, false);

    Apply(f, line, QStringLiteral("600"));

    EXPECT_DOUBLE_EQ(line->Value, 600);
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    EXPECT_TRUE(f.Frame.Calls.isEmpty());
}

} // namespace
