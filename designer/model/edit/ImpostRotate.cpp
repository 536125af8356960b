// Turning a bar about one of its ends so that its axis passes through a point: a corner pinned at
// the pivot, or a frame bar's overlap corner, stays on the bar's edge; the turn is a trial like
// a move.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/edit/ImpostTrial.h"

#include <cmath>

namespace {

TGeoPoint Across(TGeoPoint d)
{
    return {-d.Y, d.X};
}

} // namespace

bool TImpost::RotateAbout(TGeoPoint *pivot, TGeoPoint p, bool rebuild, bool throughPivot)
{
    const bool pivotB = pivot == &b;
    TGeoPoint *const moving = OtherEnd(pivot);
    TImpost *const far = OtherEndNeighbour(pivot);
    const TGeoPoint dM = UnitVector(p, *pivot);
    TBarTrial trial(*this, rebuild, Kind == TBarKind::Impost);

    if (!SashBars.isEmpty()) {
        // Each sash bar keeps its distance from this bar's axis on its own side.
        const Extended w = Width / 2 + W1;
        const TGeoPoint n = VecTurnedCw(pivotB ? UnitVector(b, p) : UnitVector(p, e));
        for (TImpost *s : SashBars) {
            const TGeoPoint q = PntAdd(p, PntScale(n, SideOfAxis(s->b) * (s->Width / 2 + w)));
            if (!MoveSashBarParallel(s, q, dM))
                return trial.Refuse();
        }
    }

    FindNeighbours();
    const uint8_t f0 = Links.CornerFlags;
    // The moving end's stop point and corners go.
    Links.CornerFlags &= uint8_t(~(pivotB ? CornerFlag::AtE : CornerFlag::AtB));
    SavePoints();
    const Extended hw = Width / 2;
    bool turned = false;
    // The new axis through p along dir, its ends on the neighbours' axis lines.
    const auto layThrough = [&](TGeoPoint dir) {
        TGeoPoint newB, newE;
        if (!CrossNeighbourAxisLine(p, PntAdd(p, dir), Links.NeighbourB, newB))
            return false;
        b = newB;
        if (!CrossNeighbourAxisLine(p, PntAdd(p, dir), Links.NeighbourE, newE))
            return false;
        e = newE;
        return true;
    };

    if (Shape == TBarShape::Straight && Kind == TBarKind::Impost) {
        // A point pinned at the pivot end: a corner with the side it lies on, or a stop point.
        TGeoPoint *c = nullptr;
        int side = 0;
        bool stop = false;
        const uint8_t bit1 = pivotB ? CornerFlag::PinB1 : CornerFlag::PinE1;
        const uint8_t bit2 = pivotB ? CornerFlag::PinB2 : CornerFlag::PinE2;
        const uint8_t stopBit = pivotB ? CornerFlag::StopB : CornerFlag::StopE;
        TGeoPoint *const stopPoint = pivotB ? Links.StopB : Links.StopE;
        if (Links.CornerFlags & bit1) {
            c = pivotB ? &b1 : &e1;
            side = 1;
        }
        if (Links.CornerFlags & bit2) {
            c = pivotB ? &b2 : &e2;
            side = -1;
        }
        if ((Links.CornerFlags & stopBit) && stopPoint) {
            c = stopPoint;
            stop = true;
        }
        if (stop) {
            *pivot = *c;
            *moving = p;
            turned = Move();
        } else if (c) {
            // The axis passes half a width from the corner, so that it stays on the side line.
            const Extended l = PntDistance(*c, p);
            if (l * l - hw * hw < 0)
                return trial.Refuse();
            const TGeoPoint d = UnitVector(*c, p);
            const Extended u = -hw * hw / l;
            const Extended v = side * std::sqrt(hw * hw - u * u);
            const TGeoPoint t = PntAdd(p, PntAdd(PntScale(d, u), PntScale(Across(d), v)));
            turned = layThrough(UnitVector(t, *c));
        } else if (far && !far->IsArc()) {
            turned = SegCrossLineByPoints(PntAdd(p, dM), PntSub(p, dM), far->b, far->e, *moving);
        } else if (far) {
            TGeoPoint crossings[2];
            int count = 0;
            if (LineArcCrossAll(PntAdd(p, dM), PntSub(p, dM), far->be.get(), crossings, nullptr, count) && count > 0) {
                // Of two crossings the one farther from the pivot.
                const bool second =
                    count == 2 && PntDistance(crossings[1], *pivot) >= PntDistance(crossings[0], *pivot);
                *moving = crossings[second ? 1 : 0];
                turned = true;
            }
        }
    } else if (Shape == TBarShape::Straight) {
        // A frame or sash bar: its overlap corner at the pivot stays on the overlap edge line.
        const TGeoPoint q = pivotB ? DimPntB : DimPntE;
        const Extended l = PntDistance(q, p);
        if (l * l - hw * hw < 0)
            return trial.Refuse();
        if (throughPivot) {
            turned = layThrough(UnitVector(p, *pivot));
        } else {
            const Extended g = pivotB ? -1 : 1;
            const Extended t2 = l * l - hw * hw;
            const Extended u = g * t2 / l;
            if (t2 - u * u < 0)
                return trial.Refuse();
            const TGeoPoint d = UnitVector(p, q);
            const TGeoPoint t = PntAdd(q, PntAdd(PntScale(d, u), PntScale(Across(d), std::sqrt(t2 - u * u))));
            turned = layThrough(UnitVector(t, q));
        }
    }

    if (turned)
        Mid = PntMidpoint(b, e); // the snap looks at the bar in its new position
    if (Kind == TBarKind::Impost && SnapToCorners(p, rebuild, !pivotB, pivot != &e))
        return trial.VerifySnap(true);
    // An impost whose ends would leave the bars they rest on is not turned.
    if (!turned || (Kind == TBarKind::Impost && !EndsOnNeighbours(*this)))
        return trial.Refuse();
    Links.CornerFlags = 0;
    CheckGeometry();
    FindNeighbours();
    return trial.Verify(f0, true);
}
