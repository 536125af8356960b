#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The frame bars met from the bar by following end neighbours, up to ten steps; empty when the
// walk breaks off or a bar's end neighbour does not begin on it.
std::vector<TImpost *> RingFrom(TImpost *first)
{
    std::vector<TImpost *> ring{first};
    for (TImpost *bar = first; ring.size() <= 10;) {
        TImpost *next = bar->Links.NeighbourE;
        if (!next || next->Kind != TBarKind::FrameBar || next->Links.NeighbourB != bar)
            return {};
        if (next == first)
            return ring;
        ring.push_back(next);
        bar = next;
    }
    return {};
}

} // namespace

// A bar taken out of its frame leaves the bar list, the numbering list and every abutting list,
// and the openings are found again without it; a bar of another frame is not taken.
TEST(MainFrameBarReplace, RemoveImpost)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    r.Frame.SortImposts();
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    RectangleFrame other;
    EXPECT_EQ(r.Frame.RemoveImpost(other.Mullion, true), nullptr);

    std::unique_ptr<TImpost> taken = r.Frame.RemoveImpost(r.Mullion, false);
    ASSERT_EQ(taken.get(), r.Mullion);
    EXPECT_FALSE(r.Frame.Bars.contains(r.Mullion));
    EXPECT_FALSE(r.Frame.SortedBars.contains(r.Mullion));
    EXPECT_FALSE(r.Top->Links.Abutting.contains(r.Mullion));
    EXPECT_FALSE(r.Bottom->Links.Abutting.contains(r.Mullion));
    EXPECT_EQ(r.Frame.Planes.size(), 2); // not rebuilt
    r.Frame.Bars.append(std::move(taken));

    taken = r.Frame.RemoveImpost(r.Mullion, true);
    EXPECT_EQ(r.Frame.Planes.size(), 1);
}

// Without a frame bar nothing is replaced.
TEST(MainFrameBarReplace, RebuildAroundImpostNeedsAFrameBar)
{
    RectangleFrame r;
    for (TImpost *bar : {r.Left, r.Bottom, r.Right, r.Top})
        bar->Kind = TBarKind::DoorFrameBar;
    EXPECT_FALSE(r.Frame.RebuildAroundImpost(r.Mullion));
    EXPECT_EQ(r.Frame.Bars.size(), 5);
    EXPECT_TRUE(r.Frame.Bars.contains(r.Mullion));
    EXPECT_TRUE(r.Top->Links.Abutting.contains(r.Mullion));
    EXPECT_EQ(r.Top->Links.NeighbourE, r.Left);
}

// A mullion between two corner-joined frame bars becomes a new frame bar: the frame bars' ends
// nearer to it now end on it, so the new bar, the bottom, the right bar and the top close a
// ring; the openings are found again inside it.
TEST(MainFrameBarReplace, RebuildAroundImpostClosesARing)
{
    RectangleFrame r;
    r.Mullion->b = {300, 30};
    r.Mullion->e = {300, 570};
    r.Mullion->Mid = {300, 300};
    r.Mullion->SetAxis(r.Mullion->b, r.Mullion->e);
    r.Frame.RebuildPlanes();
    TImpost *mullion = r.Mullion;
    ASSERT_TRUE(r.Frame.RebuildAroundImpost(mullion));
    EXPECT_FALSE(r.Frame.Bars.contains(mullion));
    TImpost *made = nullptr;
    for (TImpost *bar : r.Frame.Bars)
        if (bar != r.Left && bar != r.Bottom && bar != r.Right && bar != r.Top)
            made = bar;
    ASSERT_TRUE(made);
    EXPECT_EQ(r.Frame.Bars.size(), 5);
    EXPECT_EQ(made->Kind, TBarKind::FrameBar);
    EXPECT_EQ(made->Inserted, 1);
    EXPECT_TRUE(r.Frame.SortedBars.contains(made));
    const std::vector<TImpost *> ring = RingFrom(made);
    EXPECT_EQ(ring, (std::vector<TImpost *>{made, r.Bottom, r.Right, r.Top}));
    EXPECT_TRUE(PointNear(made->b, {300, 30}, 1e-6L));
    EXPECT_TRUE(PointNear(made->e, {300, 570}, 1e-6L));
    EXPECT_TRUE(PointNear(r.Top->e, made->b, 1e-6L));
    EXPECT_TRUE(PointNear(r.Bottom->b, made->e, 1e-6L));
    EXPECT_TRUE(made->Links.Abutting.contains(r.Top));
    EXPECT_TRUE(r.Bottom->Links.Abutting.contains(made));
    EXPECT_FALSE(r.Frame.Planes.isEmpty());
    for (const TPlane *plane : r.Frame.Planes)
        for (const TPlaneVertex &v : plane->Vertices)
            EXPECT_NE(v.SideBar, mullion);
}

// The separating bar takes the first frame bar's profile and type 1, its joints are freed at
// both ends and at the bars it ends on, bars laid along others go, and its outer edge stays where
// it was.
TEST(MainFrameBarReplace, ReleaseImpostJoints)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    TImpost *added = r.AddTransom(300, false);
    added->Added = 1;
    r.Mullion->Ends.JointB = {7, 3};
    r.Mullion->Ends.JointKindE = TJointKind::Mechanical;
    r.Top->Links.NeighbourE = r.Mullion; // the top's end at the mullion is freed too
    r.Top->Ends.JointE = {8, 3};
    const double oldWidth = r.Mullion->Width;
    r.Left->ProfId = 555;
    r.Left->Prof.ID = 555;
    r.Left->Prof.GABAR += 40;
    r.Left->RefreshWidths();
    ASSERT_NE(r.Left->Width, oldWidth);
    ASSERT_TRUE(r.Frame.ReleaseImpostJoints(r.Mullion));
    EXPECT_FALSE(r.Frame.Bars.contains(added));
    EXPECT_EQ(r.Mullion->ProfType, 1);
    EXPECT_EQ(r.Mullion->ProfId, 555);
    EXPECT_EQ(r.Mullion->Ends.JointB.Flags, 0);
    EXPECT_EQ(r.Mullion->Ends.JointKindE, TJointKind::Welded);
    EXPECT_EQ(r.Top->Ends.JointE.Flags, 0);
    EXPECT_EQ(r.Mullion->Width, r.Left->Width);
    EXPECT_NEAR(double(r.Mullion->b.X), 500 + (oldWidth - r.Mullion->Width) / 2, 1e-6);
}

// Without a cover strip on the bar, or a hinged sash bar in the sash, nothing changes.
TEST(MainFrameBarReplace, SplitBarAtCoverStripWithoutStripOrHinge)
{
    for (const bool withStrip : {false, true}) {
        SCOPED_TRACE(withStrip);
        RectangleFrame r;
        TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &r.Frame;
        TImpost *strip = nullptr;
        if (withStrip) {
            strip = r.AddTransom(300, false);
            strip->ProfType = 12;
        }
        const TGeoPoint b = r.Mullion->b, e = r.Mullion->e;
        const qsizetype count = r.Frame.Bars.size();
        EXPECT_TRUE(r.Frame.SplitBarAtCoverStrip(sash, r.Mullion));
        EXPECT_EQ(r.Frame.Bars.size(), count);
        EXPECT_TRUE(SamePoint(r.Mullion->b, b));
        EXPECT_TRUE(SamePoint(r.Mullion->e, e));
        EXPECT_EQ(r.Mullion->Links.NeighbourB, r.Top);
    }
}

// The bar between a new sash and its neighbour, with a cover strip across it: the part from the
// bar the sash's hinge side rests on up to the strip becomes a frame bar, and the rest of the bar
// now ends on the strip.
TEST(MainFrameBarReplace, SplitBarAtCoverStrip)
{
    RectangleFrame r;
    TImpost *strip = r.AddTransom(300, false);
    strip->ProfType = 12;
    r.Frame.RebuildPlanes();
    TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
    sash->ParentFrame = &r.Frame;
    sash->OVBase = &r.Lookup;
    TImpost *hingeBar = sash->Bars.append(PlainBar::Make(sash, 3));
    hingeBar->Kind = TBarKind::SashBar;
    hingeBar->ParentBars.append(r.Top);
    hingeBar->Fittings.append(std::make_unique<TFittings>(hingeBar))->MarkerKind = TFittings::Hinge1;

    const qsizetype count = r.Frame.Bars.size();
    EXPECT_TRUE(r.Frame.SplitBarAtCoverStrip(sash, r.Mullion));
    EXPECT_EQ(r.Frame.Bars.size(), count + 1);
    EXPECT_EQ(r.Mullion->Links.NeighbourB, strip);
    EXPECT_TRUE(PointNear(r.Mullion->b, {500, 300}, 1e-6L));
    EXPECT_FALSE(r.Mullion->Links.Abutting.contains(strip));
    EXPECT_TRUE(strip->Links.Abutting.contains(r.Mullion));
    TImpost *made = r.Frame.Bars.last();
    EXPECT_EQ(made->Kind, TBarKind::FrameBar);
    EXPECT_EQ(made->Links.NeighbourB, r.Top);
    EXPECT_NEAR(double(made->e.Y), 300, 1e-6);
    hingeBar->Fittings.clear();
}
