/*
 * Finds the circle through three points by crossing the perpendicular bisectors of two chords, and
 * converts between the radius, chord and height of an arc. CircleBy3Points reorders its points
 * until CircleOrderDegenerate accepts an order and hands that one to CircleBySlopes, so the two
 * must agree on which shapes the formula takes. A radius or height of 0 stands for no answer, and
 * the fault watches turn divisions by zero and overflows into it.
 */
#include "designer/geometry/Circles.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The two chords p1→p2 and p2→p3.
struct Chords {
    Extended dx1, dy1, dx2, dy2;
    Chords(TGeoPoint p1, TGeoPoint p2, TGeoPoint p3)
        : dx1(p2.X - p1.X), dy1(p2.Y - p1.Y), dx2(p3.X - p2.X), dy2(p3.Y - p2.Y)
    {
    }
    // The first chord vertical and the second horizontal: their bisectors give the centre directly.
    bool verticalThenHorizontal() const { return std::fabs(dx1) <= 1e-9L && std::fabs(dy2) <= 1e-9L; }
};
} // namespace

bool CircleBy3Points(TGeoPoint a, TGeoPoint b, TGeoPoint c, TGeoPoint &centre, Extended &radius)
{
    centre = {};
    radius = 0;
    if (!GeoAllFinite(a, b, c))
        return false;
    const TGeoPoint orders[6][3] = {{b, a, c}, {b, c, a}, {a, b, c}, {a, c, b}, {c, a, b}, {c, b, a}};
    for (const auto &o : orders) {
        if (CircleOrderDegenerate(o[0], o[1], o[2]))
            continue;
        radius = CircleBySlopes(o[0], o[1], o[2], centre);
        if (radius != 0)
            return true;
        // Equal slopes or one point three times: no circle passes through them.
        centre = {};
        // Lying on one line does not depend on the order, so the remaining orders are not tried.
        return false;
    }
    return false;
}

bool CircleOrderDegenerate(TGeoPoint p1, TGeoPoint p2, TGeoPoint p3)
{
    if (!GeoAllFinite(p1, p2, p3))
        return true;
    const Chords ch(p1, p2, p3);
    // Must come first: the tests below would reject this shape, which CircleBySlopes solves
    // without slopes.
    if (ch.verticalThenHorizontal())
        return false;
    return std::fabs(ch.dy1) <= 1e-7L || std::fabs(ch.dy2) <= 1e-7L || std::fabs(ch.dx1) <= 1e-9L
        || std::fabs(ch.dx2) <= 1e-9L;
}

Extended CircleBySlopes(TGeoPoint p1, TGeoPoint p2, TGeoPoint p3, TGeoPoint &centre)
{
    centre = {};
    if (!GeoAllFinite(p1, p2, p3))
        return 0;
    FloatFaultWatch watch;
    const Chords ch(p1, p2, p3);
    TGeoPoint c;
    if (ch.verticalThenHorizontal()) {
        c = {(p2.X + p3.X) / 2, (p1.Y + p2.Y) / 2};
    } else {
        const Extended ma = ch.dy1 / ch.dx1;
        const Extended mb = ch.dy2 / ch.dx2;
        if (!(std::fabs(ma - mb) > 1e-9L))
            return 0;
        // For (0, 0), (1, 1), (2, 0) the slopes are 1 and -1, so x = -4 / -4 = 1 and then y = 0.
        c.X = (ma * mb * (p1.Y - p3.Y) + mb * (p1.X + p2.X) - ma * (p2.X + p3.X)) / (2 * (mb - ma));
        c.Y = -(c.X - (p1.X + p2.X) / 2) / ma + (p1.Y + p2.Y) / 2;
    }
    if (watch.faulted(c))
        return 0;
    centre = c;
    return PntLength(PntSub(centre, p1));
}

Extended ArcSagitta(Extended r, Extended c)
{
    FloatFaultWatch watch;
    // With r = 5 and c = 8, v is 0.36 and the height 5 · (1 - 0.6) = 2.
    const Extended v = 1 - (c * c / 4) / r / r;
    if (watch.faulted(v) || v < 0)
        return 0;
    const Extended h = r * (1 - std::sqrt(static_cast<double>(v)));
    return watch.faulted(h) ? 0 : h;
}

Extended ArcRadiusByHeight(Extended h, TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const TGeoPoint d{a.X - b.X, a.Y - b.Y};
    // The inverse of ArcSagitta: height 2 over a chord of 8 gives 80 / 16 = 5.
    const Extended r = (d.X * d.X + d.Y * d.Y + 4 * h * h) / (8 * std::fabs(h));
    return watch.faulted(r) ? 0 : r;
}
