/*
 * Checks what a bar recomputes when its axis is set: the handle height and point, outline, end
 * regions, orientation bits, stored length and cover strip corners. The handle tests share a
 * fixture that puts a marker on one bar of a rectangle and sets the axis to the ends it already
 * has, so differences come from the handle mode and not from a moved bar. Results are then read
 * from the bar, the marker, the frame and the log of the fake lookup. The last tests call the
 * orientation, stored length, modified flag and pinned corner methods directly on small hand-built
 * objects.
 */
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A sash-like rectangle of plain bars at 1 mm a unit with a handle marker on the bar asked for:
// the vertical left bar runs down from (30, 30) to (30, 570), the horizontal top bar from
// (970, 30) to (30, 30). The frame's side sign is -1.
struct HandleOnBar {
    PlainRectangle Rf;
    FakeHardwareLookup Hardware;
    // Only the address of this buffer matters: it is passed off as the hardware group, and the
    // tests compare the pointer the lookup received with it.
    alignas(8) char GroupRecord[8] = {};
    TFittings *Marker = nullptr;
    TImpost *Bar;

    // Frame and bar get the same fake lookup, so a query through either lands in one call log. The
    // marker is set up with the address of the bar's HandlePnt, which ties its centre to the point
    // that the axis update moves.
    explicit HandleOnBar(bool onTop = false)
    {
        Rf.Frame.FurDM = &Hardware;
        Rf.Frame.FurGroup = reinterpret_cast<TFurGrpHE *>(GroupRecord);
        Bar = onTop ? Rf.Top : Rf.Left;
        Bar->FurDM = &Hardware;
        Marker = Bar->Fittings.append(std::make_unique<TFittings>(Bar));
        Marker->Setup(TFittings::Handle, {0, -1}, &Bar->HandlePnt, TFittings::AtCentre, 1);
    }
    // Passing the bar's present ends reruns the whole axis update without changing the geometry.
    void SetAxis() { Bar->SetAxis(Bar->b, Bar->e); }
    // Half the width plus W2: how far the handle height reaches past the reference point.
    double Reach() const { return Bar->Width * 0.5 + Bar->W2; }
};

TEST(ImpostAxis, FixedAndBalconyHandlesTakeTheHardwareHeightFromTheirReferencePoint)
{
    struct Case {
        const char *name;
        uint8_t mode;
        bool onTop;
        // A pointer to member lets each row name the corner or end from which its height is
        // measured.
        TGeoPoint TImpost::*ref;
    } cases[] = {
        {"fixed, vertical: from the lower end", 0, false, &TImpost::e},
        {"balcony, vertical: from the lower end", 3, false, &TImpost::e},
        {"fixed, horizontal: from the end on the hinge side", 0, true, &TImpost::b},
        {"balcony, horizontal: from the overlap corner on that side", 3, true, &TImpost::OverlapB2},
    };
    for (const Case &c : cases) {
        HandleOnBar f(c.onTop);
        f.Bar->HandleMode = c.mode;
        f.Marker->PosMode = c.mode;
        f.SetAxis();
        TImpost &bar = *f.Bar;
        // The 300 is in millimetres and is divided by Scale together with the profile's W2, so
        // HandleH is in drawing units.
        const double height = (300 + bar.Prof.W2) / bar.Scale;
        EXPECT_DOUBLE_EQ(bar.HandleH, height) << c.name;
        const TGeoPoint ref = bar.*c.ref;
        // The height counts from beyond the reference point, so the reach is taken off before
        // stepping from that point towards the middle of the bar. With a height of 340 and a reach
        // of 40, for example, the handle would lie 300 from the reference.
        const TGeoPoint expected = PntAdd(ref, PntScale(UnitVector(ref, bar.Mid), height - f.Reach()));
        EXPECT_POINT(bar.HandlePnt, expected) << c.name;
        EXPECT_POINT(f.Marker->Centre, expected) << c.name;
        // This must stop the test on failure, since the next checks index the first call.
        ASSERT_EQ(f.Hardware.Calls.size(), 1u) << c.name;
        EXPECT_EQ(f.Hardware.Calls[0].first, f.Rf.Frame.FurGroup) << c.name;
        // The lookup gets the length of the e1-b2 outline side in millimetres, cut down to a whole
        // number, not the axis length.
        EXPECT_EQ(f.Hardware.Calls[0].second, int32_t(PntDistance(bar.e1, bar.b2) * bar.Scale)) << c.name;
        EXPECT_EQ(f.Rf.Frame.HandleMode, c.mode) << c.name;
    }
}

TEST(ImpostAxis, AFixedHandleHeightSetByHandOnlyMovesThePoint)
{
    HandleOnBar f;
    // With the height marked as fixed, the update takes HandleH as input: the lookup is not asked,
    // and only the point is derived, upwards from the lower end at y = 570.
    f.Bar->HandleHFixed = 1;
    f.Bar->HandleH = 250;
    f.SetAxis();
    EXPECT_DOUBLE_EQ(f.Bar->HandleH, 250);
    EXPECT_POINT(f.Bar->HandlePnt, (TGeoPoint{30, 570 - (250 - f.Reach())}));
    EXPECT_TRUE(f.Hardware.Calls.empty());
}

TEST(ImpostAxis, AMiddleHandleSitsHalfwayAndMeasuresFromTheOverlapCorner)
{
    for (bool onTop : {false, true}) {
        HandleOnBar f(onTop);
        f.Bar->HandleMode = 2;
        f.SetAxis();
        TImpost &bar = *f.Bar;
        EXPECT_POINT(bar.HandlePnt, PntMidpoint(bar.b, bar.e));
        // Vertical: the lower overlap corner; horizontal with side sign -1: OverlapB2 at b.
        const TGeoPoint ref = onTop ? bar.OverlapB2 : bar.OverlapE1;
        // Only the distance along the bar counts, not the straight line to the corner. The middle
        // is x = 500 for the top bar, (970 + 30) / 2, and y = 300 for the left one, (30 + 570) /
        // 2.
        const double along = onTop ? double(ref.X - 500) : double(ref.Y - 300);
        EXPECT_NEAR(bar.HandleH, std::fabs(along), 1e-9) << onTop;
        EXPECT_TRUE(f.Hardware.Calls.empty());
    }
}

// The bar is 540 long. The old height serves only to test the fit: in the first row 200 is
// replaced by 170 plus the reach, as y = 400 is 170 above the lower end. In the second row the
// distance is the slanted one, the root of 15² + 10², about 18.03, laid off along the axis. A
// height of 541, or a point 541 from either end, no longer fits, and the handle falls back to mode
// 2 at the middle.
TEST(ImpostAxis, AFreeHandleKeepsItsHeightWhileItFitsOnTheBar)
{
    struct Case {
        const char *name;
        TGeoPoint handle;
        double height;
        uint8_t mode;
        TGeoPoint placed;
        double fromLowerEnd;
    } cases[] = {
        {"on the axis", {30, 400}, 200, 1, {30, 400}, 170},
        {"beside the axis: projected at its distance from the lower end", {45, 560}, 200, 1, {30, 570 - 18.027756377319946}, 18.027756377319946},
        {"height longer than the bar", {30, 400}, 541, 2, {30, 300}, 270},
        {"farther from the upper end than the bar is long", {30, 571}, 200, 2, {30, 300}, 270},
        {"farther from the lower end than the bar is long", {30, 29}, 200, 2, {30, 300}, 270},
    };
    for (const Case &c : cases) {
        HandleOnBar f;
        f.Bar->HandleMode = 1;
        f.Marker->PosMode = 1;
        f.Bar->HandlePnt = c.handle;
        f.Bar->HandleH = c.height;
        f.SetAxis();
        TImpost &bar = *f.Bar;
        EXPECT_EQ(bar.HandleMode, c.mode) << c.name;
        // The fallback mode has to reach the marker and the frame too, or they would disagree with
        // the bar about how the handle is placed.
        EXPECT_EQ(f.Marker->PosMode, c.mode) << c.name;
        EXPECT_EQ(f.Rf.Frame.HandleMode, c.mode) << c.name;
        EXPECT_POINT(bar.HandlePnt, c.placed) << c.name;
        EXPECT_NEAR(bar.HandleH, c.fromLowerEnd + f.Reach(), 1e-9) << c.name;
        EXPECT_NEAR(bar.HandleHmm, (c.fromLowerEnd + f.Reach()) * bar.Scale, 1e-9) << c.name;
        EXPECT_POINT(f.Marker->Centre, c.placed) << c.name;
        EXPECT_TRUE(f.Hardware.Calls.empty()) << c.name;
    }
}

TEST(ImpostAxis, OnlyTheFirstHandleMarkerIsPlacedAgain)
{
    HandleOnBar f;
    TGeoPoint hingeCorner{60, 60};
    TGeoPoint elsewhere{0, 0};
    // Taking the handle out and appending it after the hinge shows that the marker is found by its
    // kind, not by being first in the list. The object itself only changes owner, so f.Marker
    // stays valid.
    std::unique_ptr<TFittings> handle = f.Bar->Fittings.takeAt(0);
    TFittings &hinge = *f.Bar->Fittings.append(std::make_unique<TFittings>(f.Bar));
    hinge.Setup(TFittings::Hinge1, {0, 1}, &hingeCorner, TFittings::AtC1, 1);
    f.Bar->Fittings.append(std::move(handle));
    TFittings &second = *f.Bar->Fittings.append(std::make_unique<TFittings>(f.Bar));
    second.Setup(TFittings::Handle, {0, -1}, &elsewhere, TFittings::AtCentre, 1);
    f.Bar->HandleMode = 2;
    // The source points move after Setup, so a marker that was wrongly placed again would show 70
    // or 5 in place of its old coordinates.
    hingeCorner = {70, 70};
    elsewhere = {5, 5};
    f.SetAxis();
    EXPECT_POINT(f.Marker->Centre, (TGeoPoint{30, 300}));
    EXPECT_POINT(hinge.Corners[0], (TGeoPoint{60, 60}));
    EXPECT_POINT(second.Centre, (TGeoPoint{0, 0}));
}

TEST(ImpostAxis, AnUnknownModeOrNoHandleMarkerLeavesTheHandle)
{
    HandleOnBar f;
    f.Bar->HandleMode = 4;
    f.Bar->HandlePnt = {31, 310};
    f.Bar->HandleH = 77;
    f.SetAxis();
    EXPECT_POINT(f.Bar->HandlePnt, (TGeoPoint{31, 310}));
    EXPECT_EQ(f.Bar->HandleH, 77);

    // Mode 0 would normally query the lookup, so the empty call log shows that a bar with no
    // handle marker is left before that step.
    f.Bar->Fittings.clear();
    f.Bar->HandleMode = 0;
    f.SetAxis();
    EXPECT_POINT(f.Bar->HandlePnt, (TGeoPoint{31, 310}));
    EXPECT_TRUE(f.Hardware.Calls.empty());
}

TEST(ImpostAxis, AStraightAxisIsTakenWithItsOutlineOrientationAndEndRegions)
{
    PlainRectangle rf;
    TImpost &bar = *rf.Mullion;
    bar.SetAxis({600, 30}, {600, 570});
    EXPECT_POINT(bar.b, (TGeoPoint{600, 30}));
    EXPECT_POINT(bar.e, (TGeoPoint{600, 570}));
    EXPECT_POINT(bar.Mid, (TGeoPoint{600, 300}));
    // The outline follows the new axis through the joints with the top and the bottom bar.
    EXPECT_NEAR(double(bar.b1.X + bar.b2.X) / 2, 600, 1e-9);
    EXPECT_EQ(bar.PosFlags, 0x10);
    const TGeoPoint cb = PntMidpoint(bar.b1, bar.b2);
    // The region at an end is a circle around the middle of the end edge, with half the edge
    // length plus W2 as radius. Radius and centre are cut to integers separately, before they are
    // combined, and the expected value must do the same to match exactly.
    const int r = int(PntDistance(bar.b1, bar.b2) / 2 + bar.W2);
    EXPECT_EQ(bar.Ends.RgnB, vh::gdi::Region::ellipse(int(cb.X) - r, int(cb.Y) - r, int(cb.X) + r, int(cb.Y) + r));
    ASSERT_TRUE(bar.Ends.RgnE.has_value());
    EXPECT_TRUE(bar.Ends.RgnE->contains(600, 570));
}

TEST(ImpostAxis, ABoundBarStoresItsCutLengthAndDimensionPoints)
{
    struct Case {
        uint8_t bound;
        bool stored;
    } cases[] = {{0, false}, {1, true}};
    for (const Case &c : cases) {
        FakeDesignWindow window; // outlives the frame
        PlainRectangle rf;
        rf.Frame.OwnerForm = &window;
        TImpost &bar = *rf.Left;
        bar.Bound = c.bound;
        // A marker value: if X is still -1 afterwards, the dimension points were not written.
        bar.DimPntB = {-1, -1};
        bar.SetAxis(bar.b, bar.e);
        double strip, ab, ae;
        const double cut = bar.EndCutAllowances(strip, ab, ae);
        EXPECT_EQ(bar.StoredLength, c.stored ? cut : 0) << int(c.bound);
        EXPECT_EQ(rf.Frame.Modified, c.stored ? 1 : 0) << int(c.bound);
        EXPECT_EQ(window.Modified, c.stored) << int(c.bound);
        EXPECT_EQ(bar.DimPntB.X == -1, !c.stored) << int(c.bound);
    }
}

TEST(ImpostAxis, OnlyACoverStripIsDrawnWiderByW2)
{
    for (int32_t profType : {6, 12}) {
        PlainRectangle rf;
        TImpost &bar = *rf.Mullion;
        bar.ProfType = profType;
        const TGeoPoint untouched{-7, -7};
        bar.CoverB1 = bar.CoverB2 = bar.CoverE1 = bar.CoverE2 = untouched;
        bar.SetAxis(bar.b, bar.e);
        if (profType == 12) {
            EXPECT_POINT(bar.CoverB1, untouched);
            EXPECT_POINT(bar.CoverE2, untouched);
            continue;
        }
        // The vector points across the bar from b2 to b1. Since b1 and e2 lie on one side and e1
        // and b2 on the other, the signs below push both sides outwards, making the strip 2 * W2
        // wider than the outline.
        const TGeoPoint u = PntScale(UnitVector(bar.b2, bar.b1), bar.W2);
        EXPECT_POINT(bar.CoverB1, PntAdd(bar.b1, u));
        EXPECT_POINT(bar.CoverB2, PntSub(bar.b2, u));
        EXPECT_POINT(bar.CoverE1, PntSub(bar.e1, u));
        EXPECT_POINT(bar.CoverE2, PntAdd(bar.e2, u));
    }
}

TEST(ImpostAxis, AnArcRebuildsItsOutlineArcsAroundTheAxisCentre)
{
    PlainRectangle rf;
    auto owned = PlainBar::Make(&rf.Frame, 4);
    TImpost &arc = *owned;
    arc.Shape = TBarShape::Arc;
    arc.b = {-100, 0};
    arc.e = {100, 0};
    arc.be = std::make_unique<TGeoArc>();
    ASSERT_TRUE(ArcBy3Points(&arc.b, &arc.e, {0, -100}, *arc.be));
    arc.b1 = {-110, 0};
    arc.e2 = {110, 0};
    arc.e1 = {100, 0}; // on the axis circle: the outline arc keeps the axis's middle
    arc.b2 = {-100, 0};
    arc.PosFlags = 0x3F;
    // For an arc these arguments are not taken over: b stays at (-100, 0). The outline is rebuilt
    // from the arc in be and the four corners. The radius comes from the corner's distance to the
    // axis centre, 110 for b1, and the middle (0, -100) moves out along its radius to (0, -110).
    arc.SetAxis({5, 5}, {6, 6});
    EXPECT_POINT(arc.b, (TGeoPoint{-100, 0}));
    ASSERT_TRUE(arc.b1e2 && arc.e1b2);
    EXPECT_POINT(arc.b1e2->Centre, (TGeoPoint{0, 0}));
    EXPECT_NEAR(double(arc.b1e2->Radius), 110, 1e-9);
    EXPECT_POINT(arc.b1e2->Points[0], arc.b1);
    EXPECT_POINT(arc.b1e2->Points[ArcPointCount - 1], arc.e2);
    EXPECT_POINT(arc.b1e2->Middle, (TGeoPoint{0, -110}));
    EXPECT_NEAR(double(arc.e1b2->Radius), 100, 1e-9);
    EXPECT_POINT(arc.e1b2->Points[0], arc.e1);
    EXPECT_POINT(arc.e1b2->Points[ArcPointCount - 1], arc.b2);
    EXPECT_POINT(arc.e1b2->Middle, (TGeoPoint{0, -100}));
    EXPECT_EQ(arc.PosFlags, 0x20);
}

// Bits 0x10 and 0x20 stand for vertical and horizontal; 0x01, 0x02, 0x04 and 0x08 for left, right,
// bottom and top. The ends must differ by less than 5 units across the direction, so 4.9 passes
// and 5 does not. If both directions fit, horizontal wins.
TEST(ImpostAxis, OrientationWithTheSideOfSashAndFrameBars)
{
    struct Case {
        const char *name;
        uint8_t kind;
        TGeoPoint b, e;
        TGeoPoint farEnd; // of the begin neighbour
        int32_t sign;
        uint8_t flags;
    } cases[] = {
        {"vertical within 5 units", 0, {100, 0}, {104.9, 500}, {0, 0}, -1, 0x10},
        {"not vertical at 5 units", 0, {100, 0}, {105, 500}, {0, 0}, -1, 0x07},
        {"horizontal within 5 units", 0, {0, 100}, {500, 95.1}, {0, 0}, -1, 0x20},
        {"a short bar is horizontal", 0, {0, 0}, {1, 1}, {0, 0}, -1, 0x20},
        {"frame bar right of its neighbour's far end, sign -1: right", 3, {100, 0}, {100, 500}, {0, 0}, -1, 0x12},
        {"the same with sign +1: left", 3, {100, 0}, {100, 500}, {0, 0}, 1, 0x11},
        {"sash bar above its neighbour's far end: top", 1, {0, 100}, {500, 100}, {0, 600}, -1, 0x28},
        {"sash bar below it: bottom", 1, {0, 600}, {500, 600}, {0, 100}, -1, 0x24},
        {"an impost has no side", 0, {0, 600}, {500, 600}, {0, 100}, -1, 0x20},
    };
    for (const Case &c : cases) {
        TMainFrame frame;
        frame.HingeSign = c.sign;
        PlainBar bar(nullptr, 1), neighbour(nullptr, 1);
        bar.Owner = &frame;
        bar.Kind = static_cast<TBarKind>(c.kind);
        bar.b = c.b;
        bar.e = c.e;
        bar.Links.NeighbourB = &neighbour;
        // The neighbour meets the bar at its own e end, which makes its b the far end that the
        // side is judged against.
        neighbour.Links.NeighbourE = &bar;
        neighbour.b = c.farEnd;
        // Stale side bits show the two outcomes: a bar with a direction loses them, while a
        // slanted one keeps 0x07 unchanged.
        bar.PosFlags = 0x07;
        bar.ClassifyOrientation();
        EXPECT_EQ(bar.PosFlags, c.flags) << c.name;
    }
}

// A change of 0.09 is dropped and the old 1000 stays, while 0.1 either way is stored. With
// NotifyLen at 0 the new length is still stored, but nothing is marked as modified.
TEST(ImpostAxis, TheStoredLengthChangesByATenthOfAMillimetreOrMore)
{
    struct Case {
        double length;
        uint8_t notify;
        double stored;
        bool marked;
    } cases[] = {{1000.09, 1, 1000, false}, {1000.1, 1, 1000.1, true}, {999.9, 1, 999.9, true}, {1200, 0, 1200, false}};
    for (const Case &c : cases) {
        FakeDesignWindow window; // outlives the frames
        TMainFrame root, sash;
        root.OwnerForm = &window;
        sash.ParentFrame = &root;
        PlainBar bar(nullptr, 1);
        bar.Owner = &sash;
        bar.StoredLength = 1000;
        bar.NotifyLen = c.notify;
        bar.SetStoredLength(c.length);
        EXPECT_EQ(bar.StoredLength, c.stored) << c.length;
        // The mark climbs from the sash that owns the bar to the root frame and its window; the
        // sash's own flag stays 0.
        EXPECT_EQ(root.Modified, c.marked ? 1 : 0) << c.length;
        EXPECT_EQ(window.Modified, c.marked) << c.length;
        EXPECT_EQ(sash.Modified, 0) << c.length;
    }
}

TEST(ImpostAxis, MarkingModifiedReachesTheWindowsShowingTheRoot)
{
    FakeDesignWindow owner, block; // outlive the frame
    TMainFrame root;
    root.OwnerForm = &owner;
    root.OwnerWindow = &block;
    root.ShownInOwnerWindow = 1;
    // While the frame is being built, its own flag is set but the windows are not told.
    root.Building = 1;
    root.SetModified(true);
    EXPECT_EQ(root.Modified, 1);
    EXPECT_FALSE(owner.Modified);
    EXPECT_FALSE(block.Modified);
    root.Building = 0;
    // The windows are marked on this call even though the value is false: the frame's flag goes to
    // 0 while both windows become modified.
    root.SetModified(false);
    EXPECT_EQ(root.Modified, 0);
    EXPECT_TRUE(owner.Modified);
    EXPECT_TRUE(block.Modified);
}

TEST(ImpostAxis, CornersPinnedToABar)
{
    PlainRectangle rf;
    EXPECT_FALSE(rf.Left->HasCornersOf(rf.Mullion));
    // Entry 2 of the corner references belongs to the PinE1 bit, and a corner counts as pinned
    // only when both the pointer and the bit are set.
    rf.Mullion->Links.CornerPnt[2] = &rf.Left->e2;
    EXPECT_FALSE(rf.Left->HasCornersOf(rf.Mullion)); // a stale reference: its pin bit is clear
    rf.Mullion->Links.CornerFlags |= CornerFlag::PinE1;
    EXPECT_TRUE(rf.Left->HasCornersOf(rf.Mullion));
    EXPECT_FALSE(rf.Top->HasCornersOf(rf.Mullion));
    // The pin bit is still set and the pointer still leads into the left bar, but to a point that
    // is not one of its corners, so the answer is no.
    rf.Mullion->Links.CornerPnt[2] = &rf.Left->PointsMm[0];
    EXPECT_FALSE(rf.Left->HasCornersOf(rf.Mullion));
}

} // namespace
