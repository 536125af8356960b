// A new drawing scale for a bar: its points move about an origin by the ratio of the old scale
// to the new one, and its widths in drawing units follow from the millimetre widths.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"

void TImpost::ScalePointAbout(TGeoPoint &p, TGeoPoint origin, double newScale) const
{
    const Extended distance = PntDistance(origin, p);
    if (distance == 0)
        return;
    p = PntAdd(origin, PntScale(UnitVector(origin, p), distance * Scale / newScale));
}

void TImpost::Rescale(TGeoPoint origin, double newScale)
{
    if (newScale == 0)
        return;
    const Extended ratio = Extended(Scale) / newScale;
    for (TGeoPoint *p : {&b, &e, &Mid, &b1, &b2, &e1, &e2, &OverlapB2, &OverlapE1, &OverlapB1, &OverlapE2, &DimPntB,
                         &DimPntE, &HandlePnt, &ArcMid})
        ScalePointAbout(*p, origin, newScale);
    if (IsArc())
        for (TGeoArc *arc : {be.get(), b1e2.get(), e1b2.get()})
            if (arc) {
                ScalePointAbout(arc->Middle, origin, newScale);
                ScalePointAbout(arc->Centre, origin, newScale);
                arc->Radius *= ratio;
            }
    if (ProfType == 6)
        for (TGeoPoint *p : {&CoverB1, &CoverB2, &CoverE1, &CoverE2})
            ScalePointAbout(*p, origin, newScale);
    HandleH = static_cast<double>(HandleH * ratio);
    Scale = newScale;
    SetDrawWidths();
    for (TFittings *marker : Fittings)
        marker->Rescale(origin, newScale);
    RebuildArcPolylines();
}

void TImpost::RebuildArcPolylines()
{
    if (!IsArc())
        return;
    const struct {
        TGeoArc *Arc;
        const TGeoPoint *Start, *End;
    } arcs[] = {{be.get(), &b, &e}, {b1e2.get(), &b1, &e2}, {e1b2.get(), &e1, &b2}};
    for (const auto &a : arcs)
        if (a.Arc)
            ArcMakePolyline(a.Start, a.End, *a.Arc, true);
}
