// The region of an opening as the frame tests points and boxes against it: its corners, an arc
// side following its bar's axis circle.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

vh::gdi::Region TMainFrame::CreateContourRegion(const TPlane *plane) const
{
    std::vector<vh::gdi::TPoint> points;
    const qsizetype n = plane->Vertices.size();
    const double scale = plane->Owner ? plane->Owner->Scale : Scale;
    for (qsizetype i = 0; i < n; ++i) {
        const TPlaneVertex &v = plane->Vertices[i];
        if (!v.Corner)
            continue;
        const TGeoPoint vi = *v.Corner;
        const TGeoPoint vj = plane->CornerAt(i + 1);
        points.push_back(PntToTPoint(vi));
        const TImpost *bar = v.SideBar;
        if (!bar || !bar->IsArc() || !bar->be)
            continue;
        // The axis circle's crossing with the chord's perpendicular bisector, on the axis arc's
        // side, moved in by half the profile and the rebate: it tells the side of the chord the
        // arc runs on.
        const TGeoPoint m = PntMidpoint(vi, vj);
        const TGeoPoint dir = VecTurnedCw(UnitVector(vi, vj));
        TGeoPoint x0, x1;
        if (!LineCircleCross2(bar->be.get(), m, PntAdd(m, dir), x0, x1))
            continue;
        const TGeoPoint axisMiddle = bar->be->Points[ArcPointCount / 2];
        const TGeoPoint nearer = PntDistance(x0, axisMiddle) < PntDistance(x1, axisMiddle) ? x0 : x1;
        const Extended inset = scale != 0 ? (plane->Profile.GABAR / 2 + plane->Profile.W2) / scale : 0;
        TGeoArc arc{};
        arc.Centre = bar->be->Centre;
        arc.Radius = PntDistance(bar->be->Centre, vi);
        arc.Middle = PntSub(nearer, PntScale(dir, inset));
        ArcMakePolyline(&vi, &vj, arc, true);
        for (const TGeoPoint &p : arc.Points)
            points.push_back(PntToTPoint(p));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}
