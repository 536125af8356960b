// Moving every point of a bar by a vector.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"

void TImpost::TransformPoints(TGeoPoint v)
{
    for (TGeoPoint *p : {&b, &b1, &b2, &e, &e1, &e2, &OverlapB2, &OverlapE1, &DimPntB, &DimPntE, &OverlapB1,
                         &OverlapE2})
        PntAddAssign(*p, v);
    Mid = PntMidpoint(b, e);
    PntAddAssign(HandlePnt, v);
    PntAddAssign(ArcMid, v);
    if (ProfType == 6)
        for (TGeoPoint *p : {&CoverB1, &CoverB2, &CoverE1, &CoverE2})
            PntAddAssign(*p, v);
    for (TFittings *marker : Fittings)
        marker->MoveBy(v);
    if (!IsArc())
        return;
    // The arcs keep their shape: centre and middle move, the polylines follow the moved ends.
    for (TGeoArc *arc : {be.get(), b1e2.get(), e1b2.get()})
        if (arc) {
            PntAddAssign(arc->Middle, v);
            PntAddAssign(arc->Centre, v);
        }
    RebuildArcPolylines();
}
