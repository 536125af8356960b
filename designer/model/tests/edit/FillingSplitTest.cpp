/*
 * Splits a glazed opening with a horizontal mullion at a height in millimetres and checks which
 * part gets the new filling. SplitFixture builds a one-opening frame on fake profile and hardware
 * lookups, which are reached through GlobalDataModules, so they are installed before the frame and
 * withdrawn after it. SplitForFilling is then judged by its return value and by the bars, links,
 * planes and recorded lookup calls. A height outside the opening stops it before the lookup, and
 * every refusal has to leave the bars and the glass as they were.
 */
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A fixed frame of 1000 x 2000 mm at 2 mm per drawing unit, one opening, its glass a unit.
struct SplitFixture {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TMainFrame> Frame;
    TImpost *Bottom = nullptr;
    TGlassDescr Unit;
    TGlassDescr Sandwich;

    SplitFixture()
    {
        // Two rows, so that the split test can see the first one, 101, being taken.
        Lookup.CompatRows = {Profile(101, 80, 10, 'L'), Profile(102, 60, 8, 'L')};
        Lookup.Colors[0] = {QStringLiteral("Без цвета"), 0};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        // The sizes add up to 4 + 16 + 4 = 24, the same as Sandwich, so the tests tell the
        // fillings apart by PckTp, 1 against -1.
        Unit.IsSet = 1;
        Unit.PckTp = 1;
        Unit.GlsSz[0] = Unit.GlsSz[1] = 4;
        Unit.FlrSz[0] = 16;
        Sandwich.IsSet = 1;
        Sandwich.PckTp = -1;
        Sandwich.GlsTp[0] = 30;
        Sandwich.GlsSz[0] = 24;
        Sandwich.FlrTp[1] = -1;
        // The contour is in drawing units: 500 x 1000 at scale 2 gives 1000 x 2000 mm.
        Frame = TMainFrame::CreateFromContour(500, 1000, 2, 0, 0, 0, nullptr, 1, 0, Unit, 1);
        // Y grows downwards, so the bar with the largest middle Y is the bottom one.
        Bottom = *std::max_element(Frame->Bars.begin(), Frame->Bars.end(),
                                   [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
        Frame->RebuildPlanes();
    }
    ~SplitFixture()
    {
        // The frame goes first, while the global pointers still lead to living lookups; the
        // lookups themselves are destroyed after this body.
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // Names the whole opening only while the frame is unsplit; after a split the first plane is
    // just one of the two parts.
    TPlane *Opening() const { return Frame->Planes.first(); }
    // The lower edge of the bottom bar, drawing units.
    Extended LowerEdge() const { return std::max(Bottom->b1.Y, Bottom->b2.Y); }
    std::vector<TImpost *> Mullions() const
    {
        std::vector<TImpost *> found;
        for (TImpost *bar : Frame->Bars)
            if (bar->Kind == TBarKind::Impost)
                found.push_back(bar);
        return found;
    }
};

TEST(FillingSplitTest, AMullionAtTheHeightSplitsTheOpeningAndTheLowerPartTakesTheFilling)
{
    const int32_t winTypes[] = {1, 4};
    for (int32_t winType : winTypes) {
        SCOPED_TRACE(winType);
        SplitFixture g;
        ASSERT_EQ(g.Frame->SplitForFilling(g.Opening(), 800, winType, g.Sandwich), TMainFrame::TFillingSplit::Split);
        const std::vector<TImpost *> mullions = g.Mullions();
        ASSERT_EQ(mullions.size(), 1u);
        const TImpost &bar = *mullions[0];
        // 800 mm above the bottom bar's lower edge: 400 units at 2 mm per unit.
        EXPECT_NEAR(double(bar.b.Y), double(g.LowerEdge() - 400), 1e-6);
        EXPECT_NEAR(double(bar.e.Y), double(bar.b.Y), 1e-9);
        EXPECT_GT(bar.b.X, bar.e.X) << "from the right side bar to the left one";
        EXPECT_EQ(bar.Prof.ID, 101) << "the first profile of the list";
        ASSERT_FALSE(g.Lookup.OpenCompatCalls.empty());
        // The latest call is the one made for the mullion.
        const FakeProfileLookup::CompatCall &call = g.Lookup.OpenCompatCalls.back();
        EXPECT_EQ(call.ProfType, 4);
        EXPECT_EQ(call.WinType, winType);
        EXPECT_TRUE(call.Report);
        EXPECT_FALSE(call.MainOnly);
        EXPECT_EQ(call.LocateId, -1);
        EXPECT_TRUE(bar.Links.NeighbourB && bar.Links.NeighbourE);
        // The list holds non-const pointers, hence the cast; the bar is not changed.
        EXPECT_TRUE(bar.Links.NeighbourB->Links.Abutting.contains(const_cast<TImpost *>(&bar)));
        // Both low bits must be set; higher bits are left open.
        EXPECT_EQ(bar.Ends.JointB.Flags & 3, 3) << "abutting on a continuing bar";
        EXPECT_EQ(bar.Ends.JointKindE, TJointKind::Mechanical);

        ASSERT_EQ(g.Frame->Planes.size(), 2);
        for (TPlane *plane : g.Frame->Planes) {
            // A larger Y is lower in the drawing, so this picks the part under the mullion.
            const bool lower = plane->GetBoxCentre().Y > bar.b.Y;
            EXPECT_EQ(plane->GetGlassDescr()->PckTp, lower ? -1 : 1) << (lower ? "lower" : "upper");
            if (lower) {
                EXPECT_EQ(plane->GetGlassDescr()->GlsTp[0], 30);
            }
        }
    }
}

TEST(FillingSplitTest, AHeightOutsideTheOpeningIsRefusedBeforeAnything)
{
    // The opening is 2000 mm less the frame bars; 30 mm ends inside the bottom bar.
    for (double height : {2000.0, 1990.0, 0.0, -5.0, 30.0}) {
        // Heights count from the lower edge: 2000 is the frame's upper edge, 30 is 15 units up.
        SCOPED_TRACE(height);
        SplitFixture f;
        const qsizetype bars = f.Frame->Bars.size();
        EXPECT_EQ(f.Frame->SplitForFilling(f.Opening(), height, 1, f.Sandwich),
                  TMainFrame::TFillingSplit::HeightOutside);
        EXPECT_EQ(f.Frame->Bars.size(), bars);
        EXPECT_EQ(f.Frame->Planes.size(), 1);
        // An empty list shows that the height is checked before profiles are looked up.
        EXPECT_TRUE(f.Lookup.OpenCompatCalls.empty());
        EXPECT_EQ(f.Opening()->GetGlassDescr()->PckTp, 1);
    }
}

TEST(FillingSplitTest, WhatCannotCarryTheMullionLeavesTheConstruction)
{
    struct Case {
        const char *Name;
        bool Sloped;
        bool NoProfiles;
    } cases[] = {{"a sloping bottom bar", true, false}, {"no compatible mullion profile", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SplitFixture f;
        vh::ui::ScriptedUi ui;
        // One unit, 2 mm, is already enough slope; the same 800 splits a level frame.
        if (c.Sloped)
            f.Bottom->e.Y += 1;
        if (c.NoProfiles) {
            f.Lookup.CompatRows.clear();
            ui.answer(vh::ui::IdOk); // the new bar reports the empty list
        }
        const qsizetype bars = f.Frame->Bars.size();
        // Copies of the links before the attempt, one per bar in the order of Bars, compared by
        // index afterwards.
        std::vector<QList<TImpost *>> abutting;
        for (TImpost *bar : f.Frame->Bars)
            abutting.push_back(bar->Links.Abutting);
        EXPECT_EQ(f.Frame->SplitForFilling(f.Opening(), 800, 1, f.Sandwich), TMainFrame::TFillingSplit::Unchanged);
        EXPECT_EQ(f.Frame->Bars.size(), bars);
        EXPECT_TRUE(f.Mullions().empty());
        for (size_t i = 0; i < abutting.size(); ++i)
            EXPECT_EQ(f.Frame->Bars[qsizetype(i)]->Links.Abutting, abutting[i])
                << "no side bar keeps a link to a bar that went";
        EXPECT_EQ(f.Opening()->GetGlassDescr()->PckTp, 1);
    }
}

TEST(FillingSplitTest, TheLowerSideOfAnOpeningHasItsEndPoints)
{
    SplitFixture f;
    TGeoPoint ends[2];
    const TGeoLine line = f.Opening()->GetHorizontalSide(false, &ends);
    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    f.Opening()->GetBoundsEx(minX, maxX, minY, maxY);
    // Compared exactly: the ends must be the opening's own extreme coordinates, left end first.
    EXPECT_EQ(ends[0].X, minX.X);
    EXPECT_EQ(ends[1].X, maxX.X);
    EXPECT_EQ(ends[0].Y, maxY.Y);
    EXPECT_EQ(ends[1].Y, maxY.Y);
    EXPECT_TRUE(f.Opening()->HasVertexOnLine(line));
}

} // namespace
