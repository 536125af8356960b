#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TGlassDescr Glass(int32_t thickness, const char *name)
{
    TGlassDescr g;
    g.PckTp = 0;
    g.GlsSz[0] = thickness;
    g.Comment = QString::fromLatin1(name);
    return g;
}

} // namespace

TEST(ImpostGlassSync, CornerGlassIsFoundWithin001OfACornerOrByTheCornerItself)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion; // b1 (470, 60), b2 (530, 60), e1 (530, 540), e2 (470, 540)
    m.GlassB1 = Glass(4, "b1");
    m.GlassB2 = Glass(4, "b2");
    m.GlassE1 = Glass(4, "e1");
    m.GlassE2 = Glass(4, "e2");
    struct Case {
        TGeoPoint point;
        const char *corner; // none when null
    } cases[] = {
        {{470, 60}, "b1"},         {{530.009, 59.991}, "b2"}, {{529.991, 540.009}, "e1"},
        {{470.011, 540}, nullptr}, {{500, 300}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corner ? c.corner : "none");
        const TGlassDescr *found = m.GlassDescrAtCorner(&c.point);
        if (!c.corner) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Comment, QString::fromLatin1(c.corner));
    }
    // A corner's own field, whatever its value, is that corner.
    m.e2 = {1e300, 1e300};
    EXPECT_EQ(m.GlassDescrAtCorner(&m.e2), &m.GlassE2);
}

TEST(ImpostGlassSync, SetAllGlassCopiesIntoEveryCorner)
{
    RectangleFrame r;
    r.Mullion->SetAllGlassDescr(Glass(24, "unit"));
    for (const TGlassDescr *g : {&r.Mullion->GlassB1, &r.Mullion->GlassB2, &r.Mullion->GlassE1, &r.Mullion->GlassE2})
        EXPECT_EQ(g->Comment, QStringLiteral("unit"));
}

TEST(ImpostGlassSync, PinnedCornersHandTheirEndsGlassToTheOpeningsThere)
{
    struct Case {
        int32_t b1Thickness, e1Thickness;
        const char *atLeft, *atRight; // the glass of the openings at the pinned points afterwards
    } cases[] = {
        {4, 4, "b1", "b1"}, {0, 4, "b2", "b2"}, // no glass at b1: b2's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.atLeft);
        RectangleFrame r;
        // A bar under the top whose b1 and b2 are pinned to the top's inner corners, and whose e1
        // is pinned without its flag.
        TImpost *bar = r.AddBar(TBarKind::Impost);
        SetStraight(*bar, {500, 100}, {500, 200}, {60, 60}, {940, 60}, {940, 200}, {60, 200});
        bar->GlassB1 = Glass(c.b1Thickness, "b1");
        bar->GlassB2 = Glass(4, "b2");
        bar->GlassE1 = Glass(c.e1Thickness, "e1");
        bar->Links.CornerPnt[0] = &r.Top->e1;
        bar->Links.CornerPnt[1] = &r.Top->b2;
        bar->Links.CornerPnt[2] = &r.Top->e1;
        bar->Links.CornerFlags = CornerFlag::PinB1 | CornerFlag::PinB2;
        TGlassDescr *left = r.Frame.GetPlaneGlass(&r.Top->e1);
        TGlassDescr *right = r.Frame.GetPlaneGlass(&r.Top->b2);
        ASSERT_TRUE(left && right);
        *left = *right = Glass(8, "old");

        bar->SyncGlassDescr();
        EXPECT_EQ(left->Comment, QString::fromLatin1(c.atLeft));
        EXPECT_EQ(right->Comment, QString::fromLatin1(c.atRight));
        EXPECT_EQ(bar->GlassB1.Comment, QStringLiteral("b1")) << "its own corners keep theirs";
    }
}
