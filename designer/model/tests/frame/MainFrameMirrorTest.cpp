#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

void ExpectSamePoints(const std::vector<TGeoPoint> &a, const std::vector<TGeoPoint> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(PointNear(a[i], b[i], 1e-6L)) << i;
}

std::vector<TImpost *> BarOrder(const TMainFrame &frame) { return {frame.Bars.begin(), frame.Bars.end()}; }

} // namespace

// The axis runs down the middle of the outer openings' whole-pixel box, the normal across it;
// without outer openings both stay as they were.
TEST(MainFrameMirror, AxisFromTheOuterBox)
{
    RectangleFrame r;
    TGeoPoint normal{7, 7};
    TGeoLine line{1, 2, 3};
    r.Frame.MirrorAxis(normal, line);
    EXPECT_TRUE(SamePoint(normal, {7, 7}));
    EXPECT_EQ(line.C, 3);
    r.Frame.RebuildPlanes();
    r.Frame.MirrorAxis(normal, line);
    EXPECT_TRUE(PointNear(normal, {-1, 0}));
    EXPECT_NEAR(double(line.A * 500 + line.C), 0, 1e-9);
    EXPECT_NEAR(double(line.B), 0, 1e-9);
}

// Mirroring turns every sash kind into its mirror kind and back, and twice restores every point
// and the order of the bars; once puts the left bar where the right one was.
TEST(MainFrameMirror, TwiceRestoresKindsPointsAndBarOrder)
{
    const std::pair<TFrameKind, TFrameKind> kinds[] = {
        {TFrameKind::Outer, TFrameKind::Outer},         {TFrameKind::TurnL, TFrameKind::TurnR},
        {TFrameKind::TurnR, TFrameKind::TurnL},         {TFrameKind::TiltTurnL, TFrameKind::TiltTurnR},
        {TFrameKind::TiltTurnR, TFrameKind::TiltTurnL}, {TFrameKind::StulpR, TFrameKind::StulpL},
        {TFrameKind::StulpL, TFrameKind::StulpR},       {TFrameKind::Transom, TFrameKind::Transom},
        {TFrameKind::Unnamed, TFrameKind::Unnamed},     {TFrameKind::TopHung, TFrameKind::TopHung},
        {TFrameKind::Sliding1, TFrameKind::Sliding2},   {TFrameKind::Sliding2, TFrameKind::Sliding1},
    };
    for (const auto &[kind, mirrored] : kinds) {
        SCOPED_TRACE(int(kind));
        RectangleFrame r;
        r.Frame.RebuildPlanes();
        TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &r.Frame;
        sash->KindCode = kind;
        const std::vector<TGeoPoint> before = AllBarPoints(r.Frame);
        const std::vector<TImpost *> order = BarOrder(r.Frame);
        const TGeoPoint leftB = r.Left->b;

        TGeoPoint normal;
        TGeoLine line;
        r.Frame.Mirror(normal, line, false);
        EXPECT_EQ(sash->KindCode, mirrored);
        EXPECT_EQ(r.Frame.KindCode, TFrameKind::Outer);
        EXPECT_NEAR(double(r.Left->b.X + r.Left->e.X) / 2, 1000 - double(leftB.X), 1e-6);
        EXPECT_NE(BarOrder(r.Frame), order);

        r.Frame.Mirror(normal, line, false);
        EXPECT_EQ(sash->KindCode, kind);
        EXPECT_EQ(BarOrder(r.Frame), order);
        ExpectSamePoints(AllBarPoints(r.Frame), before);
    }
}

// The view from the other side: the hinge sign turns, the points are mirrored, and twice restores
// both; a sash takes the same axis.
TEST(MainFrameMirror, FlipViewTwice)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    r.Frame.HingeSign = -1;
    TMainFrame *sash = r.Frame.Sashes.append(std::make_unique<TMainFrame>());
    sash->ParentFrame = &r.Frame;
    sash->HingeSign = 1;
    const std::vector<TGeoPoint> before = AllBarPoints(r.Frame);
    TGeoPoint normal;
    TGeoLine line;
    r.Frame.FlipView(normal, line, false);
    EXPECT_EQ(r.Frame.HingeSign, 1);
    EXPECT_EQ(sash->HingeSign, -1);
    EXPECT_TRUE(PointNear(r.Mullion->b, {500, 30}, 1e-6L));
    EXPECT_TRUE(PointNear(r.Left->b, {970, 30}, 1e-6L));
    r.Frame.FlipView(normal, line, false);
    EXPECT_EQ(r.Frame.HingeSign, -1);
    EXPECT_EQ(sash->HingeSign, 1);
    ExpectSamePoints(AllBarPoints(r.Frame), before);
}
