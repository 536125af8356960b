/*
 * Decides whether angles and points lie within an arc's sweep, and cuts out the part of an arc
 * between two points. A sweep is given by two end angles and a middle angle that tells which way
 * round the circle it runs. ArcMidBetween projects both points onto the polyline, builds the part
 * between them and finds its middle through ArcRadialPoint. SubArc fits a new arc record through
 * that middle, and SubArcLength measures it.
 */
#include "designer/geometry/ArcParts.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <cmath>

namespace {
// The sweep of an arc record: the angles of its first and last polyline point and of Middle.
struct Sweep {
    Extended a1, a2, am;
    // Reads Points[n - 1], so callers must check the range of n beforehand.
    Sweep(const TGeoArc &arc, int n)
        : a1(ArcAngleAbout(arc.Centre, arc.Points[0])), a2(ArcAngleAbout(arc.Centre, arc.Points[n - 1])),
          am(ArcAngleAbout(arc.Centre, arc.Middle))
    {
    }
    bool holds(TGeoPoint c, TGeoPoint p) const { return AngleInSweep(a1, a2, am, ArcAngleAbout(c, p)); }
};

// Where the line through p and the centre crosses the polyline: the crossing nearer to p
// (the second on a tie) and its chord index; -1 when it does not cross.
int radialCrossing(TGeoPoint p, const TGeoArc &arc, TGeoPoint &at)
{
    TGeoPoint x[2];
    int idx[2];
    int count = 0;
    LineArcCrossAll(p, arc.Centre, &arc, x, idx, count);
    if (count == 0)
        return -1;
    // With two crossings, the second is taken unless the first is strictly nearer.
    const int k = count == 2 && !(PntDistance(p, x[0]) < PntDistance(p, x[1])) ? 1 : 0;
    at = x[k];
    return idx[k];
}
} // namespace

bool AngleInSweep(Extended a1, Extended a2, Extended m, Extended x)
{
    if (!GeoAllFinite(a1, a2, m, x))
        return false;
    const Extended lo = std::min(a1, a2), hi = std::max(a1, a2);
    // With ends 1 and 2, a middle of 1.5 accepts x from 1 to 2, while a middle of 5 accepts x up
    // to 1 or from 2 on. A middle equal to an end counts as lying between them.
    if (lo <= m && m <= hi)
        return lo <= x && x <= hi;
    return x <= lo || x >= hi; // the sweep runs through angle 0
}

bool AngleInSweepOpen(Extended a1, Extended a2, Extended m, Extended x)
{
    if (!GeoAllFinite(a1, a2, m, x))
        return false;
    const Extended lo = std::min(a1, a2), hi = std::max(a1, a2);
    // Only x is held to the open interval; the middle may still coincide with an end.
    if (lo <= m && m <= hi)
        return lo < x && x < hi;
    return x < lo || x > hi;
}

bool PntInArcSweep(TGeoPoint start, TGeoPoint middle, TGeoPoint end, TGeoPoint centre, TGeoPoint p)
{
    // The angle of a non-finite point falls back to 0, which may lie in the sweep.
    if (!GeoAllFinite(start, middle, end, centre, p))
        return false;
    return AngleInSweep(ArcAngleAbout(centre, start), ArcAngleAbout(centre, end), ArcAngleAbout(centre, middle),
                        ArcAngleAbout(centre, p));
}

bool PntOnArc(const TGeoArc *arc, int n, TGeoPoint p)
{
    return n >= 1 && n <= ArcPointCount && ArcCircleHasPnt(arc, p) && Sweep(*arc, n).holds(arc->Centre, p);
}

bool ArcMidBetween(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, int n, TGeoPoint &m, bool keepMiddle)
{
    // The incoming m matters only with keepMiddle, so only then must it be finite.
    if (!arc || n < 2 || n > ArcPointCount || !GeoAllFinite(p1, p2, *arc) || (keepMiddle && !GeoFinite(m)))
        return false;
    const TGeoPoint c = arc->Centre;
    Extended s = (ArcAngleAbout(c, p1) + ArcAngleAbout(c, p2)) * 0.5L;

    TGeoArc part{};
    part.Radius = arc->Radius;
    part.Centre = c;
    part.Middle = arc->Middle;
    // Replaced by the crossings with the polyline; a point whose radial line misses it stays as
    // given.
    TGeoPoint start = p1, end = p2;
    const int i1 = radialCrossing(p1, *arc, start);
    const int i2 = radialCrossing(p2, *arc, end);

    Extended a1, a2, am;
    // If either line misses the polyline, the sweep of the whole arc is used to judge the
    // half-sum.
    if (i1 == -1 || i2 == -1) {
        const Sweep whole(*arc, n);
        a1 = whole.a1;
        a2 = whole.a2;
        am = whole.am;
        if (keepMiddle)
            part.Middle = m;
    } else {
        // The polyline point halfway between the two chords tells which way round the part runs.
        const TGeoPoint between = arc->Points[(i1 + i2) / 2];
        a1 = ArcAngleAbout(c, start);
        a2 = ArcAngleAbout(c, end);
        am = ArcAngleAbout(c, between);
        part.Middle = between;
    }
    // Needs Radius, Centre and Middle set before it. It fills the end points from which
    // ArcRadialPoint takes its sweep.
    ArcFillPoints(&start, &end, part, n, true);

    // The half-sum of the two angles may lie on the far side of the circle.
    if (!AngleInSweep(a1, a2, am, s)) {
        // For ends at 0.2 and 6.0 with the part running through 0, the half-sum 3.1 lies opposite;
        // adding π gives about 6.24, which is inside.
        s += GeoPi;
        if (s > 2 * GeoPi)
            s -= 2 * GeoPi;
    }
    // This point lies at distance 1 from the centre and only gives the direction; ArcRadialPoint
    // finds the crossing at the arc's radius.
    const TGeoPoint q{c.X - std::sin(s), c.Y + std::cos(s)};
    return ArcRadialPoint(&part, n, c, q, m);
}

bool ArcRadialPoint(const TGeoArc *arc, int n, TGeoPoint c, TGeoPoint q, TGeoPoint &x)
{
    TGeoPoint x0, x1;
    if (n < 2 || n > ArcPointCount || !LineCircleCross2(arc, c, q, x0, x1))
        return false;
    const Sweep sweep(*arc, n);
    // The line through the centre meets the circle at two opposite points. If an arc longer than a
    // half circle holds both, x0 wins.
    if (sweep.holds(arc->Centre, x0)) {
        x = x0;
        return true;
    }
    if (sweep.holds(arc->Centre, x1)) {
        x = x1;
        return true;
    }
    return false;
}

bool ArcMidByIndex(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint &m)
{
    int i1 = -1, i2 = -1;
    if (!arc || !ArcChordIndex(p1, arc->Centre, arc, i1) || !ArcChordIndex(p2, arc->Centre, arc, i2))
        return false;
    // The division drops the half: chords 10 and 13 give point 11.
    m = arc->Points[(i1 + i2) / 2];
    return true;
}

bool SubArc(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoArc &part)
{
    if (!arc)
        return false;
    // With keepMiddle set, ArcMidBetween reads m as well as writing it, so it has to start with a
    // valid point of the arc.
    TGeoPoint m = arc->Middle;
    if (!ArcMidBetween(p1, p2, arc, ArcPointCount, m, true))
        return false;
    return ArcBy3Points(&p1, &p2, m, part);
}

Extended SubArcLength(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc)
{
    TGeoArc part{};
    return SubArc(p1, p2, arc, part) ? ArcLength(part) : 0;
}
