/*
 * Subtracting the circle equation at two pairs of points removes f and leaves two linear
 * equations, solved for d and e by determinants. One point then gives f, and the three values give
 * centre and radius, which stay untouched on failure.
 */
#include "libs/shapes/CircleThrough.h"

#include <cmath>

namespace vh::shapes {

namespace {

Extended squared(TGeoPoint p)
{
    return p.X * p.X + p.Y * p.Y;
}

// d and e from the differences of the equation at p against q and at p against r.
bool solvePairing(TGeoPoint p, TGeoPoint q, TGeoPoint r, Extended &d, Extended &e)
{
    const Extended a1 = p.X - q.X, b1 = p.Y - q.Y, c1 = squared(q) - squared(p);
    const Extended a2 = p.X - r.X, b2 = p.Y - r.Y, c2 = squared(r) - squared(p);
    const Extended det = a1 * b2 - a2 * b1;
    if (det == 0)
        return false;
    d = (c1 * b2 - c2 * b1) / det;
    e = (a1 * c2 - a2 * c1) / det;
    return std::isfinite(d) && std::isfinite(e);
}

} // namespace

bool circleThrough(TGeoPoint a, TGeoPoint b, TGeoPoint c, TGeoPoint &centre, Extended &radius)
{
    const TGeoPoint pairings[3][3] = {{a, b, c}, {b, c, a}, {c, a, b}};
    for (const auto &[p, q, r] : pairings) {
        Extended d = 0, e = 0;
        if (!solvePairing(p, q, r, d, e))
            continue;
        const Extended f = -(squared(p) + d * p.X + e * p.Y);
        const Extended disc = d * d + e * e - 4 * f;
        // Written as a negation so that NaN fails too.
        if (!(disc > 0) || !std::isfinite(disc))
            return false;
        // For (0, 500), (-500, 0) and (500, 0), d and e are 0, f is -250000 and the radius 500.
        centre = TGeoPoint{-d / 2, -e / 2};
        radius = std::sqrt(disc) / 2;
        return true;
    }
    return false;
}

} // namespace vh::shapes
