#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

namespace {

const TGeoPoint Unset{-1, -1};

} // namespace

// A decorative bar has no dimension points; a door-frame bar hands out both fields unchanged.
TEST(ImpostDimPoints, DecorativeAndDoorFrameBars)
{
    PlainRectangle r;
    TImpost &bar = *r.Left;
    bar.DimPntB = bar.DimPntE = Unset;
    TGeoPoint *atB = &bar.b, *atE = &bar.e;
    bar.IsDecor = 1;
    bar.DimensionPoints(atB, atE);
    EXPECT_EQ(atB, nullptr);
    EXPECT_EQ(atE, nullptr);

    bar.IsDecor = 0;
    bar.Kind = TBarKind::DoorFrameBar;
    bar.DimensionPoints(atB, atE);
    EXPECT_EQ(atB, &bar.DimPntB);
    EXPECT_EQ(atE, &bar.DimPntE);
    EXPECT_POINT(bar.DimPntB, Unset);
    EXPECT_POINT(bar.DimPntE, Unset);
}

// A sash bar measures along its overlap line: welded ends take its ends; an end that abuts an
// impost takes the middle of the impost's end lying on that line, one that abuts another sash
// bar the crossing of the two overlap lines, or its own end when they are parallel.
TEST(ImpostDimPoints, SashBarEnds)
{
    PlainRectangle r;
    TImpost &sash = *r.Top;
    TImpost &other = *r.Left;
    sash.Kind = other.Kind = TBarKind::SashBar;
    SetStraight(sash, {970, 30}, {30, 30}, {}, {}, {}, {});
    sash.OverlapB2 = {950, 50};
    sash.OverlapE1 = {50, 50};
    TGeoPoint *atB = nullptr, *atE = nullptr;
    sash.DimensionPoints(atB, atE);
    EXPECT_EQ(atB, &sash.DimPntB);
    EXPECT_EQ(atE, &sash.DimPntE);
    EXPECT_POINT(sash.DimPntB, sash.OverlapB2);
    EXPECT_POINT(sash.DimPntE, sash.OverlapE1);

    sash.Ends.JointKindE = TJointKind::Mechanical;
    sash.Ends.JointE.Flags = 2;
    other.OverlapB2 = {20, 0};
    other.OverlapE1 = {20, 600};
    sash.DimensionPoints(atB, atE);
    EXPECT_POINT(sash.DimPntE, TGeoPoint({20, 50}));

    other.OverlapB2 = {0, 50};
    other.OverlapE1 = {-100, 50};
    sash.DimensionPoints(atB, atE);
    EXPECT_POINT(sash.DimPntE, sash.OverlapE1);

    other.Kind = TBarKind::Impost;
    SetStraight(other, {}, {}, {10, 50}, {30, 50}, {0, 0}, {0, 10});
    sash.DimensionPoints(atB, atE);
    EXPECT_POINT(sash.DimPntE, TGeoPoint({20, 50}));
    SetStraight(other, {}, {}, {0, 0}, {0, 10}, {0, 20}, {0, 30});
    sash.DimensionPoints(atB, atE);
    EXPECT_POINT(sash.DimPntE, sash.e);
}

// A frame bar measures along its e1-b2 side: welded and running-through ends take their corner;
// an end that abuts a straight bar takes the crossing of that side with the neighbour's side
// away from it, where the outer corner of the node lies.
TEST(ImpostDimPoints, FrameBarEnds)
{
    struct Row {
        uint8_t JointKind, Flags;
        TGeoPoint Expected;
    };
    const Row rows[] = {
        {0, 0, {60, 60}},
        {1, 1, {60, 60}},
        {1, 2, {0, 60}},
        {1, 3, {0, 60}},
        {1, 0, Unset},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.JointKind) << " " << int(row.Flags));
        PlainRectangle r;
        TImpost &top = *r.Top;
        top.Ends.JointKindE = static_cast<TJointKind>(row.JointKind);
        top.Ends.JointE.Flags = row.Flags;
        top.DimPntE = Unset;
        TGeoPoint *atB = nullptr, *atE = nullptr;
        top.DimensionPoints(atB, atE);
        EXPECT_EQ(atE, &top.DimPntE);
        EXPECT_POINT(top.DimPntE, row.Expected);
        EXPECT_POINT(top.DimPntB, TGeoPoint({940, 60}));
    }
}

// The dimension point of an impost end by the kind of the bar it ends on and by which of the two
// bars is vertical or horizontal (s for the impost, t for the neighbour). The mullion's end b
// middle is (500, 60), and out of the bar is up.
TEST(ImpostDimPoints, ImpostEndTable)
{
    struct Row {
        uint8_t Kind;
        bool S, T;
        TGeoPoint Expected;
    };
    const Row rows[] = {
        {0, true, true, {500, 30}},   {0, true, false, {500, 60}},  {0, false, true, {500, 30}},
        {0, false, false, {500, 60}}, {3, true, true, {500, 0}},    {3, true, false, {500, 60}},
        {3, false, true, {500, 0}},   {3, false, false, {500, 60}}, {1, true, true, {500, -5}},
        {1, true, false, {500, 60}},  {1, false, true, {500, 0}},   {1, false, false, {500, 60}},
        {2, true, true, Unset},       {2, false, false, Unset},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.Kind) << " " << row.S << " " << row.T);
        PlainRectangle r;
        TImpost &m = *r.Mullion;
        TImpost &q = *r.Top;
        // A sash bar's dimensions follow the first of its parent bars that is no sash bar.
        TImpost &parent = *r.AddBar(TBarKind::FrameBar);
        SetStraight(parent, {}, {}, {}, {0, -5}, {1000, -5}, {});
        TImpost &sashParent = *r.AddBar(TBarKind::SashBar);
        sashParent.ParentBars = {&parent};
        q.ParentBars = {&sashParent};
        q.Kind = static_cast<TBarKind>(row.Kind);
        m.PosFlags = row.S ? 0x10 : 0;
        q.PosFlags = row.T ? 0x20 : 0;
        m.DimPntB = Unset;
        TGeoPoint *atB = nullptr, *atE = nullptr;
        m.DimensionPoints(atB, atE);
        EXPECT_EQ(atB, &m.DimPntB);
        EXPECT_POINT(m.DimPntB, row.Expected);
    }
}

// With sash bars dimensioned, a sash-bar neighbour's own overlap line is followed; a sash bar
// without parents gives no line and the point stays.
TEST(ImpostDimPoints, ImpostEndAtSashBar)
{
    PlainRectangle r;
    TImpost &m = *r.Mullion;
    TImpost &q = *r.Top;
    q.Kind = TBarKind::SashBar;
    m.PosFlags = 0x10;
    q.PosFlags = 0x20;
    q.OverlapB2 = {0, 20};
    q.OverlapE1 = {1000, 20};
    m.DimPntB = Unset;
    TGeoPoint *atB = nullptr, *atE = nullptr;
    m.DimensionPoints(atB, atE);
    EXPECT_POINT(m.DimPntB, Unset);
    r.Frame.DimSettings = TDimSettings{1};
    m.DimensionPoints(atB, atE);
    EXPECT_POINT(m.DimPntB, TGeoPoint({500, 20}));
}

// An impost end with a stop on a bar that carries no other impost gives no dimension point,
// unless the impost runs through there (flags exactly 1: the end's middle). Another impost on
// that bar continues the dimensions and the end counts again.
TEST(ImpostDimPoints, ImpostEndWithoutDimensionPoint)
{
    PlainRectangle r;
    TImpost &m = *r.Mullion;
    m.Links.CornerFlags = 1; // stops on the top bar
    m.DimPntB = Unset;
    for (uint8_t flags : {0, 3}) {
        m.Ends.JointB.Flags = flags;
        TGeoPoint *atB = &m.b, *atE = nullptr;
        m.DimensionPoints(atB, atE);
        EXPECT_EQ(atB, nullptr);
        EXPECT_EQ(atE, &m.DimPntE);
        EXPECT_POINT(m.DimPntB, Unset);
    }
    m.Ends.JointB.Flags = 1;
    TGeoPoint *atB = nullptr, *atE = nullptr;
    m.DimensionPoints(atB, atE);
    EXPECT_EQ(atB, &m.DimPntB);
    EXPECT_POINT(m.DimPntB, TGeoPoint({500, 60}));

    m.Ends.JointB.Flags = 0;
    TImpost &post = *r.AddBar(TBarKind::Impost);
    SetStraight(post, {700, 30}, {700, 570}, {}, {}, {}, {});
    r.Top->Links.Abutting.append(&post);
    m.DimensionPoints(atB, atE);
    EXPECT_EQ(atB, &m.DimPntB);
}

// The count of dimension points: frame bars 2, T and Z sections 2 more, an arc 1 more (3 for an
// arc longer than a half circle); sash bars only when sash bars are counted; imposts one per end
// that gives a point, none when added alongside another bar.
TEST(ImpostDimPoints, DimPointCount)
{
    PlainRectangle r;
    TImpost &frameBar = *r.Left;
    frameBar.ZT = 'T';
    EXPECT_EQ(frameBar.DimPointCount(1), 4);
    frameBar.ZT = 'L';
    EXPECT_EQ(frameBar.DimPointCount(1), 2);
    frameBar.Shape = TBarShape::Arc;
    EXPECT_EQ(frameBar.DimPointCount(1), 3);
    frameBar.e1b2 = std::make_unique<TGeoArc>();
    frameBar.e1b2->IsMajor = 1;
    EXPECT_EQ(frameBar.DimPointCount(1), 5);

    frameBar.Kind = TBarKind::SashBar;
    EXPECT_EQ(frameBar.DimPointCount(1), 0);
    EXPECT_EQ(frameBar.DimPointCount(11), 2);

    TImpost &m = *r.Mullion;
    EXPECT_EQ(m.DimPointCount(1), 2);
    m.Links.CornerFlags = 2; // the end e stops on the bottom bar, which carries no other impost
    EXPECT_EQ(m.DimPointCount(1), 1);
    EXPECT_EQ(m.DimPointCount(4), 0);
    EXPECT_EQ(m.DimPointCount(3), 1);
    m.Added = 1;
    EXPECT_EQ(m.DimPointCount(1), 0);
}

TEST(ImpostDimPoints, CompareRange)
{
    struct Row {
        double A, B;
        Extended V;
        int32_t Expected;
    };
    const Row rows[] = {
        {1, 1, 1.00005L, 0}, {0, 10, -1, -1}, {0, 10, 10, 0}, {10, 0, 11, 1}, {10, 0, 5, 0},
        {0, 10, std::numeric_limits<Extended>::quiet_NaN(), 1},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CompareRange(row.A, row.B, row.V), row.Expected) << row.A << " " << row.B << " " << double(row.V);
}

// Arched frame bars: a shorter arc gives its last bulge beyond the chord, a longer one up to
// three; without its outer arc a bar hands out only ArcDim1, unchanged.
TEST(ImpostDimPoints, ArcDimPoints)
{
    PlainRectangle r;
    TImpost &bar = *r.Top;
    TGeoPoint dummy;
    TGeoPoint *o1 = nullptr, *o2 = &dummy, *o3 = &dummy;
    bar.ArcDim1 = Unset;
    bar.ArcDimPoints(o1, o2, o3);
    EXPECT_EQ(o1, &bar.ArcDim1);
    EXPECT_EQ(o2, &dummy);
    EXPECT_POINT(bar.ArcDim1, Unset);

    // The top of a shallow arch from e1 (1000, 300) to b2 (0, 300) about (500, 700).
    bar.e1 = {1000, 300};
    bar.b2 = {0, 300};
    bar.e1b2 = std::make_unique<TGeoArc>();
    const double radius = std::hypot(500.0, 400.0);
    ASSERT_TRUE(ArcBy3Points(&bar.e1, &bar.b2, {500, 700 - radius}, *bar.e1b2));
    bar.ArcDimPoints(o1, o2, o3);
    EXPECT_EQ(o1, &bar.ArcDim1);
    EXPECT_EQ(o2, &dummy);
    EXPECT_POINT(bar.ArcDim1, TGeoPoint({0, 700 - radius}));

    // Most of the circle of radius 100 about the origin, open between 20 and 70 degrees: all
    // four extremes bulge beyond the chord; the first three are handed out.
    const double pi = std::acos(-1.0);
    bar.e1 = {100 * std::cos(20 * pi / 180), 100 * std::sin(20 * pi / 180)};
    bar.b2 = {100 * std::cos(70 * pi / 180), 100 * std::sin(70 * pi / 180)};
    ASSERT_TRUE(ArcBy3Points(&bar.e1, &bar.b2, {-100 / std::sqrt(2.0), -100 / std::sqrt(2.0)}, *bar.e1b2));
    ASSERT_EQ(bar.e1b2->IsMajor, 1);
    bar.ArcDimPoints(o1, o2, o3);
    EXPECT_EQ(o1, &bar.ArcDim1);
    EXPECT_EQ(o2, &bar.ArcDim2);
    EXPECT_EQ(o3, &bar.ArcDim3);
    EXPECT_TRUE(PointNear(bar.ArcDim1, {-100, 100}, 0.1L));
    EXPECT_TRUE(PointNear(bar.ArcDim2, {-100, -100}, 0.1L));
    EXPECT_TRUE(PointNear(bar.ArcDim3, {100, 100}, 0.1L));
}

// The side line of a straight bar away from another bar; the outline arc of an arc bar on the
// other bar's side, none for a straight bar.
TEST(ImpostDimPoints, SideLineAndArcFacing)
{
    PlainRectangle r;
    const TGeoLine line = r.Left->SideLineFacing(r.Top);
    EXPECT_NEAR(static_cast<double>(LineValueAt({0, 123}, line)), 0, 1e-9);
    EXPECT_EQ(r.Left->SideArcFacing(r.Top), nullptr);

    TImpost &arch = *r.Top;
    arch.Shape = TBarShape::Arc;
    arch.b = {1000, 300};
    arch.e = {0, 300};
    arch.be = std::make_unique<TGeoArc>();
    const double radius = std::hypot(500.0, 400.0);
    ASSERT_TRUE(ArcBy3Points(&arch.b, &arch.e, {500, 700 - radius}, *arch.be));
    arch.b1 = {1000 - 30, 300};
    arch.e2 = {30, 300};
    arch.b2 = {1000 + 30, 300};
    arch.e1 = {-30, 300};
    TImpost &below = *r.Mullion;
    SetStraight(below, {500, 700 - radius}, {500, 570}, {}, {}, {}, {});
    below.Links.NeighbourB = &arch;
    const std::unique_ptr<TGeoArc> side = arch.SideArcFacing(&below);
    ASSERT_NE(side, nullptr);
    EXPECT_NEAR(static_cast<double>(side->Radius), static_cast<double>(PntDistance(arch.b1, arch.be->Centre)), 1e-9);
    EXPECT_POINT(side->Points[0], arch.b1);
    EXPECT_POINT(side->Points[ArcPointCount - 1], arch.e2);
}
