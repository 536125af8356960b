#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>
#include <vector>

namespace {

// A bar of its own, outside any frame, with the bar class's own outline rules.
struct LoneBar : TImpost {
    LoneBar(TBarKind kind, double width, double w2, char zt)
    {
        Kind = kind;
        Width = width;
        W2 = w2;
        ZT = zt;
    }
};

// A horizontal bar from (0, 0) to (1000, 0), 60 wide: d = (1, 0), n(d) = (0, -1), so the b1-e2
// side runs at y = 30 and the b2-e1 side at y = -30.
void MakeHorizontal(TImpost &bar)
{
    SetStraight(bar, {0, 0}, {1000, 0}, {0, 30}, {0, -30}, {1000, -30}, {1000, 30});
}

void ExpectLine(const TGeoPoint (&line)[2], TGeoPoint through, TGeoPoint dir)
{
    EXPECT_POINT(line[0], through);
    EXPECT_POINT(line[1], PntAdd(through, dir));
}

std::unique_ptr<TGeoArc> Circle(TGeoPoint centre, Extended radius, TGeoPoint middle = {})
{
    auto arc = std::make_unique<TGeoArc>();
    arc->Centre = centre;
    arc->Radius = radius;
    arc->Middle = middle;
    return arc;
}

} // namespace

// One pinned corner keeps the axis direction; two corners of one long side give it. The pinned
// corner's side passes through it, the other side lies w further along n(d), the axis at w/2.
TEST(ImpostManualCornerLines, OneCornerOrOneSide)
{
    struct Row {
        const char *Name;
        uint8_t Flags;
        TGeoPoint TImpost::*Pinned1;
        TGeoPoint At1;
        TGeoPoint TImpost::*Pinned2;
        TGeoPoint At2;
        int Case;
        TGeoPoint Side1, Side2, Axis, Dir;
    };
    const Row rows[] = {
        {"b1", 0x08, &TImpost::b1, {0, 40}, nullptr, {}, 1, {0, 40}, {0, -20}, {0, 10}, {1, 0}},
        {"b2", 0x10, &TImpost::b2, {0, -40}, nullptr, {}, 1, {0, 20}, {0, -40}, {0, -10}, {1, 0}},
        {"e1", 0x20, &TImpost::e1, {1000, -40}, nullptr, {}, 1, {1000, 20}, {1000, -40}, {1000, -10}, {1, 0}},
        {"e2", 0x40, &TImpost::e2, {1000, 40}, nullptr, {}, 1, {1000, 40}, {1000, -20}, {1000, 10}, {1, 0}},
        // n(0.6, 0.8) = (0.8, -0.6) and n(0.8, 0.6) = (0.6, -0.8).
        {"b1 and e2", 0x48, &TImpost::b1, {0, 40}, &TImpost::e2, {600, 840}, 2, {0, 40}, {48, 4}, {24, 22}, {0.6, 0.8}},
        {"b2 and e1", 0x30, &TImpost::b2, {0, -40}, &TImpost::e1, {800, 560}, 2, {-36, 8}, {0, -40}, {-18, -16},
         {0.8, 0.6}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LoneBar bar(TBarKind::Impost, 60, 0, 'L');
        MakeHorizontal(bar);
        bar.*row.Pinned1 = row.At1;
        if (row.Pinned2)
            bar.*row.Pinned2 = row.At2;
        bar.Links.CornerFlags = row.Flags;
        TCornerLines lines;
        ASSERT_EQ(bar.ManualCornerLines(lines), row.Case);
        ExpectLine(lines.Side1, row.Side1, row.Dir);
        ExpectLine(lines.Side2, row.Side2, row.Dir);
        ExpectLine(lines.Axis, row.Axis, row.Dir);
        EXPECT_POINT(lines.Dir, row.Dir);
    }
}

// Two opposite corners 500 apart with w = 60: the strip is turned from the diagonal by the angle
// whose sine is 0.12 (towards +y for b1 and e1, the other way for b2 and e2), and each corner lies
// on its own side of the strip.
TEST(ImpostManualCornerLines, OppositeCorners)
{
    struct Row {
        const char *Name;
        uint8_t Flags;
        TGeoPoint TImpost::*OnSide1;
        TGeoPoint TImpost::*OnSide2;
        double Sine;
    };
    const Row rows[] = {
        {"b1 and e1", 0x28, &TImpost::b1, &TImpost::e1, 0.12},
        {"b2 and e2", 0x50, &TImpost::e2, &TImpost::b2, -0.12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LoneBar bar(TBarKind::Impost, 60, 0, 'L');
        MakeHorizontal(bar);
        // The reference corner (b1 or b2) at the origin, the other 500 along x.
        bar.b1 = bar.b2 = {0, 0};
        bar.e1 = bar.e2 = {500, 0};
        bar.Links.CornerFlags = row.Flags;
        TCornerLines lines;
        ASSERT_EQ(bar.ManualCornerLines(lines), 3);
        EXPECT_NEAR(double(lines.Dir.Y), row.Sine, 1e-12);
        EXPECT_NEAR(double(lines.Dir.X), std::sqrt(1 - 0.12 * 0.12), 1e-12);
        EXPECT_NEAR(double(LineValueAt(bar.*row.OnSide1, LineByPoints(lines.Side1[0], lines.Side1[1]))), 0, 1e-9);
        EXPECT_NEAR(double(LineValueAt(bar.*row.OnSide2, LineByPoints(lines.Side2[0], lines.Side2[1]))), 0, 1e-9);
        // The second side is the first moved by w along n(d), the axis halfway.
        const TGeoPoint n = VecTurnedCw(lines.Dir);
        EXPECT_POINT(lines.Side2[0], PntAdd(lines.Side1[0], PntScale(n, 60)));
        EXPECT_POINT(lines.Axis[0], PntAdd(lines.Side1[0], PntScale(n, 30)));
    }
}

// Sets of pinned corners without lines: both corners of one end, three corners, a stop point
// beside a corner, opposite corners closer than the width. JoinEndAtCorner then leaves the end
// to the other cuts and changes nothing. Placing the bar again looks at the corners alone, so a
// stop point beside a corner does not keep it from an axis.
TEST(ImpostManualCornerLines, UnhandledSetsGiveNothing)
{
    struct Row {
        const char *Name;
        uint8_t Flags;
        bool CloseCorners; // e1 moved to 50 from b1
        bool AxisFromCorners;
    };
    const Row rows[] = {
        {"nothing pinned", 0, false, false},
        {"b1 and b2", 0x18, false, false},
        {"e1 and e2", 0x60, false, false},
        {"three corners", 0x38, false, false},
        {"stop point and b1", 0x09, false, true},
        {"opposite corners 50 apart", 0x28, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        RectangleFrame r;
        TImpost &t = *r.AddTransom(300, true);
        if (row.CloseCorners)
            t.e1 = PntAdd(t.b1, {30, -40});
        t.Links.CornerFlags = row.Flags;
        TCornerLines lines;
        EXPECT_EQ(t.ManualCornerLines(lines), 0);
        TGeoPoint ends[2];
        EXPECT_EQ(t.AxisFromCorners(ends[0], ends[1]), row.AxisFromCorners);

        const TGeoPoint before[] = {t.b1, t.b2, t.e1, t.e2};
        EXPECT_FALSE(t.JoinEndAtCorner(&t.b));
        EXPECT_FALSE(t.JoinEndAtCorner(&t.e));
        const TGeoPoint after[] = {t.b1, t.b2, t.e1, t.e2};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(SamePoint(after[i], before[i])) << i;
    }
}

// The plain bars of a frame: the mullion's b1 is pinned off its present place. Against the
// straight top and bottom bars the ends are cut at the edge facing the mullion, along the side
// lines the pinned corner gives (x = 450 and x = 510); the same through JoinEnd.
TEST(ImpostJoinEndAtCorner, StraightNeighbours)
{
    for (const bool throughJoinEnd : {false, true}) {
        SCOPED_TRACE(throughJoinEnd ? "JoinEnd" : "JoinEndAtCorner");
        RectangleFrame r;
        TImpost &m = *r.Mullion;
        m.b1 = {450, 100};
        m.Links.CornerFlags = 0x08;
        if (throughJoinEnd) {
            m.JoinEnd(&m.b, m.Links.NeighbourB);
            m.JoinEnd(&m.e, m.Links.NeighbourE);
        } else {
            EXPECT_TRUE(m.JoinEndAtCorner(&m.b));
            EXPECT_TRUE(m.JoinEndAtCorner(&m.e));
        }
        EXPECT_POINT(m.b1, (TGeoPoint{450, 60}));
        EXPECT_POINT(m.b2, (TGeoPoint{510, 60}));
        EXPECT_POINT(m.e2, (TGeoPoint{450, 540}));
        EXPECT_POINT(m.e1, (TGeoPoint{510, 540}));
    }
}

// A vertical bar pinned at b1 (sides x = 450 and x = 510) under an arc about (500, 1000) of axis
// radius 900 and outline radii 870 and 930: whichever outline arc is the inner one, the corners
// lie on it, where the bar meets the arc's near edge.
TEST(ImpostJoinEndAtCorner, ArcNeighbour)
{
    const TGeoPoint centre{500, 1000};
    for (const bool innerIsFirst : {true, false}) {
        SCOPED_TRACE(innerIsFirst ? "inner b1-e2" : "inner e1-b2");
        LoneBar arc(TBarKind::FrameBar, 60, 0, 'L');
        arc.Shape = TBarShape::Arc;
        arc.be = Circle(centre, 900);
        arc.b1e2 = Circle(centre, innerIsFirst ? 870 : 930);
        arc.e1b2 = Circle(centre, innerIsFirst ? 930 : 870);
        LoneBar bar(TBarKind::Impost, 60, 0, 'L');
        SetStraight(bar, {500, 100}, {500, 600}, {450, 150}, {530, 100}, {530, 600}, {470, 600});
        bar.Links.NeighbourB = &arc;
        bar.Links.CornerFlags = 0x08;
        EXPECT_TRUE(bar.JoinEndAtCorner(&bar.b));
        EXPECT_POINT(bar.b1, (TGeoPoint{450, 1000 - std::sqrt(870.0 * 870 - 50 * 50)}));
        EXPECT_POINT(bar.b2, (TGeoPoint{510, 1000 - std::sqrt(870.0 * 870 - 10 * 10)}));
    }
}

// The end extent of a horizontal bar (Mid (500, 0), w 60, W2 10) with mitred ends: b1 (70, 30),
// b2 (130, -30), e1 (930, -30), e2 (870, 30), the overlap corners 10 further out on the same
// mitre lines. A corner joint ends at the farther projection of the outline corners, or of the
// overlap corners for a sash bar and a T or Z frame bar. A butt joint ends where the cut line
// through the end's corners meets the edge lines 40 from the axis, except that an L frame bar's
// b2-e1 edge is its drawn side at 30.
TEST(ImpostEndExtent, CornerAndButtJoints)
{
    struct Row {
        const char *Name;
        uint8_t Kind;
        char ZT;
        uint8_t JointKind;
        double AtB, AtE; // x of the result on the axis
    };
    const Row rows[] = {
        {"frame bar L, corner", 3, 'L', 0, 70, 930},
        {"frame bar T, corner", 3, 'T', 0, 60, 940},
        {"frame bar Z, corner", 3, 'Z', 0, 60, 940},
        {"sash bar, corner", 1, 'L', 0, 60, 940},
        {"impost, corner", 0, 'T', 0, 70, 930},
        {"frame bar L, butt", 3, 'L', 1, 60, 930},
        {"frame bar T, butt", 3, 'T', 1, 60, 940},
        {"sash bar, butt", 1, 'L', 1, 60, 940},
        {"impost, butt", 0, 'T', 1, 60, 940},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LoneBar bar(static_cast<TBarKind>(row.Kind), 60, 10, row.ZT);
        SetStraight(bar, {100, 0}, {900, 0}, {70, 30}, {130, -30}, {930, -30}, {870, 30});
        bar.OverlapB1 = {60, 40};
        bar.OverlapB2 = {140, -40};
        bar.OverlapE1 = {940, -40};
        bar.OverlapE2 = {860, 40};
        bar.Ends.JointKindB = bar.Ends.JointKindE = static_cast<TJointKind>(row.JointKind);
        bar.Mid = {};
        EXPECT_POINT(bar.GetEndExtent(true), (TGeoPoint{row.AtB, 0}));
        EXPECT_POINT(bar.Mid, (TGeoPoint{500, 0}));
        bar.Mid = {};
        EXPECT_POINT(bar.GetEndExtent(false), (TGeoPoint{row.AtE, 0}));
        EXPECT_POINT(bar.Mid, (TGeoPoint{500, 0}));
    }
}

// A butt-jointed impost held by a point beyond its cut ends at that point itself, off the axis
// as it is; a point short of the cut, or one that holds a frame bar, changes nothing.
TEST(ImpostEndExtent, StopPointOfImpost)
{
    struct Row {
        const char *Name;
        uint8_t Kind;
        TGeoPoint Stop;
        TGeoPoint Expected;
    };
    const Row rows[] = {
        {"beyond the cut", 0, {40, 25}, {40, 25}},
        {"short of the cut", 0, {80, 5}, {60, 0}},
        {"frame bar", 3, {40, 25}, {60, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LoneBar bar(static_cast<TBarKind>(row.Kind), 60, 10, 'T');
        SetStraight(bar, {100, 0}, {900, 0}, {70, 30}, {130, -30}, {930, -30}, {870, 30});
        bar.Ends.JointKindB = TJointKind::Mechanical;
        TGeoPoint stop = row.Stop;
        bar.Links.StopB = &stop;
        bar.Links.CornerFlags = 1;
        EXPECT_POINT(bar.GetEndExtent(true), row.Expected);
    }
}

// Two corners projecting equally far from the middle, on either side of it: the first of the
// pair (b1 at b, e2 at e) is the result.
TEST(ImpostEndExtent, EqualProjectionsTakeTheFirst)
{
    LoneBar bar(TBarKind::Impost, 60, 0, 'L');
    SetStraight(bar, {100, 0}, {900, 0}, {100, 30}, {900, -30}, {100, -30}, {900, 30});
    EXPECT_POINT(bar.GetEndExtent(true), (TGeoPoint{100, 0}));
    EXPECT_POINT(bar.GetEndExtent(false), (TGeoPoint{900, 0}));
    std::swap(bar.b1, bar.b2);
    std::swap(bar.e1, bar.e2);
    EXPECT_POINT(bar.GetEndExtent(true), (TGeoPoint{900, 0}));
    EXPECT_POINT(bar.GetEndExtent(false), (TGeoPoint{100, 0}));
}

// A quarter arc about (500, 500) over the top (from 135 to 45 degrees, y down), outline radii
// 270 and 330, 2 mm per drawing unit. A T or Z profile measures the larger outline radius
// widened by W2 = 10, any other letter the larger outline arc itself, whichever side it is.
TEST(ImpostArcParams, LargerOutlineArc)
{
    struct Row {
        const char *Name;
        char ZT;
        double RadiusB1E2, RadiusE1B2, Expected;
    };
    const Row rows[] = {
        {"L, e1-b2 larger", 'L', 270, 330, 330},
        {"L, b1-e2 larger", 'L', 330, 270, 330},
        {"T", 'T', 270, 330, 340},
        {"Z, b1-e2 larger", 'Z', 330, 270, 340},
    };
    const TGeoPoint centre{500, 500};
    const double s = std::sqrt(0.5);
    auto at = [&](double radius, int quarter) { // quarter -1 at 135, 0 at 90, +1 at 45 degrees
        return quarter == 0 ? TGeoPoint{500, 500 - radius} : TGeoPoint{500 + quarter * radius * s, 500 - radius * s};
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LoneBar bar(TBarKind::FrameBar, 60, 10, row.ZT);
        bar.Scale = 2;
        bar.Shape = TBarShape::Arc;
        bar.b = at(300, -1);
        bar.e = at(300, 1);
        bar.b1 = at(row.RadiusB1E2, -1);
        bar.e2 = at(row.RadiusB1E2, 1);
        bar.b2 = at(row.RadiusE1B2, -1);
        bar.e1 = at(row.RadiusE1B2, 1);
        bar.be = Circle(centre, 300, at(300, 0));
        bar.b1e2 = Circle(centre, row.RadiusB1E2, at(row.RadiusB1E2, 0));
        bar.e1b2 = Circle(centre, row.RadiusE1B2, at(row.RadiusE1B2, 0));
        double radius = 0, height = 0, chord = 0;
        bar.GetArcParams(radius, height, chord);
        EXPECT_NEAR(radius, row.Expected * 2, 1e-9);
        EXPECT_NEAR(chord, row.Expected * std::sqrt(2.0) * 2, 1e-9);
        EXPECT_NEAR(height, row.Expected * (1 - s) * 2, 1e-9);
    }
    // A straight bar has no arc to measure.
    LoneBar straight(TBarKind::FrameBar, 60, 10, 'T');
    double radius = -1, height = -1, chord = -1;
    straight.GetArcParams(radius, height, chord);
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(chord, 0);
}

// The mullion of a frame of plain bars re-placed from its pinned corners: one corner keeps the
// direction (a stop point beside it does not matter), two opposite corners turn the bar so that
// both lie on its sides. The ends go onto the axes of the top and bottom bars.
TEST(ImpostRestoreManualCorners, FromPinnedCorners)
{
    {
        SCOPED_TRACE("b1 pinned");
        for (const uint8_t flags : {uint8_t(0x08), uint8_t(0x09)}) {
            RectangleFrame r;
            TImpost &m = *r.Mullion;
            TGeoPoint anchor{440, 60};
            m.Links.CornerPnt[0] = &anchor;
            m.Links.CornerFlags = flags;
            EXPECT_TRUE(m.RestoreManualCorners());
            EXPECT_POINT(m.b1, anchor);
            EXPECT_POINT(m.b, (TGeoPoint{470, 30}));
            EXPECT_POINT(m.e, (TGeoPoint{470, 570}));
        }
    }
    {
        SCOPED_TRACE("b1 and e1 pinned");
        RectangleFrame r;
        TImpost &m = *r.Mullion;
        TGeoPoint anchorB1{440, 60}, anchorE1{520, 540};
        m.Links.CornerPnt[0] = &anchorB1;
        m.Links.CornerPnt[2] = &anchorE1;
        m.Links.CornerFlags = 0x28;
        EXPECT_TRUE(m.RestoreManualCorners());
        EXPECT_NEAR(double(m.b.Y), 30, 1e-9);
        EXPECT_NEAR(double(m.e.Y), 570, 1e-9);
        const TGeoLine axis = LineByPoints(m.b, m.e);
        EXPECT_NEAR(double(std::fabs(LineValueAt(anchorB1, axis))), 30, 1e-9);
        EXPECT_NEAR(double(std::fabs(LineValueAt(anchorE1, axis))), 30, 1e-9);
        EXPECT_NE(SideOfLine(m.b, m.e, anchorB1), SideOfLine(m.b, m.e, anchorE1));
    }
    {
        SCOPED_TRACE("both corners of b pinned");
        RectangleFrame r;
        TImpost &m = *r.Mullion;
        m.Links.CornerFlags = 0x18;
        EXPECT_FALSE(m.RestoreManualCorners());
        EXPECT_POINT(m.b, (TGeoPoint{500, 30}));
        EXPECT_POINT(m.e, (TGeoPoint{500, 570}));
    }
}

// A frame of plain bars joined by their own geometry check: a T frame bar is cut over its overlap
// (600 + 2 x 10) and each welded end adds its weld allowance; the mullion runs between the inner
// edges of the frame (480).
TEST(ImpostEndExtent, CutLengthOfPlainFrame)
{
    RectangleFrame r;
    r.Lookup.WeldDelta = [](int32_t, double) { return 3.5; };
    for (TImpost *bar : r.Frame.Bars)
        bar->CheckGeometry();
    double strip = 0, allowanceB = 0, allowanceE = 0;
    EXPECT_NEAR(r.Left->EndCutAllowances(strip, allowanceB, allowanceE), 620 + 2 * 3.5, 1e-9);
    EXPECT_NEAR(allowanceB, 3.5, 1e-9);
    EXPECT_NEAR(allowanceE, 3.5, 1e-9);
    EXPECT_NEAR(r.Mullion->EndCutAllowances(strip, allowanceB, allowanceE), 480, 1e-9);
}
