// The sizes of a contour of an opening: its box, the length of a segment, its lopsidedness and
// the true sides of a turned rectangle.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int LopsidedArcPoints = 20;

// The points a contour's box is taken from: a straight segment's two ends, an arc's 101.
template <class F>
void ForBoxPoints(std::span<const TPrimInf> segments, F take)
{
    for (const TPrimInf &s : segments) {
        if (s.Kind != 1) {
            take(s.Start);
            take(s.End);
            continue;
        }
        const TGeoArc arc = ContourSegmentArc(s, ArcPointCount);
        for (const TGeoPoint &p : arc.Points)
            take(p);
    }
}

struct TExtent {
    Extended Min = 10000;
    Extended Max = 0;
    void Take(Extended v)
    {
        Min = std::min(Min, v);
        Max = std::max(Max, v);
    }
    Extended Size() const { return GeoAbs(Max - Min); }
};

// The extents of the parts of a contour on either side of a line through the centre: along y
// left and right of x = c.X, or along x above and below y = c.Y (across false).
struct TSplitExtents {
    bool Across; // split at x = c.X, extents in y
    TGeoPoint C;
    TExtent First, Second; // left or low; right or high

    Extended Key(TGeoPoint p) const { return Across ? p.X : p.Y; }
    Extended Value(TGeoPoint p) const { return Across ? p.Y : p.X; }
    TExtent &Part(TGeoPoint p) { return Key(p) < Key(C) ? First : Second; }
    void Take(TGeoPoint p) { Part(p).Take(Value(p)); }
    void TakeStraight(TGeoPoint a, TGeoPoint b)
    {
        const bool aFirst = Key(a) < Key(C);
        if (aFirst == (Key(b) < Key(C))) {
            Take(a);
            Take(b);
            return;
        }
        // One end on each side: both parts end at the crossing with the dividing line.
        const TGeoPoint along = Across ? TGeoPoint{0, 1} : TGeoPoint{1, 0};
        TGeoPoint w;
        LinesCross(LineByPoints(a, b), LineByPoints(C, PntAdd(C, along)), w);
        First.Take(Value(aFirst ? a : b));
        First.Take(Value(w));
        Second.Take(Value(w));
        Second.Take(Value(aFirst ? b : a));
    }
};

// The side lengths of the quadrilateral when its sides are pairwise parallel and square and
// its first side is not parallel to an axis.
bool TurnedRectangleSides(const std::array<TGeoPoint, 4> &p, Extended &first, Extended &second)
{
    if (GeoAbs(p[0].X - p[1].X) < 1e-5L || GeoAbs(p[0].Y - p[1].Y) < 1e-5L)
        return false;
    const TGeoPoint u01 = UnitVector(p[0], p[1]);
    const TGeoPoint u03 = UnitVector(p[0], p[3]);
    if (!UnitVecsParallel(u01, UnitVector(p[2], p[3])) || !UnitVecsParallel(UnitVector(p[1], p[2]), u03) ||
        !UnitVecsParallel(u03, VecTurnedCw(u01)))
        return false;
    first = PntDistance(p[0], p[1]);
    second = PntDistance(p[1], p[2]);
    return true;
}

} // namespace

TGeoArc ContourSegmentArc(const TPrimInf &seg, int points)
{
    TGeoArc arc{};
    arc.Centre = seg.Centre;
    arc.Radius = seg.Radius;
    arc.Middle = seg.Middle;
    // A record the kernel cannot fill keeps its start in every point.
    std::fill(std::begin(arc.Points), std::end(arc.Points), seg.Start);
    ArcFillPoints(&seg.Start, &seg.End, arc, points, true);
    return arc;
}

void ContourSegmentsBounds(std::span<const TPrimInf> segments, TGeoPoint &min, TGeoPoint &max)
{
    if (segments.empty())
        return;
    min = segments.front().Start;
    max = segments.front().End;
    ForBoxPoints(segments, [&](TGeoPoint p) {
        min = {std::min(min.X, p.X), std::min(min.Y, p.Y)};
        max = {std::max(max.X, p.X), std::max(max.Y, p.Y)};
    });
}

void TPlane::ContourBoxSize(std::span<const TPrimInf> segments, double &width, double &height) const
{
    TGeoPoint min{1e8L, 1e8L};
    TGeoPoint max{-1e8L, -1e8L};
    ForBoxPoints(segments, [&](TGeoPoint p) {
        min = {std::min(min.X, p.X), std::min(min.Y, p.Y)};
        max = {std::max(max.X, p.X), std::max(max.Y, p.Y)};
    });
    const double scale = Owner ? Owner->Scale : 0;
    width = static_cast<double>(GeoAbs(max.X - min.X) * scale);
    height = static_cast<double>(GeoAbs(max.Y - min.Y) * scale);
}

Extended ContourSegmentLength(const TPrimInf &seg)
{
    if (seg.Kind == 0)
        return PntDistance(seg.Start, seg.End);
    if (seg.Kind == 1)
        return ArcLength(ContourSegmentArc(seg, ArcPointCount));
    return 0;
}

void TPlane::ContourLopsided(std::span<const TPrimInf> segments, bool &lowWider, bool &leftTaller)
{
    TGeoPoint min, max;
    ContourSegmentsBounds(segments, min, max);
    const TGeoPoint c = PntMidpoint(min, max);
    TSplitExtents leftRight{true, c, {}, {}};
    TSplitExtents lowHigh{false, c, {}, {}};
    for (const TPrimInf &s : segments) {
        if (s.Kind != 1) {
            leftRight.TakeStraight(s.Start, s.End);
            lowHigh.TakeStraight(s.Start, s.End);
            continue;
        }
        const TGeoArc arc = ContourSegmentArc(s, LopsidedArcPoints);
        for (int k = 0; k < LopsidedArcPoints; ++k) {
            leftRight.Take(arc.Points[k]);
            lowHigh.Take(arc.Points[k]);
        }
    }
    lowWider = lowHigh.First.Size() - lowHigh.Second.Size() > 0.5L;
    leftTaller = leftRight.First.Size() - leftRight.Second.Size() > 0.5L;
}

bool TPlane::RotatedRectangleSize(double &width, double &height, double offset) const
{
    if (Vertices.size() != 4 || !Owner)
        return false;
    Extended first = 0, second = 0;
    if (!TurnedRectangleSides({CornerAt(0), CornerAt(1), CornerAt(2), CornerAt(3)}, first, second))
        return false;
    width = static_cast<double>(first * Owner->Scale - 2 * offset);
    height = static_cast<double>(second * Owner->Scale - 2 * offset);
    return true;
}

bool TPlane::RotatedRectangleSizeOfContour(std::span<const TPrimInf> segments, double &width, double &height) const
{
    if (segments.size() != 4 || !Owner)
        return false;
    for (const TPrimInf &s : segments)
        if (s.Kind == 1)
            return false;
    Extended first = 0, second = 0;
    if (!TurnedRectangleSides({segments[0].Start, segments[1].Start, segments[2].Start, segments[3].Start}, first,
                              second))
        return false;
    width = static_cast<double>(first * Owner->Scale);
    height = static_cast<double>(second * Owner->Scale);
    return true;
}
