/*
 * Measures directions of vectors and angles between them. The direction functions take an
 * arctangent and move it into the right quadrant, with separate branches for vertical vectors; the
 * arc angle and the relative angle build on them. The vertex functions take the arccosine of a
 * checked cosine and return 0 for input that has no angle or when the fault watch reports a fault.
 */
#include "designer/geometry/Angles.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"

#include <cmath>

namespace {
// The cosine of the angle between u and w as a double; NaN when it is not a valid cosine.
double cosineBetween(TGeoPoint u, TGeoPoint w, Extended lu, Extended lw)
{
    const double c = static_cast<double>(PntDot(u, w) / lu / lw);
    // A leg of zero length gives 0/0, which is NaN. AngleAtVertexDeg relies on this, as it does
    // not test the lengths itself.
    if (std::isnan(c) || c < -1 || c > 1)
        return std::nan("");
    return c;
}
} // namespace

Extended PntPolarAngle(TGeoPoint v) { return PntPolarAngleSigned(v, 1); }

Extended PntPolarAngleSigned(TGeoPoint v, int s)
{
    if (!GeoFinite(v))
        return 0;
    const Extended sy = s * v.Y;
    // Vertical vectors are settled here, before the division by X; the zero vector gets 0.
    if (v.X == 0) {
        if (sy > 0)
            return GeoPi / 2;
        if (sy < 0)
            return 3 * GeoPi / 2;
        return 0;
    }
    // The arctangent covers only the right half-plane, so the other quadrants are shifted. For s =
    // 1, (-1, 1) gives -π/4 + π = 3π/4; for s = -1, (1, 1) gives -π/4 + 2π = 7π/4.
    Extended t = std::atan(static_cast<double>(v.Y / v.X)) * s;
    if (v.X > 0 && sy < 0)
        t += 2 * GeoPi;
    if (v.X < 0)
        t += GeoPi;
    return t;
}

Extended PntAngleY(TGeoPoint v)
{
    if (!GeoFinite(v))
        return 0;
    if (v.X == 0)
        return v.Y < 0 ? GeoPi : 0;
    Extended t = std::atan(static_cast<double>(v.Y / v.X));
    // Vectors right of the y axis land between π and 2π, those left of it between 0 and π: (1, 0)
    // gives 3π/2 and (-1, 0) gives π/2.
    return v.X > 0 ? t + 3 * GeoPi / 2 : t + GeoPi / 2;
}

Extended ArcAngleAbout(TGeoPoint c, TGeoPoint p)
{
    return PntAngleY(PntSub(p, c));
}

Extended RelAngle(TGeoPoint p, TGeoPoint d, int s)
{
    return PntPolarAngleSigned(PntToDirFrame(d, p), s);
}

int CompareRelAngles(TGeoPoint r, TGeoPoint p1, TGeoPoint v, TGeoPoint p2)
{
    const TGeoPoint ref = PntSub(r, v);
    const Extended a1 = RelAngle(PntSub(p1, v), ref, 1);
    const Extended a2 = RelAngle(PntSub(p2, v), ref, 1);
    // Equal angles give -1, so the result is never 0.
    return a2 < a1 ? 1 : -1;
}

double AngleAtVertex(TGeoPoint a, TGeoPoint b, TGeoPoint v)
{
    FloatFaultWatch watch;
    const TGeoPoint u = PntSub(a, v);
    const TGeoPoint w = PntSub(b, v);
    const Extended lu = PntLength(u);
    const Extended lw = PntLength(w);
    if (lu == 0 || lw == 0)
        return 0;
    const double c = cosineBetween(u, w, lu, lw);
    if (std::isnan(c))
        return 0;
    const double angle = std::acos(c);
    return watch.faulted(angle) ? 0 : angle;
}

double AngleAtVertexDeg(TGeoPoint a, TGeoPoint b, TGeoPoint v)
{
    FloatFaultWatch watch;
    const TGeoPoint u = PntSub(a, v);
    const TGeoPoint w = PntSub(b, v);
    const double c = cosineBetween(u, w, PntLength(u), PntLength(w));
    if (std::isnan(c))
        return 0;
    const double degrees = static_cast<double>(std::acos(c) * 180 * (1 / GeoPi));
    return watch.faulted(degrees) ? 0 : degrees;
}

double AngleAtVertexDeg360(TGeoPoint a, TGeoPoint b, TGeoPoint v, bool clockwise)
{
    for (Extended c : {a.X, a.Y, b.X, b.Y, v.X, v.Y})
        if (std::isnan(c))
            return 0;
    FloatFaultWatch watch;
    const TGeoPoint u = PntSub(a, v);
    const TGeoPoint w = PntSub(b, v);
    const double lu = static_cast<double>(PntLength(u));
    const double lw = static_cast<double>(PntLength(w));
    if (lu == 0 || lw == 0)
        return 0;
    const double c = cosineBetween(u, w, lu, lw);
    if (std::isnan(c))
        return 0;
    Extended t = std::acos(c);
    // The arccosine cannot tell left from right; the sign of this sine can. For u = (1, 0) and w =
    // (0, 1) it is 1 and the angle stays 90; clockwise it becomes -1 and the angle 270. Opposite
    // legs give 0 and stay at 180 either way.
    Extended s = (u.X * w.Y - u.Y * w.X) / lu / lw;
    if (clockwise)
        s = -s;
    if (s < 0)
        t = 2 * GeoPi - t;
    const double degrees = static_cast<double>(t * 180 / GeoPi);
    return watch.faulted(degrees) ? 0 : degrees;
}
