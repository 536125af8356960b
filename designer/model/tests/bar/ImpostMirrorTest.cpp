#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The mirror about the vertical line x = 500, points moving along x.
const TGeoPoint AcrossX{1, 0};
const TGeoLine AxisX500 = LineByPoints({500, 0}, {500, 1});

TGeoPoint MirroredX(TGeoPoint p) { return {1000 - p.X, p.Y}; }

// A loose bar with its own points: vertical from (200, 100) down to (200, 500), or horizontal
// from (100, 300) to (700, 300), 60 wide, b1 on the far side of the quarter turn of b->e.
void PlaceBar(TImpost &bar, bool vertical)
{
    if (vertical)
        SetStraight(bar, {200, 100}, {200, 500}, {170, 100}, {230, 100}, {230, 500}, {170, 500});
    else
        SetStraight(bar, {100, 300}, {700, 300}, {100, 330}, {100, 270}, {700, 270}, {700, 330});
    bar.PosFlags = vertical ? PosFlag::Vertical : PosFlag::Horizontal;
}

// b1 lies on the -n side of the axis b->e, n(v) = (v.y, -v.x).
bool B1OnMinusNormalSide(const TImpost &bar)
{
    const TGeoPoint d = UnitVector(bar.b, bar.e);
    const TGeoPoint n{d.Y, -d.X};
    return PntDot(PntSub(bar.b1, bar.b), n) < 0 && PntDot(PntSub(bar.b2, bar.b), n) > 0;
}

// Everything of a bar that a mirror moves or exchanges.
struct BarState {
    std::array<TGeoPoint, 15> Points;
    uint8_t PosFlags, CornerFlags;
    TBarLinks Links;
    TJointKind KindB, KindE;
    int32_t ConnB, ConnE;
    std::array<int32_t, 4> Glass;

    explicit BarState(const TImpost &bar)
        : Points{bar.b,         bar.e,       bar.Mid,       bar.b1,        bar.b2,
                 bar.e1,        bar.e2,      bar.OverlapB2, bar.OverlapE1, bar.OverlapB1,
                 bar.OverlapE2, bar.DimPntB, bar.DimPntE,   bar.HandlePnt, bar.ArcMid},
          PosFlags(bar.PosFlags), CornerFlags(bar.Links.CornerFlags), Links(bar.Links), KindB(bar.Ends.JointKindB),
          KindE(bar.Ends.JointKindE), ConnB(bar.Ends.JointB.ConnectorId),
          ConnE(bar.Ends.JointE.ConnectorId), Glass{bar.GlassB1.IdProv, bar.GlassB2.IdProv, bar.GlassE1.IdProv,
                                                    bar.GlassE2.IdProv}
    {}
    void ExpectEqual(const BarState &o) const
    {
        for (size_t i = 0; i < Points.size(); ++i)
            EXPECT_TRUE(PointNear(Points[i], o.Points[i], 1e-9L)) << "point " << i;
        EXPECT_EQ(PosFlags, o.PosFlags);
        EXPECT_EQ(CornerFlags, o.CornerFlags);
        const TBarLinks &a = Links, &b = o.Links;
        EXPECT_EQ(a.NeighbourB, b.NeighbourB);
        EXPECT_EQ(a.NeighbourE, b.NeighbourE);
        EXPECT_EQ(a.NbSideB, b.NbSideB);
        EXPECT_EQ(a.NbSideE, b.NbSideE);
        EXPECT_EQ(a.NeighbourB1, b.NeighbourB1);
        EXPECT_EQ(a.NeighbourB2, b.NeighbourB2);
        EXPECT_EQ(a.NeighbourE1, b.NeighbourE1);
        EXPECT_EQ(a.NeighbourE2, b.NeighbourE2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.CornerPnt[i], b.CornerPnt[i]) << "corner " << i;
        EXPECT_EQ(a.StopB, b.StopB);
        EXPECT_EQ(a.StopE, b.StopE);
        EXPECT_EQ(KindB, o.KindB);
        EXPECT_EQ(KindE, o.KindE);
        EXPECT_EQ(ConnB, o.ConnB);
        EXPECT_EQ(ConnE, o.ConnE);
        EXPECT_EQ(Glass, o.Glass);
    }
};

} // namespace

// What a mirror exchanges by the kind and standing of the bar: a sash or frame bar and a lying
// impost their ends, a standing impost its sides, a door-frame bar nothing. Every corner takes
// its glass, pinned point, corner neighbour and pin flag along; an end exchange also moves the
// neighbours, joints, side signs, hit regions and the stop points with their flags.
TEST(ImpostMirror, ExchangesEndsOrSidesWithAllThatFollowsThem)
{
    struct Case {
        const char *Name;
        TBarKind Kind;
        bool Vertical;
        int Mode;
    } cases[] = {
        {"standing impost: sides", TBarKind::Impost, true, 1},
        {"lying impost: ends", TBarKind::Impost, false, 2},
        {"standing frame bar: ends", TBarKind::FrameBar, true, 2},
        {"lying sash bar: ends", TBarKind::SashBar, false, 2},
        {"door-frame bar: nothing", TBarKind::DoorFrameBar, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PlainBar bar(nullptr, 4), nbB(nullptr, 1), nbE(nullptr, 1);
        PlainBar corner[4] = {PlainBar(nullptr, 1), PlainBar(nullptr, 1), PlainBar(nullptr, 1), PlainBar(nullptr, 1)};
        PlaceBar(bar, c.Vertical);
        bar.Kind = c.Kind;
        TBarLinks &l = bar.Links;
        l.NeighbourB = &nbB;
        l.NeighbourE = &nbE;
        l.NbSideB = -1;
        l.NbSideE = 1;
        l.NeighbourB1 = &corner[0];
        l.NeighbourB2 = &corner[1];
        l.NeighbourE1 = &corner[2];
        l.NeighbourE2 = &corner[3];
        for (int i = 0; i < 4; ++i)
            l.CornerPnt[i] = &corner[i].Mid;
        l.StopB = &corner[0].b;
        l.StopE = &corner[2].e;
        l.CornerFlags = CornerFlag::PinB1 | CornerFlag::StopB;
        bar.Ends.JointKindB = TJointKind::Mechanical;
        bar.Ends.JointB.ConnectorId = 7;
        bar.Ends.RgnB = vh::gdi::Region::rect(0, 0, 1, 1);
        bar.GlassB1.IdProv = 1;
        bar.GlassB2.IdProv = 2;
        bar.GlassE1.IdProv = 3;
        bar.GlassE2.IdProv = 4;
        TGeoPoint parent;
        l.LinkB = l.LinkE = &parent;
        const BarState before(bar);

        EXPECT_EQ(bar.Mirror(AcrossX, AxisX500), c.Mode);

        EXPECT_EQ(l.LinkB, nullptr);
        EXPECT_EQ(l.LinkE, nullptr);
        // Corner i of the result came from corner from[i].
        const int ends[4] = {3, 2, 1, 0}, sides[4] = {1, 0, 3, 2}, none[4] = {0, 1, 2, 3};
        const int *from = c.Mode == 2 ? ends : c.Mode == 1 ? sides : none;
        TGeoPoint *const corners[] = {&bar.b1, &bar.b2, &bar.e1, &bar.e2};
        TImpost *const neighbours[] = {l.NeighbourB1, l.NeighbourB2, l.NeighbourE1, l.NeighbourE2};
        const int32_t glass[] = {bar.GlassB1.IdProv, bar.GlassB2.IdProv, bar.GlassE1.IdProv, bar.GlassE2.IdProv};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_POINT(*corners[i], MirroredX(before.Points[3 + from[i]]));
            EXPECT_EQ(neighbours[i], &corner[from[i]]);
            EXPECT_EQ(l.CornerPnt[i], &corner[from[i]].Mid);
            EXPECT_EQ(glass[i], from[i] + 1);
        }
        const bool ends2 = c.Mode == 2;
        EXPECT_POINT(bar.b, MirroredX(ends2 ? before.Points[1] : before.Points[0]));
        EXPECT_POINT(bar.e, MirroredX(ends2 ? before.Points[0] : before.Points[1]));
        EXPECT_EQ(l.NeighbourB, ends2 ? &nbE : &nbB);
        EXPECT_EQ(l.NbSideB, ends2 ? 1 : -1);
        EXPECT_EQ(l.StopB, ends2 ? &corner[2].e : &corner[0].b);
        EXPECT_EQ(l.StopE, ends2 ? &corner[0].b : &corner[2].e);
        EXPECT_EQ(bar.Ends.JointKindE, ends2 ? TJointKind::Mechanical : TJointKind::Welded);
        EXPECT_EQ(bar.Ends.JointE.ConnectorId, ends2 ? 7 : 0);
        EXPECT_EQ(bar.Ends.RgnE.has_value(), ends2);
        const uint8_t flags[] = {CornerFlag::PinB1 | CornerFlag::StopB, CornerFlag::PinB2 | CornerFlag::StopB,
                                 CornerFlag::PinE2 | CornerFlag::StopE};
        EXPECT_EQ(l.CornerFlags, flags[c.Mode == 0 ? 0 : c.Mode == 1 ? 1 : 2]);
        if (c.Mode != 0) {
            EXPECT_TRUE(B1OnMinusNormalSide(bar));
        }
    }
}

// Every corner flag bit goes to its corner's new place; ends also exchange the stop bits; the
// midpoint bit stays; flags 0 stay 0.
TEST(ImpostMirror, CornerFlagsBitByBit)
{
    const uint8_t bits[] = {0, 1, 2, 4, 8, 16, 32, 64, 8 | 1};
    const uint8_t afterEnds[] = {0, 2, 1, 4, 64, 32, 16, 8, 64 | 2};
    const uint8_t afterSides[] = {0, 1, 2, 4, 16, 8, 64, 32, 16 | 1};
    for (size_t i = 0; i < std::size(bits); ++i) {
        SCOPED_TRACE(int(bits[i]));
        for (const bool vertical : {false, true}) {
            PlainBar bar(nullptr, 4);
            PlaceBar(bar, vertical);
            bar.Links.CornerFlags = bits[i];
            bar.Mirror(AcrossX, AxisX500);
            EXPECT_EQ(bar.Links.CornerFlags, vertical ? afterSides[i] : afterEnds[i]);
        }
    }
}

// A bar both attached and removed with its host loses its corner flags; one flag alone keeps
// them. Manual operations change their end only when the ends are exchanged, and only 0 and 1.
TEST(ImpostMirror, AttachedRemovableBarsAndManualOperations)
{
    struct Case {
        bool Vertical;
        uint8_t Added, Aligned;
        uint8_t Flags;
        int32_t Sides[3];
    } cases[] = {
        {false, 1, 1, 0, {1, 0, 2}}, {false, 1, 0, 64 | 2, {1, 0, 2}}, {false, 0, 1, 64 | 2, {1, 0, 2}},
        {true, 1, 1, 0, {0, 1, 2}},  {true, 0, 0, 16 | 1, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vertical << int(c.Added) << int(c.Aligned));
        PlainBar bar(nullptr, 4);
        PlaceBar(bar, c.Vertical);
        bar.Added = c.Added;
        bar.Aligned = c.Aligned;
        bar.Links.CornerFlags = 8 | 1;
        for (const int32_t side : {0, 1, 2})
            bar.AddManualOperation(TImpostManualSettedOperation(side, 100, QStringLiteral("D")));
        bar.Mirror(AcrossX, AxisX500);
        EXPECT_EQ(bar.Links.CornerFlags, c.Flags);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bar.ManualOps[i].Side, c.Sides[i]) << i;
    }
}

// Every point is mirrored, the handle point and the arcs' centres and middles included; the
// polylines and markers are left to the caller; a cover strip's own points go along.
TEST(ImpostMirror, MovesEveryPointAndClassifiesAgain)
{
    PlainBar bar(nullptr, 4);
    PlaceBar(bar, false);
    bar.Kind = TBarKind::FrameBar;
    ASSERT_TRUE(MakeArc(bar, {100, 300}, {700, 300}, {400, 200}));
    bar.ArcMid = {400, 200};
    bar.ProfType = 6;
    bar.HandlePnt = {150, 310};
    bar.OverlapB1 = {110, 340};
    bar.OverlapE2 = {690, 340};
    bar.DimPntE = {700, 260};
    bar.CoverB1 = {120, 320};
    bar.CoverE2 = {680, 320};
    TFittings *marker = bar.Fittings.append(std::make_unique<TFittings>(&bar));
    marker->Centre = {300, 300};
    const TGeoPoint polyline0 = bar.be->Points[0], centre = bar.be->Centre;
    bar.PosFlags = 0;

    EXPECT_EQ(bar.Mirror(AcrossX, AxisX500), 2);
    EXPECT_POINT(bar.HandlePnt, (TGeoPoint{850, 310}));
    EXPECT_POINT(bar.OverlapB1, (TGeoPoint{890, 340}));
    EXPECT_POINT(bar.OverlapE2, (TGeoPoint{310, 340}));
    EXPECT_POINT(bar.DimPntE, (TGeoPoint{300, 260}));
    EXPECT_POINT(bar.ArcMid, (TGeoPoint{600, 200}));
    EXPECT_POINT(bar.CoverB1, (TGeoPoint{880, 320}));
    EXPECT_POINT(bar.CoverE2, (TGeoPoint{320, 320}));
    EXPECT_POINT(bar.be->Centre, MirroredX(centre));
    EXPECT_POINT(bar.be->Points[0], polyline0);
    EXPECT_POINT(marker->Centre, (TGeoPoint{300, 300}));
    EXPECT_EQ(bar.PosFlags, PosFlag::Horizontal);
}

// The view flip mirrors the points and the markers but not the handle point, and exchanges and
// classifies nothing.
TEST(ImpostMirror, MirrorPointsOnlyMovesPoints)
{
    PlainBar bar(nullptr, 4);
    PlaceBar(bar, false);
    bar.HandlePnt = {150, 310};
    bar.ProfType = 12;
    bar.CoverB1 = {120, 320};
    bar.Links.CornerFlags = 8 | 1;
    bar.PosFlags = 0x7F;
    TFittings *marker = bar.Fittings.append(std::make_unique<TFittings>(&bar));
    marker->Centre = {300, 300};

    bar.MirrorPoints(AcrossX, AxisX500);
    EXPECT_POINT(bar.b, (TGeoPoint{900, 300}));
    EXPECT_POINT(bar.b1, (TGeoPoint{900, 330}));
    EXPECT_POINT(bar.HandlePnt, (TGeoPoint{150, 310}));
    EXPECT_POINT(bar.CoverB1, (TGeoPoint{120, 320})); // not a cover strip of type 6
    EXPECT_POINT(marker->Centre, (TGeoPoint{700, 300}));
    EXPECT_EQ(bar.Links.CornerFlags, 8 | 1);
    EXPECT_EQ(bar.PosFlags, 0x7F);
}

// A direction along the axis gives no image: every point stays where it is instead of being
// thrown through the origin.
TEST(ImpostMirror, ADirectionAlongTheAxisMovesNothing)
{
    PlainBar bar(nullptr, 4);
    PlaceBar(bar, true);
    bar.HandlePnt = {200, 250};
    const BarState before(bar);
    bar.MirrorPoints({0, 1}, AxisX500);
    BarState(bar).ExpectEqual(before);
    bar.Mirror({0, 1}, AxisX500);
    EXPECT_POINT(bar.b, before.Points[0]);
    EXPECT_POINT(bar.e, before.Points[1]);
    EXPECT_POINT(bar.HandlePnt, before.Points[13]);
}

// The rectangle with a mullion and a transom left of it, mirrored about its middle: the left
// frame bar takes the right one's place, the transom the place of a transom right of the
// mullion, the standing mullion only exchanges its sides; every b1 stays on its side. A second
// mirror restores every point, flag and link.
TEST(ImpostMirror, MirroredFrameTwiceIsTheSameFrame)
{
    RectangleFrame r;
    TImpost *transom = r.AddTransom(300, true);
    transom->Links.NeighbourB1 = transom->Links.NeighbourB2 = r.Left;
    transom->Links.CornerPnt[0] = &r.Left->e1;
    transom->Links.StopB = &r.Left->b2;
    transom->Links.CornerFlags = CornerFlag::PinB1 | CornerFlag::StopB;
    transom->Ends.JointB.ConnectorId = 5;
    r.Mullion->Links.NeighbourE1 = r.Bottom;
    r.Mullion->Links.CornerFlags = CornerFlag::PinE1;
    r.Mullion->GlassB1.IdProv = 9;
    for (TImpost *bar : r.Frame.Bars)
        bar->ClassifyOrientation();
    std::vector<BarState> before;
    for (const TImpost *bar : r.Frame.Bars)
        before.emplace_back(*bar);
    const BarState rightBefore(*r.Right), leftBefore(*r.Left);

    for (TImpost *bar : r.Frame.Bars)
        bar->Mirror(AcrossX, AxisX500);
    for (TImpost *bar : r.Frame.Bars)
        bar->ClassifyOrientation();
    for (int i = 0; i < 7; ++i) {
        EXPECT_POINT(BarState(*r.Left).Points[i], rightBefore.Points[i]);
        EXPECT_POINT(BarState(*r.Right).Points[i], leftBefore.Points[i]);
    }
    EXPECT_EQ(r.Left->PosFlags, rightBefore.PosFlags);
    EXPECT_EQ(r.Left->Links.NeighbourB, r.Bottom);
    EXPECT_POINT(transom->b, (TGeoPoint{500, 300}));
    EXPECT_POINT(transom->b1, (TGeoPoint{530, 330}));
    EXPECT_EQ(transom->Links.NeighbourE2, r.Left);
    EXPECT_EQ(transom->Links.StopE, &r.Left->b2);
    EXPECT_EQ(transom->Links.CornerFlags, CornerFlag::PinE2 | CornerFlag::StopE);
    EXPECT_EQ(transom->Ends.JointE.ConnectorId, 5);
    EXPECT_EQ(r.Mullion->Links.NeighbourE2, r.Bottom);
    EXPECT_EQ(r.Mullion->GlassB2.IdProv, 9);
    for (const TImpost *bar : r.Frame.Bars)
        EXPECT_TRUE(B1OnMinusNormalSide(*bar));

    for (TImpost *bar : r.Frame.Bars)
        bar->Mirror(AcrossX, AxisX500);
    for (TImpost *bar : r.Frame.Bars)
        bar->ClassifyOrientation();
    for (qsizetype i = 0; i < r.Frame.Bars.size(); ++i) {
        SCOPED_TRACE(i);
        BarState(*r.Frame.Bars[i]).ExpectEqual(before[size_t(i)]);
    }
}
