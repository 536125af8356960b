// Runs of a muntin along x or y: where a line through a point meets the glass contour and the
// nearest bars, and the snapping of a run's ends onto junctions.
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {

int SignOf(Extended v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The line through p across the run line a-b: its sign tells on which side of p a crossing lies.
TGeoLine AcrossAt(TGeoPoint a, TGeoPoint b, TGeoPoint p)
{
    // Turning u by a quarter gives (-u.Y, u.X). For a vertical run u is (0, 1), so the second
    // point is (p.X - 1, p.Y) and the line is the horizontal through p.
    const TGeoPoint u = UnitVector(a, b);
    return LineByPoints(p, {p.X - u.Y, p.Y + u.X});
}

} // namespace

// Walks the contour in its stored order and stops at the first pair of crossings that qualifies,
// so the order of first and second follows the contour and not the coordinates. With anySide the
// second crossing may lie on the same side of p as the first. On false, first and firstSide may
// already have been written.
bool TShpros::FindContourHits(TGeoPoint a, TGeoPoint b, TGeoPoint p, bool anySide, TGeoPoint &first, TGeoPoint &second,
                              int &firstSide, int &secondSide) const
{
    const TGeoLine run = LineByPoints(a, b);
    const TGeoLine across = AcrossAt(a, b, p);
    bool haveFirst = false;
    // True once the crossing completes the pair.
    const auto take = [&](TGeoPoint x) {
        // A crossing exactly at p has side 0, which differs from both 1 and -1 and so can complete
        // a pair with either.
        const int side = SignOf(LineValueAt(x, across));
        if (!haveFirst) {
            first = x;
            firstSide = side;
            haveFirst = true;
            return false;
        }
        if (!anySide && side == firstSide)
            return false;
        second = x;
        secondSide = side;
        return true;
    };
    for (const TPrimInf &s : Glass.Segs) {
        if (s.Kind != 1) {
            TGeoPoint x;
            if (SegLineCross(run, s.Start, s.End, x) && take(x))
                return true;
            continue;
        }
        // The contour keeps an arc as its ends, centre, middle and radius, while the crossing
        // routine takes a TGeoArc, so one is built here for each arc side. A line meets a circle
        // at most twice, hence the two places in x.
        TGeoArc arc{};
        arc.Radius = s.Radius;
        arc.Centre = s.Centre;
        arc.Middle = s.Middle;
        ArcMakePolyline(&s.Start, &s.End, arc, true);
        TGeoPoint x[2];
        int count = 0;
        LineArcCrossAll(a, b, &arc, x, nullptr, count);
        for (int k = 0; k < count; ++k)
            if (take(x[k]))
                return true;
    }
    return false;
}

// Starts from the contour crossings on either side of p and pulls each one in to the nearest bar.
// A run that does not meet the contour on both sides fails before the bars are looked at.
bool TShpros::FindBarHits(TGeoPoint a, TGeoPoint b, TGeoPoint p, TGeoPoint &first, TGeoPoint &second) const
{
    int firstSide = 0, secondSide = 0;
    if (!FindContourHits(a, b, p, false, first, second, firstSide, secondSide))
        return false;
    const TGeoLine run = LineByPoints(a, b);
    const TGeoLine across = AcrossAt(a, b, p);
    // The contour distances are the starting limits, so a bar farther away than the glass edge
    // changes nothing. With the edge at 100 on the first side and bars at 50, 70 and 30, d1 goes
    // 100, 50, 50, 30.
    Extended d1 = PntDistance(p, first), d2 = PntDistance(p, second);
    for (const TShSegment &s : Segms->Items) {
        TGeoPoint x;
        if (!SegLineCross(run, Juncs->Items[size_t(s.BeginJunc)].Pos, Juncs->Items[size_t(s.EndJunc)].Pos, x))
            continue;
        const Extended d = PntDistance(p, x);
        if (SignOf(LineValueAt(x, across)) == firstSide) {
            if (d < d1) {
                first = x;
                d1 = d;
            }
        } else if (d < d2) {
            second = x;
            d2 = d;
        }
    }
    return true;
}

bool TShpros::RunVertical(TGeoPoint p, bool toBars, Extended &y1, Extended &y2) const
{
    // Only the direction of a and b matters, so two points one unit to either side of p are enough
    // to define the run.
    const TGeoPoint a{p.X, p.Y - 1}, b{p.X, p.Y + 1};
    TGeoPoint first, second;
    int s1 = 0, s2 = 0;
    if (!(toBars ? FindBarHits(a, b, p, first, second) : FindContourHits(a, b, p, false, first, second, s1, s2)))
        return false;
    // The results are in contour order, so y1 may be the larger one. They are written only on
    // success.
    y1 = first.Y;
    y2 = second.Y;
    return true;
}

bool TShpros::RunHorizontal(TGeoPoint p, bool toBars, Extended &x1, Extended &x2) const
{
    // The same as the vertical run with the axes exchanged; x1 and x2 are likewise unsorted.
    const TGeoPoint a{p.X - 1, p.Y}, b{p.X + 1, p.Y};
    TGeoPoint first, second;
    int s1 = 0, s2 = 0;
    if (!(toBars ? FindBarHits(a, b, p, first, second) : FindContourHits(a, b, p, false, first, second, s1, s2)))
        return false;
    x1 = first.X;
    x2 = second.X;
    return true;
}

// Moves the run sideways onto a junction found at its ends, and leaves it where it is when neither
// end has one. Only the coordinate across the run changes: X for a vertical run, Y for a
// horizontal one.
void TShpros::SnapEnds(TGeoPoint &first, TGeoPoint &second, TShAxis axis) const
{
    const auto coord = [axis](TGeoPoint &p) -> Extended & { return axis == TShAxis::Vertical ? p.X : p.Y; };
    const int32_t j1 = Juncs->Find(first), j2 = Juncs->Find(second);
    if (j1 < 0 && j2 < 0)
        return;
    // The default point for a missing junction is never used, since the branches below read only
    // the ends that were found.
    TGeoPoint p1 = j1 >= 0 ? Juncs->Items[size_t(j1)].Pos : TGeoPoint{};
    TGeoPoint p2 = j2 >= 0 ? Juncs->Items[size_t(j2)].Pos : TGeoPoint{};
    Extended to = 0;
    if (j2 < 0)
        to = coord(p1);
    else if (j1 < 0)
        to = coord(p2);
    else if (std::fabs(coord(p1) - coord(p2)) < 0.001)
        to = coord(p1);
    else {
        // The junctions are not in line, so the one nearer the cursor across the run wins. At X
        // 100 and 104 with the cursor at 103 the distances are 3 and 1, giving 104; a tie goes to
        // the second.
        TGeoPoint cursor = CursorPoint;
        const Extended c = coord(cursor);
        to = std::fabs(coord(p1) - c) < std::fabs(coord(p2) - c) ? coord(p1) : coord(p2);
    }
    // Both ends get the same value, which keeps the run parallel to its axis.
    coord(first) = to;
    coord(second) = to;
}

bool TShpros::RunAndSnap(TGeoPoint p, bool vertical, bool toBars, TGeoPoint &a, TGeoPoint &b) const
{
    const TShAxis axis = vertical ? TShAxis::Vertical : TShAxis::Horizontal;
    a = b = p;
    // The start point is passed by value, so a can be both the start and the place where the first
    // end is written.
    const auto run = [&] { return vertical ? RunVertical(a, toBars, a.Y, b.Y) : RunHorizontal(a, toBars, a.X, b.X); };
    if (!run())
        return false;
    SnapEnds(a, b, axis);
    // From the first end, now on the snapped line.
    (vertical ? a.Y : a.X) = vertical ? p.Y : p.X;
    // The sideways move can change where the line meets the contour or the bars, so the ends are
    // found again. If this second run fails, a and b already hold changed values.
    if (!run())
        return false;
    SnapEnds(a, b, axis);
    return true;
}
