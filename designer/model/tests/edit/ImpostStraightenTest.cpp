#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A bound bar of the plain rectangle from (0, 0) to e.
TImpost *LooseBar(PlainRectangle &rf, TBarKind kind, TGeoPoint e)
{
    TImpost *bar = rf.AddBar(kind);
    bar->Bound = 1;
    bar->Width = 60;
    bar->b = {0, 0};
    bar->e = e;
    bar->Mid = PntMidpoint(bar->b, bar->e);
    return bar;
}

TEST(ImpostStraighten, ABarWithinTenUnitsOfVerticalOrHorizontalIsMadeExact)
{
    struct Case {
        uint8_t Kind;
        TGeoPoint E, Straight;
    } cases[] = {
        {0, {9.99, 500}, {0, 500}},   {0, {10, 500}, {10, 500}},   {0, {-9.99, 500}, {0, 500}},
        {0, {-10, 500}, {-10, 500}},  {0, {500, 9.99}, {500, 0}},  {0, {500, -10}, {500, -10}},
        {0, {0, 500}, {0, 500}},      {0, {5, 5}, {0, 0}},          {3, {9.99, 500}, {0, 500}},
        {3, {10, 500}, {10, 500}},    {1, {9.99, 500}, {9.99, 500}}, {2, {500, 5}, {500, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Kind) << " " << c.E.X << " " << c.E.Y);
        PlainRectangle rf;
        TImpost *bar = LooseBar(rf, static_cast<TBarKind>(c.Kind), c.E);
        bar->RecalcOutlineOrtho();
        EXPECT_POINT(bar->b, (TGeoPoint{0, 0}));
        EXPECT_POINT(bar->e, c.Straight);
        EXPECT_POINT(bar->Mid, PntMidpoint(bar->b, bar->e));
    }
}

TEST(ImpostStraighten, AnUnboundBarIsLeftAlone)
{
    PlainRectangle rf;
    TImpost *bar = LooseBar(rf, TBarKind::Impost, {9.99, 500});
    bar->Bound = 0;
    bar->RecalcOutlineOrtho();
    EXPECT_POINT(bar->e, (TGeoPoint{9.99, 500}));
}

TEST(ImpostStraighten, AStraightenedFrameBarDragsTheNextFrameBarsBegin)
{
    PlainRectangle rf;
    TImpost *bar = LooseBar(rf, TBarKind::FrameBar, {9.99, 500});
    TImpost *next = LooseBar(rf, TBarKind::FrameBar, {800, 500});
    next->b = {9.99, 500};
    bar->Links.NeighbourE = next;
    bar->RecalcOutlineOrtho();
    EXPECT_POINT(next->b, (TGeoPoint{0, 500}));
}

// A nearly vertical impost running down from (0, 0) to (9.99, 500), 60 wide, with one corner
// pinned: the axis is laid half a width from the pinned long side made vertical.
TEST(ImpostStraighten, APinnedCornerKeepsItsSideInPlace)
{
    struct Case {
        uint8_t Flags;
        TGeoPoint B, E; // the axis, whose points only mark its direction
    } cases[] = {
        {0x08, {0, 250}, {0, 251}},    // b1 at (-30, 0): the axis 30 to the right of x = -30
        {0x10, {0, 250}, {0, 251}},    // b2 at (30, 0)
        {0x20, {10, 250}, {10, 251}},  // e1 at (40, 500)
        {0x40, {10, 250}, {10, 251}},  // e2 at (-20, 500)
        {0x08 | 0x40, {0, 0}, {9.99, 500}}, // pinned at both ends: not straightened
        {0x01 | 0x20, {0, 0}, {9.99, 500}}, // stop point at b, corner at e
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Flags));
        PlainRectangle rf;
        TImpost *bar = LooseBar(rf, TBarKind::Impost, {9.99, 500});
        bar->b1 = {-30, 0};
        bar->b2 = {30, 0};
        bar->e1 = {40, 500};
        bar->e2 = {-20, 500};
        bar->Links.CornerFlags = c.Flags;
        bar->RecalcOutlineOrtho();
        EXPECT_POINT(bar->b, c.B);
        EXPECT_POINT(bar->e, c.E);
        EXPECT_POINT(bar->Mid, PntMidpoint(c.B, c.E));
    }
}

} // namespace
