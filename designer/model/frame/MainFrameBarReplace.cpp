// The bar between two sashes made a frame bar: replaced by a new one, given the frame profile, or
// split at the cover strip lying on it; and a bar taken out of its frame.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/BarEnd.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>

namespace {

// The end of w whose point is nearer p; the end on a tie.
TBarEnd EndNearer(TImpost &w, TGeoPoint p) { return EndOf(w, PntDistance(w.b, p) < PntDistance(w.e, p)); }

// Both bits of a through joint (1 runs through, 2 abuts) are set.
bool HoldsBoth(const TEndJoint &joint) { return (joint.Flags & 3) == 3; }

// An impost's end neighbours that are not held by a through joint become the new bar.
void RepointImpost(TImpost *nb, TImpost *y, bool setFlags)
{
    // Neighbours of other kinds keep their ends untouched.
    if (nb->Kind != TBarKind::Impost)
        return;
    for (bool atBegin : {true, false}) {
        TBarEnd end = EndOf(*nb, atBegin);
        if (HoldsBoth(end.Joint))
            continue;
        // The TBarEnd gives access to the bar's own end fields, so this write changes nb itself.
        end.Neighbour = y;
        // With both bits set, a later call leaves this end alone, and RebuildAroundImpost moves
        // its point onto the new axis.
        if (setFlags)
            end.Joint.Flags = 3;
    }
}

// The element list shows the bar's own profile.
void ShowProfileDescr(const TMainFrame &frame, TImpost &bar)
{
    if (!bar.ListItem || !frame.OVBase)
        return;
    QStringList subItems = bar.ListItem->SubItems();
    // The first column is written below, so an empty list needs one entry first.
    if (subItems.isEmpty())
        subItems.append(QString());
    TProfileRecord scratch;
    subItems[0] = frame.OVBase->GetProfDescr(bar.ProfId, scratch);
    bar.ListItem->SetSubItems(subItems);
}

// The line through the axis ends of a bar.
TGeoLine AxisLine(const TImpost *bar) { return LineByPoints(bar->b, bar->e); }

// A point of the new axis: the bar's middle moved so that a bar of the new width keeps the
// outer edge (the -n side) where a bar of the old width had it.
TGeoPoint ShiftedAxisPoint(const TImpost &bar, double oldWidth, double newWidth)
{
    const TGeoPoint u = UnitVector(bar.b, bar.e);
    const TGeoPoint n = PntNeg(VecTurnedCw(u));
    // The middle moves along n by half the difference of the widths. From 60 to 80 it moves 10:
    // the outer edge was 30 from the old middle and is 40 from the new one, so it stays in place.
    return PntAdd(PntSub(bar.Mid, PntScale(n, oldWidth / 2)), PntScale(n, newWidth / 2));
}

// Joins one end of the new bar y where x's end was: to a frame bar met there, or past the bar
// on which x ended, to the frame bar beyond. The cover-strip partners to go are collected.
void JoinReplacement(TImpost &x, TImpost &y, bool atBegin, std::vector<TImpost *> &doomed)
{
    // There are three outcomes: a welded corner with a frame bar, a plain takeover of x's place on
    // nb, or y taking the place of the frame bar c beyond nb. If x has no neighbour here, or nb
    // carries no other frame bar, y keeps the point copied from x.
    const TBarEnd xEnd = EndOf(x, atBegin);
    TBarEnd yEnd = EndOf(y, atBegin);
    TImpost *nb = xEnd.Neighbour;
    if (!nb)
        return;
    if (nb->Kind == TBarKind::FrameBar) {
        yEnd.Neighbour = nb;
        nb->Links.Abutting.removeOne(&x);
        // The frame bar's end nearer to x's end becomes the other half of the corner, and its
        // point is the one y takes.
        TBarEnd nbEnd = EndNearer(*nb, xEnd.Point);
        nbEnd.Neighbour = &y;
        y.AddAbutting(nb);
        nb->AddAbutting(&y);
        yEnd.Joint.Flags = 0;
        yEnd.Kind = TJointKind::Welded;
        yEnd.Point = nbEnd.Point;
        nbEnd.Joint.Flags = 0;
        nbEnd.Kind = TJointKind::Welded;
        return;
    }
    const auto found = std::find_if(nb->Links.Abutting.begin(), nb->Links.Abutting.end(),
                                    [&x](const TImpost *c) { return c != &x && c->Kind == TBarKind::FrameBar; });
    if (found == nb->Links.Abutting.end())
        return;
    TImpost *c = *found;
    // Such a frame bar stays where it is, so y only inherits x's joint, kind and point on nb.
    if (c->ProfType == 2 || c->LineOnly) {
        yEnd.Neighbour = nb;
        RepointImpost(nb, &y, false);
        nb->Links.Abutting.removeOne(&x);
        nb->AddAbutting(&y);
        yEnd.Joint = xEnd.Joint;
        yEnd.Kind = xEnd.Kind;
        yEnd.Point = xEnd.Point;
        return;
    }
    // This is the bar at c's far end. It may be null; y then still takes over the bars abutting on
    // c, but its end point stays as it was.
    TImpost *w = c->OtherNeighbour(nb);
    yEnd.Neighbour = w;
    if (w) {
        w->Links.Abutting.removeOne(c);
        EndNearer(*w, xEnd.Point).Neighbour = &y;
    }
    for (TImpost *a : c->Links.Abutting) {
        // The two end neighbours of c are linked separately as nb and w; only the other bars that
        // abut on c move over to y here.
        if (a == c->Links.NeighbourB || a == c->Links.NeighbourE)
            continue;
        if (a->Links.NeighbourB == c)
            a->Links.NeighbourB = &y;
        if (a->Links.NeighbourE == c)
            a->Links.NeighbourE = &y;
        y.AddAbutting(a);
    }
    if (w) {
        w->AddAbutting(&y);
        if (w->Kind == TBarKind::FrameBar)
            y.AddAbutting(w);
        // The end of c that met w supplies joint, kind and point, so y reaches as far as c did.
        const TBarEnd cEnd = EndOf(*c, c->Links.NeighbourB == w);
        yEnd.Joint = cEnd.Joint;
        yEnd.Kind = cEnd.Kind;
        yEnd.Point = cEnd.Point;
    }
    y.AddAbutting(nb);
    RepointImpost(nb, &y, true);
    // The strip is only noted here; the caller removes it after both ends are joined.
    doomed.push_back(c);
}

} // namespace

// Ownership passes to the caller, and null means the bar is not in this frame. Of the other bars'
// links only the Abutting lists are cleared here, not their end neighbours. Passing rebuild as
// false lets a caller make several changes and rebuild once at the end.
std::unique_ptr<TImpost> TMainFrame::RemoveImpost(TImpost *bar, bool rebuild)
{
    if (!Bars.contains(bar))
        return nullptr;
    for (TImpost *x : Bars)
        if (x != bar)
            x->Links.Abutting.removeAll(bar);
    std::unique_ptr<TImpost> taken = Bars.take(bar);
    SortedBars.removeAll(bar);
    if (rebuild) {
        RebuildPlanes();
        RefreshOwnerWindow();
    }
    return taken;
}

// On success the passed bar is destroyed and a new one stands in its place, so the caller's
// pointer is dead afterwards. False means that nothing was changed, because the frame has no frame
// bar or does not hold this bar.
bool TMainFrame::RebuildAroundImpost(TImpost *bar)
{
    const auto frameBar =
        std::find_if(Bars.begin(), Bars.end(), [](const TImpost *x) { return x->Kind == TBarKind::FrameBar; });
    if (frameBar == Bars.end() || !Bars.contains(bar))
        return false;
    TImpost &x = *bar;
    std::unique_ptr<TImpost> made =
        NewBarByProfile(static_cast<uint8_t>((*frameBar)->ProfType), (*frameBar)->ProfSys, (*frameBar)->ProfColor);
    TImpost &y = *made;
    y.Kind = TBarKind::FrameBar;
    // An end that finds no bar to join keeps the replaced bar's end.
    y.b = x.b;
    y.e = x.e;
    // Saved now because x is destroyed before these neighbours get their axes set again.
    TImpost *nbB = x.Links.NeighbourB, *nbE = x.Links.NeighbourE;
    std::vector<TImpost *> doomed;
    JoinReplacement(x, y, true, doomed);
    JoinReplacement(x, y, false, doomed);
    Bars.append(std::move(made));

    // The new axis is derived from x's points, middle and width, so this has to come before x is
    // removed.
    const TGeoPoint u = UnitVector(x.b, x.e);
    const TGeoPoint p = ShiftedAxisPoint(x, x.Width, y.Width);
    const TGeoLine axis = LineByPoints(p, PntAdd(p, u));
    for (bool atBegin : {true, false}) {
        TBarEnd end = EndOf(y, atBegin);
        if (!end.Neighbour)
            continue;
        LinesCross(axis, AxisLine(end.Neighbour), end.Point);
        TImpost *nb = end.Neighbour;
        if (TGeoPoint *nbEnd = nb->EndAtNeighbour(&y)) {
            const TEndJoint &joint = nbEnd == &nb->b ? nb->Ends.JointB : nb->Ends.JointE;
            // A neighbour's end follows to the new corner only if its joint has both bits set or
            // it is a frame bar; other ends keep their points.
            if (HoldsBoth(joint) || nb->Kind == TBarKind::FrameBar)
                *nbEnd = end.Point;
        }
    }

    RemoveImpost(&x, false).reset();
    for (TImpost *c : doomed)
        if (c != nbB && c != nbE)
            RemoveImpost(c, false).reset();
    y.Inserted = 1;
    SortedBars.append(&y);
    SortImposts();
    y.SetAxis(y.b, y.e);
    ShowProfileDescr(*this, y);
    for (TImpost *nb : {nbB, nbE})
        if (nb && Bars.contains(nb))
            nb->SetAxis(nb->b, nb->e);
    // The planes are built again after RecalcBars so that the final ones rest on the recalculated
    // bars.
    RebuildPlanes();
    RecalcBars();
    RebuildPlanes();
    return true;
}

// Here the bar itself survives and takes on the frame profile, whereas RebuildAroundImpost
// replaces the object. Both of its ends, and the neighbours' ends that meet it, become welded with
// no joint bits.
bool TMainFrame::ReleaseImpostJoints(TImpost *bar)
{
    for (bool atBegin : {true, false}) {
        TBarEnd end = EndOf(*bar, atBegin);
        end.Joint.Flags = 0;
        end.Kind = TJointKind::Welded;
        if (!end.Neighbour)
            continue;
        if (TGeoPoint *nbEnd = end.Neighbour->EndAtNeighbour(bar)) {
            TBarEnd other = EndOf(*end.Neighbour, nbEnd == &end.Neighbour->b);
            other.Joint.Flags = 0;
            other.Kind = TJointKind::Welded;
        }
    }
    // Going backwards keeps the indexes still to be visited valid while bars are taken out.
    for (qsizetype i = Bars.size() - 1; i >= 0; --i)
        if (Bars[i] != bar && Bars[i]->Added)
            RemoveImpost(Bars[i], false).reset();
    GiveFrameBarProfile(bar);
    return true;
}

void TMainFrame::GiveFrameBarProfile(TImpost *bar)
{
    // Kept before the width is overwritten, since the axis shift needs both values. Without a
    // frame bar the two are equal and the axis does not shift.
    const double oldWidth = bar->Width;
    const auto frameBar =
        std::find_if(Bars.begin(), Bars.end(), [](const TImpost *x) { return x->Kind == TBarKind::FrameBar; });
    if (frameBar != Bars.end()) {
        const TImpost &f = **frameBar;
        bar->ProfDrawId = f.ProfDrawId;
        bar->Width = f.Width;
        bar->W1 = f.W1;
        bar->W2 = f.W2;
        bar->W3 = f.W3;
        bar->ZT = f.ZT;
        bar->Prof = f.Prof;
        bar->ProfId = f.ProfId;
    }
    bar->ProfType = 1;

    const TGeoPoint u = UnitVector(bar->b, bar->e);
    const TGeoPoint p = ShiftedAxisPoint(*bar, oldWidth, bar->Width);
    const TGeoLine axis = LineByPoints(p, PntAdd(p, u));
    if (bar->Links.NeighbourB)
        LinesCross(axis, AxisLine(bar->Links.NeighbourB), bar->b);
    if (bar->Links.NeighbourE)
        LinesCross(axis, AxisLine(bar->Links.NeighbourE), bar->e);

    bar->ExtendToNeighbours();
    // Imposts ending on this bar must reach its moved axis, so they are extended after the bar
    // itself.
    for (TImpost *x : bar->Links.Abutting)
        if (x->Kind == TBarKind::Impost)
            x->ExtendToNeighbours();
    ShowProfileDescr(*this, *bar);
    UpdateBarOutlines();
    RebuildPlanes();
    RecalcBars();
}

// The original bar keeps the part up to the strip, and a copy takes the part from the strip to
// rest, the parent bar of the hinged sash bar. If x runs from 0 to 1000 with rest at its end and
// the strip crosses at 400, x becomes 0 to 400 and y 400 to 1000. The result is true even when
// there is nothing to split.
bool TMainFrame::SplitBarAtCoverStrip(TMainFrame *sash, TImpost *bar)
{
    TImpost *strip = nullptr;
    for (TImpost *a : bar->Links.Abutting)
        if (a->IsCoverStrip())
            strip = a;
    TImpost *rest = nullptr;
    for (const TImpost *s : sash->Bars)
        if (s->Kind == TBarKind::SashBar && !s->Fittings.isEmpty() && s->Fittings.first()->IsHinge()) {
            rest = s->ParentBars.value(0);
            break;
        }
    if (!strip || !rest)
        return true;
    // The copy has to be made before x's links and points change, because y's far end is taken
    // from them.
    std::unique_ptr<TImpost> made = TImpost::CreateCopy(*bar);
    TImpost &y = *made;
    TImpost &x = *bar;

    std::replace(rest->Links.Abutting.begin(), rest->Links.Abutting.end(), &x, &y);
    if (rest->Links.NeighbourB == &x)
        rest->Links.NeighbourB = &y;
    if (rest->Links.NeighbourE == &x)
        rest->Links.NeighbourE = &y;
    TGeoPoint *stripEnd = strip->EndAtNeighbour(&x);
    if (stripEnd)
        EndOf(*strip, stripEnd == &strip->b).Joint.Flags = 1;
    strip->AddAbutting(&x);
    strip->AddAbutting(&y);
    // This must come before the EndAtNeighbour call below, which finds the end to shorten by its
    // link to the strip.
    if (x.Links.NeighbourB == rest)
        x.Links.NeighbourB = strip;
    if (x.Links.NeighbourE == rest)
        x.Links.NeighbourE = strip;
    TGeoPoint k;
    LinesCross(AxisLine(&x), AxisLine(strip), k);
    if (TGeoPoint *xEnd = x.EndAtNeighbour(strip))
        *xEnd = k;
    x.Links.Abutting.removeAll(strip);
    x.Links.Abutting.removeAll(rest);
    y.Links.Abutting.removeAll(strip);
    // The end of y away from rest is the one to cut: when rest is not at the beginning, the
    // beginning moves to the strip.
    TBarEnd yEnd = EndOf(y, y.Links.NeighbourB != rest);
    yEnd.Neighbour = strip;
    yEnd.Point = k;
    if (stripEnd)
        *stripEnd = k;
    y.UpdateSettings(false, 0, x.ProfId);
    y.Inserted = 1;
    strip->SetAxis(strip->b, strip->e);
    x.SetAxis(x.b, x.e);
    y.SetAxis(y.b, y.e);
    // This call replaces y with a new frame bar and destroys it, so y must not be used after it.
    RebuildAroundImpost(Bars.append(std::move(made)));
    return true;
}
