// The bounds, box sides and shape classes of an opening, computed from its vertex corners and side bars.
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <iterator>

namespace {

// Samples per arc side in GetBoundsEx. The box encloses the samples, so it can stop slightly short
// of the arc's true extreme.
constexpr int BoundsArcPoints = 20;

// The box of the points seen so far; comparisons strict, so the first extreme point stays.
struct TExtremes {
    // References, so Take writes straight into the caller's four points; they must be seeded
    // before the first call. Each keeps the whole point, not just its extreme coordinate.
    TGeoPoint &MinX, &MaxX, &MinY, &MaxY;
    void Take(TGeoPoint p)
    {
        if (p.X < MinX.X)
            MinX = p;
        if (p.X > MaxX.X)
            MaxX = p;
        if (p.Y < MinY.Y)
            MinY = p;
        if (p.Y > MaxY.Y)
            MaxY = p;
    }
};

// Direction marks of the shape classes: at each vertex, by its incoming side, 1 or 2 for a
// vertical side (the next vertex to the right or not), 4 or 8 for a horizontal one (the next
// vertex above or not); nothing for a slanted side.
uint8_t DirectionMarks(const TPlane &plane, Extended t)
{
    // For corners (0,0), (0,10), (10,10), (10,0) the vertices give 8, 1, 4 and 2 in turn, together
    // 15: both vertical and both horizontal directions occur.
    uint8_t marks = 0;
    for (qsizetype i = 0; i < plane.Vertices.size(); ++i) {
        const TGeoPoint p = plane.CornerAt(i - 1);
        const TGeoPoint c = plane.CornerAt(i);
        const TGeoPoint q = plane.CornerAt(i + 1);
        // X is tested first, so a side shorter than t in both directions counts as vertical.
        if (GeoAbs(p.X - c.X) < t)
            marks |= c.X < q.X ? 1 : 2;
        else if (GeoAbs(p.Y - c.Y) < t)
            marks |= c.Y > q.Y ? 4 : 8;
    }
    return marks;
}

bool HasArcSide(const TPlane &plane)
{
    for (qsizetype i = 0; i < plane.Vertices.size(); ++i)
        if (plane.IsArcSide(i))
            return true;
    return false;
}

} // namespace

// Only widens the four points passed in and never resets them, so the caller seeds them, as
// TBounds does. An opening without vertices leaves them untouched.
void TPlane::GetBoundsEx(TGeoPoint &minX, TGeoPoint &maxX, TGeoPoint &minY, TGeoPoint &maxY) const
{
    TExtremes box{minX, maxX, minY, maxY};
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint p = CornerAt(i);
        const TImpost *bar = BarAt(i);
        if (!bar || !bar->IsArc() || !bar->b1e2) {
            box.Take(p);
            continue;
        }
        // The arc side sampled from this corner to the next through the part of the bar's
        // arc between them.
        const TGeoPoint q = CornerAt(i + 1);
        TGeoArc side{};
        side.Centre = bar->b1e2->Centre;
        side.Radius = bar->b1e2->Radius;
        side.Middle = bar->b1e2->Middle;
        ArcMidBetween(p, q, bar->b1e2.get(), ArcPointCount, side.Middle, false);
        // Prefilled with the corner, so a slot that the fill does not write repeats a real point
        // instead of pulling the box to (0, 0).
        std::fill(std::begin(side.Points), std::end(side.Points), p);
        ArcFillPoints(&p, &q, side, BoundsArcPoints, true);
        for (int k = 0; k < BoundsArcPoints; ++k)
            box.Take(side.Points[k]);
    }
}

namespace {

// The minima start far out at 1e8, so that the first corner below that replaces them.
struct TBounds {
    TGeoPoint MinX{1e8L, 1e8L}, MaxX, MinY{1e8L, 1e8L}, MaxY;
};

TBounds BoundsOf(const TPlane &plane)
{
    TBounds b;
    plane.GetBoundsEx(b.MinX, b.MaxX, b.MinY, b.MaxY);
    return b;
}

} // namespace

// Extents in drawing units, arcs included; the owner's Scale is not applied.
void TPlane::GetSize(double &width, double &height) const
{
    const TBounds b = BoundsOf(*this);
    width = static_cast<double>(GeoAbs(b.MaxX.X - b.MinX.X));
    height = static_cast<double>(GeoAbs(b.MaxY.Y - b.MinY.Y));
}

TGeoPoint TPlane::GetBoxCentre() const
{
    const TBounds b = BoundsOf(*this);
    return {(b.MinX.X + b.MaxX.X) * 0.5L, (b.MinY.Y + b.MaxY.Y) * 0.5L};
}

// Runs from left to right at constant Y. Its ends are corners of the bounding box and need not lie
// on the opening, for instance when the contour is slanted there.
TGeoLine TPlane::GetBoxSide(bool minY, TGeoPoint (*ends)[2]) const
{
    const TBounds b = BoundsOf(*this);
    const Extended y = minY ? b.MinY.Y : b.MaxY.Y;
    const TGeoPoint left{b.MinX.X, y};
    const TGeoPoint right{b.MaxX.X, y};
    if (ends) {
        (*ends)[0] = left;
        (*ends)[1] = right;
    }
    return LineByPoints(left, right);
}

// Returns a corner of the box, which may mix coordinates of two points: (0,5), (10,0) and (4,8)
// give (0,0) for type 0 and (0,8) for type 2. Side i starts at points[i] and ends at its own End.
TGeoPoint TPlane::ExtremePoint(std::span<const TPlaneSide> sides, int a, std::span<const TGeoPoint> points, int type)
{
    TBounds b;
    TExtremes box{b.MinX, b.MaxX, b.MinY, b.MaxY};
    for (const TGeoPoint &p : points)
        box.Take(p);
    for (size_t i = 0; i < sides.size() && i < points.size(); ++i) {
        // An arc needs at least three samples to have one between its ends, and no more than
        // ArcPointCount. Otherwise the side counts by its points alone.
        if (!sides[i].IsArc || !sides[i].Arc || a < 3 || a > ArcPointCount)
            continue;
        // A copy, because the fill overwrites Points and the caller's arc must stay as it is.
        TGeoArc arc = *sides[i].Arc;
        std::fill(std::begin(arc.Points), std::end(arc.Points), points[i]);
        ArcFillPoints(&points[i], &sides[i].End, arc, a, true);
        for (int k = 1; k <= a - 2; ++k)
            box.Take(arc.Points[k]);
    }
    switch (type) {
    case 0:
        return {b.MinX.X, b.MinY.Y};
    case 1:
        return {b.MaxX.X, b.MinY.Y};
    case 2:
        return {b.MinX.X, b.MaxY.Y};
    default:
        return {b.MaxX.X, b.MaxY.Y};
    }
}

// With innerOnly an arc side counts its corner plus ArcPointCount - 2 points, which is what
// GetRegion puts into its polygon for such a side.
int TPlane::PolygonPointCount(const QList<TPlaneVertex> &list, bool innerOnly)
{
    int count = 0;
    for (const TPlaneVertex &v : list)
        count += 1 + (v.SideBar && v.SideBar->IsArc() ? (innerOnly ? ArcPointCount - 2 : ArcPointCount) : 0);
    return count;
}

uint8_t TPlane::ShapeKind() const
{
    const qsizetype n = Vertices.size();
    if (n == 2)
        return 2;
    if (n != 4)
        return 0;
    const bool arc = HasArcSide(*this);
    // The tolerance is in drawing units and wider with an arc side.
    const uint8_t marks = DirectionMarks(*this, arc ? 3 : 1);
    if (marks == 15 && !arc)
        return 1;
    // Mark 8 is not asked for here. Corners (0,0), (0,10), (10,10), (10,3) leave only the side
    // into the first corner slanted and give 7, hence 3; slanting the opposite side instead gives
    // 11, hence 0.
    if ((marks & 7) == 7)
        return arc ? 2 : 3;
    return 0;
}

// Unlike ShapeKind it never answers 0: an arc side gives 2 at any vertex count, and straight
// shapes that are neither rectangle nor triangle give 3. Its straight tolerance is also tighter,
// so a side 0.5 units out of true can be 1 there and 3 here.
uint8_t TPlane::ShapeKindEx() const
{
    const qsizetype n = Vertices.size();
    const bool arc = HasArcSide(*this);
    if (n == 2)
        return 2;
    if (n == 4) {
        const uint8_t marks = DirectionMarks(*this, arc ? 3 : 0.1L);
        if (marks == 15 && !arc)
            return 1;
        return arc ? 2 : 3;
    }
    if (arc)
        return 2;
    return n == 3 ? 4 : 3;
}

int32_t TPlane::GlassShapeCode() const { return GlassShapeCodeOf(ShapeKindEx()); }

// Renumbers the kinds: 1 becomes 0 through the default branch, 3 becomes 1, 4 becomes 3, and 2
// stays.
int32_t TPlane::GlassShapeCodeOf(int32_t shapeKind)
{
    switch (shapeKind) {
    case 2:
        return 2;
    case 3:
        return 1;
    case 4:
        return 3;
    default:
        return 0;
    }
}

// Tests the angle at each corner, not the direction of the sides, so a rotated rectangle passes
// here although its marks would not reach 15. An extra vertex in the middle of a straight side
// makes the answer false.
bool TPlane::IsRectangular() const
{
    // Fewer than three corners close no rectangle.
    if (Vertices.size() < 3 || HasArcSide(*this))
        return false;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint c = CornerAt(i);
        const TGeoPoint toNext = UnitVector(c, CornerAt(i + 1));
        const TGeoPoint toPrev = UnitVector(c, CornerAt(i - 1));
        // Coinciding corners have no direction, and no right angle either.
        if (PntLength(toNext) == 0 || PntLength(toPrev) == 0 || !UnitVecsParallel(toNext, VecTurnedCw(toPrev)))
            return false;
    }
    return true;
}

// The first vertex where the contour bends decides; vertices lying straight between their
// neighbours are skipped. Without a bend the result is -1.
int32_t TPlane::Orientation() const
{
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint p = CornerAt(i - 1);
        const TGeoPoint c = CornerAt(i);
        const TGeoPoint q = CornerAt(i + 1);
        if (!UnitVecsParallel(UnitVector(p, c), UnitVector(c, q)))
            return SideOfLine(p, c, q);
    }
    return -1;
}
