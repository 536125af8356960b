// A bar that goes leaves nothing behind that points at it: the bars of its frame, of the parent
// frame and of its sashes forget it as neighbour, corner neighbour, abutting, resting or parent
// bar and forget its points as pinned corners, stop and link points; markers, dimension lines
// and vent valves of those frames let go of it too.
#include "designer/model/bar/Impost.h"

#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/opening/VentValve.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// p is the address of one of the bar's own points.
bool PointOf(const TImpost &bar, const TGeoPoint *p)
{
    const std::less<const void *> before;
    const void *first = &bar;
    const void *pastLast = reinterpret_cast<const char *>(&bar) + sizeof(TImpost);
    return p && !before(p, first) && before(p, pastLast);
}

void ForgetIn(TFittings &marker, const TImpost &bar)
{
    if (marker.Bar == &bar)
        marker.Bar = nullptr;
    if (PointOf(bar, marker.Anchor))
        marker.Anchor = nullptr;
}

void ForgetIn(TImpost &x, const TImpost &bar)
{
    TBarLinks &l = x.Links;
    for (TImpost **nb : {&l.NeighbourB, &l.NeighbourE, &l.NeighbourB1, &l.NeighbourB2, &l.NeighbourE1, &l.NeighbourE2})
        if (*nb == &bar)
            *nb = nullptr;
    for (int i = 0; i < 4; ++i)
        if (PointOf(bar, l.CornerPnt[i])) {
            l.CornerPnt[i] = nullptr;
            l.CornerFlags &= uint8_t(~(CornerFlag::PinB1 << i));
        }
    if (PointOf(bar, l.StopB)) {
        l.StopB = nullptr;
        l.CornerFlags &= uint8_t(~CornerFlag::StopB);
    }
    if (PointOf(bar, l.StopE)) {
        l.StopE = nullptr;
        l.CornerFlags &= uint8_t(~CornerFlag::StopE);
    }
    if (PointOf(bar, l.LinkB))
        l.LinkB = nullptr;
    if (PointOf(bar, l.LinkE))
        l.LinkE = nullptr;
    TImpost *const self = const_cast<TImpost *>(&bar);
    l.Abutting.removeAll(self);
    x.SashBars.removeAll(self);
    x.ParentBars.removeAll(self);
    for (TFittings *marker : x.Fittings)
        ForgetIn(*marker, bar);
}

void ForgetIn(TSizeLine &line, const TImpost &bar)
{
    std::erase_if(line.Refs, [&bar](const TSizeRef &ref) { return ref.Bar == &bar || PointOf(bar, ref.Pnt); });
}

} // namespace

void TImpost::Unlink()
{
    for (TFittings *marker : Fittings)
        ForgetIn(*marker, *this);
    if (!Owner)
        return;
    std::vector<TMainFrame *> frames{Owner};
    if (Owner->ParentFrame)
        frames.push_back(Owner->ParentFrame);
    for (TMainFrame *sash : Owner->Sashes)
        frames.push_back(sash);
    for (TMainFrame *frame : frames) {
        for (TImpost *x : frame->Bars)
            if (x != this)
                ForgetIn(*x, *this);
        for (TSizeLine *line : frame->SizeLines)
            ForgetIn(*line, *this);
        for (TVentValve *valve : frame->VentValves) {
            if (valve->Impost == this)
                valve->Impost = nullptr;
            if (valve->AlignImpost == this)
                valve->AlignImpost = nullptr;
        }
    }
}
