#include "designer/geometry/Points.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TGlassDescr Glass(int32_t thickness, const char *name)
{
    TGlassDescr g;
    g.GlsSz[0] = thickness;
    g.Comment = QString::fromLatin1(name);
    return g;
}

// A bar 40 deep lying on the line from p to q (its b1-e2 side), reaching toward +y.
TImpost *AddBarAlong(RectangleFrame &r, TGeoPoint p, TGeoPoint q, bool attached)
{
    TImpost *bar = r.AddBar(TBarKind::Impost);
    const TGeoPoint depth{0, 40};
    SetStraight(*bar, PntAdd(p, {0, 20}), PntAdd(q, {0, 20}), p, PntAdd(p, depth), PntAdd(q, depth), q);
    bar->Added = attached ? 1 : 0;
    return bar;
}

} // namespace

// The attached bars on the given bar go, the rest stay, and the openings at their pinned corners
// keep the glass they carried.
TEST(ImpostRemoval, AttachedBarsAlongABarGoAndTheirGlassStays)
{
    RectangleFrame r;
    // The top bar's inner side: the long side with the larger y.
    const bool firstSide = r.Top->b1.Y > r.Top->b2.Y;
    const TGeoPoint s1 = firstSide ? r.Top->b1 : r.Top->b2;
    const TGeoPoint s2 = firstSide ? r.Top->e2 : r.Top->e1;
    const TGeoPoint p = PntAdd(s1, PntScale(PntSub(s2, s1), 0.25L));
    const TGeoPoint q = PntAdd(s1, PntScale(PntSub(s2, s1), 0.75L));

    TImpost *pinned = AddBarAlong(r, p, q, true);
    TImpost *next = AddBarAlong(r, p, q, true); // right after the first in the list
    TImpost *loose = AddBarAlong(r, p, q, false);
    TImpost *elsewhere = AddBarAlong(r, {100, 300}, {400, 300}, true);
    pinned->GlassB1 = Glass(4, "carried");
    pinned->Links.CornerPnt[0] = &r.Top->e1;
    pinned->Links.CornerFlags = CornerFlag::PinB1;
    TGlassDescr *opening = r.Frame.GetPlaneGlass(&r.Top->e1);
    ASSERT_NE(opening, nullptr);
    *opening = Glass(8, "old");
    const qsizetype bars = r.Frame.Bars.size();

    r.Frame.RemoveAttachedImposts(r.Top);
    EXPECT_EQ(r.Frame.Bars.size(), bars - 2);
    for (const TImpost *x : r.Frame.Bars) {
        EXPECT_NE(x, pinned);
        EXPECT_NE(x, next);
    }
    EXPECT_TRUE(r.Frame.Bars.contains(loose)) << "not attached";
    EXPECT_TRUE(r.Frame.Bars.contains(elsewhere)) << "not along the top";
    EXPECT_EQ(opening->Comment, QStringLiteral("carried"));
}

namespace {

// A bar 40 deep along the top bar's inner side from x0 to x1, reaching down to y = 100.
TImpost *AddUnderTop(RectangleFrame &r, double x0, double x1, bool extension, bool attached)
{
    TImpost *bar = r.AddBar(TBarKind::Impost);
    SetStraight(*bar, {x0, 80}, {x1, 80}, {x0, 60}, {x0, 100}, {x1, 100}, {x1, 60});
    bar->ExtensionBar = extension ? 1 : 0;
    bar->Added = attached ? 1 : 0;
    return bar;
}

} // namespace

// Only attached extension bars with a side of the opening on them go; the openings are laid out
// again, and an opening that was not selected gives no successor.
TEST(ImpostRemoval, BarsInAPlaneTheAttachedExtensionBarsAlongItsSides)
{
    struct Case {
        const char *Name;
        bool Extension, Attached, AlongThePlane, Removed;
    } cases[] = {
        {"attached extension bar along the opening", true, true, true, true},
        {"extension bar not attached", true, false, true, false},
        {"attached bar that is no extension bar", false, true, true, false},
        {"attached extension bar along another opening", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RectangleFrame r;
        // The left opening below an extension bar under the top bar: (60, 100) to (470, 540).
        TImpost *under = AddUnderTop(r, 60, 470, c.AlongThePlane && c.Extension, c.AlongThePlane && c.Attached);
        TImpost *elsewhere = AddUnderTop(r, 530, 940, !c.AlongThePlane, !c.AlongThePlane);
        TPlane *plane = r.AddOpening({&under->b2, &under->e1, &r.Mullion->e2, &r.Left->e1});
        TImpost *tested = c.AlongThePlane ? under : elsewhere;
        const qsizetype bars = r.Frame.Bars.size();

        EXPECT_EQ(r.Frame.RemoveBarsInPlane(plane), nullptr);
        EXPECT_EQ(r.Frame.Bars.contains(tested), !c.Removed);
        EXPECT_EQ(r.Frame.Bars.size(), bars - (c.Removed ? 1 : 0));
        EXPECT_FALSE(r.Frame.Planes.contains(plane)) << "the openings are laid out again";
    }
}

// A selected opening bounded by two extension bars: both go, and the new opening over its light
// is selected and returned; the other new opening stays unmarked. Shown in a window, the rebuild
// still reads the old opening's corners on the removed bars.
TEST(ImpostRemoval, BarsInAPlaneASelectedOpeningPassesItsMarkOn)
{
    FakeDesignWindow window;
    RectangleFrame r;
    r.Frame.OwnerForm = &window;
    window.Frames = {&r.Frame};
    TImpost *top = AddUnderTop(r, 60, 470, true, true);
    top->b2 = {100, 100}; // mitred against the bar down the left side
    TImpost *side = r.AddBar(TBarKind::Impost);
    SetStraight(*side, {80, 100}, {80, 540}, {60, 100}, {100, 100}, {100, 540}, {60, 540});
    side->ExtensionBar = side->Added = 1;
    TPlane *plane = r.AddOpening({&top->b2, &top->e1, &r.Mullion->e2, &side->e1});
    plane->Selected = 1;

    TPlane *successor = r.Frame.RemoveBarsInPlane(plane);
    EXPECT_FALSE(r.Frame.Bars.contains(top));
    EXPECT_FALSE(r.Frame.Bars.contains(side));
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    ASSERT_NE(successor, nullptr);
    EXPECT_TRUE(r.Frame.Planes.contains(successor));
    EXPECT_LT(successor->GetBoxCentre().X, 500) << "the left opening";
    for (const TPlane *p : r.Frame.Planes)
        EXPECT_EQ(p->Selected, p == successor ? 1 : 0);
}
