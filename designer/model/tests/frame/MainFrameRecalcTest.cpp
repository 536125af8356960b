#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

bool HasPlaneBox(const TMainFrame &frame, const vh::gdi::TRect &box)
{
    return std::any_of(frame.Planes.begin(), frame.Planes.end(),
                       [&box](const TPlane *p) { return CornerBox(*p) == box; });
}

} // namespace

// A mullion moved by hand is fitted between its neighbours again, its outline follows and the
// openings are found again either side of it.
TEST(MainFrameRecalc, MovedImpostIsRefittedAndThePlanesRebuilt)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    ASSERT_TRUE(HasPlaneBox(r.Frame, {60, 60, 470, 540}));
    r.Mullion->b = {600, 30};
    r.Mullion->e = {600, 570};
    r.Frame.RecalcBars();
    EXPECT_TRUE(PointNear(r.Mullion->Mid, {600, 300}, 1e-6L));
    EXPECT_NEAR(double(r.Mullion->b1.X + r.Mullion->b2.X) / 2, 600, 1e-6);
    EXPECT_EQ(r.Frame.Planes.size(), 2);
    EXPECT_TRUE(HasPlaneBox(r.Frame, {60, 60, 570, 540}));
    EXPECT_TRUE(HasPlaneBox(r.Frame, {630, 60, 940, 540}));
}

// The frame bars whose axes come from the contour again: all of them, those with a neighbour that
// is no impost, or those with an impost neighbour. The top here ends only on the mullion.
TEST(MainFrameRecalc, FrameBarJointsByNeighbourKind)
{
    struct Case {
        int Type;
        bool Left, Bottom, Right, Top;
    } cases[] = {{0, true, true, true, true}, {1, true, true, true, false}, {2, false, false, false, true}};
    const TGeoPoint away{-99, -99};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type);
        RectangleFrame r;
        for (TImpost *bar : {r.Left, r.Bottom, r.Right, r.Top}) {
            bar->DimPntB = bar->b1;
            bar->DimPntE = bar->e2;
        }
        r.Top->Links.NeighbourB = nullptr;
        r.Top->Links.NeighbourE = r.Mullion;
        r.Mullion->DimPntE = {0, 600};
        for (TImpost *bar : r.Frame.Bars)
            bar->b = bar->e = away;
        r.Frame.UpdateFrameBarJoints(c.Type);
        const auto moved = [&away](const TImpost *bar) { return !SamePoint(bar->b, away) || !SamePoint(bar->e, away); };
        EXPECT_EQ(moved(r.Left), c.Left);
        EXPECT_EQ(moved(r.Bottom), c.Bottom);
        EXPECT_EQ(moved(r.Right), c.Right);
        EXPECT_EQ(moved(r.Top), c.Top);
        EXPECT_FALSE(moved(r.Mullion));
    }
}

// The mark around the hovered bar end of the joint tool, in the frame and in its sashes.
TEST(MainFrameRecalc, EndMarker)
{
    RectangleFrame r;
    TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
    r.Frame.HighlightedJoint = &r.Left->b;
    TGeoPoint end{100.4, 200.6};
    sash->HighlightedJoint = &end;
    vh::gdi::RecordingDeviceContext dc;
    r.Frame.DrawEndMarker(dc);
    const std::vector<const vh::gdi::RecordedCall *> circles = dc.callsNamed(QStringLiteral("Ellipse"));
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0]->args, (std::vector<int>{20, 20, 40, 40}));
    EXPECT_EQ(circles[1]->args, (std::vector<int>{90, 190, 110, 210}));
}
