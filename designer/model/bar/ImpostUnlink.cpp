// A bar that goes leaves nothing behind that points at it: the bars of its frame, of the parent
// frame and of its sashes forget it as neighbour, corner neighbour, abutting, resting or parent
// bar and forget its points as pinned corners, stop and link points; markers, dimension lines
// and vent valves of those frames let go of it too. A bar replaced by another hands all of that
// over to it instead, and the openings' corners on it as well.
#include "designer/model/bar/Impost.h"

#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/opening/Plane.h"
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

// Where a pointer at one of bar's points goes: the heir's point of the same index, or none.
TGeoPoint *Moved(const TImpost &bar, TImpost *heir, const TGeoPoint *p)
{
    const int index = heir ? bar.IndexOfPoint(p) : -1;
    return index >= 0 ? heir->PointByIndex(index) : nullptr;
}

// The entries of bar in the list go to the heir, once; without an heir they go.
void Repoint(QList<TImpost *> &list, TImpost *bar, TImpost *heir)
{
    if (!heir || list.contains(heir))
        list.removeAll(bar);
    else
        std::replace(list.begin(), list.end(), bar, heir);
}

void ForgetIn(TFittings &marker, const TImpost &bar, TImpost *heir)
{
    if (marker.Bar == &bar)
        marker.Bar = heir;
    if (PointOf(bar, marker.Anchor))
        marker.Anchor = Moved(bar, heir, marker.Anchor);
}

void ForgetIn(TImpost &x, const TImpost &bar, TImpost *heir)
{
    TBarLinks &l = x.Links;
    for (TImpost **nb : {&l.NeighbourB, &l.NeighbourE, &l.NeighbourB1, &l.NeighbourB2, &l.NeighbourE1, &l.NeighbourE2})
        if (*nb == &bar)
            *nb = heir;
    for (int i = 0; i < 4; ++i)
        if (PointOf(bar, l.CornerPnt[i]) && !(l.CornerPnt[i] = Moved(bar, heir, l.CornerPnt[i])))
            l.CornerFlags &= uint8_t(~(CornerFlag::PinB1 << i));
    if (PointOf(bar, l.StopB) && !(l.StopB = Moved(bar, heir, l.StopB)))
        l.CornerFlags &= uint8_t(~CornerFlag::StopB);
    if (PointOf(bar, l.StopE) && !(l.StopE = Moved(bar, heir, l.StopE)))
        l.CornerFlags &= uint8_t(~CornerFlag::StopE);
    if (PointOf(bar, l.LinkB))
        l.LinkB = Moved(bar, heir, l.LinkB);
    if (PointOf(bar, l.LinkE))
        l.LinkE = Moved(bar, heir, l.LinkE);
    TImpost *const self = const_cast<TImpost *>(&bar);
    Repoint(l.Abutting, self, heir);
    Repoint(x.SashBars, self, heir);
    Repoint(x.ParentBars, self, heir);
    for (TFittings *marker : x.Fittings)
        ForgetIn(*marker, bar, heir);
}

void ForgetIn(TSizeLine &line, const TImpost &bar, TImpost *heir)
{
    if (!heir) {
        std::erase_if(line.Refs, [&bar](const TSizeRef &ref) { return ref.Bar == &bar || PointOf(bar, ref.Pnt); });
        return;
    }
    for (TSizeRef &ref : line.Refs) {
        if (ref.Bar == &bar)
            ref.Bar = heir;
        if (PointOf(bar, ref.Pnt))
            ref.Pnt = Moved(bar, heir, ref.Pnt);
    }
    std::erase_if(line.Refs, [](const TSizeRef &ref) { return !ref.Pnt; });
}

// The corners of an opening that lie on the bar go to the heir's points, its sides to the heir.
void HandOverIn(TPlane *plane, const TImpost &bar, TImpost &heir)
{
    if (!plane)
        return;
    for (TPlaneVertex &v : plane->Vertices) {
        if (PointOf(bar, v.Corner))
            v.Corner = Moved(bar, &heir, v.Corner);
        if (v.SideBar == &bar)
            v.SideBar = &heir;
    }
}

} // namespace

void TImpost::Unlink() { Relink(nullptr); }

void TImpost::HandOverTo(TImpost &heir) { Relink(&heir); }

void TImpost::Relink(TImpost *heir)
{
    for (TFittings *marker : Fittings)
        ForgetIn(*marker, *this, heir);
    if (!Owner)
        return;
    std::vector<TMainFrame *> frames{Owner};
    if (Owner->ParentFrame)
        frames.push_back(Owner->ParentFrame);
    for (TMainFrame *sash : Owner->Sashes)
        frames.push_back(sash);
    for (TMainFrame *frame : frames) {
        for (TImpost *x : frame->Bars)
            if (x != this && x != heir)
                ForgetIn(*x, *this, heir);
        for (TSizeLine *line : frame->SizeLines)
            ForgetIn(*line, *this, heir);
        for (TVentValve *valve : frame->VentValves) {
            if (valve->Impost == this)
                valve->Impost = heir;
            if (valve->AlignImpost == this)
                valve->AlignImpost = heir;
        }
        // A sash finds its opening again by the corners it holds.
        if (heir) {
            for (TPlane *plane : frame->Planes)
                HandOverIn(plane, *this, *heir);
            HandOverIn(frame->OwnPlane.get(), *this, *heir);
        }
    }
}
