// Small services of a bar that other parts of the model ask for: its paint text, points set by
// hand, and the attached bars that lie along another bar.
#include "designer/geometry/Measure.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

QString TImpost::GetPaintText() const { return ColorMode != 0 ? ColorText : QString(); }

bool TImpost::SetManualPoint(TGeoPoint *point, Extended x, Extended y)
{
    const int index = IndexOfPoint(point);
    if (index < 0)
        return false;
    // The flags byte has room for the points up to index 7: b, e, the midpoint, the corners and
    // the overlap corners; the others are stored without a mark.
    if (index < 8)
        Links.CornerFlags |= static_cast<uint8_t>(1u << index);
    *point = {x, y};
    return true;
}

bool TImpost::PointsValid() const
{
    for (const TGeoPoint &p : {b, e, b1, b2, e1, e2})
        if (!PntIsValid(p))
            return false;
    return true;
}

bool TImpost::IsOnSameLine(TImpost *other) const
{
    if (other == this || !Added)
        return false;
    return other->ContainsBoth(b1, e2) || other->ContainsBoth(b2, e1);
}

TImpost *TImpost::AttachedBarAcross(bool atBegin) const
{
    TImpost *nb = atBegin ? Links.NeighbourB : Links.NeighbourE;
    if (!Owner || !nb)
        return nullptr;
    for (TImpost *bar : Owner->Bars) {
        TGeoPoint crossing;
        if (bar->IsOnSameLine(nb) && SegmentsCross(bar->b, bar->e, b, e, crossing))
            return bar;
    }
    return nullptr;
}
