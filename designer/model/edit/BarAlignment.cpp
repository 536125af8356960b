// The bar alignment on the axis or a side of a reference bar.
#include "designer/model/edit/BarAlignment.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <vector>

namespace {

bool IsVerticalBar(const TImpost &bar)
{
    return (bar.PosFlags & PosFlag::Vertical) != 0;
}

bool IsHorizontalBar(const TImpost &bar)
{
    return (bar.PosFlags & PosFlag::Horizontal) != 0;
}

} // namespace

TGeoLine BarNormalThroughMiddle(const TImpost &bar)
{
    const TGeoPoint u = UnitVector(bar.b, bar.e);
    return LineByPoints(bar.Mid, PntAdd(bar.Mid, TGeoPoint{u.Y, -u.X}));
}

bool IsFrameSide(const TImpost *bar)
{
    return bar->Kind == TBarKind::DoorFrameBar || bar->Kind == TBarKind::FrameBar;
}

void MoveBarThrough(TImpost *bar, TGeoPoint p)
{
    if (bar->Kind == TBarKind::Impost)
        bar->MoveTo(p, false, true);
    else
        bar->MoveThroughPoint(p);
    bar->SetAxis(bar->b, bar->e);
}

void ReseatAttachedBars(const TImpost *bar)
{
    // A copy: a move may reorder the list it walks.
    const QList<TImpost *> attached = bar->Links.Abutting;
    // Laying a bar through its own middle asks for no displacement; the call is made for the ends
    // and joints that get worked out again.
    for (TImpost *other : attached)
        MoveBarThrough(other, other->Mid);
}

void AlignBarsOnAxis(const QList<TImpost *> &bars)
{
    if (bars.isEmpty())
        return;
    const TGeoLine reference = LineByPoints(bars.front()->b, bars.front()->e);
    for (qsizetype i = 1; i < bars.size(); ++i) {
        TImpost *bar = bars[i];
        if (IsFrameSide(bar))
            continue;
        TGeoPoint foot;
        // For a vertical reference at x = 100 and a bar with its middle at (130, 50) the foot is
        // (100, 50), so the bar moves across itself and not along.
        LinesCross(reference, BarNormalThroughMiddle(*bar), foot);
        MoveBarThrough(bar, foot);
    }
}

std::optional<TGeoLine> BarSideLine(const TImpost &bar, TGeoPoint d, Extended shift)
{
    Extended b1c, b2c;
    int c;
    if (IsVerticalBar(bar)) {
        // The sign turns the comparison below into "larger" for d = (1, 0) and leaves it "smaller"
        // for any other d. The test is exact, so d has to be a true unit step.
        c = d.X == 1 && d.Y == 0 ? -1 : 1;
        b1c = bar.b1.X;
        b2c = bar.b2.X;
    } else if (IsHorizontalBar(bar)) {
        c = d.X == 0 && d.Y == 1 ? -1 : 1;
        b1c = bar.b1.Y;
        b2c = bar.b2.Y;
    } else {
        return std::nullopt;
    }
    const TGeoPoint step = PntScale(d, shift);
    // With b1.X = 40, b2.X = 46 and d = (1, 0), -40 < -46 is false, so the edge b2-e1 at 46 is
    // taken; a shift of 5 puts the line at 51.
    if (c * b1c < c * b2c)
        return LineByPoints(PntAdd(bar.b1, step), PntAdd(bar.e2, step));
    return LineByPoints(PntAdd(bar.b2, step), PntAdd(bar.e1, step));
}

void AlignBarsOnSide(const QList<TImpost *> &bars, TGeoPoint d)
{
    if (bars.isEmpty())
        return;
    const std::optional<TGeoLine> reference = BarSideLine(*bars.front(), d, bars.front()->W2);
    if (!reference)
        return;
    for (qsizetype i = 1; i < bars.size(); ++i) {
        TImpost *bar = bars[i];
        if (IsFrameSide(bar))
            continue;
        const std::optional<TGeoLine> edge = BarSideLine(*bar, d, 0);
        if (!edge)
            continue;
        // Both edges are met on the same normal, so x1 - x2 is the pure sideways move. With the
        // reference at 51, this bar's edge at 80 and its middle at 77, the middle goes to 48. Bars
        // of different widths therefore line up by edge and not by axis.
        const TGeoLine normal = BarNormalThroughMiddle(*bar);
        TGeoPoint x1, x2;
        LinesCross(*reference, normal, x1);
        LinesCross(*edge, normal, x2);
        MoveBarThrough(bar, PntAdd(bar->Mid, PntSub(x1, x2)));
    }
}

TMainFrame *SettleAlignedBars(const QList<TImpost *> &bars, bool rebuild, bool sizeLines)
{
    TMainFrame *last = nullptr;
    for (TImpost *bar : bars) {
        if (IsFrameSide(bar))
            continue;
        ReseatAttachedBars(bar);
        // Assigned before the null test, so a last bar without an owner makes the result null even
        // if earlier bars had one.
        last = bar->Owner;
        if (!last)
            continue;
        if (rebuild) {
            // The planes come first because the sashes are fitted to them, and the dimension lines
            // last so that they measure the settled geometry. This runs once per bar, so a
            // construction with several of the bars is rebuilt several times.
            last->RebuildPlanes();
            const std::vector<TMainFrame *> sashes(last->Sashes.begin(), last->Sashes.end());
            for (TMainFrame *sash : sashes)
                sash->FitSashToPlane();
        }
        if (sizeLines)
            last->BuildSizeLines(0);
    }
    return last;
}
