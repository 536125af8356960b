// Setting a bar's axis: the one way a bar takes a new geometry, with everything that hangs on
// the axis recomputed, the sash handle placed again included.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"

namespace {

int sign(Extended v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// An outline arc concentric with the axis arc from start to end, its middle point moved from
// the axis's middle by half the width outward or inward, as its radius lies.
std::unique_ptr<TGeoArc> OutlineArc(const TGeoArc &axis, const TGeoPoint *start, const TGeoPoint *end,
                                    const TGeoPoint &radiusCorner, Extended width)
{
    auto arc = std::make_unique<TGeoArc>();
    arc->Centre = axis.Centre;
    arc->Radius = PntDistance(radiusCorner, axis.Centre);
    const TGeoPoint outward = UnitVector(axis.Centre, axis.Middle);
    arc->Middle = PntAdd(axis.Middle, PntScale(outward, sign(arc->Radius - axis.Radius) * width / 2));
    ArcMakePolyline(start, end, *arc, true);
    return arc;
}

// The point where the line through p across the axis (along n) meets the line through q1, q2.
TGeoPoint CrossingAcross(TGeoPoint p, TGeoPoint n, TGeoPoint q1, TGeoPoint q2)
{
    TGeoPoint x;
    LinesCross(LineByPoints(p, PntAdd(p, n)), LineByPoints(q1, q2), x);
    return x;
}

} // namespace

void TImpost::SetAxis(TGeoPoint p1, TGeoPoint p2)
{
    const auto storeCutLength = [this] {
        double strip, allowanceB, allowanceE;
        SetStoredLength(EndCutAllowances(strip, allowanceB, allowanceE));
    };
    if (Shape == TBarShape::Straight) {
        // A bar that was an arc keeps no arc records: whatever asks for one sees a straight bar.
        be.reset();
        b1e2.reset();
        e1b2.reset();
        b = p1;
        e = p2;
        Mid = PntMidpoint(p1, p2);
        CheckGeometry();
        if (Owner)
            Owner->UpdateNeighbourJoints(this);
        if (Bound == 1)
            storeCutLength();
        if (ProfType == 6) {
            // A cover strip is drawn wider than its profile by W2 on each side.
            const TGeoPoint across = PntScale(UnitVector(b2, b1), W2);
            CoverB1 = PntAdd(b1, across);
            CoverB2 = PntSub(b2, across);
            CoverE1 = PntSub(e1, across);
            CoverE2 = PntAdd(e2, across);
        }
        PosFlags = 0;
        ClassifyOrientation();
    } else if (Shape == TBarShape::Arc) {
        PosFlags = 0;
        CheckGeometry();
        if (be) {
            b1e2 = OutlineArc(*be, &b1, &e2, b1, Width);
            e1b2 = OutlineArc(*be, &e1, &b2, b2, Width);
        }
        ClassifyOrientation();
        if (Bound == 1)
            storeCutLength();
    }
    PlaceHandle();
    RefreshWidths();
    if (Bound == 1) {
        TGeoPoint *atB, *atE;
        DimensionPoints(atB, atE);
    }
    RebuildEndRegions();
}

// Places the handle of the first handle marker by the handle position mode: at a fixed height
// from the reference end (0, and 3 for a balcony door), at a free height (1), or in the middle
// of the bar (2). A free height that no longer fits on the bar falls back to the middle.
void TImpost::PlaceHandle()
{
    TFittings *marker = nullptr;
    for (TFittings *m : Fittings)
        if (m->MarkerKind == TFittings::Handle) {
            marker = m;
            break;
        }
    if (!marker)
        return;

    const Extended length = PntDistance(e, b);
    const TGeoPoint dir = PntDiv(PntSub(e, b), length);
    const TGeoPoint across{dir.Y, -dir.X};
    const TGeoPoint middle = PntAdd(b, PntScale(dir, length / 2));
    const Extended k = Owner ? Owner->HingeSign : 1;
    const Extended g = Width, w = W2, s = Scale;
    const bool vertical = (PosFlags & PosFlag::Vertical) != 0;
    // The reference end of the handle height: the lower end of a vertical bar, otherwise the end
    // on the hinge side; overlap corners where the height runs along the overlap line.
    const bool fromE = vertical ? e.Y > b.Y : !(k * e.X >= k * b.X);
    TGeoPoint *const end = fromE ? &e : &b;
    TGeoPoint *const overlap = fromE ? &OverlapE1 : &OverlapB2;

    switch (HandleMode) {
    case TFittings::ModeMiddle: {
        HandlePnt = middle;
        HandleH = static_cast<double>(PntDistance(*overlap, CrossingAcross(HandlePnt, across, OverlapB2, OverlapE1)));
        break;
    }
    case TFittings::ModeFixed:
    case TFittings::ModeBalcony: {
        const TGeoPoint *ref = HandleMode == TFittings::ModeBalcony && !vertical ? overlap : end;
        const TGeoPoint d = UnitVector(*ref, Mid);
        if (HandleHFixed != 1) {
            const auto sideMm = static_cast<int32_t>(PntDistance(e1, b2) * s);
            const Extended h = FurDM ? FurDM->GetHandleHeight(Owner ? Owner->FurGroup : nullptr, sideMm) : 0;
            HandleH = static_cast<double>((h + Prof.W2) / s);
        }
        HandlePnt = PntAdd(*ref, PntScale(d, HandleH - g * 0.5 - w));
        break;
    }
    case TFittings::ModeFree: {
        Extended db = PntDistance(HandlePnt, b), de = PntDistance(HandlePnt, e);
        if (length < HandleH || length < db || length < de) {
            // The free height no longer fits: the handle goes to the middle, and so does its mode.
            HandlePnt = middle;
            HandleMode = TFittings::ModeMiddle;
            marker->PosMode = TFittings::ModeMiddle;
            db = PntDistance(HandlePnt, b);
            de = PntDistance(HandlePnt, e);
        }
        const Extended D = fromE ? de : db;
        HandleHmm = static_cast<double>((g * 0.5 + D + w) * s);
        const TGeoPoint d = UnitVector(*end, Mid);
        HandlePnt = PntAdd(*end, PntScale(d, HandleHmm / s - g * 0.5 - w));
        HandleH = static_cast<double>(PntDistance(*end, CrossingAcross(HandlePnt, across, b, e)) + g * 0.5 + w);
        break;
    }
    default:
        break;
    }
    if (Owner)
        Owner->HandleMode = HandleMode;
    marker->Setup(marker->MarkerKind, marker->Dir, &HandlePnt, marker->AnchorCode, marker->Scale);
}
