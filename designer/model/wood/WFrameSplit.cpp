// The split imposts of a wooden frame as its openings see them, and a wooden impost split
// lengthwise or joined again in its place in the frame.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WSepImpost.h"

#include <algorithm>

namespace {

// An impost may be split or joined only while both its ends rest on frame bars. Either operation
// builds a new bar object from the old one and lets PutInPlaceOf exchange them in the frame. The
// old object is destroyed there, so a caller must go on with the returned pointer. The two queries
// serve the openings and change nothing.
bool BetweenSides(const TImpost &bar)
{
    const auto isSide = [](const TImpost *nb) { return nb && nb->Kind == TBarKind::FrameBar; };
    return bar.Kind == TBarKind::Impost && isSide(bar.Links.NeighbourB) && isSide(bar.Links.NeighbourE);
}

} // namespace

QList<TImpost *> TWFrame::SeparatedImpostsOf(TImpost *bar) const
{
    QList<TImpost *> split;
    if (bar)
        for (TImpost *x : bar->Links.Abutting)
            if (AsSplit(x))
                split.append(x);
    return split;
}

std::optional<TGeoLine> TWFrame::SeparatedSideLine(TGeoPoint left, TGeoPoint right) const
{
    // The first horizontal split impost on which both corners lie gives the answer. A corner
    // counts as lying on an outline side when it is less than 0.01 drawing units off its line.
    for (TImpost *bar : Bars) {
        if (!AsSplit(bar) || !(bar->PosFlags & PosFlag::Horizontal) || !bar->FindPoint(left, false) ||
            !bar->FindPoint(right, false))
            continue;
        // The outline side that holds both corners; the axis when they lie on neither.
        for (const auto &[p, q] : {std::pair{bar->b1, bar->e2}, std::pair{bar->b2, bar->e1}})
            if (GeoAbs(LineValueAt(left, LineByPoints(p, q))) < 0.01L &&
                GeoAbs(LineValueAt(right, LineByPoints(p, q))) < 0.01L)
                return LineByPoints(p, q);
        return LineByPoints(bar->b, bar->e);
    }
    return std::nullopt;
}

bool TWFrame::CanSplitImpost(const TImpost *bar) { return bar && AsWooden(bar) && !AsSplit(bar) && BetweenSides(*bar); }

bool TWFrame::CanJoinSplitImpost(const TImpost *bar) { return bar && AsSplit(bar) && BetweenSides(*bar); }

TWSepImpost *TWFrame::SplitImpost(TImpost *bar)
{
    if (!CanSplitImpost(bar) || !Bars.contains(bar))
        return nullptr;
    // The cast holds because PutInPlaceOf returns the very object it was given.
    return static_cast<TWSepImpost *>(PutInPlaceOf(bar, TWSepImpost::CreateCopy(*AsWooden(bar))));
}

TWImpost *TWFrame::JoinSplitImpost(TImpost *bar)
{
    if (!CanJoinSplitImpost(bar) || !Bars.contains(bar))
        return nullptr;
    return static_cast<TWImpost *>(PutInPlaceOf(bar, MakeJoinedImpost(*AsWooden(bar))));
}

std::unique_ptr<TWImpost> TWFrame::MakeJoinedImpost(const TWImpost &split) const { return TWImpost::CreateCopy(split); }

TImpost *TWFrame::PutInPlaceOf(TImpost *old, std::unique_ptr<TImpost> made)
{
    // The heir takes the old bar's place in the list, so the bar order is kept: with the old bar
    // at index 3, the heir goes to 3 and stays there once the old one is taken out. The callers
    // have checked that the old bar is in the list.
    TImpost *heir = Bars.insert(Bars.indexOf(old), std::move(made));
    old->HandOverTo(*heir);
    // SortedBars does not own its bars, so its pointer must be exchanged before the old bar is
    // destroyed on the next line. The links are handed over earlier still, while both bars exist.
    std::replace(SortedBars.begin(), SortedBars.end(), old, heir);
    Bars.take(old).reset();
    RebuildPlanes();
    SortImposts();
    return heir;
}
