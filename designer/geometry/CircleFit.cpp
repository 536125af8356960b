#include "designer/geometry/CircleFit.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LeastSquares.h"

#include <cmath>
#include <vector>

namespace {
struct Averages {
    double x = 0, y = 0, r = 0; // of x, y and x² + y²
};

// One least-squares pass over the points with x taken relative to shiftX. Solves
// (u_i - mean u)·s0 + (v_i - mean v)·s1 = ((x_i - shiftX)² + y_i² - mean)·0.5, where (u, v) is
// (x, y) for the first pass and (y, x) for the second. Returns the averages used.
bool solvePass(std::span<const TGeoPoint> points, double shiftX, bool yFirst, Averages &avg, double &s0)
{
    const unsigned n = unsigned(points.size());
    avg = {};
    for (const TGeoPoint &p : points) {
        const double x = double(p.X) - shiftX, y = double(p.Y);
        avg.x += x;
        avg.y += y;
        avg.r += x * x + y * y;
    }
    avg.x /= n;
    avg.y /= n;
    avg.r /= n;

    Matrix a(n, 2);
    std::vector<double> b(n);
    for (unsigned i = 0; i < n; ++i) {
        const double x = double(points[i].X) - shiftX, y = double(points[i].Y);
        a.Rows()[i][0] = yFirst ? y - avg.y : x - avg.x;
        a.Rows()[i][1] = yFirst ? x - avg.x : y - avg.y;
        b[i] = (x * x + y * y - avg.r) * 0.5;
    }
    double s[2] = {0, 0};
    if (!LssSolve(&a, b, s))
        return false;
    s0 = s[0];
    return true;
}

// The sum of squared radial errors of a circle, for every grid radius at once: with the
// distances d_i from the centre, Σ(R - d_i)² = Σ(d_i - mean d)² + n·(R - mean d)².
struct RadialSpread {
    double mean = 0, spread = 0, n = 0;
    RadialSpread(std::span<const TGeoPoint> points, double cx, double cy, std::vector<double> &d)
    {
        n = double(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            d[i] = std::hypot(double(points[i].X) - cx, double(points[i].Y) - cy);
            mean += d[i];
        }
        mean /= n;
        for (double di : d)
            spread += (di - mean) * (di - mean);
    }
    double error(double r) const { return spread + n * (r - mean) * (r - mean); }
};
} // namespace

bool FitCircleLSQ(std::span<const TGeoPoint> points, double &radius, TGeoPoint &centre)
{
    if (points.empty())
        return false;
    radius = 0;
    for (const TGeoPoint &p : points)
        if (!GeoFinite(p))
            return false;
    // The squares of far points may overflow a double; such a fit has no answer.
    FloatFaultWatch watch;

    // The centre's x.
    Averages avg;
    double s0 = 0;
    const bool ok = solvePass(points, 0, false, avg, s0);
    if (ok) {
        const double h = s0 * s0 + avg.r - 2 * s0 * avg.x;
        if (!(h >= 0) || watch.faulted(h))
            return false;
        radius = std::sqrt(h);
        centre.X = s0;
    }
    // The centre's y and the radius, with x taken relative to the first answer.
    const double shift = s0;
    if (solvePass(points, shift, true, avg, s0)) {
        const double h = s0 * s0 + avg.r - 2 * s0 * avg.y;
        if (!(h >= 0) || watch.faulted(h))
            return false;
        radius = std::sqrt(h);
        centre.Y = s0;
    }

    // Refinement on the grid; the passes' values stay when no candidate beats the bound.
    const double r0 = radius, cx0 = double(centre.X), cy0 = double(centre.Y);
    double best = 1e6;
    std::vector<double> distances(points.size());
    for (int j = -50; j < 50; ++j) {
        for (int k = -50; k < 50; ++k) {
            const double cx = cx0 * (1 + j * 0.0001), cy = cy0 * (1 + k * 0.0001);
            const RadialSpread spread(points, cx, cy, distances);
            for (int i = -50; i < 50; ++i) {
                const double r = r0 * (1 + i * 0.0001);
                const double error = spread.error(r);
                if (error < best) {
                    best = error;
                    radius = r;
                    centre = {cx, cy};
                }
            }
        }
    }
    return ok;
}
