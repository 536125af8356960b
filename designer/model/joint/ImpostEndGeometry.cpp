// Where a bar ends along its axis, which the cut length is measured between, and the measures
// of an arc bar's outer arc.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Measure.h"

#include <algorithm>

namespace {

bool IsTOrZ(char zt) { return zt == 'T' || zt == 'Z'; }

// A sash bar and a frame bar of a T or Z section are cut over their overlap.
bool CutOverOverlap(const TImpost &bar)
{
    return bar.Kind == TBarKind::SashBar || (bar.Kind == TBarKind::FrameBar && IsTOrZ(bar.ZT));
}

// A frame bar of any other section, and a door-frame bar, ends on its drawn b2-e1 side.
bool CutToDrawnSide(const TImpost &bar)
{
    return bar.Kind == TBarKind::DoorFrameBar || (bar.Kind == TBarKind::FrameBar && !IsTOrZ(bar.ZT));
}

// One side of an arc bar for its measures: radius, ends and the point at its middle.
struct TArcSide {
    Extended Radius = 0;
    TGeoPoint End1, End2, Apex;
};

} // namespace

TGeoPoint TImpost::GetEndExtent(bool atBegin)
{
    Mid = PntMidpoint(b, e);
    const TJointKind jointKind = atBegin ? Ends.JointKindB : Ends.JointKindE;
    const TGeoLine axis = LineByPoints(b, e);
    // An unknown joint kind has nothing to cut by: the bar ends at its axis end.
    TGeoPoint result = atBegin ? b : e;
    bool found = false;
    // The projection on the axis farthest from the middle; of equally far ones the first.
    auto keepFarther = [&](TGeoPoint p) {
        const TGeoPoint onAxis = ProjectPntOnLine(axis, p);
        if (!found || PntDistance(onAxis, Mid) > PntDistance(result, Mid))
            result = onAxis;
        found = true;
    };

    if (jointKind == TJointKind::Welded) {
        if (CutOverOverlap(*this)) {
            keepFarther(atBegin ? OverlapB1 : OverlapE2);
            keepFarther(atBegin ? OverlapB2 : OverlapE1);
        } else {
            keepFarther(atBegin ? b1 : e2);
            keepFarther(atBegin ? b2 : e1);
        }
    } else if (jointKind == TJointKind::Mechanical) {
        // The butt cut through the end's corners, taken out to the bar's edges with overlap.
        const TGeoPoint d = UnitVector(b, e), n = VecTurnedCw(d);
        const Extended h = Width / 2 + W2;
        const TGeoLine cut = atBegin ? LineByPoints(b1, b2) : LineByPoints(e1, e2);
        const TGeoLine edges[] = {CutToDrawnSide(*this) ? LineByPoints(b2, e1) : LineAlong(Along(Mid, n, h), d),
                                  LineAlong(Along(Mid, n, -h), d)};
        for (const TGeoLine &edge : edges) {
            TGeoPoint x;
            if (LinesCross(cut, edge, x))
                keepFarther(x);
        }
        // An impost held by a point of another bar reaches at least that point.
        const TGeoPoint *reference = atBegin ? Links.StopB : Links.StopE;
        if (Kind == TBarKind::Impost && reference && PntDistance(*reference, Mid) > PntDistance(result, Mid))
            result = *reference;
    }
    return result;
}

void TImpost::GetArcParams(double &radius, double &height, double &chord) const
{
    radius = height = chord = 0;
    if (!be || !b1e2 || !e1b2)
        return;
    TArcSide first, second; // the b1-e2 and the b2-e1 side, or the wider and the narrower
    if (IsTOrZ(ZT)) {
        // The outline arcs widened by the overlap, cut by the end lines.
        auto widened = [this](Extended r) {
            TArcSide side{r, b1, e1, be->Middle};
            const TGeoArc circle = CircleAbout(b1e2->Centre, r);
            LineCircleCrossNear(&circle, b1, b2, b1, side.End1);
            LineCircleCrossNear(&circle, e1, e2, e1, side.End2);
            const TGeoPoint across = VecTurnedCw(UnitVector(side.End1, side.End2));
            side.Apex = CircleCrossNearDir(static_cast<double>(r), be->Centre, across, be->Middle);
            return side;
        };
        first = widened(std::max(b1e2->Radius, e1b2->Radius) + W2);
        second = widened(std::min(b1e2->Radius, e1b2->Radius) - W2);
    } else {
        first = {b1e2->Radius, b1, e2, b1e2->Middle};
        second = {e1b2->Radius, b2, e1, e1b2->Middle};
    }
    const TArcSide &larger = first.Radius > second.Radius ? first : second;
    radius = static_cast<double>(larger.Radius) * Scale;
    height = static_cast<double>(PntDistance(larger.Apex, PntMidpoint(larger.End1, larger.End2))) * Scale;
    chord = static_cast<double>(PntDistance(larger.End1, larger.End2)) * Scale;
}
