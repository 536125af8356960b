// The sides of an opening that the search for a neighbouring sash asks for, and the picture
// record of its contour.
#include "designer/core/PictureStream.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "platform/binary/BinaryIO.h"

#include <algorithm>
#include <vector>

namespace {

// The distance from p to the segment a-b.
Extended DistanceToSegment(TGeoPoint p, TGeoPoint a, TGeoPoint b)
{
    const TGeoPoint d = PntSub(b, a);
    const Extended length2 = PntDot(d, d);
    // Coinciding ends give no direction and would divide by zero below.
    if (length2 <= 0)
        return PntDistance(p, a);
    // Clamping keeps the nearest point on the segment: for p (13,4) and the segment (0,0)-(10,0),
    // t is 1.3, becomes 1, and the distance is 5, measured to the end.
    const Extended t = std::clamp(PntDot(PntSub(p, a), d) / length2, Extended(0), Extended(1));
    return PntDistance(p, PntAdd(a, PntScale(d, t)));
}

} // namespace

// Gives the nearest side however far away the point is; -1 means only that there are fewer than
// two vertices. The point is in the same drawing units as the corners.
qsizetype TPlane::SideAt(int32_t x, int32_t y) const
{
    const qsizetype n = Vertices.size();
    if (n < 2)
        return -1;
    const TGeoPoint p{Extended(x), Extended(y)};
    qsizetype best = -1;
    Extended bestDistance = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const TImpost *bar = BarAt(i);
        // An arc side is measured to the full circle of the bar's axis arc, a straight one only
        // between its corners.
        const Extended d = bar && bar->IsArc() && bar->be
                               ? GeoAbs(DistToCircle(p, bar->be->Centre, static_cast<double>(bar->be->Radius)))
                               : DistanceToSegment(p, CornerAt(i), CornerAt(i + 1));
        // The strict comparison keeps the lower index when two sides are equally near, as at a
        // shared corner.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TGeoLine TPlane::GetVerticalSide(bool leftmost, TGeoPoint (*ends)[2]) const
{
    TGeoPoint first;
    // The seeds limit the search: leftmost takes only an x below 100000, rightmost only one above
    // 0. Corners alone are compared, so the bulge of an arc side does not count.
    Extended best = leftmost ? 100000 : 0;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint c = CornerAt(i);
        if (leftmost ? c.X < best : c.X > best) {
            best = c.X;
            first = c;
        }
    }
    // The last vertex straight above or below it; none leaves (0, 0).
    TGeoPoint second;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint c = CornerAt(i);
        if (GeoAbs(c.X - first.X) < 1e-5L && c.Y != first.Y)
            second = c;
    }
    if (ends) {
        (*ends)[0] = first;
        (*ends)[1] = second;
    }
    return LineByPoints(first, second);
}

// The ends are those of the box side in either case, while the returned line may be the owner's
// separated one, so the two need not coincide.
TGeoLine TPlane::GetHorizontalSide(bool minY, TGeoPoint (*ends)[2]) const
{
    TGeoPoint points[2];
    const TGeoLine box = GetBoxSide(minY, &points);
    if (ends) {
        (*ends)[0] = points[0];
        (*ends)[1] = points[1];
    }
    if (Owner)
        if (const std::optional<TGeoLine> separated = Owner->SeparatedSideLine(points[0], points[1]))
            return *separated;
    return box;
}

// Looks at corners only; a vertex without one is skipped, and a line that merely crosses a side
// does not count.
bool TPlane::HasVertexOnLine(const TGeoLine &line) const
{
    for (const TPlaneVertex &v : Vertices)
        if (v.Corner && GeoAbs(LineValueAt(*v.Corner, line)) < 0.01L)
            return true;
    return false;
}

void TPlane::WriteContourPolyline(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const
{
    // Collected before anything is written, because the record's head carries the point count,
    // which depends on the arc runs. A straight side adds just its start; its end comes with the
    // next side.
    std::vector<TGeoPoint> points;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TImpost *bar = BarAt(i);
        if (!bar || !bar->IsArc() || !bar->b1e2) {
            points.push_back(CornerAt(i));
            continue;
        }
        // The whole outline arc of the bar, from its b1 to its e2.
        const auto run = PictureArcRun(bar->b1e2.get(), bar->b1, bar->e2);
        points.insert(points.end(), run.begin(), run.end());
    }
    WritePicturePointsHead(stream, TPictureRecord::Contour, static_cast<int>(points.size()));
    for (const TGeoPoint &p : points) {
        const auto [x, y] = transform.Map(p);
        WritePicturePoint(stream, {x, y});
    }
}
