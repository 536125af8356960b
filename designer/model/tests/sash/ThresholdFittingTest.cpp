/*
 * Checks how a frame fits a threshold under a selected opening. The fixture builds the frame with
 * one or two openings and selects one; Selected then asks the frame for that opening's two side
 * bars and its bottom bar, and the test passes these to FitThreshold. The results are read from
 * the number of bars, their neighbours and the joint flags at their ends. The variant number given
 * to the fixture decides whether a profile threshold gets an extra frame bar laid on it.
 */
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ReferenceConstruction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A frame of 500 x 1000 mm at 2 mm per drawing unit, with a mullion at x = 125 units when asked;
// its left opening selected. Profiles: the frame's 101 and the low threshold 201.
struct SillFixture {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TMainFrame> Frame;
    // Owned by the frame, and null when the fixture is made without a mullion.
    TImpost *Mullion = nullptr;

    SillFixture(bool mullion, int32_t variant)
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'Z'), Profile(201, 60, 0, 'L')};
        for (const TProfileRecord &row : Lookup.CompatRows)
            Lookup.Profiles[row.ID] = row;
        Lookup.Colors[0] = {QStringLiteral("Без цвета"), 0};
        // Set before the frame is created, like the rest of the lookup, so that all later work
        // sees the same variant.
        Lookup.SysConstruct[1] = variant;
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr unit;
        unit.IsSet = 1;
        Frame = TMainFrame::CreateFromContour(500, 1000, 2, 0, 0, 0, nullptr, 1, 0, unit, 1);
        if (mullion) {
            // The frame is 500 / 2 = 250 units wide, so x = 125 is its middle. The mullion has to
            // be in before the planes are rebuilt, or there would be just one opening.
            TImpost *top = Extreme(false), *bottom = Extreme(true);
            Mullion = AddImpostBetween(*Frame, top, bottom, {125, top->b.Y}, {125, bottom->b.Y});
        }
        Frame->RebuildPlanes();
        // With a mullion, the opening whose centre lies left of 125 is taken. A single opening is
        // centred on about 125, so without a mullion the position is not tested and the first
        // plane is used.
        for (TPlane *plane : Frame->Planes)
            if (plane->GetBoxCentre().X < 125 || !mullion) {
                Frame->SelectPlane(plane, true);
                plane->Selected = 1;
                break;
            }
    }
    ~SillFixture()
    {
        // The frame is released while the globals still point at the lookups.
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // The lowest or highest bar of the frame.
    TImpost *Extreme(bool lowest) const
    {
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        return lowest ? *std::max_element(Frame->Bars.begin(), Frame->Bars.end(), byY)
                      : *std::min_element(Frame->Bars.begin(), Frame->Bars.end(), byY);
    }
    struct Sides {
        TImpost *A = nullptr, *B = nullptr, *Bottom = nullptr;
    };
    // Answers for the opening as it is now, so a call after a fitting can return a different
    // bottom bar. The pointers start as null, and the tests assert them before use.
    Sides Selected() const
    {
        Sides s;
        Frame->GetSelectedPlaneSides(s.A, s.B, s.Bottom);
        return s;
    }
    qsizetype AddedBars() const
    {
        return std::count_if(Frame->Bars.begin(), Frame->Bars.end(), [](const TImpost *bar) { return bar->Added; });
    }
};

// Gives the low two bits of the joint where the bar meets the neighbour: 1 where the bar runs
// through, 2 where it abuts. If the neighbour is not at end B, end E is taken without a check, so
// the two bars must really be joined.
uint8_t FlagsAt(const TImpost &bar, const TImpost *neighbour)
{
    return bar.Links.NeighbourB == neighbour ? bar.Ends.JointB.Flags & 3 : bar.Ends.JointE.Flags & 3;
}

} // namespace

TEST(ThresholdFittingTest, ABottomBarUnderTwoOpeningsIsSplitAtTheSideBar)
{
    SillFixture f(true, 0);
    const SillFixture::Sides s = f.Selected();
    ASSERT_TRUE(s.A && s.B && s.Bottom);
    const qsizetype bars = f.Frame->Bars.size();
    f.Frame->FitThreshold(s.A, s.B, s.Bottom, false, 0, 201, TFrameKind::TurnL);
    ASSERT_EQ(f.Frame->Bars.size(), bars + 1);
    // The split keeps the original bar as the threshold under the selected opening, and the new
    // piece, last in the list, goes under the other one.
    TImpost *piece = f.Frame->Bars.last();
    EXPECT_EQ(piece->Kind, TBarKind::FrameBar) << "the part under the other opening stays a frame bar";
    EXPECT_NE(piece->ProfType, 2);
    EXPECT_TRUE(piece->Links.NeighbourB == f.Mullion || piece->Links.NeighbourE == f.Mullion);
    EXPECT_EQ(FlagsAt(*piece, f.Mullion), 2) << "it abuts on the mullion";
    EXPECT_EQ(s.Bottom->ProfType, 2);
    EXPECT_EQ(s.Bottom->ProfId, 201);
    // A bar may run in either direction, so both orders of the side bars are accepted.
    const bool betweenSides = (s.Bottom->Links.NeighbourB == s.A && s.Bottom->Links.NeighbourE == s.B) ||
                              (s.Bottom->Links.NeighbourB == s.B && s.Bottom->Links.NeighbourE == s.A);
    EXPECT_TRUE(betweenSides);
    // The mullion stands at 125, which leaves one unit of tolerance; an uncut bar would reach to
    // about 250.
    EXPECT_LT(std::max(s.Bottom->b.X, s.Bottom->e.X), 126) << "the threshold ends at the mullion";
    EXPECT_EQ(f.Frame->Planes.size(), 2);
    // After a split, no bar may keep a pointer to a bar that is no longer in the frame.
    for (TImpost *bar : f.Frame->Bars)
        for (const TImpost *other : bar->Links.Abutting)
            EXPECT_TRUE(f.Frame->Bars.contains(const_cast<TImpost *>(other)));
}

TEST(ThresholdFittingTest, ABottomBarBetweenTheSideBarsIsNotSplit)
{
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap);
        SillFixture f(false, 0);
        const SillFixture::Sides s = f.Selected();
        ASSERT_TRUE(s.A && s.B && s.Bottom);
        const qsizetype bars = f.Frame->Bars.size();
        // A gap is passed as a height of 8 with profile -1, a profile threshold as 201.
        f.Frame->FitThreshold(s.A, s.B, s.Bottom, gap, 8, gap ? -1 : 201, TFrameKind::TurnL);
        EXPECT_EQ(f.Frame->Bars.size(), bars);
        EXPECT_EQ(s.Bottom->Ends.JointKindB, TJointKind::Mechanical);
        EXPECT_EQ(s.Bottom->Ends.JointB.Flags & 3, 2);
        EXPECT_EQ(s.Bottom->Ends.JointE.Flags & 3, 2);
        EXPECT_EQ(FlagsAt(*s.A, s.Bottom), 1) << "the side bars run through";
        EXPECT_EQ(FlagsAt(*s.B, s.Bottom), 1);
        EXPECT_EQ(s.Bottom->DrawAsLineOnly(), gap);
        EXPECT_EQ(f.AddedBars(), 0);
        EXPECT_EQ(f.Frame->Planes.size(), 1);
    }
}

TEST(ThresholdFittingTest, VariantOneLaysAFrameBarOnAProfileThresholdAndTakesItAwayOnTheNextChoice)
{
    SillFixture f(false, 1);
    const SillFixture::Sides s = f.Selected();
    ASSERT_TRUE(s.A && s.B && s.Bottom);
    f.Frame->FitThreshold(s.A, s.B, s.Bottom, false, 0, 201, TFrameKind::TurnL);
    EXPECT_EQ(s.Bottom->ProfId, 201);
    EXPECT_EQ(s.Bottom->Ends.JointB.Flags & 3, 1) << "the threshold runs on under the side bars";
    ASSERT_EQ(f.AddedBars(), 1);

    // The opening's bottom is now the added bar: fitting again takes it away, the threshold stays.
    const SillFixture::Sides again = f.Selected();
    ASSERT_TRUE(again.Bottom);
    ASSERT_TRUE(again.Bottom->Added);
    // Afterwards the checks use the first bottom bar, which is still in the frame; the added bar
    // passed in here has been taken out and must not be read.
    f.Frame->FitThreshold(again.A, again.B, again.Bottom, false, 0, 201, TFrameKind::TurnL);
    EXPECT_EQ(f.AddedBars(), 0);
    EXPECT_EQ(s.Bottom->ProfId, 201);
    EXPECT_EQ(s.Bottom->ProfType, 2);
}

// Although the variant is 1, a gap gets the same joints as in variant 0: it abuts with flag 2, the
// side bars run through with flag 1, and no bar is added.
TEST(ThresholdFittingTest, AGapInVariantOneIsCutBetweenTheSideBars)
{
    SillFixture f(false, 1);
    const SillFixture::Sides s = f.Selected();
    ASSERT_TRUE(s.A && s.B && s.Bottom);
    f.Frame->FitThreshold(s.A, s.B, s.Bottom, true, 8, -1, TFrameKind::TurnL);
    EXPECT_TRUE(s.Bottom->DrawAsLineOnly());
    EXPECT_EQ(s.Bottom->Ends.JointB.Flags & 3, 2);
    EXPECT_EQ(FlagsAt(*s.A, s.Bottom), 1);
    EXPECT_EQ(f.AddedBars(), 0);
}
