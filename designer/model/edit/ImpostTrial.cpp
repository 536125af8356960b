// Trial edits of a bar: its points kept and put back, the refit of the bars abutting on a moved
// bar, and the checks a moved or turned bar must pass before the edit stands.
#include "designer/model/edit/ImpostTrial.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>

namespace {

constexpr int TrialPointCount = 11; // b .. DimPntE

// The arc is copied by value, since an edit may change the bar's own arc object in place.
std::optional<TGeoArc> CopyOf(const std::unique_ptr<TGeoArc> &arc)
{
    return arc ? std::optional<TGeoArc>(*arc) : std::nullopt;
}

// Writes into the existing arc object instead of replacing it, so pointers to it stay valid. An
// arc absent at either time is left as it is.
void PutBack(std::unique_ptr<TGeoArc> &arc, const std::optional<TGeoArc> &saved)
{
    if (arc && saved)
        *arc = *saved;
}

} // namespace

// Both lines are taken at full length, so the crossing may lie past the neighbour's ends; an arc
// neighbour is represented by the line through its b and e. False without a neighbour.
bool CrossNeighbourAxisLine(TGeoPoint p1, TGeoPoint p2, const TImpost *nb, TGeoPoint &out)
{
    return nb && LinesCross(LineByPoints(p1, p2), LineByPoints(nb->b, nb->e), out);
}

// Flags 1 and 5 run through; 3 does not, because bit 2 cancels it.
bool RunsThrough(const TEndJoint &joint)
{
    return (joint.Flags & 1) && !(joint.Flags & 2);
}

// An end that runs through may lie on the extension of the neighbour's axis, or anywhere on its
// full circle; any other end must lie within the segment or arc itself. A missing neighbour fails
// the check.
bool EndsOnNeighbours(const TImpost &bar)
{
    const auto onBar = [](TGeoPoint end, const TImpost *nb, const TEndJoint &joint) {
        if (!nb)
            return false;
        if (nb->IsArc()) {
            if (!nb->be)
                return false;
            return RunsThrough(joint) ? PntOnArcCircle(end, *nb->be) : PntOnArc(nb->be.get(), ArcPointCount, end);
        }
        return RunsThrough(joint) ? PntOnLine(end, LineByPoints(nb->b, nb->e)) : PntOnSegment(end, nb->b, nb->e);
    };
    return onBar(bar.b, bar.Links.NeighbourB, bar.Ends.JointB) && onBar(bar.e, bar.Links.NeighbourE, bar.Ends.JointE);
}

// There is one set of saved points per bar: a second call, such as the one in RefitEnds,
// overwrites the first. Arcs, end regions and links are not kept here; TTrialSnapshot keeps those.
void TImpost::SavePoints()
{
    for (int i = 0; i < TrialPointCount; ++i)
        SavedPoints[i] = *PointByIndex(i);
}

void TImpost::RestorePoints()
{
    for (int i = 0; i < TrialPointCount; ++i)
        *PointByIndex(i) = SavedPoints[i];
}

// Lays b and e on the neighbours' axes again after one of them has moved. Both crossings are found
// before anything is written, so on false the bar is unchanged.
bool TImpost::RefitEnds()
{
    if (!Links.NeighbourB || !Links.NeighbourE)
        return false;
    TGeoPoint newB, newE;
    if (Kind == TBarKind::Impost) {
        if (!SegCrossLineByPoints(b, e, Links.NeighbourB->b, Links.NeighbourB->e, newB) ||
            !SegCrossLineByPoints(b, e, Links.NeighbourE->b, Links.NeighbourE->e, newE))
            return false;
    } else {
        // Bars of other kinds use full lines, so a crossing beyond the neighbour's end still
        // counts.
        const TGeoLine axis = LineByPoints(b, e);
        if (!LinesCross(axis, LineByPoints(Links.NeighbourB->b, Links.NeighbourB->e), newB) ||
            !LinesCross(axis, LineByPoints(Links.NeighbourE->b, Links.NeighbourE->e), newE))
            return false;
    }
    SavePoints();
    b = newB;
    e = newE;
    // The midpoint is renewed with the ends, before the outline and the end regions are worked out
    // from them.
    Mid = PntMidpoint(b, e);
    CheckGeometry();
    RebuildEndRegions();
    return true;
}

TTrialSnapshot::TTrialSnapshot(TImpost &bar)
    : Edited(bar)
{
    AddWithFollowers(&bar);
}

// Followed is kept apart from Bars: a bar already added as an abutting one must still have its own
// followers gathered when it is reached as a sash bar. It also ends the recursion when sash bars
// lead back to a bar already visited.
void TTrialSnapshot::AddWithFollowers(TImpost *bar)
{
    if (std::find(Followed.begin(), Followed.end(), bar) != Followed.end())
        return;
    Followed.push_back(bar);
    Add(bar);
    for (TImpost *a : bar->Links.Abutting) {
        Add(a);
        // The refit of an arc bar sets the ends of its neighbours too.
        if (a->IsArc()) {
            Add(a->Links.NeighbourB);
            Add(a->Links.NeighbourE);
        }
    }
    for (TImpost *s : bar->SashBars)
        AddWithFollowers(s);
}

// Takes null, as an arc bar may lack a neighbour, and keeps one entry per bar, so a bar reached by
// two ways is restored and marked once.
void TTrialSnapshot::Add(TImpost *bar)
{
    if (!bar)
        return;
    for (const BarGeometry &kept : Bars)
        if (kept.Bar == bar)
            return;
    BarGeometry g;
    g.Bar = bar;
    for (int i = 0; i < TrialPointCount; ++i)
        g.Points[i] = *bar->PointByIndex(i);
    g.OverlapB1 = bar->OverlapB1;
    g.OverlapE2 = bar->OverlapE2;
    g.RgnB = bar->Ends.RgnB;
    g.RgnE = bar->Ends.RgnE;
    g.Be = CopyOf(bar->be);
    g.B1e2 = CopyOf(bar->b1e2);
    g.E1b2 = CopyOf(bar->e1b2);
    g.PosFlags = bar->PosFlags;
    g.StoredLength = bar->StoredLength;
    g.NotifyLen = bar->NotifyLen;
    Bars.push_back(std::move(g));
}

// An edit that changes the bar's neighbours also changes their abutting lists, so the lists of all
// bars of the frame are kept, not just this bar's links.
void TTrialSnapshot::KeepLinks()
{
    KeptLinks kept{Edited.Links, {}};
    if (Edited.Owner)
        for (TImpost *bar : Edited.Owner->Bars)
            kept.AbuttingLists.emplace_back(bar, bar->Links.Abutting);
    SavedLinks = std::move(kept);
}

// Can be run again, as the snapshot itself is not changed. NotifyLen is left out on purpose: it
// stays held until ReleaseMarks gives it back.
void TTrialSnapshot::Restore() const
{
    for (const BarGeometry &g : Bars) {
        TImpost &bar = *g.Bar;
        for (int i = 0; i < TrialPointCount; ++i)
            *bar.PointByIndex(i) = g.Points[i];
        bar.OverlapB1 = g.OverlapB1;
        bar.OverlapE2 = g.OverlapE2;
        bar.Ends.RgnB = g.RgnB;
        bar.Ends.RgnE = g.RgnE;
        PutBack(bar.be, g.Be);
        PutBack(bar.b1e2, g.B1e2);
        PutBack(bar.e1b2, g.E1b2);
        bar.PosFlags = g.PosFlags;
        bar.StoredLength = g.StoredLength;
    }
    // Without KeepLinks only the geometry returns, and the links stay as the edit left them.
    if (!SavedLinks)
        return;
    Edited.Links = SavedLinks->Links;
    for (const auto &[bar, abutting] : SavedLinks->AbuttingLists)
        bar->Links.Abutting = abutting;
}

// Must come after the bars are added: otherwise the zeros would be saved as the old values and
// ReleaseMarks would never mark anything.
void TTrialSnapshot::HoldMarks()
{
    for (const BarGeometry &g : Bars)
        g.Bar->NotifyLen = 0;
}

// NotifyLen comes back whether or not the edit stands. A bar with NotifyLen set whose length went
// from 1200 to 1180 marks its root frame; one that ended at 1200 again does not.
void TTrialSnapshot::ReleaseMarks(bool stands) const
{
    // A bar kept by an enclosing trial was held already: that trial gives its mark. Each
    // construction is marked once, however many of its bars changed length.
    std::vector<TMainFrame *> roots;
    for (const BarGeometry &g : Bars) {
        TImpost &bar = *g.Bar;
        bar.NotifyLen = g.NotifyLen;
        if (!stands || !g.NotifyLen || !bar.Owner || bar.StoredLength == g.StoredLength)
            continue;
        TMainFrame *root = GetRootFrame(bar.Owner);
        if (std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    }
    for (TMainFrame *root : roots)
        root->SetModified(true);
}

TBarTrial::TBarTrial(TImpost &bar, bool rebuild, bool keepLinks)
    : Bar(bar)
    , Rebuild(rebuild)
    , Undo(bar)
{
    if (keepLinks)
        Undo.KeepLinks();
    Undo.HoldMarks();
}

// A trial stands unless Refuse was called, so a caller that gives up an edit must call it before
// leaving.
TBarTrial::~TBarTrial()
{
    Undo.ReleaseMarks(!WasRefused);
}

// Stops at the first bar that cannot be refitted, with earlier ones already moved; the caller must
// then refuse the trial to put them back.
bool TBarTrial::RefitAbutting()
{
    for (TImpost *a : Bar.Links.Abutting)
        if (!a->RefitEnds())
            return false;
    return true;
}

// f0 holds the corner flags from before the edit. If any were set and a rebuild is wanted, the
// abutting bars and the openings are renewed before the bar's end regions; otherwise the regions
// come first and the openings are not rebuilt here.
bool TBarTrial::Verify(uint8_t f0, bool turning)
{
    const bool refitFirst = f0 != 0 && Rebuild;
    if (refitFirst) {
        if (!RefitAbutting())
            return Refuse();
        if (Bar.Owner)
            Bar.Owner->RebuildPlanes();
        PlanesRebuilt = true;
    }
    Bar.RebuildEndRegions();
    if (!refitFirst && !RefitAbutting())
        return Refuse();
    // PlanesRebuilt is passed on so that openings already rebuilt for the refused position are
    // rebuilt for the restored one.
    if (turning && (Bar.EndRegionsOverlap() || Bar.AbuttingRegionsOverlap()))
        return Refuse(PlanesRebuilt);
    if (Bar.Owner && Bar.Owner->HasOverlappingPlanes())
        return Refuse(PlanesRebuilt);
    // Arc bars move only once every check has passed. The axes are set in a second pass, because
    // moving an arc can shift the ends of its neighbours, which may be in this same list.
    for (TImpost *a : Bar.Links.Abutting)
        if (a->IsArc())
            a->Move();
    for (TImpost *a : Bar.Links.Abutting)
        a->SetAxis(a->b, a->e);
    return true;
}

bool TBarTrial::VerifySnap(bool turning)
{
    // The snap rebuilt the openings when asked to.
    PlanesRebuilt = Rebuild;
    if (turning && Bar.Kind == TBarKind::Impost && !EndsOnNeighbours(Bar))
        return Refuse(PlanesRebuilt);
    if (turning && (Bar.EndRegionsOverlap() || Bar.AbuttingRegionsOverlap()))
        return Refuse(PlanesRebuilt);
    if (Bar.Owner && Bar.Owner->HasOverlappingPlanes())
        return Refuse(PlanesRebuilt);
    // A turn is accepted without the construction rules; only other snaps are held to them.
    if (turning || !RulesApply() || CheckConstructionRules(GetRootFrame(Bar.Owner)))
        return true;
    return Refuse(true);
}

// True also guarantees an owner, which the callers rely on when they ask for its root frame.
bool TBarTrial::RulesApply() const
{
    const TDesignWindow *window = Bar.Owner ? Bar.Owner->GetActiveForm() : nullptr;
    return window && window->ArcToolsEnabled && window->SizeEntryPending == 0;
}

// Where the rules do not apply, the edit passes.
bool TBarTrial::CheckRules()
{
    if (!RulesApply() || CheckConstructionRules(GetRootFrame(Bar.Owner)))
        return true;
    return Refuse(true);
}

// Returns false so that a caller can refuse and report failure in one statement. The geometry goes
// back first, since the axis and the openings are worked out again from the restored points.
bool TBarTrial::Refuse(bool rebuildPlanes)
{
    WasRefused = true;
    Undo.Restore();
    if (ResetArc)
        Bar.SetAxis(Bar.b, Bar.e);
    if (rebuildPlanes && Bar.Owner)
        Bar.Owner->RebuildPlanes();
    // Several sash bars may share a frame, so the frames are gathered first and each is rebuilt
    // once, after all bars are back in place.
    if (SashFramesRebuilt) {
        QList<TMainFrame *> frames;
        for (const TImpost *s : Bar.SashBars)
            if (s->Owner && !frames.contains(s->Owner))
                frames.append(s->Owner);
        for (TMainFrame *frame : frames)
            frame->RebuildPlanes();
    }
    return false;
}
