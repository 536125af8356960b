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
