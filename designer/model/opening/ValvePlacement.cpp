// The placement rule of vent valves: the stretches of the bar each constraint leaves free are
// intersected in turn, and the valve must lie wholly in one of them.
#include "designer/model/opening/ValvePlacement.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/LineZones.h"

#include <vector>

namespace {

constexpr Extended HandleClearanceMm = 100;

// Positions along the placement bar, in drawing units from the foot of the reference start S,
// positive toward the reference end E.
class TValveAxis {
public:
    TValveAxis(const TImpost &placement, const TImpost &reference) : Placement(placement)
    {
        // S is b1 when the bar runs toward greater x (horizontal) or y, else e2; E is the other.
        const bool horizontal = reference.PosFlags & PosFlag::Horizontal;
        const bool forward = horizontal ? reference.e.X > reference.b.X : reference.e.Y > reference.b.Y;
        S = forward ? reference.b1 : reference.e2;
        E = forward ? reference.e2 : reference.b1;
        Dir = VectNormalize(PntSub(E, S));
    }

    float Pos(TGeoPoint p) const { return static_cast<float>(Placement.ProjectedOffset(Dir, p, S)); }
    // 100 mm along the axis at that scale (millimetres per drawing unit).
    TGeoPoint Clearance(double scale) const { return PntDiv(PntScale(Dir, HandleClearanceMm), scale); }
    // Adds the zone between the positions of from and to.
    void Add(TLineZones &z, TGeoPoint from, TGeoPoint to) const { LineZonesAdd(z, {Pos(from), Pos(to)}, false); }

    const TImpost &Placement;
    TGeoPoint S, E, Dir;
};

// The stretches of each side of the bar between the bars abutting on it: the pieces of one
// side, collinear, make one list.
void CombineFreeSides(TImpost &placement, const TValveAxis &axis, TLineZones &zones)
{
    std::vector<TSideSeg> pieces;
    for (const TSideSeg &seg : placement.GetSideSegments())
        if (seg.PStart && seg.PEnd && !PntEqual(seg.PStart, seg.PEnd))
            pieces.push_back(seg);
    while (!pieces.empty()) {
        TLineZones z;
        axis.Add(z, *pieces.front().PStart, *pieces.front().PEnd);
        const TGeoLine side = LineByPoints(*pieces.front().PStart, *pieces.front().PEnd);
        pieces.erase(pieces.begin());
        std::erase_if(pieces, [&](const TSideSeg &seg) {
            if (!PntOnLine(*seg.PStart, side) || !PntOnLine(*seg.PEnd, side))
                return false;
            axis.Add(z, *seg.PStart, *seg.PEnd);
            return true;
        });
        LineZonesCombine(zones, z);
    }
}

// Clear of the handle point of a sash bar with its handle in the mode "Постоянное".
void CombineFixedHandle(const TImpost &sashBar, const TValveAxis &axis, TLineZones &zones)
{
    const TGeoPoint u = axis.Clearance(sashBar.Scale);
    TLineZones z;
    LineZonesAdd(z, {0, axis.Pos(PntSub(sashBar.HandlePnt, u))}, false);
    axis.Add(z, PntAdd(sashBar.HandlePnt, u), axis.E);
    LineZonesCombine(zones, z);
}

// Out of the first 100 mm inside each inner corner of a sash bar with its handle in the mode
// "Произвольное" or "Среднее".
void CombineFreeHandle(const TImpost &sashBar, const TValveAxis &axis, TLineZones &zones)
{
    const bool b2Nearer = PntDistance(sashBar.b2, axis.S) < PntDistance(sashBar.e1, axis.S);
    const TGeoPoint n = b2Nearer ? sashBar.b2 : sashBar.e1;
    const TGeoPoint f = b2Nearer ? sashBar.e1 : sashBar.b2;
    const TGeoPoint u = axis.Clearance(axis.Placement.Scale);
    TLineZones z;
    LineZonesAdd(z, {0, axis.Pos(n)}, false);
    axis.Add(z, PntAdd(n, u), PntSub(f, u));
    axis.Add(z, f, axis.E);
    LineZonesCombine(zones, z);
}

} // namespace

bool ValvePlacementAllowed(TImpost &placement, TImpost *alignment, int32_t d, double zaglen)
{
    const double scale = placement.Scale;
    if (!(scale > 0))
        return false;
    const TValveAxis axis(placement, alignment ? *alignment : placement);
    const float p0 = d != 0 ? static_cast<float>(d / scale)
                            : static_cast<float>((PntDistance(axis.E, axis.S) * scale / 2 - zaglen / 2) / scale);
    const float p1 = static_cast<float>(p0 + zaglen / scale);

    TLineZones zones;
    CombineFreeSides(placement, axis, zones);

    if (alignment && alignment->HasConstantHandle()) {
        CombineFixedHandle(*alignment, axis, zones);
    } else if (!placement.IsCoverStrip()) {
        for (const TImpost *sashBar : placement.SashBars)
            if (sashBar && sashBar->HasConstantHandle())
                CombineFixedHandle(*sashBar, axis, zones);
    }

    if (alignment && alignment->HasFreePositionHandle()) {
        CombineFreeHandle(*alignment, axis, zones);
    } else {
        for (const TImpost *sashBar : placement.SashBars)
            if (sashBar && sashBar->HasFreePositionHandle())
                CombineFreeHandle(*sashBar, axis, zones);
    }

    return LineZonesContain(zones, p0, p1);
}
