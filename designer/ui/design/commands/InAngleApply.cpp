// The pick of the inner-angle impost tool applied: the bar placed again so that the picked point
// of the bar lies on the picked corner V, and everything that follows from the bar rebuilt.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostEnds.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/commands/InAngleImpost.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

using TAxis = std::pair<TGeoPoint, TGeoPoint>;

// The axis line through start along dir, directed so that the bar keeps its own sides: the end
// of the landing corner lies toward v, and v on the landing corner's side of the axis as that
// corner lay before. None when the line admits no such direction.
std::optional<TAxis> OrientedAxis(const TImpost &bar, const TGeoPoint *landing, TGeoPoint start, TGeoPoint dir,
                                  TGeoPoint v)
{
    const bool atB = landing == &bar.b1 || landing == &bar.b2;
    const TGeoPoint along = (PntDot(PntSub(v, start), dir) < 0) == atB ? dir : PntNeg(dir);
    const TAxis axis{start, PntAdd(start, along)};
    if (SideOfLine(axis.first, axis.second, v) != SideOfLine(bar.b, bar.e, *landing))
        return std::nullopt;
    return axis;
}

// Step for an outline corner without a pivot: its edge turned about the fixed point f so that it
// runs through v, the axis half the drawn width beside it where it lay before.
std::optional<TAxis> TurnedEdgeAxis(const TImpost &bar, const TGeoPoint *landing, TGeoPoint f, TGeoPoint v)
{
    if (!(PntDistance(v, f) > 0))
        return std::nullopt;
    const TGeoPoint dir = UnitVector(v, f);
    TGeoPoint offset = PntScale({-dir.Y, dir.X}, bar.Width / 2);
    const TGeoPoint middle = PntMidpoint(v, f);
    if (SideOfLine(v, f, PntAdd(middle, offset)) != SideOfLine(*landing, f, bar.Mid))
        offset = PntNeg(offset);
    return OrientedAxis(bar, landing, PntAdd(middle, offset), dir, v);
}

// Step for a pivot on an outline corner c: one edge through c, the other through v. The tilt
// sign of the landing corner (-1 for b2 and e2) is tried first, the other one when the bar's
// sides ask for it. None when v lies no farther from c than the drawn width: no such axis.
std::optional<TAxis> DiagonalAxis(const TImpost &bar, const TGeoPoint *landing, TGeoPoint c, TGeoPoint v)
{
    const int sign = landing == &bar.b2 || landing == &bar.e2 ? -1 : 1;
    for (const int s : {sign, -sign}) {
        TGeoPoint dir;
        if (!DiagonalStripDir(c, v, bar.Width, s, dir))
            return std::nullopt;
        if (auto axis = OrientedAxis(bar, landing, PntMidpoint(c, v), dir, v))
            return axis;
    }
    return std::nullopt;
}

} // namespace

void TInAngleImpost::MoveEndToCorner(TGeoPoint *end, TGeoPoint *v)
{
    TImpost &bar = *Bar;
    const bool atB = end == &bar.b;
    TGeoPoint *const other = atB ? &bar.e : &bar.b;
    // The bar turns about its other end: the new axis runs from the corner to that end.
    const TGeoPoint newB = atB ? *v : bar.b;
    const TGeoPoint newE = atB ? bar.e : *v;
    (atB ? bar.Links.StopB : bar.Links.StopE) = v;
    TImpost *bar1 = nullptr, *bar2 = nullptr;
    if (bar.Owner->FindCornerBars(v, bar1, bar2, newB, newE)) {
        *end = *v;
        // Corner 1 of the end (b1 or e1) is cut by the bar on its side.
        const bool firstOnPlus = SideOfLine(newB, newE, atB ? bar.b1 : bar.e1) > 0;
        TImpost *first = firstOnPlus ? bar1 : bar2;
        TImpost *second = firstOnPlus ? bar2 : bar1;
        (atB ? bar.Links.NeighbourB1 : bar.Links.NeighbourE1) = first;
        (atB ? bar.Links.NeighbourB2 : bar.Links.NeighbourE2) = second;
    }
    // The other end onto the crossing with the bars there that lies nearest the bar's middle.
    const TGeoLine axis = LineByPoints(newB, newE);
    Extended nearest = 1e7;
    const TBarLinks &l = bar.Links;
    const std::array<const TImpost *, 3> there =
        atB ? std::array<const TImpost *, 3>{l.NeighbourE, l.NeighbourE1, l.NeighbourE2}
            : std::array<const TImpost *, 3>{l.NeighbourB, l.NeighbourB1, l.NeighbourB2};
    for (const TImpost *nb : there) {
        TGeoPoint x;
        if (!nb || !LinesCross(axis, LineByPoints(nb->b, nb->e), x))
            continue;
        if (const Extended distance = PntDistance(x, bar.Mid); distance < nearest) {
            nearest = distance;
            *other = x;
        }
    }
}

bool TInAngleImpost::Apply()
{
    TImpost &bar = *Bar;
    TMainFrame *frame = bar.Owner;
    if (!frame || !FixedPoint)
        return false;
    TGeoPoint *const p = CurrentImpost->Point;
    TGeoPoint *const v = CurrentPlane->Point;
    const auto pivot = std::find_if(ImpostPoints.begin(), ImpostPoints.end(), [](const auto &h) { return h->Pivot; });
    TGeoPoint *const pivotPoint = pivot == ImpostPoints.end() ? nullptr : (*pivot)->Point;

    // The point that lands on v, and either the axis end set into the corner or the new axis.
    TGeoPoint *landing = p;
    TGeoPoint *endToCorner = nullptr;
    std::optional<TAxis> axis;
    if (pivotPoint == &bar.b || pivotPoint == &bar.e) {
        // The end that is not the pivot goes into the corner; the pivot stays.
        endToCorner = landing = pivotPoint == &bar.b ? &bar.e : &bar.b;
    } else if (pivotPoint) {
        if (p == &bar.b || p == &bar.e || !(axis = DiagonalAxis(bar, p, *pivotPoint, *v)))
            return false;
    } else if (p == &bar.b || p == &bar.e) {
        endToCorner = p;
    } else if (!(axis = TurnedEdgeAxis(bar, p, *FixedPoint, *v))) {
        return false;
    }

    Window->SaveUndoState();
    const TGeoPoint target = *v;
    if (axis) {
        bar.b = axis->first;
        bar.e = axis->second;
    } else {
        MoveEndToCorner(endToCorner, v);
    }
    bar.SetManualPoint(landing, target.X, target.Y);
    bar.Move();
    bar.SetAxis(bar.b, bar.e);
    frame->RebuildPlanes();
    bar.FindNeighbours();
    GetRootFrame(frame)->BuildSizeLines(0);
    frame->SetModified(true);
    Window->SetModified(true);
    Start(&bar);
    Window->RedrawConstruction();
    return true;
}
