// The vertex and side questions of an opening: its corners by index, duplicates, shared corners,
// side lengths along arcs and the remembered side lengths.
#include "designer/model/tests/PlaneTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(PlaneVertexTests, VertexPointByIndex)
{
    TPlane empty(nullptr, TProfileRecord{});
    EXPECT_EQ(empty.VertexPoint(-1), nullptr);
    EXPECT_EQ(empty.VertexPoint(0), nullptr);
    EXPECT_TRUE(empty.GetVertexArray().empty());

    TGeoPoint a{0, 0}, b{100, 0}, c{100, 100};
    TPlane plane(nullptr, TProfileRecord{});
    for (TGeoPoint *p : {&a, &b, &c})
        plane.AddVertex(p, nullptr);
    const struct {
        qsizetype Index;
        TGeoPoint *Expected;
    } cases[] = {{-1, &c}, {0, &a}, {2, &c}, {3, nullptr}, {-2, nullptr}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Index);
        EXPECT_EQ(plane.VertexPoint(k.Index), k.Expected);
    }
    const std::vector<TGeoPoint> copies = plane.GetVertexArray();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1].X, 100);
    EXPECT_EQ(copies[2].Y, 100);
}

// A point is counted once for every vertex it equals; near is not equal.
TEST(PlaneVertexTests, CountVerticesInCountsEveryEqualPair)
{
    TGeoPoint a{0, 0}, b{100, 0}, a2{0, 0};
    TPlane plane(nullptr, TProfileRecord{});
    for (TGeoPoint *p : {&a, &b, &a2})
        plane.AddVertex(p, nullptr);
    const struct {
        const char *Name;
        std::vector<TGeoPoint> Points;
        int Count;
    } cases[] = {
        {"none given", {}, 0},
        {"a point on two vertices", {{0, 0}}, 2},
        {"each point counts", {{0, 0}, {100, 0}, {100.000001L, 0}}, 4},
        {"beyond the tolerance", {{100.00002L, 0}, {50, 50}}, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        int count = -1;
        EXPECT_EQ(plane.CountVerticesIn(k.Points, count), k.Count > 0);
        EXPECT_EQ(count, k.Count);
    }
}

// Only a vertex equal to the one kept before it goes, and a last one equal to the first.
TEST(PlaneVertexTests, RemoveDuplicateVertices)
{
    TGeoPoint pts[] = {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 0}};
    TGeoPoint &a = pts[0], &b = pts[1], &b2 = pts[2], &c = pts[3], &a2 = pts[4];
    const struct {
        const char *Name;
        std::vector<TGeoPoint *> Before;
        std::vector<TGeoPoint *> After;
    } cases[] = {
        {"A, B, B, C, A", {&a, &b, &b2, &c, &a2}, {&a, &b, &c}},
        {"A, A", {&a, &a2}, {&a}},
        {"A, B, A, B: no two equal neighbours", {&a, &b, &a2, &b2}, {&a, &b, &a2, &b2}},
        {"B, B, B", {&b, &b2, &b}, {&b}},
        {"empty", {}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        TPlane plane(nullptr, TProfileRecord{});
        for (TGeoPoint *p : k.Before)
            plane.AddVertex(p, nullptr);
        plane.RemoveDuplicateVertices();
        std::vector<TGeoPoint *> after;
        for (const TPlaneVertex &v : plane.Vertices)
            after.push_back(v.Corner);
        EXPECT_EQ(after, k.After);
    }
}

// Openings with different vertex counts are never the same and never share a vertex, even when
// they meet at a corner.
TEST(PlaneVertexTests, SharedVerticesNeedEqualCounts)
{
    TGeoPoint a{0, 0}, b{100, 0}, c{100, 100}, d{0, 100}, e{200, 0}, f{200, 100};
    auto open = [](std::initializer_list<TGeoPoint *> corners) {
        auto plane = std::make_unique<TPlane>(nullptr, TProfileRecord{});
        for (TGeoPoint *p : corners)
            plane->AddVertex(p, nullptr);
        return plane;
    };
    const auto square = open({&a, &b, &c, &d});
    const auto neighbour = open({&b, &e, &f, &c});
    const auto triangle = open({&b, &e, &f});
    const auto same = open({&c, &d, &a, &b});
    EXPECT_TRUE(TPlane::SharesAnyVertex(*square, *neighbour));
    EXPECT_FALSE(TPlane::SameVertexSet(*square, *neighbour));
    EXPECT_FALSE(TPlane::SharesAnyVertex(*square, *triangle));
    EXPECT_FALSE(TPlane::SharesAnyVertex(*triangle, *square));
    EXPECT_TRUE(TPlane::SameVertexSet(*square, *same));
}

// A straight side by its chord, an arc side along its bar's arc.
TEST(PlaneVertexTests, SideLengthAlongTheBar)
{
    OpeningFixture f;
    TPlane *plane = Shapes::ArchedTop(f); // radius 725 about (500, 725)
    const double halfAngle = std::asin(500.0 / 725.0);
    EXPECT_NEAR(TPlane::SideLength(plane->Vertices[0], plane->CornerAt(1)), 2 * halfAngle * 725, 1e-6);
    EXPECT_NEAR(TPlane::SideLength(plane->Vertices[1], plane->CornerAt(2)), 300, 1e-9);
    // A corner on none of the bar's arcs.
    TGeoPoint off{0, 100};
    EXPECT_EQ(TPlane::SideLength({&off, f.Bars[0]}, plane->CornerAt(1)), 0);
    EXPECT_EQ(TPlane::SideLength({nullptr, f.Bars[1]}, plane->CornerAt(2)), 0);
}

// A side that moves by 0.1 mm has not changed; by 0.11 mm it has, and the new lengths are kept.
TEST(PlaneVertexTests, SideLengthsChangeBeyondATenth)
{
    const struct {
        const char *Name;
        double Move; // of the second corner along x, mm at scale 2
        bool Changed;
    } cases[] = {
        {"unchanged", 0, false},
        {"a tenth", 0.1, false},
        {"a tenth back", -0.1, false},
        {"eleven hundredths", 0.11, true},
        {"eleven hundredths back", -0.11, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        OpeningFixture f;
        f.Frame.Scale = 2;
        TPlane *plane = Shapes::Rectangle(f);
        plane->ResetSideLengths();
        ASSERT_EQ(plane->SideLengths, (std::vector<double>{2000, 1000, 2000, 1000}));
        plane->VertexPoint(1)->X += k.Move / 2;
        EXPECT_EQ(plane->SideLengthsChanged(), k.Changed);
        EXPECT_NEAR(plane->SideLengths[0], k.Changed ? 2000 + k.Move : 2000, 1e-9);
        EXPECT_FALSE(plane->SideLengthsChanged());
    }

    // Another count is a change; without owner every length is 0.
    OpeningFixture f;
    TPlane *plane = Shapes::Triangle(f);
    plane->SideLengths = {1, 2};
    EXPECT_TRUE(plane->SideLengthsChanged());
    EXPECT_EQ(plane->SideLengths.size(), 3u);
    plane->Owner = nullptr;
    EXPECT_TRUE(plane->SideLengthsChanged());
    EXPECT_EQ(plane->SideLengths, (std::vector<double>{0, 0, 0}));
}
