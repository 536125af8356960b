#include "designer/geometry/Contours.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"

namespace {
// The first remaining segment with an end at e (within 1e-5), or -1.
int segmentEndingAt(const std::vector<TPrimInf> &work, TGeoPoint e)
{
    for (std::size_t i = 0; i < work.size(); ++i)
        if (PntEqual(&work[i].Start, &e) || PntEqual(&work[i].End, &e))
            return int(i);
    return -1;
}

// The segment end nearest to e, Start before End; false when none is nearer than 1e7. An end
// that is not finite has no distance.
bool nearestEnd(const std::vector<TPrimInf> &work, TGeoPoint e, TGeoPoint &nearest)
{
    Extended best = 1e7L;
    bool found = false;
    if (!GeoFinite(e))
        return false;
    for (const TPrimInf &s : work) {
        for (const TGeoPoint &end : {s.Start, s.End}) {
            if (!GeoFinite(end))
                continue;
            const Extended d = PntDistance(end, e);
            if (d < best) {
                best = d;
                nearest = end;
                found = true;
            }
        }
    }
    return found;
}
} // namespace

void ChainContour(TContour *contour)
{
    if (!contour || contour->Segs.empty())
        return;
    std::vector<TPrimInf> work = std::move(contour->Segs);
    std::vector<TPrimInf> &chain = contour->Segs;
    chain.clear();
    chain.push_back(work.front());
    TGeoPoint e = work.front().End;
    work.erase(work.begin());

    // Every round takes one segment from the work list, after a gap segment when needed.
    while (!work.empty()) {
        int i = segmentEndingAt(work, e);
        if (i < 0) {
            TGeoPoint nearest;
            if (nearestEnd(work, e, nearest))
                i = segmentEndingAt(work, nearest);
            if (i < 0) {
                chain.insert(chain.end(), work.begin(), work.end());
                break;
            }
            TPrimInf gap;
            gap.Start = e;
            gap.End = nearest;
            chain.push_back(gap);
            e = nearest;
        }
        TPrimInf next = work[i];
        const TGeoPoint other = PntEqual(&next.Start, &e) ? next.End : next.Start;
        next.Start = e;
        next.End = other;
        chain.push_back(next);
        e = other;
        work.erase(work.begin() + i);
    }
}

vh::gdi::Region ContourToRegion(const TContour *contour)
{
    if (!contour)
        return {};
    std::vector<vh::gdi::TPoint> points;
    for (const TPrimInf &s : contour->Segs) {
        // A segment's End is the next segment's Start (or the last polyline point). A point
        // that is not finite is left out, and an arc without a finite circle counts as straight.
        if (GeoFinite(s.Start))
            points.push_back(PntToTPoint(s.Start));
        if (s.Kind != 1 || !GeoAllFinite(s.Start, s.End, s.Centre, s.Radius, s.Middle))
            continue;
        TGeoArc arc{};
        arc.Centre = s.Centre;
        arc.Radius = s.Radius;
        arc.Middle = s.Middle;
        ArcMakePolyline(&s.Start, &s.End, arc, true);
        for (const TGeoPoint &p : arc.Points)
            points.push_back(PntToTPoint(p));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}
