// The base contour of an opening: one segment per side along its bars' inner edges, joined
// at their crossings, and the region it encloses.
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"

// Builds the closed outline of an opening and turns it into a region. BaseContour first makes a
// segment for each pair of neighbouring vertices, then passes each segment and its successor to
// JoinContourSegments, which moves their shared ends to the crossing. RegionOfSegments flattens
// the result to a polygon, relying on each segment ending where the next starts.
void JoinContourSegments(TPrimInf &a, TPrimInf &c)
{
    TGeoPoint x;
    bool found = false;
    if (a.Kind != 1 && c.Kind != 1) {
        found = LinesCross(LineByPoints(a.Start, a.End), LineByPoints(c.Start, c.End), x);
    } else if (a.Kind != 1 || c.Kind != 1) {
        // Worked out about the circle's centre.
        const TPrimInf &line = a.Kind == 1 ? c : a;
        const TPrimInf &arc = a.Kind == 1 ? a : c;
        const TGeoPoint o = arc.Centre;
        // The crossing is sought near a.SideEnd whichever of the two is the arc, because the joint
        // lies at the end of a.
        found = LineCircleCrossNearR(arc.Radius, PntSub(line.Start, o), PntSub(line.End, o), PntSub(a.SideEnd, o), x);
        if (found)
            x = PntAdd(x, o);
    } else {
        found = CirclesCrossNear(a.Centre, a.Radius, c.Centre, c.Radius, a.SideEnd, x);
    }
    // With no crossing both ends stay as built, so the two segments may not meet.
    if (found) {
        a.End = x;
        c.Start = x;
    }
}

std::vector<TPrimInf> TPlane::BaseContour() const
{
    const qsizetype n = Vertices.size();
    std::vector<TPrimInf> segs(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        BaseContourSegment(segs[i], Vertices[i], Vertices[(i + 1) % n]);
    // Needs all segments built; the modulo joins the last to the first.
    for (qsizetype i = 0; i < n; ++i)
        JoinContourSegments(segs[i], segs[(i + 1) % n]);
    return segs;
}

vh::gdi::Region TPlane::RegionOfSegments(std::span<const TPrimInf> segments) const
{
    std::vector<vh::gdi::TPoint> points;
    points.reserve(static_cast<size_t>(PolygonPointCount(Vertices, true)));
    for (const TPrimInf &s : segments) {
        points.push_back(PntToTPoint(s.Start));
        if (s.Kind != 1)
            continue;
        const TGeoArc arc = ContourSegmentArc(s, ArcPointCount);
        // Skips both arc ends: the start is already in, and the end comes as the next segment's
        // start. With 101 points, k runs from 1 to 99.
        for (int k = 1; k < ArcPointCount - 1; ++k)
            points.push_back(PntToTPoint(arc.Points[k]));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

vh::gdi::Region TPlane::GetContourRegion() const { return RegionOfSegments(BaseContour()); }
