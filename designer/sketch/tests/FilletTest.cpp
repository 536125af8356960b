/*
 * Checks that a fillet of two sketch items yields arcs of the given radius that touch both,
 * beginning on the first item and ending on the second. The two table tests build a fresh sketch
 * per case, hand two of its items to the fillet and measure the resulting variants by plain
 * geometry instead of comparing stored coordinates. The test between them keeps one fillet and
 * changes its items and radius, to check what the setters answer and that replaced variants leave
 * the overlays. Variants are offers: the sketch's own item list must stay at the two source items.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSopr.h"
#include "designer/sketch/tests/SketchFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The distance of P from the line through A and B.
double LineDistance(TGeoPoint P, TGeoPoint A, TGeoPoint B)
{
    // Since u has length 1, its cross product with v is the height of P over the line, with no
    // division needed. The line is endless, so a P beyond A or B still counts as on it. A and B
    // must differ, or u has no direction.
    const TGeoPoint u = VectNormalize(PntSub(B, A)), v = PntSub(P, A);
    return double(GeoAbs(u.X * v.Y - u.Y * v.X));
}

} // namespace

TEST(SketchFillet, TwoSegmentsGiveOneVariantPerAngleTheyOpen)
{
    // The count is the product of the arms that leave the crossing at the origin: a segment has
    // two if the crossing lies inside it, one if it ends at or short of it. That gives 2 x 2 = 4,
    // 2 x 1 = 2 and 1 x 1 = 1. Parallel lines never cross, so there is no variant.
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
            // For the corner at the origin the centre is (20, 20) and the arc runs from (20, 0) to
            // (0, 20).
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
    // The setter answers whether the fillet is now valid: one segment alone is not enough.
    EXPECT_FALSE(fillet.SetItem1(s1));
    EXPECT_FALSE(fillet.SetItem2(s1)) << "one item for both is refused";
    EXPECT_EQ(fillet.Item2(), nullptr);
    EXPECT_TRUE(fillet.SetItem2(s2));
    EXPECT_EQ(fillet.Count(), 4);
    EXPECT_TRUE(fillet.SetRadius(10));
    EXPECT_EQ(fillet.Variant(0)->Radius(), 10);

    // The variant is on display while item 2 changes. The change replaces the variants, so the
    // fillet must also take its arc off the overlays, or the drawing would keep pointing to a
    // dropped one.
    sketch.Drawing.AddOverlay(fillet.Variant(0));
    EXPECT_TRUE(fillet.SetItem2(circle)) << "a segment and a circle: valid";
    // The centres lie 10 from the line and 30 + 10 = 40 or 30 - 10 = 20 from the origin: y = ±10
    // with x = ±38.7 or ±17.3.
    EXPECT_EQ(fillet.Count(), 8) << "the line crosses the circle: four arcs on each side";
    EXPECT_TRUE(sketch.Drawing.Overlays().empty()) << "no overlay shows a dropped variant";
    EXPECT_TRUE(fillet.SetItem2(point)) << "another kind keeps the last answer";
    fillet.Reset();
    EXPECT_FALSE(fillet.IsValid());
    EXPECT_EQ(fillet.Item1(), nullptr);
}

// A circle or an arc gives every arc of the radius that touches both items, from outside or
// inside; the arc begins on the first item and ends on the second.
TEST(SketchFillet, PairsWithACircleOrAnArcTouchBothItems)
{
    struct Round {
        TGeoPoint centre;
        double radius;
        bool arc;
    };
    struct Case {
        const char *name;
        bool roundFirst;
        Round round;
        std::optional<Round> second; // another round item; none: the segment from (-100, 0) to (100, 0)
        double radius;
        int variants;
    };
    // In the first case a centre at height 20 is 30 below the circle's centre and must be 20 + 20
    // = 40 away from it, so x = ±26.5. With radius 10 it would be 40 below, but may be just 30 or
    // 10 away, so nothing fits.
    const Case cases[] = {
        {"a circle above the line", false, {{0, 50}, 20, false}, std::nullopt, 20, 2},
        {"a line through a circle", true, {{0, 0}, 30, false}, std::nullopt, 10, 8},
        {"an arc above the line", true, {{0, 50}, 20, true}, std::nullopt, 20, 2},
        {"a circle too far for the radius", false, {{0, 50}, 20, false}, std::nullopt, 10, 0},
        {"two circles apart", true, {{0, 0}, 20, false}, Round{{100, 0}, 20, false}, 40, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSketch sketch;
        TVHDrawing &d = sketch.Drawing;
        const auto addRound = [&d](const Round &r) -> TDrawingItem * {
            // A half circle through the point nearest the line, (0, 30) for the centre (0, 50), so
            // that both touching points, at height 35, lie on the arc itself.
            if (r.arc)
                return d.AddItem(std::make_unique<TDArc>(&d, TGeoPoint{r.centre.X + r.radius, r.centre.Y},
                                                         TGeoPoint{r.centre.X - r.radius, r.centre.Y},
                                                         TGeoPoint{r.centre.X, r.centre.Y - r.radius}, r.centre,
                                                         r.radius),
                                 false);
            return d.AddItem(std::make_unique<TDCircle>(&d, r.centre, r.radius), false);
        };
        TDrawingItem *round = addRound(c.round);
        TDrawingItem *other = c.second ? addRound(*c.second) : sketch.AddSegment({-100, 0}, {100, 0}, false);
        TDSopr fillet(&d, c.roundFirst ? round : other, c.roundFirst ? other : round, c.radius);
        // Validity concerns the pair, not the count: the case without variants is valid too.
        EXPECT_TRUE(fillet.IsValid());
        ASSERT_EQ(fillet.Count(), c.variants);
        // The distance of a point from the item: from the line, or from the circle line.
        const auto offItem = [&](TGeoPoint p, bool isRound, const Round &r) {
            return isRound ? std::abs(double(PntDistance(p, r.centre)) - r.radius)
                           : LineDistance(p, {-100, 0}, {100, 0});
        };
        // Without a second round item this repeats c.round as a filler. The flags below then send
        // that side to the line distance, where the shape is ignored.
        const Round &secondShape = c.second ? *c.second : c.round;
        const bool firstRound = c.roundFirst || c.second, secondRound = !c.roundFirst || c.second;
        const Round &firstShape = c.roundFirst ? c.round : secondShape;
        const Round &lastShape = c.roundFirst ? secondShape : c.round;
        for (int i = 0; i < fillet.Count(); ++i) {
            SCOPED_TRACE(i);
            const TDArc &arc = *fillet.Variant(i);
            EXPECT_EQ(arc.Radius(), c.radius);
            EXPECT_NEAR(offItem(arc.Begin(), firstRound, firstShape), 0, 1e-6) << "begins on the first item";
            EXPECT_NEAR(offItem(arc.End(), secondRound, lastShape), 0, 1e-6) << "ends on the second item";
            EXPECT_NEAR(double(PntDistance(arc.Begin(), arc.Center())), c.radius, 1e-6);
            EXPECT_NEAR(double(PntDistance(arc.End(), arc.Center())), c.radius, 1e-6);
            // Touching, not crossing: the centre lies at the radius from the line, or at the sum or
            // difference of the radii from the circle's centre.
            const double toRound = double(PntDistance(arc.Center(), c.round.centre));
            EXPECT_TRUE(std::abs(toRound - (c.round.radius + c.radius)) < 1e-6 ||
                        std::abs(toRound - std::abs(c.round.radius - c.radius)) < 1e-6)
                << toRound;
        }
        EXPECT_EQ(d.Items().size(), 2u) << "variants stay out of the sketch";
    }
}
