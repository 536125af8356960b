/*
 * Builds arc bars and computes the shape they are drawn with. An arc is stored as two junctions
 * plus radius, centre and a middle point, and the junctions and middle determine its curve again
 * whenever the band is requested. The adding methods differ in who counts the bar ends: one finds
 * or creates junctions by position, the other takes existing indices. When a bar lies on a larger
 * arc, its middle point is picked from that arc's polyline between the chords facing its two ends.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {

// The index of the polyline chord that the ray from the centre through p crosses; -1 when none.
int32_t ChordOnRay(const TGeoArc &arc, TGeoPoint p)
{
    // The cross product gives the side of the ray on which a point lies, the dot product whether
    // it is ahead of the centre. For centre (0,0), p (10,0) and a chord from (9,-1) to (9,1) the
    // sides are -10 and 10 and both ends are ahead, so it matches. Zero counts as either side, so
    // a ray through a vertex is not missed. If p is the centre, nothing is ahead and the result is
    // -1.
    const TGeoPoint d{p.X - arc.Centre.X, p.Y - arc.Centre.Y};
    const auto side = [&](TGeoPoint q) { return d.X * (q.Y - arc.Centre.Y) - d.Y * (q.X - arc.Centre.X); };
    const auto ahead = [&](TGeoPoint q) { return d.X * (q.X - arc.Centre.X) + d.Y * (q.Y - arc.Centre.Y) > 0; };
    for (int32_t k = 0; k + 1 < ArcPointCount; ++k) {
        const TGeoPoint a = arc.Points[k], b = arc.Points[k + 1];
        const Extended sa = side(a), sb = side(b);
        if (((sa <= 0 && sb >= 0) || (sa >= 0 && sb <= 0)) && (ahead(a) || ahead(b)))
            return k;
    }
    return -1;
}

// q moved by h along the line from the centre through it, away from the centre for h > 0.
TGeoPoint AlongRadius(TGeoPoint centre, TGeoPoint q, Extended h)
{
    // At the centre there is no direction to move in, and the division would fail. Otherwise,
    // (3,4) moved by 5 from centre (0,0) becomes (6,8).
    const Extended r = PntDistance(centre, q);
    if (r == 0)
        return q;
    return {q.X + (q.X - centre.X) / r * h, q.Y + (q.Y - centre.Y) / r * h};
}

} // namespace

int32_t TSegms::AddArcAt(TGeoPoint a, TGeoPoint b, Extended radius, TGeoPoint centre, TGeoPoint middle)
{
    // FindOrAdd already counts the new bar's end, so no AddBar follows here.
    const int32_t i = Owner->Juncs->FindOrAdd(a);
    const int32_t j = Owner->Juncs->FindOrAdd(b);
    const int32_t index = Append(i, j);
    TShSegment &s = Items[size_t(index)];
    s.Kind = 1;
    s.Radius = radius;
    s.Centre = centre;
    s.Middle = middle;
    return index;
}

int32_t TSegms::AddArc(int32_t i, int32_t j, const TGeoArc &arc)
{
    // Append leaves the junction counts to its caller, so both ends are counted here.
    Owner->Juncs->AddBar(i);
    Owner->Juncs->AddBar(j);
    const int32_t index = Append(i, j);
    TShSegment &s = Items[size_t(index)];
    // Kind must be set before FitArcMiddle, which ignores segments that are not arcs.
    s.Kind = 1;
    s.Radius = arc.Radius;
    s.Centre = arc.Centre;
    FitArcMiddle(index, arc);
    return index;
}

void TSegms::FitArcMiddle(int32_t index, const TGeoArc &arc)
{
    TShSegment &s = Items[size_t(index)];
    if (s.Kind != 1)
        return;
    const auto &j = Owner->Juncs->Items;
    const int32_t a = ChordOnRay(arc, j[size_t(s.BeginJunc)].Pos);
    const int32_t b = ChordOnRay(arc, j[size_t(s.EndJunc)].Pos);
    // If either end has no chord on its ray, Middle keeps its previous value.
    if (a < 0 || b < 0)
        return;
    // Chords 10 and 41 give point 25, about halfway between the ends.
    s.Middle = arc.Points[(a + b) / 2];
}

std::unique_ptr<TGeoArc[]> TSegms::GetArcBand(int32_t index) const
{
    const TShSegment &s = Items[size_t(index)];
    if (s.Kind != 1)
        return nullptr;
    auto band = std::make_unique<TGeoArc[]>(3);
    TGeoArc &arc = band[0];
    arc.Radius = s.Radius;
    arc.Centre = s.Centre;
    arc.Middle = s.Middle;
    const TGeoPoint begin = Owner->Juncs->Items[size_t(s.BeginJunc)].Pos;
    const TGeoPoint end = Owner->Juncs->Items[size_t(s.EndJunc)].Pos;
    // Fails when the three points are collinear, as no circle passes through them.
    if (!ArcBy3Points(&begin, &end, s.Middle, arc))
        return nullptr;
    const Extended h = Owner->HalfWidth();
    const Extended sign[3] = {0, 1, -1};
    // Element 1 is the outer edge and element 2 the inner: radius 100 with half width 5 gives 105
    // and 95.
    for (int k = 1; k <= 2; ++k) {
        band[k].Centre = arc.Centre;
        band[k].Radius = arc.Radius + sign[k] * h;
        band[k].Middle = AlongRadius(arc.Centre, s.Middle, sign[k] * h);
    }
    const TGeoPoint outBegin = AlongRadius(arc.Centre, begin, h), outEnd = AlongRadius(arc.Centre, end, h);
    const TGeoPoint inBegin = AlongRadius(arc.Centre, begin, -h), inEnd = AlongRadius(arc.Centre, end, -h);
    ArcMakePolyline(&outBegin, &outEnd, band[1], true);
    // The inner edge runs from end to begin, opposite to the outer one, so that joining the two
    // point lists goes once round the bar without crossing itself.
    ArcMakePolyline(&inEnd, &inBegin, band[2], true);
    return band;
}
