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
    TImpost *Mullion = nullptr;

    SillFixture(bool mullion, int32_t variant)
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'Z'), Profile(201, 60, 0, 'L')};
        for (const TProfileRecord &row : Lookup.CompatRows)
            Lookup.Profiles[row.ID] = row;
        Lookup.Colors[0] = {QStringLiteral("Без цвета"), 0};
        Lookup.SysConstruct[1] = variant;
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr unit;
        unit.IsSet = 1;
        Frame = TMainFrame::CreateFromContour(500, 1000, 2, 0, 0, 0, nullptr, 1, 0, unit, 1);
        if (mullion) {
            TImpost *top = Extreme(false), *bottom = Extreme(true);
            Mullion = AddImpostBetween(*Frame, top, bottom, {125, top->b.Y}, {125, bottom->b.Y});
        }
        Frame->RebuildPlanes();
        for (TPlane *plane : Frame->Planes)
            if (plane->GetBoxCentre().X < 125 || !mullion) {
                Frame->SelectPlane(plane, true);
                plane->Selected = 1;
                break;
            }
    }
    ~SillFixture()
    {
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

uint8_t FlagsAt(const TImpost &bar, const TImpost *neighbour)
{
    return bar.Links.NeighbourB == neighbour ? bar.Ends.JointB.Flags & 3 : bar.Ends.JointE.Flags & 3;
}

// Every bar a bar of the frame names (neighbours, corner neighbours, abutting bars) is one of its bars.
void ExpectOnlyOwnBarsNamed(const TMainFrame &frame)
{
    const auto own = [&](const TImpost *bar) { return !bar || frame.Bars.contains(const_cast<TImpost *>(bar)); };
    for (const TImpost *bar : frame.Bars) {
        const TBarLinks &l = bar->Links;
        for (const TImpost *named :
             {l.NeighbourB, l.NeighbourE, l.NeighbourB1, l.NeighbourB2, l.NeighbourE1, l.NeighbourE2})
            EXPECT_TRUE(own(named));
        for (const TImpost *other : l.Abutting)
            EXPECT_TRUE(own(other));
    }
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
    TImpost *piece = f.Frame->Bars.last();
    EXPECT_EQ(piece->Kind, TBarKind::FrameBar) << "the part under the other opening stays a frame bar";
    EXPECT_NE(piece->ProfType, 2);
    EXPECT_TRUE(piece->Links.NeighbourB == f.Mullion || piece->Links.NeighbourE == f.Mullion);
    EXPECT_EQ(FlagsAt(*piece, f.Mullion), 2) << "it abuts on the mullion";
    EXPECT_EQ(s.Bottom->ProfType, 2);
    EXPECT_EQ(s.Bottom->ProfId, 201);
    const bool betweenSides = (s.Bottom->Links.NeighbourB == s.A && s.Bottom->Links.NeighbourE == s.B) ||
                              (s.Bottom->Links.NeighbourB == s.B && s.Bottom->Links.NeighbourE == s.A);
    EXPECT_TRUE(betweenSides);
    EXPECT_LT(std::max(s.Bottom->b.X, s.Bottom->e.X), 126) << "the threshold ends at the mullion";
    EXPECT_EQ(f.Frame->Planes.size(), 2);
    ExpectOnlyOwnBarsNamed(*f.Frame);
}

// Beside a stulp leaf the mullion is a cover strip: the threshold runs on past it to the frame's far
// side bar, the frame bar split off beyond it is freed, and the strip's through end stands on the
// threshold as a T joint. A plain mullion stops the threshold whatever the leaf.
TEST(ThresholdFittingTest, AStulpThresholdRunsOnPastTheCoverStrip)
{
    struct Row {
        const char *Name;
        uint8_t MullionType;
        TFrameKind Leaf;
        bool Gap;
        bool Carried;
    } rows[] = {
        {"cover strip, threshold", 6, TFrameKind::StulpL, false, true},
        {"cover strip of the other hand, gap", 12, TFrameKind::StulpR, true, true},
        {"cover strip, turn sash", 6, TFrameKind::TurnL, false, false},
        {"plain mullion, stulp leaf", 4, TFrameKind::StulpL, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        SillFixture f(true, 0);
        const SillFixture::Sides s = f.Selected();
        ASSERT_TRUE(s.A && s.B && s.Bottom);
        TImpost *strip = f.Mullion;
        strip->ProfType = row.MullionType;
        const bool stripBeginLow = strip->b.Y > strip->e.Y;
        (stripBeginLow ? strip->Ends.JointB : strip->Ends.JointE).Flags = 1;
        const TImpost *farSide = f.Frame->Bars.first();
        for (const TImpost *bar : f.Frame->Bars)
            if (bar->Mid.X > farSide->Mid.X)
                farSide = bar;
        const qsizetype bars = f.Frame->Bars.size();

        f.Frame->FitThreshold(s.A, s.B, s.Bottom, row.Gap, 8, row.Gap ? -1 : 201, row.Leaf);
        ExpectOnlyOwnBarsNamed(*f.Frame);
        EXPECT_EQ(s.Bottom->DrawAsLineOnly(), row.Gap);
        const Extended right = std::max(s.Bottom->b.X, s.Bottom->e.X);
        if (!row.Carried) {
            EXPECT_EQ(f.Frame->Bars.size(), bars + 1);
            EXPECT_LT(right, 126);
            continue;
        }
        EXPECT_EQ(f.Frame->Bars.size(), bars) << "the piece beyond the strip is gone";
        EXPECT_NEAR(static_cast<double>(right), static_cast<double>(farSide->Mid.X), 1e-6)
            << "the threshold reaches the far side";
        EXPECT_NEAR(static_cast<double>(s.Bottom->b.Y), static_cast<double>(s.Bottom->e.Y), 1e-6) << "and stays level";
        EXPECT_TRUE(s.Bottom->Links.NeighbourB == farSide || s.Bottom->Links.NeighbourE == farSide);
        EXPECT_TRUE(farSide->Links.NeighbourB == s.Bottom || farSide->Links.NeighbourE == s.Bottom);
        EXPECT_TRUE(s.Bottom->Links.Abutting.contains(strip));
        EXPECT_FALSE(strip->Links.Abutting.contains(s.Bottom));
        EXPECT_EQ((stripBeginLow ? strip->Links.NeighbourB : strip->Links.NeighbourE), s.Bottom);
        EXPECT_EQ((stripBeginLow ? strip->Ends.JointB : strip->Ends.JointE).Flags & 3, 3);
        const TGeoPoint foot = stripBeginLow ? strip->b : strip->e;
        EXPECT_NEAR(static_cast<double>(foot.Y), static_cast<double>(s.Bottom->b.Y), 1e-6)
            << "the strip ends on the threshold's axis";
        EXPECT_EQ(f.Frame->Planes.size(), 2);
    }
}

TEST(ThresholdFittingTest, ABottomBarBetweenTheSideBarsIsNotSplit)
{
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap);
        SillFixture f(false, 0);
        const SillFixture::Sides s = f.Selected();
        ASSERT_TRUE(s.A && s.B && s.Bottom);
        const qsizetype bars = f.Frame->Bars.size();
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
    f.Frame->FitThreshold(again.A, again.B, again.Bottom, false, 0, 201, TFrameKind::TurnL);
    EXPECT_EQ(f.AddedBars(), 0);
    EXPECT_EQ(s.Bottom->ProfId, 201);
    EXPECT_EQ(s.Bottom->ProfType, 2);
}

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
