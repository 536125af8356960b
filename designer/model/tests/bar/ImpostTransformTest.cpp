/*
 * Covers moving a bar with what hangs on it, classing a cut by its angle, removing an abutting bar
 * from the list and ordering point pairs. The first three work on bars of a PlainRectangle. The
 * pair comparisons need no bar but read PairSortOrigin, a global that must be set before pairs are
 * compared by distance.
 */
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/joint/PointPair.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

// Moving a bar moves every point it keeps: outline, overlap, dimension, handle, arc and
// cover-strip points, its arcs and its markers; the midpoint follows the ends. A zero move
// changes nothing.
TEST(ImpostTransform, MovesEveryPoint)
{
    PlainRectangle r;
    TImpost &bar = *r.Mullion;
    bar.Shape = TBarShape::Arc;
    bar.ProfType = 6;
    bar.ArcMid = {500, 300};
    bar.HandlePnt = {500, 200};
    bar.CoverB1 = {1, 2};
    bar.DimPntB = {3, 4};
    bar.OverlapE2 = {5, 6};
    bar.be = std::make_unique<TGeoArc>();
    ASSERT_TRUE(ArcBy3Points(&bar.b, &bar.e, {520, 300}, *bar.be));
    TFittings *marker = bar.Fittings.append(std::make_unique<TFittings>(&bar));
    marker->Centre = {10, 10};

    // Both moves act on the same bar, so the old positions are copied anew in each turn. The zero
    // move comes first and must leave them as they are.
    for (const TGeoPoint v : {TGeoPoint{0, 0}, TGeoPoint{10, -20}}) {
        SCOPED_TRACE(static_cast<double>(v.X));
        const TGeoPoint b = bar.b, e1 = bar.e1, handle = bar.HandlePnt, cover = bar.CoverB1, dim = bar.DimPntB,
                        overlap = bar.OverlapE2, centre = bar.be->Centre, markerCentre = marker->Centre;
        bar.TransformPoints(v);
        EXPECT_POINT(bar.b, PntAdd(b, v));
        EXPECT_POINT(bar.e1, PntAdd(e1, v));
        EXPECT_POINT(bar.HandlePnt, PntAdd(handle, v));
        EXPECT_POINT(bar.CoverB1, PntAdd(cover, v));
        EXPECT_POINT(bar.DimPntB, PntAdd(dim, v));
        EXPECT_POINT(bar.OverlapE2, PntAdd(overlap, v));
        EXPECT_POINT(bar.Mid, PntMidpoint(bar.b, bar.e));
        EXPECT_POINT(bar.be->Centre, PntAdd(centre, v));
        EXPECT_POINT(bar.be->Points[0], bar.b);
        EXPECT_POINT(bar.be->Points[ArcPointCount - 1], bar.e);
        EXPECT_POINT(marker->Centre, PntAdd(markerCentre, v));
    }
}

// The class of a cut by its angle to the axis: square 1, 45 degrees 0 (2 for an impost), any
// other 2, none for a cut without length.
TEST(ImpostTransform, CutAngleClass)
{
    PlainRectangle r;
    struct Row {
        TImpost *Bar;
        TGeoPoint P1, P2;
        uint8_t Expected;
    };
    // The left bar stands upright, so a horizontal cut is square to it. (60, 20) rises by about 18
    // degrees and falls into the remaining class, as does a cut along the axis; two equal points
    // give 255.
    const Row rows[] = {
        {r.Left, {0, 0}, {60, 0}, 1},   {r.Left, {0, 0}, {60, 60}, 0},   {r.Left, {0, 0}, {60, 20}, 2},
        {r.Left, {5, 5}, {5, 5}, 255},  {r.Mullion, {0, 0}, {60, 0}, 1}, {r.Mullion, {0, 0}, {60, 60}, 2},
        {r.Left, {0, 0}, {0, 60}, 2},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.Bar->CutAngleClass(row.P1, row.P2), row.Expected)
            << static_cast<double>(row.P2.X) << " " << static_cast<double>(row.P2.Y);
}

TEST(ImpostTransform, RemoveAbutting)
{
    PlainRectangle r;
    ASSERT_TRUE(r.Top->Links.Abutting.contains(r.Mullion));
    r.Top->RemoveAbutting(r.Mullion);
    EXPECT_FALSE(r.Top->Links.Abutting.contains(r.Mullion));
    const qsizetype count = r.Top->Links.Abutting.size();
    // Removing a bar that is no longer in the list is allowed and takes no other entry with it.
    r.Top->RemoveAbutting(r.Mullion);
    EXPECT_EQ(r.Top->Links.Abutting.size(), count);
}

TEST(ImpostTransform, PointPairOrders)
{
    // Pairs are compared by their middles. From (0, 0) these are about 10.2 and 3.2 away, so a
    // comes after b; from (2, 12) they are 2 and about 11 away, which reverses the order. By X, 2
    // is before 3; by Y, 10 is after 1.
    TGeoPoint p[] = {{0, 10}, {4, 10}, {3, 0}, {3, 2}};
    const TPointPair a{&p[0], &p[1]}; // middle (2, 10)
    const TPointPair b{&p[2], &p[3]}; // middle (3, 1)
    PairSortOrigin = {0, 0};
    EXPECT_EQ(ComparePairsByDistance(a, b), 1);
    PairSortOrigin = {2, 12};
    EXPECT_EQ(ComparePairsByDistance(a, b), -1);
    EXPECT_EQ(ComparePairsByDistance(a, a), 0);
    EXPECT_EQ(ComparePairsByX(a, b), -1);
    EXPECT_EQ(ComparePairsByY(a, b), 1);
    EXPECT_EQ(ComparePairsByY(b, b), 0);
}
