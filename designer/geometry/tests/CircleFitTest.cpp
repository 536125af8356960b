/*
 * Checks the row storage of Matrix, the least-squares solver and the circle fit through a set of
 * points. The solver is used in two ways: LssSolve for a single right-hand side, and LSS_H_Stor,
 * which factors a matrix once and then solves for several. The fit is tried on exact, noisy,
 * insufficient and hopeless points, and once for its running time. Tolerances differ from test to
 * test with the accuracy that the points allow.
 */
#include "designer/geometry/CircleFit.h"
#include "designer/geometry/LeastSquares.h"
#include "designer/geometry/tests/GeoTestSupport.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Builds a matrix from literal rows. The width is taken from the first row, so there must be at
// least one row and none may be longer than the first.
Matrix filled(std::initializer_list<std::initializer_list<double>> rows)
{
    Matrix m(unsigned(rows.size()), unsigned(rows.begin()->size()));
    unsigned i = 0;
    for (const auto &row : rows) {
        unsigned j = 0;
        for (double v : row)
            m.Rows()[i][j++] = v;
        ++i;
    }
    return m;
}

TEST(Matrix, RowsInOneBlock)
{
    Matrix m(3, 2);
    EXPECT_EQ(m.RowCount(), 3u);
    EXPECT_EQ(m.ColCount(), 2u);
    // The row pointers are two doubles apart, the column count, which shows that the rows follow
    // one another without gaps.
    EXPECT_EQ(m.Rows()[1], m.Rows()[0] + 2);
    EXPECT_EQ(m.Rows()[2], m.Rows()[0] + 4);

    // One dimension of 0 makes the whole matrix empty: the row count becomes 0 too, although 3 was
    // asked for.
    const Matrix empty(3, 0);
    EXPECT_EQ(empty.RowCount(), 0u);
    EXPECT_EQ(empty.ColCount(), 0u);
    EXPECT_EQ(empty.Rows(), nullptr);
}

TEST(LssSolve, LeastSquaresSolutions)
{
    // Rows are equations and columns unknowns. In the inconsistent case x = 1, 2 and 6 cannot all
    // hold, and the smallest sum of squares is at their mean, 3. A zero column or too few rows
    // leave an unknown undetermined, which is reported as false.
    struct {
        const char *name;
        Matrix a;
        std::vector<double> b;
        bool ok;
        std::vector<double> x;
    } cases[] = {
        {"overdetermined, consistent", filled({{1, 0}, {0, 1}, {1, 1}}), {1, 2, 3}, true, {1, 2}},
        {"pivoting swaps the columns", filled({{1, 10}, {2, 0}, {0, 5}}), {-7, 6, -5}, true, {3, -1}},
        {"inconsistent: the best fit", filled({{1}, {1}, {1}}), {1, 2, 6}, true, {3}},
        {"a zero column", filled({{1, 0}, {2, 0}, {3, 0}}), {1, 2, 3}, false, {0, 0}},
        {"fewer rows than columns", filled({{1, 2}}), {1}, false, {0, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x(c.x.size(), 0.0);
        ASSERT_EQ(LssSolve(&c.a, c.b, x), c.ok);
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(x[i], c.x[i], 1e-12);
    }
}

TEST(LssSolve, FactorisationIsReusedAndSizesAreChecked)
{
    Matrix a = filled({{1, 0}, {0, 1}, {1, 1}});
    LSS_H_Stor factors(&a);
    ASSERT_FALSE(factors.Work.empty());
    double x[2];
    const double b1[] = {1, 2, 3}, b2[] = {2, 0, 2};
    ASSERT_TRUE(factors.Solve(b1, x));
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 2, 1e-12);
    // The second right-hand side uses the same factors, so the first solve must not have changed
    // them. The solution is (2, 0), since 2 + 0 = 2 in the third row.
    ASSERT_TRUE(factors.Solve(b2, x));
    EXPECT_NEAR(x[0], 2, 1e-12);
    EXPECT_NEAR(x[1], 0, 1e-12);
    // The right-hand side needs one entry per row, here 3, and x needs room for the unknowns;
    // wrong sizes are refused.
    const double shortB[] = {1, 2};
    EXPECT_FALSE(factors.Solve(shortB, x));
    EXPECT_FALSE(factors.Solve(b1, std::span<double>()));

    Matrix deficient = filled({{1, 2}, {0, 0}, {0, 0}});
    LSS_H_Stor none(&deficient);
    // An empty Work marks a factorisation that failed, here because only one row is not zero for
    // two unknowns. Solve then answers false.
    EXPECT_TRUE(none.Work.empty());
    EXPECT_FALSE(none.Solve(b1, x));
}

std::vector<TGeoPoint> onCircle(TGeoPoint c, double r, int count)
{
    std::vector<TGeoPoint> pts;
    for (int i = 0; i < count; ++i) {
        // The start angle of 0.3 keeps the points from falling symmetrically on the axes through
        // the centre.
        const double t = 2 * std::numbers::pi * i / count + 0.3;
        pts.push_back({c.X + r * std::cos(t), c.Y + r * std::sin(t)});
    }
    return pts;
}

TEST(FitCircleLSQ, EightPointsOnACircle)
{
    const std::vector<TGeoPoint> pts = onCircle({100, 50}, 30, 8);
    double radius = 0;
    TGeoPoint centre;
    ASSERT_TRUE(FitCircleLSQ(pts, radius, centre));
    EXPECT_NEAR(radius, 30, 0.003);
    EXPECT_TRUE(PointNear(centre, {100, 50}, 0.01L));
}

TEST(FitCircleLSQ, NoisyPointsFitWithinTheGrid)
{
    std::vector<TGeoPoint> pts = onCircle({-40, 25}, 12, 12);
    // The shifts alternate between +0.05 and -0.05 and cancel over the 12 points, so the centre
    // should stay within that amount.
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i].X += (i % 2 ? 0.05L : -0.05L);
    double radius = 0;
    TGeoPoint centre;
    ASSERT_TRUE(FitCircleLSQ(pts, radius, centre));
    EXPECT_NEAR(radius, 12, 0.05);
    EXPECT_TRUE(PointNear(centre, {-40, 25}, 0.05L));
}

TEST(FitCircleLSQ, TooFewOrAlignedPoints)
{
    double radius = 7;
    TGeoPoint centre{1, 1};
    // Two points, one point and none at all are too few to determine a circle, and each call has
    // to say so.
    const TGeoPoint two[] = {{0, 5}, {10, 5}};
    EXPECT_FALSE(FitCircleLSQ(two, radius, centre));
    const TGeoPoint one[] = {{3, 4}};
    EXPECT_FALSE(FitCircleLSQ(one, radius, centre));
    EXPECT_FALSE(FitCircleLSQ({}, radius, centre));
}

TEST(FitCircleLSQ, PointsFarFromAnyCircleKeepThePassValues)
{
    // No grid candidate has an error below 1e6: radius and centre stay those of the two passes,
    // for which the squared radius is the mean squared distance from the centre.
    const TGeoPoint pts[] = {{0, 0}, {4000, 0}, {0, 4000}, {4000, 4000}, {2000, 2000}, {2010, 2000}};
    double radius = 0;
    TGeoPoint centre;
    ASSERT_TRUE(FitCircleLSQ(pts, radius, centre));
    // The divisor 6 is the number of points above and has to change with them.
    double meanSquare = 0;
    for (const TGeoPoint &p : pts)
        meanSquare += double((p.X - centre.X) * (p.X - centre.X) + (p.Y - centre.Y) * (p.Y - centre.Y)) / 6;
    EXPECT_NEAR(radius, std::sqrt(meanSquare), 1e-9 * radius);
}

TEST(FitCircleLSQ, ManyPointsStayQuick)
{
    const std::vector<TGeoPoint> pts = onCircle({500, -200}, 150, 400);
    double radius = 0;
    TGeoPoint centre;
    // The steady clock is not affected by changes of the system time. The limit is real elapsed
    // time, so it also depends on the load of the machine.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(FitCircleLSQ(pts, radius, centre));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NEAR(radius, 150, 1e-6);
}

} // namespace
