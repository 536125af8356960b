/*
 * Finds where a ray first meets a contour of straight and arched segments. NearestRayHit tests the
 * segments one after the other, straight ones as line crossings and arcs through ArcRayHit, and
 * keeps the closest accepted crossing. When nothing is hit, hit and index keep the caller's
 * values.
 */
#include "designer/geometry/Rays.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

bool ArcRayHit(double r, TGeoPoint C, TGeoPoint M, TGeoPoint S, TGeoPoint E, TGeoPoint O, TGeoPoint O2, TGeoPoint d,
               TGeoPoint &hit)
{
    TGeoPoint x1, x2;
    if (!GeoAllFinite(C, M, S, E, O, O2, d)
        || !LineCircleCrossAtOrigin(r, LineByPoints(PntSub(O, C), PntSub(O2, C)), x1, x2))
        return false;
    // From inside the circle, the crossing ahead of the ray.
    TGeoPoint x = x1;
    if (!PntCompare(x1, x2) && VecsNotOpposite(UnitVector(x1, x2), d))
        x = x2;
    // x is still relative to the centre, so its own angle is its direction on the arc; C is added
    // back only afterwards.
    if (!AngleInSweepOpen(ArcAngleAbout(C, S), ArcAngleAbout(C, E), ArcAngleAbout(C, M), PntAngleY(x)))
        return false;
    hit = PntAdd(x, C);
    return true;
}

bool NearestRayHit(std::span<const TPrimInf> segments, TGeoPoint O, TGeoPoint d, TGeoPoint &hit, int &index)
{
    if (!GeoAllFinite(O, d))
        return false;
    const TGeoPoint ahead = PntAdd(O, d);
    const TGeoLine ray = LineByPoints(O, ahead);
    double best = 1e7;
    bool found = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TPrimInf &s = segments[i];
        TGeoPoint x{};
        bool crosses = false;
        if (s.Kind == 0)
            crosses = LinesCross(ray, LineByPoints(s.Start, s.End), x) && CornerIs180Or120(x, s.Start, s.End);
        else if (s.Kind == 1)
            crosses = ArcRayHit(s.Radius, s.Centre, s.Middle, s.Start, s.End, O, ahead, d, x);
        if (!crosses)
            continue;
        const Extended distance = PntDistance(O, x);
        // The lower bound drops a crossing at the origin itself, and the strict comparison keeps
        // the earlier segment when two are equally far.
        if (distance > 1e-6L && VecsNotOpposite(d, UnitVector(O, x)) && static_cast<double>(distance) < best) {
            best = static_cast<double>(distance);
            hit = x;
            index = int(i);
            found = true;
        }
    }
    return found;
}
