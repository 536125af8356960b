/*
 * Checks the least-squares fits of a segment and of an arc on points whose answer is known
 * beforehand. The arc cases generate their points from a chosen circle and then expect that circle
 * back, together with the ends and the middle of the arc. Inputs that determine no segment or no
 * arc must be refused.
 */
#include "designer/geometry/PointFit.h"
#include "designer/geometry/tests/GeoTestSupport.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Either end order is a fit of the same segment.
bool SameSegment(const TGeoPoint &b, const TGeoPoint &e, const TGeoPoint &x, const TGeoPoint &y, double tol)
{
    return (PointNear(b, x, tol) && PointNear(e, y, tol)) || (PointNear(b, y, tol) && PointNear(e, x, tol));
}

// Keeps the order of the given angles, which lets callers pass shuffled points and also pick
// expected points by index.
std::vector<TGeoPoint> OnCircle(TGeoPoint c, double r, std::initializer_list<double> degrees)
{
    std::vector<TGeoPoint> points;
    for (double d : degrees) {
        const double a = d * std::numbers::pi / 180;
        points.push_back({c.X + r * std::cos(a), c.Y + r * std::sin(a)});
    }
    return points;
}

} // namespace

TEST(FitSegmentLSQ, TheSegmentRunsAlongThePointsFromTheFirstToTheLastProjection)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The scattered case has its mean at (3, 1) and spreads 3 either way in x but 1 in y, so the
    // line is y = 1 and the projections run from x = 0 to 6.
    const struct {
        const char *name;
        std::vector<TGeoPoint> points;
        bool fits;
        TGeoPoint begin, end;
    } cases[] = {
        {"horizontal, unordered", {{5, 2}, {-1, 2}, {3, 2}}, true, {-1, 2}, {5, 2}},
        {"vertical", {{4, 9}, {4, -3}, {4, 0}}, true, {4, -3}, {4, 9}},
        {"diagonal", {{0, 0}, {1, 1}, {3, 3}, {2, 2}}, true, {0, 0}, {3, 3}},
        {"scattered about y = 1", {{0, 0}, {0, 2}, {6, 0}, {6, 2}}, true, {0, 1}, {6, 1}},
        {"two points", {{1, 1}, {4, 5}}, true, {1, 1}, {4, 5}},
        {"one point", {{1, 1}}, false, {}, {}},
        {"coinciding points", {{2, 3}, {2, 3}, {2, 3}}, false, {}, {}},
        {"a point not finite", {{0, 0}, {nan, 1}, {2, 2}}, false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No case lies at (-7, -7), so finding it afterwards shows that a refused fit wrote
        // neither end.
        TGeoPoint begin{-7, -7}, end{-7, -7};
        ASSERT_EQ(FitSegmentLSQ(c.points, begin, end), c.fits);
        if (c.fits) {
            EXPECT_TRUE(SameSegment(begin, end, c.begin, c.end, 1e-9));
        } else {
            EXPECT_TRUE(PointNear(begin, {-7, -7}) && PointNear(end, {-7, -7})) << "left alone";
        }
    }
}

TEST(FitArcLSQ, TheArcHoldsThePointsAndLeavesOutTheWidestGap)
{
    const TGeoPoint c{30, -10};
    // The arc starts after the widest gap between neighbouring angles. For 0, 90, 180, 250 the
    // gaps are 90, 90, 70 and 110, so it runs from 0 to 250. Angles may pass 180: -150 is written
    // as 210 to keep the range increasing.
    const struct {
        const char *name;
        std::vector<TGeoPoint> points;
        double from, to, middle; // degrees, the arc from `from` to `to` increasing
    } cases[] = {
        {"a quarter, unordered", OnCircle(c, 20, {60, 0, 90, 30}), 0, 90, 45},
        {"across the negative x axis", OnCircle(c, 20, {170, -170, 150, -150}), 150, 210, 180},
        {"almost the whole circle", OnCircle(c, 20, {0, 90, 180, 250}), 0, 250, 125},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TArcFit arc;
        ASSERT_TRUE(FitArcLSQ(k.points, arc));
        EXPECT_TRUE(PointNear(arc.Centre, c, 1e-6));
        EXPECT_NEAR(arc.Radius, 20, 1e-6);
        // The order is begin, end, middle, matching the three checks below; Height is the arc's
        // own midpoint, not a length.
        const std::vector<TGeoPoint> expected = OnCircle(c, 20, {k.from, k.to, k.middle});
        EXPECT_TRUE(PointNear(arc.Begin, expected[0], 1e-6));
        EXPECT_TRUE(PointNear(arc.End, expected[1], 1e-6));
        EXPECT_TRUE(PointNear(arc.Height, expected[2], 1e-6));
    }

    TArcFit arc;
    EXPECT_FALSE(FitArcLSQ(OnCircle(c, 20, {0, 90}), arc)) << "two points give no arc";
    EXPECT_FALSE(FitArcLSQ(std::vector<TGeoPoint>{{0, 0}, {1, 0}, {2, 0}}, arc)) << "a line is no circle";
}
