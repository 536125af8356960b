#include "designer/geometry/Transforms.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The cosine and sine of the angle of d.
struct Turn {
    Extended c, s;
    explicit Turn(TGeoPoint d)
    {
        const Extended len = PntLength(d);
        c = d.X / len;
        s = d.Y / len;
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
    const Turn t(d);
    return {p.X * t.c + p.Y * t.s, p.Y * t.c - p.X * t.s};
}

void PntRotateByDir(TGeoPoint d, TGeoPoint &p)
{
    const Turn t(d);
    p = {p.X * t.c - p.Y * t.s, p.X * t.s + p.Y * t.c};
}

void PntRotateByDir2(TGeoPoint d, TGeoPoint &p) { PntRotateByDir(d, p); }

void TPointsRotateByDir(TGeoPoint d, std::span<vh::gdi::TPoint> points)
{
    const Turn t(d);
    for (vh::gdi::TPoint &p : points) {
        const Extended x = p.X, y = p.Y;
        p.X = static_cast<std::int32_t>(std::trunc(x * t.c - y * t.s));
        p.Y = static_cast<std::int32_t>(std::trunc(x * t.s + y * t.c));
    }
}

TGeoPoint MirrorPntInLine(const TGeoLine &l, TGeoPoint p)
{
    TGeoPoint foot;
    LinesCross(l, LineByPoints(p, PntAdd(p, {l.A, l.B})), foot);
    return reflectThrough(p, foot);
}

void MirrorPoint(TGeoPoint &p, TGeoPoint v, const TGeoLine &axis)
{
    TGeoPoint x;
    LinesCross(LineByPoints(p, PntAdd(p, v)), axis, x);
    if (PntDistance(x, p) != 0)
        p = PntAdd(p, PntScale(PntSub(x, p), 2));
}

void MirrorPntsAcrossDir(TGeoPoint d, std::span<TGeoPoint> points)
{
    const TGeoLine axis = LineByPoints({0, 0}, d);
    const TGeoPoint n = VecTurnedCw(d);
    for (TGeoPoint &p : points) {
        TGeoPoint foot;
        LinesCross(axis, LineByPoints(p, PntAdd(p, n)), foot);
        p = reflectThrough(p, foot);
    }
}
