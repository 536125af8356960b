#include "designer/geometry/OffsetCorner.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

namespace {
// The direction in which the edge leaves V: toward the far end, or along the arc's tangent.
TGeoPoint edgeDirection(TGeoPoint v, TGeoPoint far, const TGeoArc *arc)
{
    if (!arc)
        return UnitVector(v, far);
    // The middle of the edge's part of the arc shows the way round; when it cannot be found
    // the arc's own middle point does.
    TGeoPoint toward{};
    if (!ArcMidBetween(v, far, arc, ArcPointCount, toward, false))
        toward = arc->Middle;
    TGeoPoint t{};
    ArcTangentToward(arc, v, toward, t);
    return t;
}

// The unit normal of the straight edge with direction d at V, turned to the side of the bisector.
TGeoPoint normalTowardBisector(TGeoPoint v, TGeoPoint d, TGeoPoint bisector)
{
    TGeoPoint n = VecTurnedCw(d);
    PntSnapSmall(n);
    if (SideOfLine(v, PntAdd(v, d), PntAdd(v, bisector)) != SideOfLine(v, PntAdd(v, d), PntAdd(v, n)))
        n = PntNeg(n);
    return n;
}

// The line of a straight edge through V with direction d, moved by w along the normal n.
TGeoLine movedEdge(TGeoPoint v, TGeoPoint d, TGeoPoint n, Extended w)
{
    const TGeoPoint start = PntAdd(v, PntScale(n, w));
    return LineByPoints(start, PntAdd(start, d));
}
} // namespace

TGeoPoint OffsetCornerPoint(const TGeoPoint (&points)[3], const TGeoArc *const (&arcs)[2],
                            const Extended (&widths)[2], const vh::gdi::Region *region)
{
    const TGeoPoint p0 = points[0], v = points[1], p2 = points[2];
    const TGeoArc *arc1 = arcs[0];
    const TGeoArc *arc2 = arcs[1];
    const Extended w1 = widths[0], w2 = widths[1];
    if (!GeoAllFinite(p0, v, p2, w1, w2) || (arc1 && !GeoFinite(*arc1)) || (arc2 && !GeoFinite(*arc2)))
        return {};

    const TGeoPoint d1 = edgeDirection(v, p0, arc1);
    const TGeoPoint d2 = edgeDirection(v, p2, arc2);
    TGeoPoint b = CornerBisector(PntAdd(v, d2), v, PntAdd(v, d1));
    const bool parallel = UnitVecsParallel(d2, d1);
    if (parallel) {
        // Edges that go straight on or fold back: the tangents cannot orient the bisector.
        const TGeoPoint q1 = arc1 ? arc1->Middle : PntMidpoint(v, p0);
        const TGeoPoint q2 = arc2 ? arc2->Middle : PntMidpoint(v, p2);
        b = CornerBisector(q1, v, q2);
    }
    if (region && !region->contains(PntToTPoint(PntAdd(v, PntScale(b, w2)))))
        b = PntNeg(b);

    TGeoPoint corner{};
    if (!arc1 && !arc2) {
        const TGeoPoint n2 = normalTowardBisector(v, d2, b);
        if (parallel) {
            // No crossing of the two moved edges: the corner lies on the bisector.
            const TGeoLine bisector = LineByPoints(v, PntAdd(v, b));
            LinesCross(bisector, movedEdge(v, d2, n2, w1), corner);
        } else {
            const TGeoPoint n1 = normalTowardBisector(v, d1, b);
            LinesCross(movedEdge(v, d1, n1, w1), movedEdge(v, d2, n2, w2), corner);
        }
        return corner;
    }

    // The arched edge becomes a concentric circle (edge 1's when both are arched).
    const TGeoArc &arc = arc1 ? *arc1 : *arc2;
    const Extended arcWidth = arc1 ? w1 : w2;
    TGeoArc offsetCircle{};
    offsetCircle.Centre = arc.Centre;
    const bool awayFromCentre = PntDistance(PntAdd(v, b), arc.Centre) >= PntDistance(v, arc.Centre);
    offsetCircle.Radius = awayFromCentre ? arc.Radius + arcWidth : arc.Radius - arcWidth;

    if (arc1 && arc2) {
        LineCircleCrossNear(&offsetCircle, v, PntAdd(v, b), PntAdd(v, b), corner);
        return corner;
    }
    // One straight edge: its line, moved by its own width, meets the moved circle.
    TGeoPoint along = arc1 ? d2 : d1;
    const TGeoPoint n = normalTowardBisector(v, along, b);
    PntSnapSmall(along);
    PntSnapSmall(b);
    const TGeoPoint start = PntAdd(v, PntScale(n, arc1 ? w2 : w1));
    LineCircleCrossNear(&offsetCircle, start, PntAdd(start, along), PntAdd(v, b), corner);
    return corner;
}

bool OffsetPntToward(double r, TGeoPoint P, TGeoPoint Q, TGeoPoint R, TGeoPoint S, TGeoPoint &out)
{
    const TGeoPoint n = VecTurnedCw(UnitVector(Q, R));
    TGeoPoint x1, x2;
    if (!LineCircleCrossAtOrigin(r, LineByPoints({0, 0}, n), x1, x2))
        return false;
    const TGeoPoint s = PntSub(S, P);
    out = PntDistance(s, x1) <= PntDistance(s, x2) ? PntAdd(P, x1) : PntAdd(P, x2);
    return true;
}
