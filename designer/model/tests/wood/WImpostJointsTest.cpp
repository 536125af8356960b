// Wooden bar joints, end points and cut lengths on the wooden rectangle: pin and lug ends, the
// milling corners, where an end meets its neighbour's milling and what the cut length adds.
#include "designer/geometry/Points.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

namespace {

using Rect = WoodRectangle;

::testing::AssertionResult At(TGeoPoint actual, TGeoPoint expected)
{
    if (PointNear(actual, expected, 1e-6L))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << double(actual.X) << ", " << double(actual.Y) << ") instead of ("
                                         << double(expected.X) << ", " << double(expected.Y) << ")";
}

// The bar 60 wide with a W2 of 10, drawn at 1 mm per unit.
void Size(TImpost *bar, char zt = 'T')
{
    bar->Width = 60;
    bar->W2 = 10;
    bar->ZT = zt;
    bar->Scale = 1;
}

// Two collinear bars along y = 300: a from x = 0 to 100, b on to 200.
struct Collinear {
    Rect t;
    TWImpost &A = Rect::W(t.R.AddBar(TBarKind::Impost));
    TWImpost &B = Rect::W(t.R.AddBar(TBarKind::Impost));
    Collinear()
    {
        SetStraight(A, {0, 300}, {100, 300}, {0, 330}, {0, 270}, {100, 270}, {100, 330});
        SetStraight(B, {100, 300}, {200, 300}, {100, 330}, {100, 270}, {200, 270}, {200, 330});
        Size(&A);
        Size(&B);
        A.Links.NeighbourE = &B;
        B.Links.NeighbourB = &A;
    }
};

const TGeoPoint Untouched{7, 7};

} // namespace

// Left (pin at its end) meets the bottom bar (lug at its begin): the pin stops on the bottom
// bar's inner face; the lug runs to the left bar's outer face, its W2 included unless 'L'. The
// milling corners lie on the neighbour's milling line: the near one for the pin, the far one for
// the lug.
TEST(WImpostJoints, AtACornerThePinStopsAtTheInnerFaceAndTheLugRunsToTheOuterFace)
{
    const struct {
        char zt;
        double lugX;
    } cases[] = {{'T', -10}, {'Z', -10}, {'L', 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zt);
        Rect t;
        TWImpost &left = Rect::W(t.R.Left), &bottom = Rect::W(t.R.Bottom);
        Size(&left, c.zt);
        Size(&bottom, c.zt);
        left.MillSide1 = {.DepthTrans = 12};
        left.MillSide2 = {.DepthTrans = 8};
        bottom.MillSide1 = {.DepthTrans = 5};
        bottom.MillSide2 = {.DepthTrans = 15};
        left.Ends.JointE.Flags = WoodJoint::Pin;
        bottom.Ends.JointB.Flags = WoodJoint::Lug;

        left.JoinWith(&bottom);
        bottom.JoinWith(&left);

        EXPECT_TRUE(At(left.e2, {0, 540}));
        EXPECT_TRUE(At(left.e1, {60, 540}));
        EXPECT_TRUE(At(bottom.b1, {c.lugX, 600}));
        EXPECT_TRUE(At(bottom.b2, {c.lugX, 540}));
        // The pin's milling ends on the bottom bar's inner milling line (y = 570 - 30 - 15).
        EXPECT_TRUE(At(left.MillCorners[3], {-12, 525}));
        EXPECT_TRUE(At(left.MillCorners[2], {68, 525}));
        // The lug's on the left bar's outer one (x = 30 - 30 - 12).
        EXPECT_TRUE(At(bottom.MillCorners[0], {-12, 605}));
        EXPECT_TRUE(At(bottom.MillCorners[1], {-12, 525}));
    }
}

// Collinear bars get square ends whatever their joint kinds and keep their milling corners; an
// end without a neighbour is square too.
TEST(WImpostJoints, CollinearBarsAndLooseEndsAreCutSquare)
{
    for (const uint8_t kind : {WoodJoint::Lug, WoodJoint::Pin, WoodJoint::Both}) {
        SCOPED_TRACE(int(kind));
        Collinear c;
        c.A.Ends.JointE.Flags = kind;
        c.A.MillCorners.fill(Untouched);
        c.A.e1 = c.A.e2 = {150, 150};
        c.A.JoinWith(&c.B);
        EXPECT_TRUE(At(c.A.e1, {100, 270}));
        EXPECT_TRUE(At(c.A.e2, {100, 330}));
        for (const TGeoPoint &p : c.A.MillCorners)
            EXPECT_TRUE(At(p, Untouched));
    }
    Collinear c;
    c.A.b1 = c.A.b2 = {-50, 150};
    c.A.JoinEnd(&c.A.b, nullptr);
    EXPECT_TRUE(At(c.A.b1, {0, 330}));
    EXPECT_TRUE(At(c.A.b2, {0, 270}));
}

// Where the millings give no pair of corners the old ones stay: two arched bars, and a straight
// bar with its joint set whose milled edges meet only the arched bar's outer milled edge. Without
// the joint set the outer edge alone places them.
TEST(WImpostJoints, MillingCornersStayWhereTheMillingsGiveNoPair)
{
    const struct {
        const char *name;
        bool arched, jointSet, moved;
    } cases[] = {
        {"two arched bars", true, true, false},
        {"joint set, two crossings", false, true, false},
        {"no joint set", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rect t;
        // An arch about the origin of axis radius 500, its milled edges at 470 and 530.
        TWImpost &arch = Rect::W(t.R.AddBar(TBarKind::FrameBar));
        Size(&arch);
        ASSERT_TRUE(MakeArc(arch, {-500, 0}, {500, 0}, {0, -500}));
        // A bar 20 wide along y = -500 ending on the arch's axis: its milled edges at 490 and 510.
        TWImpost &bar = Rect::W(t.R.AddBar(TBarKind::FrameBar));
        Size(&bar);
        bar.Width = 20;
        if (c.arched)
            ASSERT_TRUE(MakeArc(bar, {-400, -300}, {0, -500}, {-300, -430}));
        else
            SetStraight(bar, {-100, -500}, {0, -500}, {-100, -490}, {-100, -510}, {0, -510}, {0, -490});
        bar.Links.NeighbourE = &arch;
        bar.Ends.JointKindE = c.jointSet ? TJointKind::Mechanical : TJointKind::Welded;
        bar.MillCorners.fill(Untouched);
        bar.UpdateMillCorners(&arch);
        EXPECT_EQ(!At(bar.MillCorners[2], Untouched) || !At(bar.MillCorners[3], Untouched), c.moved);
    }
}

// An impost ends on its neighbours' impost (kind 0) milling lines, the one nearer its middle; a
// sash bar on their sash (kind 1) lines, the farther one.
TEST(WImpostEnds, AnImpostEndsOnKind0LinesASashBarOnKind1Lines)
{
    const struct {
        TBarKind kind;
        double endY;
    } cases[] = {
        {TBarKind::Impost, 570 - (30 + 15 - 4)},
        {TBarKind::SashBar, 570 + 30 + 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        Rect t;
        TWImpost &bottom = Rect::W(t.R.Bottom), &mullion = Rect::W(t.R.Mullion);
        Size(&bottom, 0);
        Size(&mullion, 0);
        bottom.Prof.ZT = 0;
        bottom.MillSide1 = {.DepthImpost = 2, .DepthTrans = 5};
        bottom.MillSide2 = {.DepthImpost = 4, .DepthTrans = 15};
        mullion.MillSide1 = mullion.MillSide2 = {.DepthTrans = 10};
        mullion.Kind = c.kind;
        EXPECT_TRUE(At(mullion.GetEndExtent(false), {500, c.endY}));
    }
}

// The cut length of a straight frame bar: its tenons (lug 35 mm at both ends) and the allowance
// (7 mm) of a machined end, by the end's machining; an arched neighbour gives no tenon.
TEST(WImpostEnds, TenonsAndAllowancesByTheEndMachining)
{
    const ParamScope<double> depth(W_FRZDPT1, 3);
    const struct {
        const char *name;
        TEndMachining machining;
        double change, tenonB;
    } cases[] = {
        {"none", {}, 0, 35},
        {"door end, Param 0: neither", {2, 7, 0}, -35, 0},
        {"door end, Param 1: both", {2, 7, 1}, 7, 35},
        {"door end, Param 3: the allowance", {2, 7, 3}, -35 + 7, 0},
        {"kind 4 as none", {4, 7, 0}, 0, 35},
        {"cut square", {1, 7, 0}, -35 + 7, 0},
    };
    double plain = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rect t;
        FakeMilling &m = t.Wood.AddMilling(21, 4242, Rect::System, 10);
        m.PinLength = 25;
        m.LugLength = 35;
        for (TImpost *bar : {t.R.Left, t.R.Top, t.R.Bottom}) {
            Size(bar, 0);
            Rect::W(bar).MillSide1 = Rect::W(bar).MillSide2 = {.Id = 21, .DepthTrans = 10};
        }
        TWImpost &left = Rect::W(t.R.Left);
        SetStraight(left, {30, 30}, {30, 570}, {0, 30}, {60, 30}, {60, 570}, {0, 570});
        left.Ends.JointB.Flags = left.Ends.JointE.Flags = WoodJoint::Lug;
        left.BegMachining = c.machining;
        double strip = 0, tenonB = 0, tenonE = 0;
        const double length = left.EndCutAllowances(strip, tenonB, tenonE);
        if (c.machining.Kind == 0)
            plain = length;
        EXPECT_NEAR(length - plain, c.change, 1e-9);
        EXPECT_NEAR(tenonB, c.tenonB, 1e-9);
        EXPECT_NEAR(tenonE, 35, 1e-9);
    }
    // The same bar under an arched top: no tenon at its begin.
    Rect t;
    FakeMilling &m = t.Wood.AddMilling(21, 4242, Rect::System, 10);
    m.PinLength = 25;
    TWImpost &left = Rect::W(t.R.Left), &top = Rect::W(t.R.Top);
    for (TImpost *bar : {t.R.Left, t.R.Top, t.R.Bottom}) {
        Size(bar, 0);
        Rect::W(bar).MillSide1 = Rect::W(bar).MillSide2 = {.Id = 21, .DepthTrans = 10};
    }
    SetStraight(left, {30, 30}, {30, 570}, {0, 30}, {60, 30}, {60, 570}, {0, 570});
    ASSERT_TRUE(MakeArc(top, {970, 30}, {30, 30}, {500, 0}));
    left.Ends.JointB.Flags = left.Ends.JointE.Flags = WoodJoint::Pin;
    double strip = 0, tenonB = -1, tenonE = -1;
    left.EndCutAllowances(strip, tenonB, tenonE);
    EXPECT_EQ(tenonB, 0);
    EXPECT_NEAR(tenonE, 25, 1e-9);
}

// An arched bar is cut to its longer outline arc; its ends add only their allowances.
TEST(WImpostEnds, AnArchedBarIsCutToItsLongerOutlineArc)
{
    const ParamScope<double> depth(W_FRZDPT1, 3);
    Rect t;
    TWImpost &top = Rect::W(t.R.Top);
    Size(&top, 0);
    ASSERT_TRUE(MakeArc(top, {970, 30}, {30, 30}, {500, 0}));
    const TGeoPoint c = top.be->Centre;
    const Extended r = top.be->Radius;
    const auto onCircle = [&](TGeoPoint p, Extended radius) { return PntAdd(c, PntScale(UnitVector(c, p), radius)); };
    top.b1e2 = ArcOf(c, r + 30, onCircle(top.b, r + 30), onCircle(top.e, r + 30));
    top.e1b2 = ArcOf(c, r - 30, onCircle(top.e, r - 30), onCircle(top.b, r - 30));
    top.Ends.JointB.Flags = top.Ends.JointE.Flags = WoodJoint::Pin;
    double strip = 0, tenonB = -1, tenonE = -1;
    EXPECT_NEAR(top.EndCutAllowances(strip, tenonB, tenonE), double(ArcLength(*top.b1e2)), 1e-9);
    EXPECT_EQ(tenonB + tenonE, 0);
    top.EndMachining = {3, 12, 0};
    EXPECT_NEAR(top.EndCutAllowances(strip, tenonB, tenonE), double(ArcLength(*top.b1e2)) + 12, 1e-9);
}

// The element list and the work-element tree show a wooden bar without its timber allowances.
TEST(WImpostEnds, TheListedLengthLeavesOutTheTimberAllowances)
{
    const ParamScope<double> depth(W_FRZDPT1, 20);
    const QChar separator = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator(QLatin1Char('.'));
    Rect t;
    t.R.Mullion->StoredLength = 1000;
    EXPECT_EQ(t.R.Mullion->LengthText(), QStringLiteral("960.0"));
    t.R.Mullion->StoredLength = 1000.26;
    EXPECT_EQ(t.R.Mullion->LengthText(), QStringLiteral("960.3"));
    vh::text::setDecimalSeparator(separator);
}
