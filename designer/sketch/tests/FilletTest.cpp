#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSopr.h"
#include "designer/sketch/tests/SketchFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The distance of P from the line through A and B.
double LineDistance(TGeoPoint P, TGeoPoint A, TGeoPoint B)
{
    const TGeoPoint u = VectNormalize(PntSub(B, A)), v = PntSub(P, A);
    return double(GeoAbs(u.X * v.Y - u.Y * v.X));
}

} // namespace

TEST(SketchFillet, TwoSegmentsGiveOneVariantPerAngleTheyOpen)
{
    struct Case {
        const char *name;
        TGeoPoint b1, e1, b2, e2;
        int variants;
        bool valid;
    };
    const Case cases[] = {
        {"crossing inside both", {-100, 0}, {100, 0}, {0, -100}, {0, 100}, 4, true},
        {"meeting beyond one's end", {-100, 0}, {100, 0}, {0, 10}, {0, 100}, 2, true},
        {"meeting beyond both ends", {10, 0}, {100, 0}, {0, 10}, {0, 100}, 1, true},
        {"a corner on both begins", {0, 0}, {100, 0}, {0, 0}, {0, 100}, 1, true},
        {"slanted, crossing inside both", {-100, -50}, {100, 50}, {-100, 80}, {100, -80}, 4, true},
        {"parallel", {0, 0}, {100, 0}, {0, 20}, {100, 20}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSketch sketch;
        TDSeg *s1 = sketch.AddSegment(c.b1, c.e1, false);
        TDSeg *s2 = sketch.AddSegment(c.b2, c.e2, false);
        TDSopr fillet(&sketch.Drawing, s1, s2, 20);
        EXPECT_EQ(fillet.IsValid(), c.valid);
        ASSERT_EQ(fillet.Count(), c.variants);
        for (int i = 0; i < fillet.Count(); ++i) {
            const TDArc &arc = *fillet.Variant(i);
            EXPECT_TRUE(arc.IsComplete());
            EXPECT_EQ(arc.Radius(), 20);
            EXPECT_NEAR(LineDistance(arc.Center(), c.b1, c.e1), 20, 1e-9) << "touches the first line";
            EXPECT_NEAR(LineDistance(arc.Center(), c.b2, c.e2), 20, 1e-9) << "touches the second line";
            EXPECT_NEAR(LineDistance(arc.Begin(), c.b1, c.e1), 0, 1e-9);
            EXPECT_NEAR(LineDistance(arc.End(), c.b2, c.e2), 0, 1e-9);
        }
        EXPECT_EQ(sketch.Drawing.Items().size(), 2u) << "variants stay out of the sketch";
    }
}

TEST(SketchFillet, ItemsRadiusAndPairsOfOtherKinds)
{
    TestSketch sketch;
    TDSeg *s1 = sketch.AddSegment({-100, 0}, {100, 0}, false);
    TDSeg *s2 = sketch.AddSegment({0, -100}, {0, 100}, false);
    auto *circle = static_cast<TDCircle *>(
        sketch.Drawing.AddItem(std::make_unique<TDCircle>(&sketch.Drawing, TGeoPoint{0, 0}, 30), false));
    TDrwPoint *point = sketch.AddPoint({5, 5}, false);

    TDSopr fillet(&sketch.Drawing, nullptr, nullptr, 50);
    EXPECT_FALSE(fillet.IsValid());
    EXPECT_FALSE(fillet.SetItem1(s1));
    EXPECT_FALSE(fillet.SetItem2(s1)) << "one item for both is refused";
    EXPECT_EQ(fillet.Item2(), nullptr);
    EXPECT_TRUE(fillet.SetItem2(s2));
    EXPECT_EQ(fillet.Count(), 4);
    EXPECT_TRUE(fillet.SetRadius(10));
    EXPECT_EQ(fillet.Variant(0)->Radius(), 10);

    sketch.Drawing.AddOverlay(fillet.Variant(0));
    EXPECT_TRUE(fillet.SetItem2(circle)) << "a segment and a circle: valid";
    EXPECT_EQ(fillet.Count(), 0);
    EXPECT_TRUE(sketch.Drawing.Overlays().empty()) << "no overlay shows a dropped variant";
    EXPECT_TRUE(fillet.SetItem2(point)) << "another kind keeps the last answer";
    fillet.Reset();
    EXPECT_FALSE(fillet.IsValid());
    EXPECT_EQ(fillet.Item1(), nullptr);
}
