/*
 * Grip positions are derived from the bar's present geometry on each call, and nothing is stored.
 * GripCentre supplies the middle, from which TurnGrip steps outward and toward which EndGrip steps
 * inward, so both follow an arc's axis polyline. InGripBox and InOutline then test integer pointer
 * coordinates.
 */
#include "designer/model/edit/ImpostGrips.h"

#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <cmath>

namespace {

constexpr Extended TurnGripDistance = 10;
constexpr Extended EndGripDistance = 50;

} // namespace

TToolMode ToolOf(const TImpost &bar) { return bar.Owner ? bar.Owner->EditMode : TToolMode::None; }

bool EndsMoved(const TImpost &bar, TGeoPoint oldB, TGeoPoint oldE)
{
    return PntDistance(oldB, bar.b) > EndMoveTolerance || PntDistance(oldE, bar.e) > EndMoveTolerance;
}

bool HasAxisArc(const TImpost &bar)
{
    return bar.IsArc() && bar.be;
}

TGeoPoint GripCentre(const TImpost &bar)
{
    return HasAxisArc(bar) ? bar.be->Points[50] : bar.Mid;
}

TGeoPoint TurnGrip(const TImpost &bar, bool bSide)
{
    const TGeoPoint centre = GripCentre(bar);
    TGeoPoint toward;
    // On an arc the direction comes from the polyline point next to the middle one, so the grip
    // lies almost on the tangent there, not toward the distant end.
    if (HasAxisArc(bar))
        toward = bar.be->Points[bSide ? 49 : 51];
    else
        toward = bSide ? bar.b : bar.e;
    return PntAdd(centre, PntScale(UnitVector(centre, toward), TurnGripDistance));
}

TGeoPoint EndGrip(const TImpost &bar, bool atB)
{
    const TGeoPoint end = atB ? bar.b : bar.e;
    return PntAdd(end, PntScale(UnitVector(end, GripCentre(bar)), EndGripDistance));
}

bool InGripBox(TGeoPoint centre, Extended halfWidth, Extended halfHeight, int32_t x, int32_t y)
{
    // With centre.X 10.6 and halfWidth 2 the edges 8.6 and 12.6 become 8 and 12, so x from 8 to 11
    // hits.
    const vh::gdi::TRect box{int32_t(std::trunc(centre.X - halfWidth)), int32_t(std::trunc(centre.Y - halfHeight)),
                             int32_t(std::trunc(centre.X + halfWidth)), int32_t(std::trunc(centre.Y + halfHeight))};
    return vh::gdi::PtInRect(box, {x, y});
}

bool InOutline(const TImpost &bar, int32_t x, int32_t y)
{
    return bar.GetRegion().contains(x, y);
}
