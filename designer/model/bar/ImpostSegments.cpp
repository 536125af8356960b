// The stretches of a bar's long sides between the bars that abut on it: what the openings are
// built from, what the cutting record measures and where the drawing puts its marks.
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"

#include <cmath>
#include <limits>

namespace {

// A stable insertion sort by a three-way comparison. The lists are short, and the comparisons
// are no strict orders (equal within a tolerance, or ties counted as greater).
template <class List, class Compare> void InsertionSort(List &items, Compare compare)
{
    for (qsizetype i = 1; i < static_cast<qsizetype>(items.size()); ++i) {
        auto item = items[i];
        qsizetype j = i;
        for (; j > 0 && compare(item, items[j - 1]) < 0; --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

// A corner of the end of a bar that touches the segmented side, with its corner code.
struct TEndCorner {
    TGeoPoint *Point;
    int32_t Code;
};

std::pair<TEndCorner, TEndCorner> EndCorners(TImpost *bar, bool atBegin)
{
    if (atBegin)
        return {{&bar->b1, TImpost::CodeB1}, {&bar->b2, TImpost::CodeB2}};
    return {{&bar->e1, TImpost::CodeE1}, {&bar->e2, TImpost::CodeE2}};
}

} // namespace

QList<TImpost *> TImpost::AbuttingInOrder() const
{
    // A bar that does not end on this one has no place along it: it goes last.
    auto distance = [this](TImpost *bar) {
        const TGeoPoint *end = bar->EndAtNeighbour(this);
        return end ? PntDistance(b, *end) : std::numeric_limits<Extended>::infinity();
    };
    QList<TImpost *> ordered = Links.Abutting;
    InsertionSort(ordered, [&](TImpost *x, TImpost *y) { return distance(x) < distance(y) ? -1 : 1; });
    return ordered;
}

void TImpost::SortAbutting() { Links.Abutting = AbuttingInOrder(); }

void TImpost::CollectEndEntries(std::vector<TEndEntry> &entries, bool withOwnEnds)
{
    if (withOwnEnds) {
        entries.push_back({this, &b, TEndEntry::AbuttingEnd, 1});
        entries.push_back({this, &e, TEndEntry::AbuttingEnd, 0});
    }
    for (TImpost *p : Links.Abutting) {
        if (p->Links.NeighbourB == this && !IsCornerNeighbourOf(p))
            entries.push_back({p, &p->b, TEndEntry::AbuttingEnd, 1});
        if (p->Links.NeighbourE == this && !IsCornerNeighbourOf(p))
            entries.push_back({p, &p->e, TEndEntry::AbuttingEnd, 0});
    }
    if (Owner) {
        for (TImpost *q : Owner->Bars) {
            if (!IsCornerNeighbourOf(q))
                continue;
            if (q->PointOnAxis(b1) || q->PointOnAxis(b2) || q->PointOnAxis(e1) || q->PointOnAxis(e2))
                continue;
            TGeoPoint *end = q->EndRestingOn(this);
            entries.push_back({q, end, TEndEntry::CornerNeighbourEnd, static_cast<uint8_t>(end == &q->b ? 1 : 0)});
        }
    }
    // Ordered along this bar: by the corners' distances from b, or, with a bar this one is a
    // corner neighbour of, by the distance of its nearest corner from this bar's first corner on
    // its side.
    auto compare = [this](const TEndEntry &x, const TEndEntry &y) {
        Extended dx = 0;
        Extended dy = 0;
        if (x.Kind != TEndEntry::CornerNeighbourEnd && y.Kind != TEndEntry::CornerNeighbourEnd) {
            auto sum = [this](const TEndEntry &en) {
                const auto [c1, c2] = EndCorners(en.Bar, en.AtBegin);
                return PntDistance(b, *c1.Point) + PntDistance(b, *c2.Point);
            };
            dx = sum(x);
            dy = sum(y);
        } else {
            const TGeoPoint c = SideOfAxis(x.Bar->Mid) == SideOfAxis(b1) ? b1 : e2;
            dx = PntDistance(c, *NearestEndCorner(x.Bar, x.AtBegin, c));
            dy = PntDistance(c, *NearestEndCorner(y.Bar, y.AtBegin, c));
        }
        if (std::fabs(dx - dy) < 1e-6L)
            return 0;
        return dx < dy ? -1 : 1;
    };
    InsertionSort(entries, compare);
}

bool TImpost::HasEntryOnSide(const std::vector<TEndEntry> &entries, TGeoPoint p) const
{
    for (const TEndEntry &en : entries)
        if (SideOfAxis(en.Bar->Mid) == SideOfAxis(p) && en.Bar->PointOnAxis(p))
            return true;
    return false;
}

void TImpost::SideEndPoint(TSideSeg &seg, uint8_t mode)
{
    const bool atBegin = (mode & AtB) != 0;
    const bool setStart = (mode & SetStart) != 0;
    const bool corner1 = (mode & (Corner1 | Corner2)) == Corner1;
    TGeoPoint *const own = atBegin ? (corner1 ? &b1 : &b2) : (corner1 ? &e1 : &e2);
    TGeoPoint *const end = atBegin ? &b : &e;
    auto setPoint = [&](TGeoPoint *p) { (setStart ? seg.PStart : seg.PEnd) = p; };
    auto setBar = [&](TImpost *bar) { (setStart ? seg.BarStart : seg.BarEnd) = bar; };

    seg.Bar = this;
    // A bar that this end crosses takes the stretch from the corner this bar cuts on it.
    if (TImpost *x = Owner ? Owner->FindCrossingImpost(this, atBegin) : nullptr;
        x && SideOfAxis(*own) == SideOfAxis(x->Mid)) {
        const TBarLinks &l = x->Links;
        const bool shared = (l.NeighbourB1 == l.NeighbourE2 || l.NeighbourB2 == l.NeighbourE1) &&
                            (l.NeighbourB1 == this || l.NeighbourB2 == this);
        TGeoPoint *cut = CornerCutBy(x, atBegin);
        setPoint(cut);
        if (setStart)
            setBar(shared || IsArc() ? this : x);
        else
            setBar(IsArc() && !shared ? this : x);
        if (cut)
            return;
    }

    setPoint(own);
    if ((atBegin ? Ends.JointKindB : Ends.JointKindE) != TJointKind::Mechanical)
        return;
    // A mechanical joint.
    TImpost *n = atBegin ? Links.NeighbourB : Links.NeighbourE;
    // Only a neighbour that ends here too can continue this bar.
    if (const TGeoPoint *nEnd = n ? n->EndAtNeighbour(this) : nullptr) {
        const TGeoPoint away = UnitVector(*EndAtNeighbour(n), *EndAwayFromNeighbour(n));
        const TGeoPoint nAway = UnitVector(*nEnd, *n->EndAwayFromNeighbour(this));
        if (PntLength(PntAdd(away, nAway)) < 0.0001L)
            return; // the two bars continue each other
    }
    auto towards = [&](TGeoPoint target, bool alongArc) {
        return alongArc ? PntAdd(*end, UnitVector(*end, target)) : target;
    };
    const uint8_t flags = (atBegin ? Ends.JointB : Ends.JointE).Flags & ~4;
    if (flags == 1) {
        // This bar runs through: on the neighbour's side the stretch goes on along the neighbour.
        TGeoPoint *c = own;
        if (n) {
            const TGeoPoint probe = towards(*n->EndAwayFromNeighbour(this), IsArc());
            if (SideOfAxis(*c) == SideOfAxis(probe)) {
                const auto [first, second] = EndCorners(n, n->EndAtNeighbour(this) == &n->b);
                c = Owner && Owner->ContainsPoint(*first.Point) ? first.Point : second.Point;
            }
        }
        setPoint(c);
        setBar(n);
    } else if (flags == 2) {
        // This bar abuts on a frame or sash bar: an own corner outside the frame gives way to the
        // neighbour's corner on this bar's side.
        if (n && n->Kind != TBarKind::Impost && Owner && !Owner->ContainsPoint(*own)) {
            const TGeoPoint probe = towards(*EndAwayFromNeighbour(n), n->IsArc());
            const auto [first, second] = EndCorners(n, n->EndAtNeighbour(this) == &n->b);
            setPoint(n->SideOfAxis(*first.Point) == n->SideOfAxis(probe) ? second.Point : first.Point);
            setBar(n);
        }
    }
}

int TImpost::SideOfSideStart(const TGeoPoint &corner) const
{
    // An arc bar's sides are told apart at its begin.
    return IsArc() && be ? SideOfLine(be->Points[0], be->Points[1], corner) : SideOfAxis(corner);
}

std::vector<TSideSeg> TImpost::GetSideSegments()
{
    std::vector<TSideSeg> segs;
    if (IsDecor)
        return segs;
    std::vector<TEndEntry> entries;
    CollectEndEntries(entries, false);
    SortAbutting();
    CollectSegmentsOfSide(true, entries, segs);
    CollectSegmentsOfSide(false, entries, segs);
    AddEndFaces(segs);
    return segs;
}

void TImpost::CollectSegmentsOfSide(bool sideB1, const std::vector<TEndEntry> &entries, std::vector<TSideSeg> &segs)
{
    const TGeoPoint &startCorner = sideB1 ? b1 : b2;
    const int side = SideOfSideStart(startCorner);

    TSideSeg seg;
    seg.Bar = seg.BarStart = seg.NbStart = this;
    SideEndPoint(seg, AtB | SetStart | (sideB1 ? Corner1 : Corner2));
    const std::pair<const TGeoPoint *, int32_t> codes[] = {{&b1, CodeB1}, {&e2, CodeE2}, {&b2, CodeB2}, {&e1, CodeE1}};
    for (const auto &[corner, code] : codes)
        if (PntCompare(*seg.PStart, *corner))
            seg.CodeStart = code;
    TGeoPoint running = *seg.PStart;
    bool open = true;

    for (const TEndEntry &en : entries) {
        TImpost *x = en.Bar;
        if (x == Links.NeighbourB || x == Links.NeighbourE || x->IsDecor || SideOfBarEnd(x) != side)
            continue;
        const bool xAtBegin = en.Point == &x->b;
        auto [nearer, farther] = EndCorners(x, xAtBegin);
        if (PntDistance(*farther.Point, running) < PntDistance(*nearer.Point, running))
            std::swap(nearer, farther);

        // An impost's side ends at a frame bar; nothing follows it there.
        const bool endsAtFrameBar = x->Kind == TBarKind::FrameBar && Kind == TBarKind::Impost;
        if (open) {
            if (seg.NbStart == x && seg.CodeStart != 0 && !endsAtFrameBar) {
                x->CornerCodeStep(seg.CodeStart, seg.PEnd, seg.CodeEnd, farther.Point, farther.Code);
            } else {
                seg.PEnd = nearer.Point;
                seg.CodeEnd = nearer.Code;
            }
            seg.BarEnd = this;
            seg.NbEnd = x;
            segs.push_back(seg);
            open = false;
            if (endsAtFrameBar)
                continue;
        }
        if (!farther.Point)
            continue;
        const bool startsAgain = x->HasCornerNeighboursAt(xAtBegin) ? ContainsPoint(*farther.Point)
                                                                    : !HasEntryOnSide(entries, *farther.Point);
        if (startsAgain) {
            seg = TSideSeg{};
            seg.PStart = farther.Point;
            seg.CodeStart = farther.Code;
            seg.Bar = seg.BarStart = this;
            seg.NbStart = x;
            running = *farther.Point;
            open = true;
        }
    }
    if (open) {
        seg.BarEnd = this;
        SideEndPoint(seg, AtE | SetEnd | (sideB1 ? Corner2 : Corner1));
        segs.push_back(seg);
    }
}

std::vector<TSideSeg> TImpost::GetSideSegmentsSimple()
{
    std::vector<TSideSeg> segs;
    SortAbutting();
    CollectSimpleSegmentsOfSide(true, segs);
    CollectSimpleSegmentsOfSide(false, segs);
    AddEndFaces(segs);
    return segs;
}

void TImpost::CollectSimpleSegmentsOfSide(bool sideB1, std::vector<TSideSeg> &segs)
{
    const TGeoPoint &startCorner = sideB1 ? b1 : b2;
    const int side = SideOfSideStart(startCorner);

    TSideSeg seg;
    seg.Bar = seg.BarStart = this;
    SideEndPoint(seg, AtB | SetStart | (sideB1 ? Corner1 : Corner2));
    bool open = true;

    for (TImpost *x : Links.Abutting) {
        if (x == Links.NeighbourB || x == Links.NeighbourE || SideOfBarEnd(x) != side)
            continue;
        const auto [c1, c2] = EndCorners(x, x->EndAtNeighbour(this) == &x->b);
        const Extended d1 = PntDistance(*c1.Point, startCorner);
        const Extended d2 = PntDistance(*c2.Point, startCorner);
        // On a tie the stretch ends and restarts at the second corner.
        TGeoPoint *nearer = d1 < d2 ? c1.Point : c2.Point;
        TGeoPoint *farther = d1 > d2 ? c1.Point : c2.Point;

        if (open) {
            seg.PEnd = nearer;
            seg.BarEnd = this;
            segs.push_back(seg);
            open = false;
            if (x->Kind == TBarKind::FrameBar && Kind == TBarKind::Impost)
                continue;
        }
        seg = TSideSeg{};
        seg.PStart = farther;
        seg.Bar = seg.BarStart = this;
        open = true;
    }
    if (open) {
        seg.BarEnd = this;
        SideEndPoint(seg, AtE | SetEnd | (sideB1 ? Corner2 : Corner1));
        segs.push_back(seg);
    }
}

void TImpost::AddEndFaces(std::vector<TSideSeg> &segs)
{
    // A bar that runs through at an end shows its end face to the opening there.
    const bool hasFaces =
        Kind == TBarKind::Impost || (ProfType == 2 && OVBase && OVBase->GetSysConstruct(ProfSys) == 1);
    if (!hasFaces)
        return;
    auto face = [&](TGeoPoint *from, TGeoPoint *to) {
        TSideSeg seg;
        seg.PStart = from;
        seg.PEnd = to;
        seg.Bar = seg.BarStart = seg.BarEnd = this;
        segs.push_back(seg);
    };
    if (Ends.JointB.Flags == 1)
        face(&b1, &b2);
    if (Ends.JointE.Flags == 1)
        face(&e1, &e2);
}
