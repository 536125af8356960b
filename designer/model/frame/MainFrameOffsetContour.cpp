// The contour a sash is fitted to: every side of its opening moved inward by the sash's reach
// onto the frame, arc sides along circles about their bars' axis centres.
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// How a side was moved: its inward normal and distance (the offset circle of an arc side is in
// its record).
struct TSideOffset {
    TGeoPoint Normal;
    Extended Distance = 0;
};

// The crossing of a straight offset side with an arc offset side nearer the reference point; the
// second crossing when both are equally near.
bool LineArcCorner(const TOffsetSide &line, const TOffsetSide &arc, TGeoPoint ref, TGeoPoint &out)
{
    const TGeoLine l = LineByPoints(PntSub(line.Start, arc.Centre), PntSub(line.End, arc.Centre));
    TGeoPoint x1, x2;
    if (!LineCircleCrossAtOrigin(arc.Radius, l, x1, x2))
        return false;
    x1 = PntAdd(x1, arc.Centre);
    x2 = PntAdd(x2, arc.Centre);
    out = PntDistance(x1, ref) < PntDistance(x2, ref) ? x1 : x2;
    return true;
}

// Where the offsets of sides p and s meet near the opening vertex ref. Two straight offsets that
// run parallel (the vertex lies between collinear sides) meet at the vertex moved by side i's
// offset, so the side stays straight through it.
TGeoPoint OffsetCorner(const TOffsetSide &p, const TOffsetSide &s, TGeoPoint ref, const TSideOffset &own)
{
    TGeoPoint x;
    bool found = false;
    if (!p.Arc && !s.Arc)
        found = LinesCross(LineByPoints(p.Start, p.End), LineByPoints(s.Start, s.End), x);
    else if (!p.Arc)
        found = LineArcCorner(p, s, ref, x);
    else if (!s.Arc)
        found = LineArcCorner(s, p, ref, x);
    else
        found = CirclesCrossNear(p.Centre, p.Radius, s.Centre, s.Radius, ref, x);
    if (!found && !p.Arc && !s.Arc)
        return PntAdd(ref, PntScale(own.Normal, own.Distance));
    return x;
}

// The side of a convex corner's inward normal for the vertex polygon, sides as chords: -1 when
// the polygon turns with the positive sense of the coordinates, else +1.
int InwardSideOfPolygon(const TPlane &plane)
{
    Extended area = 0;
    const qsizetype n = plane.Vertices.size();
    for (qsizetype i = 0; i < n; ++i) {
        const TGeoPoint a = plane.CornerAt(i), b = plane.CornerAt(i + 1);
        area += a.X * b.Y - b.X * a.Y;
    }
    return area > 0 ? -1 : 1;
}

} // namespace

std::vector<TOffsetSide> TMainFrame::BuildOffsetContour(TPlane *plane, int32_t &orientation)
{
    orientation = -1;
    if (!plane)
        return {};
    const QList<TPlaneVertex> &vertices = plane->Vertices;
    const qsizetype n = vertices.size();
    int q = -1;
    if (n > 2)
        q = SideOfLine(plane->CornerAt(n - 1), plane->CornerAt(0), plane->CornerAt(1));
    if (q == 0) // the first vertex lies between collinear sides and tells no side
        q = InwardSideOfPolygon(*plane);
    OwnPlaneVertices = vertices;

    std::vector<TOffsetSide> sides(static_cast<size_t>(n));
    std::vector<TSideOffset> offsets(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        TOffsetSide &side = sides[size_t(i)];
        const TGeoPoint a = plane->CornerAt(i);
        const TGeoPoint b = plane->CornerAt(i + 1);
        const TGeoPoint u = UnitVector(a, b);
        const TGeoPoint nrm = PntScale(VecTurnedCw(u), q);
        side.StartVertex = vertices[i].Corner;
        side.EndVertex = vertices[(i + 1) % n].Corner;
        side.SourceStart = a;
        side.SourceEnd = b;
        TGeoPoint mid = PntMidpoint(a, b);
        const TImpost *bar = vertices[i].SideBar;
        if (bar && bar->IsArc() && bar->be) {
            const TGeoArc &axis = *bar->be;
            side.Arc = 1;
            TGeoPoint between;
            if (ArcMidBetween(a, b, &axis, ArcPointCount, between, false))
                mid = between;
            const TGeoPoint radial = UnitVector(axis.Centre, mid);
            const Extended d = ArcSideOffset(*plane, i, *bar);
            side.Radius = static_cast<double>(VecsNotOpposite(radial, nrm) ? axis.Radius + d : axis.Radius - d);
            side.Centre = axis.Centre;
            TGeoPoint onAxis;
            LineArcCross(mid, axis.Centre, &axis, onAxis);
            side.Middle = PntAdd(onAxis, PntScale(nrm, d));
            offsets[size_t(i)] = {nrm, d};
        } else {
            side.Start = StraightSideBase(*plane, i, mid, nrm);
            side.End = PntAdd(side.Start, u);
            offsets[size_t(i)] = {nrm, PntDot(PntSub(side.Start, mid), nrm)};
        }
    }

    std::vector<TGeoPoint> starts(static_cast<size_t>(n)), ends(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const TOffsetSide &prev = sides[size_t((i + n - 1) % n)];
        const TOffsetSide &next = sides[size_t((i + 1) % n)];
        const TOffsetSide &side = sides[size_t(i)];
        starts[size_t(i)] = OffsetCorner(prev, side, side.SourceStart, offsets[size_t(i)]);
        ends[size_t(i)] = OffsetCorner(side, next, side.SourceEnd, offsets[size_t(i)]);
    }
    for (qsizetype i = 0; i < n; ++i) {
        TOffsetSide &side = sides[size_t(i)];
        side.Start = q == -1 ? starts[size_t(i)] : ends[size_t(i)];
        side.End = q == -1 ? ends[size_t(i)] : starts[size_t(i)];
    }
    MergeOffsetArcs(sides);
    orientation = ContourTurnSide(sides);
    return sides;
}

Extended TMainFrame::ArcSideOffset(const TPlane & /*plane*/, qsizetype /*i*/, const TImpost &sideBar) const
{
    return sideBar.Width * 0.5 + SashReach();
}

TGeoPoint TMainFrame::StraightSideBase(const TPlane &plane, qsizetype i, TGeoPoint mid, TGeoPoint normal) const
{
    const TImpost *parentBar =
        ParentFrame ? ParentFrame->FindImpost(plane.CornerAt(i), plane.CornerAt(i + 1)) : nullptr;
    const Extended d = parentBar && parentBar->LineOnly ? FrameProf.GABAR * 0.5 / Scale : SashReach();
    return PntAdd(mid, PntScale(normal, d));
}
