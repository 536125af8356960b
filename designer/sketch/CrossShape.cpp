/*
 * Finds the points where segments, circles and arcs cross, either for two shapes or for a whole
 * set. A shape goes through PrepareCrossShape first, then CrossBoxOf, and the boxes go to
 * AppendEveryCrossing, which passes the pairs with overlapping boxes to AppendCrossings. The box
 * holds a copy of the shape, so preparing the original afterwards has no effect on it. Points are
 * added to what the vector already holds and repeats are kept: three shapes through one point give
 * it once for each pair.
 */
#include "designer/sketch/CrossShape.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using TKind = TCrossShape::TKind;

// Only an arc narrows the result; for other kinds every point passes, so callers need not tell
// circles from arcs.
bool InSweep(const TCrossShape &Arc, TGeoPoint P)
{
    return Arc.Kind != TKind::Arc || PntInArcSweep(Arc.Begin, Arc.Middle, Arc.End, Arc.Centre, P);
}

void CircleCrossings(const TCrossShape &A, const TCrossShape &B, std::vector<TGeoPoint> &Points)
{
    TGeoPoint p1, p2;
    if (!CirclesCross(A.Centre, A.Radius, B.Centre, B.Radius, p1, p2))
        return;
    // The crossings are those of the full circles, so each has to lie on the present part of both
    // shapes.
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
        // Both tests are needed, as a segment may cross the other's line beyond that segment's
        // end. With A from (0, 0) to (10, 0) and B from (5, 3) to (5, 9), A crosses the line of B
        // at (5, 0), but B stays clear of the line of A, so nothing is added.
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

std::optional<TCrossBox> CrossBoxOf(const TCrossShape &Shape)
{
    TCrossBox box{Shape, 0, 0, 0, 0};
    switch (Shape.Kind) {
    case TKind::None:
        return std::nullopt;
    case TKind::Segment:
        box.Left = std::fmin(Shape.Begin.X, Shape.End.X);
        box.Right = std::fmax(Shape.Begin.X, Shape.End.X);
        box.Bottom = std::fmin(Shape.Begin.Y, Shape.End.Y);
        box.Top = std::fmax(Shape.Begin.Y, Shape.End.Y);
        break;
    case TKind::Circle:
    case TKind::Arc:
        // An arc gets the box of its whole circle: larger than necessary, but no crossing can fall
        // outside it.
        box.Left = Shape.Centre.X - Shape.Radius;
        box.Right = Shape.Centre.X + Shape.Radius;
        box.Bottom = Shape.Centre.Y - Shape.Radius;
        box.Top = Shape.Centre.Y + Shape.Radius;
        break;
    }
    // A left side that is not a number would also break the ordering that the sort of the boxes
    // needs.
    if (!std::isfinite(box.Left) || !std::isfinite(box.Right) || !std::isfinite(box.Bottom) || !std::isfinite(box.Top))
        return std::nullopt;
    // A crossing is found up to a unit from a segment, and up to rounding far from the origin.
    const Extended slack = 1 + 1e-9L * std::fmax(std::fmax(std::fabs(box.Left), std::fabs(box.Right)),
                                                 std::fmax(std::fabs(box.Bottom), std::fabs(box.Top)));
    // For a box whose farthest side is at 2000, each side moves out by 1.000002.
    box.Left -= slack;
    box.Right += slack;
    box.Bottom -= slack;
    box.Top += slack;
    return box;
}

void AppendEveryCrossing(std::vector<TCrossBox> &Boxes, std::vector<TGeoPoint> &Points)
{
    // This reorders the caller's vector. After it the vector must not change, because open points
    // into it.
    std::sort(Boxes.begin(), Boxes.end(), [](const TCrossBox &a, const TCrossBox &b) { return a.Left < b.Left; });
    // The boxes begun to the left that still reach the current one's left side.
    std::vector<const TCrossBox *> open;
    for (const TCrossBox &box : Boxes) {
        // Left sides only grow from here on, so a box that ends before this one can meet none of
        // the later ones either.
        std::erase_if(open, [&](const TCrossBox *other) { return other->Right < box.Left; });
        for (const TCrossBox *other : open)
            if (other->Bottom <= box.Top && box.Bottom <= other->Top)
                AppendCrossings(other->Shape, box.Shape, Points);
        // Added after the comparisons, so a box never meets itself and a pair comes up only at its
        // later member.
        open.push_back(&box);
    }
}
