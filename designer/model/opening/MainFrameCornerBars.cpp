// The two bars that meet at a corner of an opening, for a bar whose end is set into that corner.
#include "designer/geometry/Lines.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

bool TMainFrame::FindCornerBars(const TGeoPoint *v, TImpost *&bar1, TImpost *&bar2, TGeoPoint p1, TGeoPoint p2) const
{
    bar1 = bar2 = nullptr;
    if (!v)
        return false;
    for (const TPlane *plane : Planes) {
        int at = plane->IndexOfVertex(v);
        if (at < 0)
            at = plane->IndexOfVertexPoint(*v);
        if (at < 0)
            continue;
        // The side from the corner to the next vertex, and the side from the one before.
        TImpost *next = plane->BarAt(at);
        TImpost *previous = plane->BarAt(at - 1);
        if (!next || !previous)
            return false;
        const bool nextFirst = SideOfLine(p1, p2, plane->CornerAt(at + 1)) > 0;
        bar1 = nextFirst ? next : previous;
        bar2 = nextFirst ? previous : next;
        return true;
    }
    return false;
}
