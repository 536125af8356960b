#include "designer/model/bar/PictureTransform.h"

#include "designer/geometry/Arcs.h"

#include <algorithm>

std::array<TGeoPoint, PictureArcPoints> PictureArcRun(const TGeoArc *arc, TGeoPoint start, TGeoPoint end)
{
    std::array<TGeoPoint, PictureArcPoints> run;
    run.fill(start);
    if (!arc)
        return run;
    // A scratch arc on the same circle: the bar's own polyline stays as it is.
    TGeoArc scratch;
    scratch.Radius = arc->Radius;
    scratch.Centre = arc->Centre;
    scratch.Middle = arc->Middle;
    std::fill(std::begin(scratch.Points), std::end(scratch.Points), start);
    ArcFillPoints(&start, &end, scratch, PictureArcPoints, true);
    std::copy_n(scratch.Points, PictureArcPoints, run.begin());
    return run;
}
