// Merging collinear imposts into one, cutting a frame side in half and joining two sides.
#include "designer/model/edit/BarMerge.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WImpost.h"

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Where two ends closer than this meet, a bar is not cut.
constexpr Extended EndReach = 1e-4;

// An opening as it was before the merge: its corners by value (the bars they belong to may go)
// and its glass.
struct TSavedOpening {
    std::vector<TGeoPoint> Vertices;
    std::optional<TGlassDescr> Glass;
};

void RemoveBars(QList<TImpost *> &list, const QList<TImpost *> &bars)
{
    list.removeIf([&bars](const TImpost *x) { return bars.contains(x); });
}

// A new bar of the template's class, role, profile and colour in the frame.
std::unique_ptr<TImpost> NewBarLike(TMainFrame &frame, const TImpost &pattern)
{
    if (pattern.IsDecor)
        return TDImpost::Create(&frame, pattern.ProfType, frame.ProfSysId, pattern.ProfColor,
                                static_cast<TDecorSide>(pattern.GetSide()));
    if (const TWAImpost *alu = AsWoodAlu(&pattern)) {
        std::unique_ptr<TWAImpost> bar = TWAImpost::CreateFromTemplate(
            &frame, static_cast<uint8_t>(pattern.ProfType), frame.ProfSysId, pattern.ProfColor, *alu);
        bar->OverlayColor = alu->OverlayColor;
        return bar;
    }
    if (const TWImpost *wood = AsWooden(&pattern))
        return TWImpost::CreateFromTemplate(&frame, static_cast<uint8_t>(pattern.ProfType), frame.ProfSysId,
                                            pattern.ProfColor, *wood);
    std::unique_ptr<TImpost> bar =
        TImpost::CreateByProfile(&frame, static_cast<uint8_t>(pattern.ProfType), frame.ProfSysId, pattern.ProfColor);
    // The list's first profile of the role need not be the template's own.
    if (bar->ProfId != pattern.ProfId && frame.OVBase)
        if (const std::optional<TCompatRow> row = frame.OVBase->FindProfileCompatRow(pattern.ProfId))
            bar->SetProfile(pattern.ProfId, pattern.ProfType, *row);
    return bar;
}

// The joint of from's end at fromEnd becomes the joint of to's begin or end.
void CopyJoint(TImpost &from, const TGeoPoint *fromEnd, TImpost &to, bool toBegin)
{
    auto [kind, joint] = from.EndJoint(fromEnd);
    if (!kind)
        return;
    (toBegin ? to.Ends.JointKindB : to.Ends.JointKindE) = *kind;
    (toBegin ? to.Ends.JointB : to.Ends.JointE) = *joint;
}

// Makes nb the neighbour of bar's end that lies at p (its begin when within reach of it).
void LinkEndTo(TImpost &bar, TImpost *nb, TGeoPoint p)
{
    if (PntDistance(p, bar.b) < EndReach) {
        bar.Links.NeighbourB = nb;
        bar.Links.NbSideB = nb->SideOfAxis(bar.e);
    } else {
        bar.Links.NeighbourE = nb;
        bar.Links.NbSideE = nb->SideOfAxis(bar.b);
    }
    nb->AddAbutting(&bar);
}

// The bar that the new impost cuts, cut at c: x keeps its begin and ends on the new impost, the
// second piece runs from there to x's old end. The bars that rested on x rest on the piece they
// meet.
void CutCrossedBar(TMainFrame &frame, TImpost &x, TImpost &merged, TGeoPoint c, const QList<TImpost *> &selected)
{
    TImpost *piece = frame.Bars.append(NewBarLike(frame, x));
    piece->IsDecor = x.IsDecor;
    piece->b = c;
    piece->e = x.e;
    piece->Mid = PntMidpoint(piece->b, piece->e);
    piece->Bound = 1;
    piece->Kind = x.Kind;
    piece->Ends.JointKindB = x.Ends.JointKindB;
    piece->Ends.JointB = x.Ends.JointB;
    piece->Ends.JointKindE = x.Ends.JointKindE;
    piece->Ends.JointE = x.Ends.JointE;
    TImpost *oldEnd = x.Links.NeighbourE;
    piece->Links.NeighbourB = &merged;
    piece->Links.NeighbourE = oldEnd;
    piece->Links.NbSideB = merged.SideOfAxis(piece->e);
    if (oldEnd)
        piece->Links.NbSideE = oldEnd->SideOfAxis(piece->b);
    merged.Links.Abutting.append(piece);
    if (oldEnd) {
        oldEnd->Links.Abutting.append(piece);
        oldEnd->Links.Abutting.removeAll(&x);
    }

    x.e = c;
    x.Mid = PntMidpoint(x.b, x.e);
    x.Links.NeighbourE = &merged;
    x.Links.NbSideE = merged.SideOfAxis(x.b);
    merged.Links.Abutting.append(&x);

    RemoveBars(x.Links.Abutting, selected);
    const QList<TImpost *> resting = std::exchange(x.Links.Abutting, {});
    for (TImpost *y : resting) {
        TGeoPoint at;
        if (SegCrossLineByPoints(y->b, y->e, x.b, x.e, at))
            LinkEndTo(*y, &x, at);
        if (SegCrossLineByPoints(y->b, y->e, piece->b, piece->e, at))
            LinkEndTo(*y, piece, at);
    }
}

// The first of the farthest end pairs: the end of the later bar (template) and of the earlier.
struct TFarEnds {
    TImpost *Template = nullptr;
    TImpost *Other = nullptr;
    TGeoPoint *A = nullptr;
    TGeoPoint *B = nullptr;
};

TFarEnds FindFarEnds(const QList<TImpost *> &bars)
{
    TFarEnds found;
    Extended best = 0;
    for (qsizetype i = 0; i < bars.size(); ++i)
        for (qsizetype j = 0; j < i; ++j) {
            TImpost *s = bars[i];
            TImpost *t = bars[j];
            const std::pair<TGeoPoint *, TGeoPoint *> pairs[] = {
                {&s->b, &t->b}, {&s->b, &t->e}, {&s->e, &t->b}, {&s->e, &t->e}};
            for (const auto &[a, b] : pairs) {
                const Extended d = PntDistance(*a, *b);
                if (d > best) {
                    best = d;
                    found = {s, t, a, b};
                }
            }
        }
    return found;
}

bool DistinctBarsOfOneFrame(const QList<TImpost *> &bars)
{
    if (bars.size() < 2)
        return false;
    TMainFrame *frame = bars.front() ? bars.front()->Owner : nullptr;
    for (qsizetype i = 0; i < bars.size(); ++i)
        if (!frame || !bars[i] || bars[i]->Owner != frame || !frame->Bars.contains(bars[i]) ||
            bars.indexOf(bars[i]) != i)
            return false;
    return true;
}

// The end neighbour of bar that was old becomes now (its begin when both are old).
void ReplaceNeighbour(TImpost &bar, const TImpost *old, TImpost *now)
{
    if (bar.Links.NeighbourB == old)
        bar.Links.NeighbourB = now;
    else if (bar.Links.NeighbourE == old)
        bar.Links.NeighbourE = now;
}

// The construction's windows and highlight let go of a bar that goes.
void ForgetHighlight(TMainFrame &frame, const TImpost *bar)
{
    TMainFrame *root = GetRootFrame(&frame);
    if (const auto *held = std::get_if<TImpost *>(&root->HighlightedElement); held && *held == bar)
        root->HighlightedElement = std::monostate{};
}

} // namespace

TImpost *MergeImposts(const QList<TImpost *> &bars)
{
    if (!DistinctBarsOfOneFrame(bars))
        return nullptr;
    const TFarEnds ends = FindFarEnds(bars);
    if (!ends.Template)
        return nullptr;
    TImpost &t = *ends.Template;
    TImpost &o = *ends.Other;
    TMainFrame &frame = *t.Owner;

    std::vector<TSavedOpening> saved;
    for (const TPlane *plane : frame.Planes) {
        TSavedOpening record{plane->GetVertexArray(), std::nullopt};
        if (const TGlassDescr *glass = plane->GetGlassDescr())
            record.Glass.emplace().Assign(*glass);
        saved.push_back(std::move(record));
    }

    std::unique_ptr<TImpost> made = NewBarLike(frame, t);
    TImpost &n = *made;
    n.IsDecor = t.IsDecor;
    n.b = *ends.A;
    n.e = *ends.B;
    n.Mid = PntMidpoint(n.b, n.e);
    n.Bound = 1;
    n.Kind = t.Kind;
    CopyJoint(t, ends.A, n, true);
    CopyJoint(o, ends.B, n, false);
    n.Links.NeighbourB = t.NeighbourAtEnd(ends.A);
    n.Links.NeighbourE = o.NeighbourAtEnd(ends.B);
    if (TImpost *nb = n.Links.NeighbourB) {
        n.Links.NbSideB = nb->SideOfAxis(n.e);
        nb->Links.Abutting.removeAll(&t);
        nb->AddAbutting(&n);
    }
    if (TImpost *nb = n.Links.NeighbourE) {
        n.Links.NbSideE = nb->SideOfAxis(n.b);
        nb->Links.Abutting.removeAll(&o);
        nb->AddAbutting(&n);
    }

    std::vector<std::pair<TImpost *, TGeoPoint>> crossed;
    for (TImpost *x : frame.Bars) {
        if (x == n.Links.NeighbourB || x == n.Links.NeighbourE || bars.contains(x))
            continue;
        TGeoPoint c, onMerged;
        if (!SegCrossLineByPoints(n.b, n.e, x->b, x->e, c) || !SegCrossLineByPoints(x->b, x->e, n.b, n.e, onMerged))
            continue;
        if (PntDistance(c, x->b) > EndReach && PntDistance(c, x->e) > EndReach)
            crossed.emplace_back(x, c);
    }
    for (const auto &[x, onX] : crossed) {
        TGeoPoint c;
        if (!LinesCross(LineByPoints(n.b, n.e), LineByPoints(x->b, x->e), c))
            c = onX;
        CutCrossedBar(frame, *x, n, c, bars);
    }

    // The merged bars hand what rested on them over to the new impost.
    std::vector<std::unique_ptr<TImpost>> merged;
    for (TImpost *v : bars) {
        for (TImpost *p : v->Links.Abutting)
            if (p != &n)
                n.AddAbutting(p);
        merged.push_back(frame.Bars.take(v));
        frame.SortedBars.removeAll(v);
        for (TImpost *p : v->Links.Abutting) {
            if (p->Links.NeighbourB == v) {
                p->Links.NeighbourB = &n;
                p->Links.NbSideB = n.SideOfAxis(p->Mid);
            }
            if (p->Links.NeighbourE == v) {
                p->Links.NeighbourE = &n;
                p->Links.NbSideE = n.SideOfAxis(p->Mid);
            }
        }
    }
    // A merged bar may have rested on another one.
    RemoveBars(n.Links.Abutting, bars);
    frame.Bars.append(std::move(made));

    for (TImpost *bar : frame.Bars)
        bar->SetAxis(bar->b, bar->e);
    frame.RebuildPlanes();
    for (TMainFrame *sash : frame.Sashes)
        for (const TPlane *plane : frame.Planes)
            if (sash->OwnPlane && plane->SharesVertices(sash->OwnPlane.get())) {
                sash->OwnPlane = TPlane::CreateCopy(*plane);
                sash->FitSashToPlane();
            }
    for (const std::unique_ptr<TImpost> &bar : merged)
        ForgetHighlight(frame, bar.get());
    merged.clear();

    for (const TSavedOpening &record : saved) {
        if (!record.Glass)
            continue;
        for (TPlane *plane : frame.Planes) {
            int count = 0;
            if (plane->CountVerticesIn(record.Vertices, count))
                plane->SetGlassDescr(*record.Glass);
        }
    }

    frame.RecalcBars();
    frame.BuildSizeLines(0);
    frame.RefreshOwnerWindow();
    frame.SortImposts();
    return &n;
}

bool CanSplitFrameSide(const TImpost &side)
{
    return side.Owner && side.Kind == TBarKind::FrameBar && side.Links.Abutting.size() <= 2;
}

TImpost *SplitFrameSide(TImpost &w)
{
    if (!CanSplitFrameSide(w))
        return nullptr;
    TMainFrame *frame = w.Owner;
    TImpost *start = w.Links.NeighbourB;
    TImpost *end = w.Links.NeighbourE;
    TImpost &p = *frame->Bars.insert(frame->Bars.indexOf(&w) + 1, frame->CopyBar(w));
    const TGeoPoint middle = w.Mid;
    // Wooden pieces meet with a lug on the new piece and a pin on the old one.
    if (AsWooden(&w)) {
        p.Ends.JointB.Flags = WoodJoint::Lug;
        w.Ends.JointE.Flags = WoodJoint::Pin;
    }
    p.b = middle;
    p.Links.NeighbourB = &w;
    w.e = middle;
    w.Links.NeighbourE = &p;
    if (end) {
        ReplaceNeighbour(*end, &w, &p);
        end->Links.Abutting.removeAll(&w);
        end->Links.Abutting.append(&p);
        w.Links.Abutting.removeAll(end);
    }
    if (start)
        p.Links.Abutting.removeAll(start);
    p.Links.Abutting.append(&w);
    w.Links.Abutting.append(&p);

    w.SetAxis(w.b, w.e);
    p.SetAxis(p.b, p.e);
    frame->RebuildPlanes();
    frame->SortImposts();
    frame->BuildSizeLines(0);
    return &p;
}

TJoinSides JoinFrameSides(TImpost &first, TImpost &second, TImpost *&kept)
{
    kept = nullptr;
    if (first.Kind != TBarKind::FrameBar || second.Kind != TBarKind::FrameBar || !first.Owner ||
        first.Owner != second.Owner)
        return TJoinSides::NotSides;
    if (first.Links.Abutting.size() >= 3 || second.Links.Abutting.size() >= 3)
        return TJoinSides::InnerBars;
    TImpost *removed = nullptr;
    if (first.Links.NeighbourE == &second) {
        kept = &first;
        removed = &second;
    } else if (first.Links.NeighbourB == &second) {
        kept = &second;
        removed = &first;
    }
    TImpost *end = removed ? removed->Links.NeighbourE : nullptr;
    // A frame of two sides cannot lose one.
    if (!end || end == kept) {
        kept = nullptr;
        return TJoinSides::NotNeighbours;
    }

    kept->e = removed->e;
    kept->Links.NeighbourE = end;
    end->Links.Abutting.removeAll(removed);
    ReplaceNeighbour(*end, removed, kept);
    kept->Links.Abutting.removeAll(removed);
    end->AddAbutting(kept);
    kept->AddAbutting(end);
    kept->Ends.JointE = removed->Ends.JointE;
    kept->Ends.JointKindE = removed->Ends.JointKindE;

    TMainFrame &frame = *kept->Owner;
    kept->SetAxis(kept->b, kept->e);
    for (TImpost *nb : {kept->Links.NeighbourB, kept->Links.NeighbourE})
        if (nb)
            nb->SetAxis(nb->b, nb->e);
    ForgetHighlight(frame, removed);
    frame.SortedBars.removeAll(removed);
    frame.Bars.take(removed).reset();
    frame.RebuildPlanes();
    frame.SortImposts();
    frame.BuildSizeLines(0);
    return TJoinSides::Joined;
}
