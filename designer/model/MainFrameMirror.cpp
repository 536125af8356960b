// Mirroring a construction left to right, and flipping it for the other view side.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainFrame.h"
#include "designer/model/Plane.h"

#include <vector>

// Takes the vertical midline of one box around the corners of the outer openings, so several
// openings share an axis. If that box has no width or height, normal and line keep the caller's
// values.
void TMainFrame::MirrorAxis(TGeoPoint &normal, TGeoLine &line) const
{
    std::vector<vh::gdi::TPoint> points;
    for (const TPlane *plane : OuterPlanes)
        for (const TPlaneVertex &v : plane->Vertices)
            if (v.Corner)
                points.push_back(PntToTPoint(*v.Corner));
    const vh::gdi::TRect box = vh::gdi::Region::polygon(points, vh::gdi::FillMode::Alternate).boundingBox();
    if (box.Left == box.Right || box.Top == box.Bottom)
        return;
    // Whole-number division drops a half: edges at 0 and 1001 put the axis at 500.
    const int xm = (box.Left + box.Right) / 2;
    const TGeoPoint p1 = PntFromInts(xm, box.Top);
    const TGeoPoint p2 = PntFromInts(xm, box.Bottom);
    line = LineByPoints(p1, p2);
    normal = VecTurnedCw(UnitVector(p2, p1));
}
