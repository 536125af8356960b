#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace vh::gdi;

namespace {

// A five-pointed star drawn in one stroke: its middle pentagon is crossed twice.
const std::array<TPoint, 5> pentagram{TPoint{50, 0}, TPoint{79, 90}, TPoint{2, 35}, TPoint{98, 35}, TPoint{21, 90}};

// The pixel-centre rule worked out directly, for comparison with the band construction.
bool centreInside(const std::array<TPoint, 5> &pts, int x, int y, FillMode mode)
{
    const double px = x + 0.5, py = y + 0.5;
    int winding = 0, crossings = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((a.Y <= py) == (b.Y <= py))
            continue;
        const double cx = a.X + (py - a.Y) * (b.X - a.X) / double(b.Y - a.Y);
        if (cx <= px) {
            ++crossings;
            winding += b.Y > a.Y ? 1 : -1;
        }
    }
    return mode == FillMode::Winding ? winding != 0 : crossings % 2 == 1;
}

} // namespace

TEST(Region, PentagramWindingFillsTheCentreAlternateLeavesItOut)
{
    const Region winding = Region::polygon(pentagram, FillMode::Winding);
    const Region alternate = Region::polygon(pentagram, FillMode::Alternate);

    EXPECT_TRUE(winding.contains(50, 50));
    EXPECT_FALSE(alternate.contains(50, 50));
    for (TPoint tip : {TPoint{50, 20}, TPoint{20, 40}, TPoint{80, 40}, TPoint{27, 80}, TPoint{72, 80}}) {
        EXPECT_TRUE(winding.contains(tip)) << tip.X << "," << tip.Y;
        EXPECT_TRUE(alternate.contains(tip)) << tip.X << "," << tip.Y;
    }
    // Alternate is winding less the doubly covered pentagon, and lies wholly inside it.
    EXPECT_EQ(alternate.united(winding), winding);
    EXPECT_LT(alternate.area(), winding.area());
    EXPECT_GT(alternate.area(), 0);

    for (FillMode mode : {FillMode::Winding, FillMode::Alternate}) {
        const Region r = Region::polygon(pentagram, mode);
        long long count = 0;
        for (int y = -2; y < 93; ++y)
            for (int x = -2; x < 101; ++x) {
                const bool expected = centreInside(pentagram, x, y, mode);
                count += expected;
                ASSERT_EQ(r.contains(x, y), expected) << x << "," << y;
            }
        EXPECT_EQ(r.area(), count);
    }
}

TEST(Region, PolygonEdgesFollowTheHalfOpenRule)
{
    // A rectangle drawn as a polygon is the same region as the rectangle: right and bottom out.
    const std::array<TPoint, 4> square{TPoint{10, 20}, TPoint{30, 20}, TPoint{30, 50}, TPoint{10, 50}};
    for (FillMode mode : {FillMode::Winding, FillMode::Alternate}) {
        const Region r = Region::polygon(square, mode);
        EXPECT_EQ(r, Region::rect(10, 20, 30, 50));
        EXPECT_EQ(r.area(), 20 * 30);
    }
    // The points come in any order round the polygon.
    const std::array<TPoint, 4> reversed{TPoint{10, 50}, TPoint{30, 50}, TPoint{30, 20}, TPoint{10, 20}};
    EXPECT_EQ(Region::polygon(reversed, FillMode::Winding), Region::rect(10, 20, 30, 50));

    // Two triangles halving a square share the diagonal without gap or overlap.
    const std::array<TPoint, 3> lower{TPoint{0, 0}, TPoint{10, 10}, TPoint{0, 10}};
    const std::array<TPoint, 3> upper{TPoint{0, 0}, TPoint{10, 0}, TPoint{10, 10}};
    const Region a = Region::polygon(lower, FillMode::Winding);
    const Region b = Region::polygon(upper, FillMode::Winding);
    EXPECT_TRUE(a.intersected(b).isEmpty());
    EXPECT_EQ(a.united(b), Region::rect(0, 0, 10, 10));
}

TEST(Region, PointTestsOnRectangleEdges)
{
    const Region r = Region::rect(10, 20, 30, 50);
    const TRect box{10, 20, 30, 50};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 20, true}, {29, 49, true}, {30, 20, false}, {10, 50, false},
        {9, 30, false}, {29, 20, true}, {30, 50, false}, {20, 19, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(PtInRect(box, {c.x, c.y}), c.inside) << c.x << "," << c.y;
    }
    // Corners given in any order make the same rectangle; a flat one is empty.
    EXPECT_EQ(Region::rect(30, 50, 10, 20), r);
    EXPECT_TRUE(Region::rect(5, 5, 5, 20).isEmpty());
    EXPECT_EQ(r.boundingBox(), box);
    EXPECT_EQ(Region().boundingBox(), TRect{});
}

TEST(Region, UnionAndIntersection)
{
    const Region a = Region::rect(0, 0, 10, 10);
    const Region b = Region::rect(5, 5, 15, 15);

    const Region both = a.intersected(b);
    EXPECT_EQ(both, Region::rect(5, 5, 10, 10));
    EXPECT_EQ(both.area(), 25);

    const Region either = a.united(b);
    EXPECT_EQ(either.area(), 100 + 100 - 25);
    EXPECT_EQ(either.boundingBox(), (TRect{0, 0, 15, 15}));
    EXPECT_TRUE(either.contains(12, 12));
    EXPECT_FALSE(either.contains(12, 2));
    EXPECT_FALSE(either.contains(2, 12));

    // Regions that only touch along an edge have an empty intersection.
    EXPECT_TRUE(a.intersected(Region::rect(10, 0, 20, 10)).isEmpty());
    // Two halves joined again are the whole: the bands coalesce, so equality holds.
    EXPECT_EQ(Region::rect(0, 0, 10, 5).united(Region::rect(0, 5, 10, 10)), a);
    EXPECT_EQ(Region::rect(0, 0, 5, 10).united(Region::rect(5, 0, 10, 10)), a);
    EXPECT_EQ(either.subtracted(b), Region::rect(0, 0, 10, 5).united(Region::rect(0, 5, 5, 10)));
    // Exclusive-or keeps what lies in exactly one: a ring around an inner rectangle.
    EXPECT_EQ(a.xored(b), either.subtracted(both));
    const Region ring = a.xored(Region::rect(2, 2, 8, 8));
    EXPECT_EQ(ring.area(), 100 - 36);
    EXPECT_FALSE(ring.contains(5, 5));
    EXPECT_TRUE(ring.contains(1, 5));
}

TEST(Region, EllipseHoldsExactlyThePixelsWhoseCentresAreInside)
{
    struct Case {
        int left, top, right, bottom;
    };
    // Round, flat, tall, one pixel wide, odd and even sizes, off the origin.
    for (const Case c : {Case{0, 0, 100, 100}, Case{-40, 7, 61, 38}, Case{3, 3, 4, 9}, Case{0, 0, 300, 3},
                         Case{10, -5, 13, 200}, Case{-7, -7, 8, 8}, Case{0, 0, 2, 2}, Case{5, 1, 86, 64}}) {
        const Region e = Region::ellipse(c.left, c.top, c.right, c.bottom);
        const double cx = (c.left + c.right) / 2.0, cy = (c.top + c.bottom) / 2.0;
        const double a = (c.right - c.left) / 2.0, b = (c.bottom - c.top) / 2.0;
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) {
                const double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
                ASSERT_EQ(e.contains(x, y), dx * dx + dy * dy <= 1.0 + 1e-12) << c.left << ": " << x << "," << y;
            }
    }
}

TEST(Region, EllipseAreaAndSymmetry)
{
    struct Case {
        int left, top, right, bottom;
    };
    for (const Case c : {Case{0, 0, 100, 100}, Case{-40, 7, 61, 38}, Case{3, 3, 4, 9}}) {
        const Region e = Region::ellipse(c.left, c.top, c.right, c.bottom);
        const double w = c.right - c.left, h = c.bottom - c.top;
        EXPECT_NEAR(double(e.area()), M_PI * w * h / 4, 0.03 * w * h + 2) << c.left;
        const TRect box = e.boundingBox();
        EXPECT_GE(box.Left, c.left);
        EXPECT_LE(box.Right, c.right);
        EXPECT_GE(box.Top, c.top);
        EXPECT_LE(box.Bottom, c.bottom);
        // Mirror symmetric about both axes of the box.
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) {
                ASSERT_EQ(e.contains(x, y), e.contains(c.left + c.right - 1 - x, y)) << x << "," << y;
                ASSERT_EQ(e.contains(x, y), e.contains(x, c.top + c.bottom - 1 - y)) << x << "," << y;
            }
    }
    const Region circle = Region::ellipse(0, 0, 100, 100);
    EXPECT_EQ(circle.boundingBox(), (TRect{0, 0, 100, 100}));
    EXPECT_TRUE(circle.contains(50, 0));
    EXPECT_FALSE(circle.contains(0, 0));
    EXPECT_FALSE(circle.contains(99, 99));
    EXPECT_TRUE(Region::ellipse(5, 5, 5, 50).isEmpty());
}

TEST(Region, BorderIsTheFrameInsideTheEdge)
{
    const Region r = Region::rect(0, 0, 10, 8);
    const Region thin = r.border(1, 1);
    EXPECT_EQ(thin.area(), 10 * 8 - 8 * 6);
    EXPECT_TRUE(thin.contains(0, 4));
    EXPECT_TRUE(thin.contains(9, 4));
    EXPECT_FALSE(thin.contains(1, 1));
    EXPECT_EQ(r.border(2, 1).area(), 10 * 8 - 6 * 6);
    EXPECT_EQ(r.border(1, 1).translated(5, -3), Region::rect(5, -3, 15, 5).border(1, 1));
}
