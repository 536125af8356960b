#include "designer/geometry/Arcs.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The span of the sweep from a1 to a2 that passes am. A middle angle equal to a2 keeps the
// short span here, unlike the fill rule.
Extended sweepSpan(Extended a1, Extended a2, Extended am)
{
    Extended span = std::fabs(a2 - a1);
    if ((a1 < a2 && (am < a1 || am > a2)) || (a1 > a2 && (am < a2 || am > a1)))
        span = 2 * GeoPi - span;
    return span;
}
} // namespace

void ArcFillPoints(const TGeoPoint *start, const TGeoPoint *end, TGeoArc &record, int n, bool keepMiddle)
{
    if (!start || !end || n < 2 || n > ArcPointCount)
        return;
    // Copies: the ends may be points of this very record.
    const TGeoPoint s = *start;
    const TGeoPoint e = *end;
    if (!GeoAllFinite(s, e, record.Centre, record.Radius) || (keepMiddle && !GeoFinite(record.Middle)))
        return;
    // Filled on a copy, so that a fault leaves the record as it was.
    FloatFaultWatch watch;
    TGeoArc arc = record;
    const Extended a1 = ArcAngleAbout(arc.Centre, s);
    const Extended a2 = ArcAngleAbout(arc.Centre, e);
    const TGeoPoint guide = keepMiddle ? arc.Middle : PntMidpoint(s, e);
    const Extended am = ArcAngleAbout(arc.Centre, guide);

    arc.IdxMinX = arc.IdxMinY = arc.IdxMaxX = arc.IdxMaxY = 0;
    arc.IsMajor = 0;
    Extended span = std::fabs(a2 - a1);
    int dir = 1;
    if (a1 < a2) {
        if (am < a1 || am > a2) {
            dir = -1;
            span = 2 * GeoPi - span;
        }
    } else if (a1 > a2) {
        if (a2 < am && am <= a1)
            dir = -1;
        else
            span = 2 * GeoPi - span; // up from a1 through 2π to a2
    }

    for (int i = 0; i < n; ++i) {
        const Extended t = a1 + dir * span * (Extended(i) / (n - 1));
        TGeoPoint &p = arc.Points[i];
        p = {arc.Centre.X - arc.Radius * std::sin(t), arc.Centre.Y + arc.Radius * std::cos(t)};
        if (p.X <= arc.Points[arc.IdxMinX].X)
            arc.IdxMinX = i;
        if (p.Y <= arc.Points[arc.IdxMinY].Y)
            arc.IdxMinY = i;
        if (p.X >= arc.Points[arc.IdxMaxX].X)
            arc.IdxMaxX = i;
        if (p.Y >= arc.Points[arc.IdxMaxY].Y)
            arc.IdxMaxY = i;
    }
    arc.Middle = arc.Points[n / 2];
    arc.Points[0] = s;
    arc.Points[n - 1] = e;
    // The height over the chord exceeds the radius only for an arc longer than a half circle.
    arc.IsMajor = PntDistance(arc.Middle, PntMidpoint(s, e)) - arc.Radius > 0.001L ? 1 : 0;
    for (int i = 0; i < n; ++i)
        if (!GeoFinite(arc.Points[i]))
            return;
    if (watch.faulted(arc.Middle))
        return;
    record = arc;
}

void ArcMakePolyline(const TGeoPoint *start, const TGeoPoint *end, TGeoArc &arc, bool keepMiddle)
{
    ArcFillPoints(start, end, arc, ArcPointCount, keepMiddle);
}

bool ArcBy3Points(const TGeoPoint *start, const TGeoPoint *end, TGeoPoint m, TGeoArc &arc)
{
    if (!start || !end || !CircleBy3Points(m, *start, *end, arc.Centre, arc.Radius))
        return false;
    arc.Middle = m;
    ArcMakePolyline(start, end, arc, true);
    arc.Middle = m;
    return true;
}

Extended ArcLength(const TGeoArc &arc)
{
    FloatFaultWatch watch;
    const Extended span = sweepSpan(ArcAngleAbout(arc.Centre, arc.Points[0]),
                                    ArcAngleAbout(arc.Centre, arc.Points[ArcPointCount - 1]),
                                    ArcAngleAbout(arc.Centre, arc.Middle));
    const Extended length = span * arc.Radius;
    return watch.faulted(length) ? 0 : length;
}

Extended ArcAngleBetween(const TGeoArc &arc, TGeoPoint p, TGeoPoint q)
{
    return sweepSpan(ArcAngleAbout(arc.Centre, p), ArcAngleAbout(arc.Centre, q), ArcAngleAbout(arc.Centre, PntMidpoint(p, q)));
}

Extended ArcLengthBetween(const TGeoArc &arc, TGeoPoint p, TGeoPoint q)
{
    FloatFaultWatch watch;
    const Extended length = ArcAngleBetween(arc, p, q) * arc.Radius;
    return watch.faulted(length) ? 0 : length;
}
