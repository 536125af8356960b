#include "designer/sketch/CrossShape.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"

#include <utility>

namespace {

using TKind = TCrossShape::TKind;

bool InSweep(const TCrossShape &Arc, TGeoPoint P)
{
    return Arc.Kind != TKind::Arc || PntInArcSweep(Arc.Begin, Arc.Middle, Arc.End, Arc.Centre, P);
}

void CircleCrossings(const TCrossShape &A, const TCrossShape &B, std::vector<TGeoPoint> &Points)
{
    TGeoPoint p1, p2;
    if (!CirclesCross(A.Centre, A.Radius, B.Centre, B.Radius, p1, p2))
        return;
    for (TGeoPoint p : {p1, p2})
        if (InSweep(A, p) && InSweep(B, p))
            Points.push_back(p);
}

void SegmentCircleCrossings(const TCrossShape &Seg, const TCrossShape &Circle, std::vector<TGeoPoint> &Points)
{
    std::vector<TGeoPoint> found;
    SegCircleCrossCollect(double(Circle.Radius), Circle.Centre, Seg.Begin, Seg.End, found);
    for (TGeoPoint p : found)
        if (InSweep(Circle, p))
            Points.push_back(p);
}

} // namespace

void PrepareCrossShape(TCrossShape &Shape)
{
    if (Shape.Kind == TKind::Segment)
        Shape.Line = LineByPoints(Shape.Begin, Shape.End);
}

void AppendCrossings(const TCrossShape &A, const TCrossShape &B, std::vector<TGeoPoint> &Points)
{
    if (A.Kind == TKind::None || B.Kind == TKind::None)
        return;
    if (A.Kind == TKind::Segment && B.Kind == TKind::Segment) {
        // SegmentsCross with the lines worked out beforehand: each segment crosses the other's line.
        TGeoPoint onA, onB;
        if (SegLineCross(B.Line, A.Begin, A.End, A.Line, onA) && SegLineCross(A.Line, B.Begin, B.End, B.Line, onB))
            Points.push_back(onA);
    } else if (A.Kind == TKind::Segment) {
        SegmentCircleCrossings(A, B, Points);
    } else if (B.Kind == TKind::Segment) {
        SegmentCircleCrossings(B, A, Points);
    } else {
        CircleCrossings(A, B, Points);
    }
}
