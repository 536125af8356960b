// The neighbour search of a bar: which points of other bars its outline corners lie on, and the
// points at which its ends stop where it rests on corner neighbours.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"

void TImpost::FindNeighbours()
{
    Links.CornerFlags = 0;
    Links.StopB = Links.StopE = nullptr;
    if (!Owner)
        return;
    TGeoPoint *const corners[] = {&b1, &b2, &e1, &e2};
    const uint8_t cornerBits[] = {CornerFlag::PinB1, CornerFlag::PinB2, CornerFlag::PinE1, CornerFlag::PinE2};
    for (TImpost *other : Owner->Bars) {
        if (other == this || other->Added != 0)
            continue;
        for (int i = 0; i < 4; ++i)
            if (TGeoPoint *p = other->FindPoint(*corners[i], false)) {
                Links.CornerPnt[i] = p;
                Links.CornerFlags |= cornerBits[i];
            }
        if (HasCornerNeighbours()) {
            const int touched = EndsTouchedByCorners(other);
            if (touched & 1) {
                Links.StopB = NearestLimitPoint(true);
                Links.CornerFlags |= CornerFlag::StopB;
            }
            if (touched & 2) {
                Links.StopE = NearestLimitPoint(false);
                Links.CornerFlags |= CornerFlag::StopE;
            }
        }
        if (other->HasCornerNeighbours()) {
            // This bar's end rests on the other bar's axis: the corner nearer its middle stops it.
            const auto restingCorner = [other](TGeoPoint *c1, TGeoPoint *c2) {
                return PntDistance(*c1, other->Mid) < PntDistance(*c2, other->Mid) ? c1 : c2;
            };
            if (other->PointOnAxis(b1) || other->PointOnAxis(b2)) {
                Links.StopB = restingCorner(&b1, &b2);
                Links.CornerFlags |= CornerFlag::StopB;
            }
            if (other->PointOnAxis(e1) || other->PointOnAxis(e2)) {
                Links.StopE = restingCorner(&e1, &e2);
                Links.CornerFlags |= CornerFlag::StopE;
            }
        }
    }
}
