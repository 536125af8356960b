// How many points a bar gives to the frame's dimension lines. An impost end counts when the
// impost runs through there, or when the bar it stops on carries another impost that a
// dimension chain can continue to.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

namespace {

// Whether another impost on the bar this impost's end rests on continues its dimensions.
bool ContinuesDimensions(TImpost &bar, TImpost &x, TGeoPoint q)
{
    if (x.FindPoint(q, false))
        return true;
    TGeoPoint at;
    if (!bar.IsArc() && !x.IsArc()) {
        const bool sameDirection = PntLength(PntAdd(UnitVector(x.e, x.b), UnitVector(bar.b, bar.e))) < 1e-5L;
        return sameDirection || LinesCross(LineByPoints(x.b, x.e), LineByPoints(bar.b, bar.e), at);
    }
    if (bar.IsArc() && !x.IsArc())
        return LineCircleCrossDir(bar.be.get(), x.b, x.e, UnitVector(x.b, x.e), at, true);
    if (!bar.IsArc() && x.IsArc())
        return LineCircleCrossDir(x.be.get(), bar.b, bar.e, UnitVector(bar.e, bar.b), at, true);
    return false; // two arcs never count each other
}

int32_t EndSideCount(TImpost &bar, bool atB)
{
    if ((atB ? bar.Ends.JointB : bar.Ends.JointE).Flags == 1)
        return 1;
    // The bar the end rests on, by the corner and stop flags; a later one replaces an earlier.
    TImpost *rest = nullptr;
    TGeoPoint q;
    const TBarLinks &links = bar.Links;
    const struct {
        uint8_t Flag;
        TImpost *Bar;
        TGeoPoint Point;
    } rests[] = {
        {atB ? CornerFlag::PinB1 : CornerFlag::PinE1, atB ? links.NeighbourB1 : links.NeighbourE1,
         atB ? bar.b1 : bar.e1},
        {atB ? CornerFlag::PinB2 : CornerFlag::PinE2, atB ? links.NeighbourB2 : links.NeighbourE2,
         atB ? bar.b2 : bar.e2},
        {atB ? CornerFlag::StopB : CornerFlag::StopE, atB ? links.NeighbourB : links.NeighbourE, atB ? bar.b : bar.e},
    };
    for (const auto &r : rests) {
        if (bar.Links.CornerFlags & r.Flag) {
            rest = r.Bar;
            q = r.Point;
        }
    }
    if (!rest)
        return 1;
    for (TImpost *x : rest->Links.Abutting)
        if (x != &bar && x->Kind == TBarKind::Impost && !x->Added && ContinuesDimensions(bar, *x, q))
            return 1;
    return 0;
}

} // namespace

int32_t TImpost::DimPointCount(uint8_t mode)
{
    if (Kind == TBarKind::SashBar && mode != 11)
        return 0;
    if (Kind == TBarKind::Impost) {
        if (Added)
            return 0;
        int32_t n = EndSideCount(*this, false);
        if (mode == 4)
            return n;
        if (mode == 3)
            n = 0;
        return n + EndSideCount(*this, true);
    }
    int32_t n = 2;
    if (Kind == TBarKind::FrameBar) {
        if (!IsArc() && (ZT == 'T' || ZT == 'Z'))
            n += 2;
        else if (IsArc())
            n += e1b2 && e1b2->IsMajor ? 3 : 1;
    }
    return n;
}
