/*
 * Rotates points by the angle of a direction vector and mirrors them in lines. Rotations take the
 * cosine and sine straight from the vector's components, without computing an angle. Mirroring
 * finds where a line through the point meets the axis and moves the point twice that way.
 */
#include "designer/geometry/Transforms.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The cosine and sine of the angle of d; no turn for a direction of length 0 or not finite.
struct Turn {
    Extended c = 1, s = 0;
    explicit Turn(TGeoPoint d)
    {
        const Extended len = PntLength(d);
        if (len == 0 || !GeoFinite(d))
            return;
        c = d.X / len;
        s = d.Y / len;
    }
    TGeoPoint apply(TGeoPoint p) const
    {
        FloatFaultWatch watch;
        const TGeoPoint r{p.X * c - p.Y * s, p.X * s + p.Y * c};
        return watch.faulted(r) ? TGeoPoint{} : r;
    }
};

// p reflected through F, the foot of its perpendicular on the mirror line.
TGeoPoint reflectThrough(TGeoPoint p, TGeoPoint foot)
{
    return PntAdd(p, PntScale(UnitVector(p, foot), PntDistance(foot, p) * 2));
}
} // namespace

TGeoPoint PntToDirFrame(TGeoPoint d, TGeoPoint p)
{
    Turn back(d);
    // Negating the sine reverses the turn, so d itself lands on the positive x axis: with d = (0,
    // 2), the point (0, 2) becomes (2, 0).
    back.s = -back.s;
    return back.apply(p);
}

void PntRotateByDir(TGeoPoint d, TGeoPoint &p) { p = Turn(d).apply(p); }

void PntRotateByDir2(TGeoPoint d, TGeoPoint &p) { PntRotateByDir(d, p); }

void TPointsRotateByDir(TGeoPoint d, std::span<vh::gdi::TPoint> points)
{
    const Turn t(d);
    for (vh::gdi::TPoint &p : points)
        p = PntToTPoint(t.apply(PntFromInts(p.X, p.Y)));
}

TGeoPoint MirrorPntInLine(const TGeoLine &l, TGeoPoint p)
{
    if (!GeoAllFinite(l, p))
        return {};
    TGeoPoint foot;
    LinesCross(l, LineByPoints(p, PntAdd(p, {l.A, l.B})), foot);
    return reflectThrough(p, foot);
}

void MirrorPoint(TGeoPoint &p, TGeoPoint v, const TGeoLine &axis)
{
    // p is checked before v and the axis, so a point that is not finite becomes (0, 0) even when
    // those are unusable.
    if (!GeoFinite(p)) {
        p = {};
        return;
    }
    if (!GeoAllFinite(v, axis))
        return;
    // The axis Y = 0, v = (1, 1) and p = (0, 1) give the crossing (-1, 0) and the image (-2, -1).
    TGeoPoint x;
    if (!LinesCross(LineByPoints(p, PntAdd(p, v)), axis, x))
        return; // v runs along the axis: no image
    if (PntDistance(x, p) != 0)
        p = PntAdd(p, PntScale(PntSub(x, p), 2));
}

void MirrorPntsAcrossDir(TGeoPoint d, std::span<TGeoPoint> points)
{
    if (PntLength(d) == 0)
        return; // no axis
    const TGeoLine axis = LineByPoints({0, 0}, d);
    const TGeoPoint n = VecTurnedCw(d);
    for (TGeoPoint &p : points) {
        TGeoPoint foot;
        LinesCross(axis, LineByPoints(p, PntAdd(p, n)), foot);
        p = reflectThrough(p, foot);
    }
}
