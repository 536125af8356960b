// Straightening of bars drawn or dragged slightly off the vertical or horizontal.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>

namespace {

// A difference of 9.9 is straightened, one of exactly 10 is left as drawn.
constexpr Extended Reach = 10;       // drawing units, exclusive
constexpr Extended Exact = 1e-10L;   // already straight

// Zero fails the lower bound, so a bar already straight is skipped and nothing that depends on it
// is laid again.
bool NearlyStraight(Extended d) { return d > -Reach && d < Reach && std::fabs(d) > Exact; }

} // namespace

// Straightens by moving e to b's X or Y, or, for an impost with a pinned corner, by laying the
// axis anew beside that corner.
void TImpost::RecalcOutlineOrtho()
{
    if (Bound != 1)
        return;
    const auto nearlyVertical = [this] { return NearlyStraight(b.X - e.X); };
    const auto nearlyHorizontal = [this] { return NearlyStraight(b.Y - e.Y); };

    if (Kind == TBarKind::Impost) {
        // With something pinned at both ends the direction is already fixed, and straightening
        // would pull one end off its pin.
        if ((Links.CornerFlags & CornerFlag::AtB) && (Links.CornerFlags & CornerFlag::AtE))
            return;
        // The first pinned corner keeps its long side where it is: the axis is laid half a width
        // from that side made straight; b and e only give the axis its direction.
        const auto alignToPinned = [this](bool vertical) {
            // C is the pinned corner and D the other end of the same long side; Minus tells that
            // the axis lies on the opposite hand of the turned vector.
            struct Pin {
                uint8_t Bit;
                const TGeoPoint &C, &D;
                bool AtBegin, Minus;
            };
            const Pin pins[] = {{CornerFlag::PinB1, b1, e2, true, false},
                                {CornerFlag::PinB2, b2, e1, true, true},
                                {CornerFlag::PinE1, e1, b2, false, false},
                                {CornerFlag::PinE2, e2, b1, false, true}};
            for (const Pin &pin : pins) {
                if (!(Links.CornerFlags & pin.Bit))
                    continue;
                const TGeoPoint c = pin.C;
                // With Width 60, b1 at (200, 0) and e2 at (204, 1000), a vertical d is (200,
                // 1000); the axis then runs at a distance of 30 from X = 200.
                const TGeoPoint d = vertical ? TGeoPoint{c.X, pin.D.Y} : TGeoPoint{pin.D.X, c.Y};
                const TGeoPoint u = UnitVector(c, d);
                TGeoPoint n = VecTurnedCw(u);
                if (pin.Minus)
                    n = PntNeg(n);
                b = PntAdd(PntMidpoint(c, d), PntScale(n, Width / 2));
                // From a corner at the e end, u points back toward b, so it is subtracted to keep
                // the bar's direction from b to e.
                e = pin.AtBegin ? PntAdd(b, u) : PntSub(b, u);
                Mid = PntMidpoint(b, e);
                return true;
            }
            return false;
        };
        if (nearlyVertical()) {
            if (alignToPinned(true))
                return;
            e.X = b.X;
        }
        if (nearlyHorizontal()) {
            if (alignToPinned(false))
                return;
            e.Y = b.Y;
        }
        Mid = PntMidpoint(b, e);
        return;
    }

    if (Kind != TBarKind::FrameBar)
        return;
    Mid = PntMidpoint(b, e);
    // A wooden frame bar keeps its axis.
    if (AsWooden(this))
        return;
    const TGeoPoint before = e;
    if (nearlyVertical())
        e.X = b.X;
    if (nearlyHorizontal())
        e.Y = b.Y;
    // When e has not moved, the neighbour and the arcs are left alone.
    if (!PntDiffers(e, before))
        return;
    Mid = PntMidpoint(b, e);
    const auto rebuildArc = [](TImpost *bar) {
        if (bar->IsArc() && bar->be)
            ArcBy3Points(&bar->b, &bar->e, bar->be->Middle, *bar->be);
    };
    // The next frame bar begins where this one ends, so its b must follow or the outline would
    // open at the corner.
    if (Links.NeighbourE && Links.NeighbourE->Kind == TBarKind::FrameBar)
        Links.NeighbourE->b = e;
    if (Links.NeighbourE)
        rebuildArc(Links.NeighbourE);
    rebuildArc(this);
}
