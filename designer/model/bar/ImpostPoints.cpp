// Which of its points a point is, which end a neighbour touches, which corner lies across or
// along, and whether points lie on the bar.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"

// Works out which of a bar's points, ends or neighbours a caller means. Points are handed out as
// pointers to the bar's own members, so writing through one changes the bar. Some lookups identify
// a point by its address and others by its position, so a copied point suits only the latter. The
// side tests share one pairing: b1 to e2 is one long side and b2 to e1 the other. The neighbour
// lookups read Links, and the corner-cut methods combine those links with the geometry.
TGeoPoint *TImpost::PointByIndex(int index)
{
    switch (index) {
    case 0: return &b;
    case 1: return &e;
    case 2: return &Mid;
    case 3: return &b1;
    case 4: return &b2;
    case 5: return &e1;
    case 6: return &e2;
    case 7: return &OverlapB2;
    case 8: return &OverlapE1;
    case 9: return &DimPntB;
    case 10: return &DimPntE;
    case 11: return &HandlePnt;
    default: return nullptr;
    }
}

// Compares addresses, so a copy of b1 gives -1. The table must keep the order of PointByIndex,
// because HasOutlineCorner reads 3 to 6 as the four corners.
int TImpost::IndexOfPoint(const TGeoPoint *point) const
{
    const TGeoPoint *const points[] = {&b, &e, &Mid, &b1, &b2, &e1, &e2, &OverlapB2, &OverlapE1,
                                       &DimPntB, &DimPntE, &HandlePnt};
    for (int i = 0; i < 12; ++i)
        if (points[i] == point)
            return i;
    return -1;
}

// The lowest index wins where points coincide: if b1 lies on b, the result is b.
TGeoPoint *TImpost::FindPoint(TGeoPoint p, bool near)
{
    for (int i = 0; i < 12; ++i) {
        TGeoPoint *candidate = PointByIndex(i);
        if (near ? PntNear(&p, candidate) : PntEqual(&p, candidate))
            return candidate;
    }
    return nullptr;
}

bool TImpost::HasOutlineCorner(const TGeoPoint *point)
{
    const int found = IndexOfPoint(FindPoint(*point, true));
    // The search by position can stop at an earlier point in the same place, say b with index 0;
    // the address still identifies the bar's own b1 as 3.
    const int own = IndexOfPoint(point);
    return (found >= 3 && found <= 6) || (own >= 3 && own <= 6);
}

TGlassDescr *TImpost::GlassDescrAtCorner(const TGeoPoint *point)
{
    const std::pair<const TGeoPoint *, TGlassDescr *> corners[] = {
        {&b1, &GlassB1}, {&b2, &GlassB2}, {&e1, &GlassE1}, {&e2, &GlassE2}};
    for (const auto &[corner, glass] : corners)
        if (corner == point || (GeoAbs(corner->X - point->X) < 0.01L && GeoAbs(corner->Y - point->Y) < 0.01L))
            return glass;
    return nullptr;
}

bool TImpost::PointOnAxis(TGeoPoint p) const
{
    return PntOnSegment(p, b, e);
}

bool TImpost::ContainsPoint(TGeoPoint p)
{
    // The twelve named points count even when they lie off the long sides, as b and e do.
    // Otherwise only the outline's long sides match, not the area between them.
    if (FindPoint(p, false))
        return true;
    if (IsArc())
        return PntOnArc(b1e2.get(), ArcPointCount, p) || PntOnArc(e1b2.get(), ArcPointCount, p);
    return PntOnSegment(p, b1, e2) || PntOnSegment(p, b2, e1);
}

bool TImpost::ContainsBoth(TGeoPoint p1, TGeoPoint p2)
{
    return ContainsPoint(p1) && ContainsPoint(p2);
}

// Tests the unbounded lines through the corners, so a point beyond a corner still matches, unlike
// in ContainsPoint. For an arc bar these are the chords.
bool TImpost::PointOnSideLines(TGeoPoint p) const
{
    return GeoAbs(LineValueAt(p, LineByPoints(b1, e2))) < 1e-7L || GeoAbs(LineValueAt(p, LineByPoints(b2, e1))) < 1e-7L;
}

TGeoPoint *TImpost::OtherEnd(const TGeoPoint *end)
{
    return end == &b ? &e : &b;
}

TImpost *TImpost::NeighbourAtEnd(const TGeoPoint *end) const { return end == &b ? Links.NeighbourB : Links.NeighbourE; }

TImpost *TImpost::OtherEndNeighbour(const TGeoPoint *end) const
{
    return end == &b ? Links.NeighbourE : Links.NeighbourB;
}

// Null tells the caller that the bar is linked at neither end. A bar linked at both ends gives b.
TGeoPoint *TImpost::EndAtNeighbour(const TImpost *bar)
{
    if (bar == Links.NeighbourB)
        return &b;
    return bar == Links.NeighbourE ? &e : nullptr;
}

// Has no null result: a bar linked at neither end gives b.
TGeoPoint *TImpost::EndAwayFromNeighbour(const TImpost *bar) { return bar == Links.NeighbourB ? &e : &b; }

TImpost *TImpost::OtherNeighbour(const TImpost *bar) const
{
    return bar == Links.NeighbourB ? Links.NeighbourE : Links.NeighbourB;
}

int32_t TImpost::NbSideOf(const TImpost *bar) const { return bar == Links.NeighbourB ? Links.NbSideB : Links.NbSideE; }

TGeoPoint *TImpost::EndOfCorner(const TGeoPoint *corner)
{
    return corner == &b1 || corner == &b2 ? &b : &e;
}

TGeoPoint *TImpost::EndOfDimPnt(const TGeoPoint *dimPnt)
{
    return dimPnt == &DimPntB ? &b : &e;
}

// The pointers lead into Ends, so a caller can change the joint in place. Both are null when the
// pointer is not this bar's own b or e.
std::pair<TJointKind *, TEndJoint *> TImpost::EndJoint(const TGeoPoint *end)
{
    if (end == &b)
        return {&Ends.JointKindB, &Ends.JointB};
    if (end == &e)
        return {&Ends.JointKindE, &Ends.JointE};
    return {nullptr, nullptr};
}

TGeoPoint *TImpost::CornerAcross(TGeoPoint p)
{
    if (PntEqual(&p, &b1))
        return &b2;
    if (PntEqual(&p, &b2))
        return &b1;
    if (PntEqual(&p, &e1))
        return &e2;
    if (PntEqual(&p, &e2))
        return &e1;
    return nullptr;
}

// Stays on the same long side and goes to the other end, where CornerAcross stays at the end and
// changes sides.
TGeoPoint *TImpost::CornerAlong(TGeoPoint p)
{
    if (PntNear(&p, &b1))
        return &e2;
    if (PntNear(&p, &b2))
        return &e1;
    if (PntNear(&p, &e1))
        return &b2;
    if (PntNear(&p, &e2))
        return &b1;
    if (!ContainsPoint(p))
        return nullptr;
    // A point on the side where an impost abuts: the impost's corner across decides the end.
    for (TImpost *impost : Links.Abutting) {
        if (impost->Kind != TBarKind::Impost)
            continue;
        // Null here means p is not a corner of this impost, so another abutting impost may still
        // decide.
        const TGeoPoint *across = impost->CornerAcross(p);
        if (!across)
            continue;
        // The ends A and B of the long side that holds the point; the stretch from the point
        // that does not cross the impost ends at one of them.
        TGeoPoint q = *across;
        TGeoPoint *A = &b2;
        TGeoPoint *B = &e1;
        if (SideOfAxis(p) == SideOfAxis(b1)) {
            A = &b1;
            B = &e2;
        }
        // Here the side is measured to where the impost's axis crosses it, instead of to the
        // corner across. Without a crossing that corner stays in use.
        if (IsCornerNeighbourOf(impost)) {
            TGeoPoint crossing;
            if (LinesCross(LineByPoints(impost->b, impost->e), LineByPoints(*A, *B), crossing))
                q = crossing;
        }
        // With A at 0 and B at 100 along the side, p at 40 and q at 46 give A; p at 46 and q at 40
        // give B.
        return PntDistance(*A, p) >= PntDistance(*A, q) ? B : A;
    }
    return nullptr;
}

TImpost *TImpost::BarWithSideAt(TGeoPoint p) const
{
    if (Links.NeighbourB && Links.NeighbourB->PointOnSideLines(p))
        return Links.NeighbourB;
    if (Links.NeighbourE && Links.NeighbourE->PointOnSideLines(p))
        return Links.NeighbourE;
    for (TImpost *bar : Links.Abutting)
        if (bar->PointOnSideLines(p))
            return bar;
    return nullptr;
}

bool TImpost::TouchesBar(TGeoPoint p1, TGeoPoint p2, const TImpost *q)
{
    if (q != this && !Links.Abutting.contains(const_cast<TImpost *>(q)))
        return false;
    // Both points must lie on the same side; one on each long side does not count.
    auto onLine = [&](TGeoPoint from, TGeoPoint to) {
        const TGeoLine line = LineByPoints(from, to);
        return PntOnLine(p1, line) && PntOnLine(p2, line);
    };
    auto onArc = [&](const std::unique_ptr<TGeoArc> &arc) {
        return PntOnArc(arc.get(), ArcPointCount, p1) && PntOnArc(arc.get(), ArcPointCount, p2);
    };
    if (IsArc() ? onArc(b1e2) || onArc(e1b2) : onLine(b1, e2) || onLine(b2, e1))
        return true;
    // A sash bar also touches along its overlap line.
    return Owner && Owner->KindCode != TFrameKind::Outer && onLine(OverlapB2, OverlapE1);
}

// Reads the links of x, not this bar's own, so the relation need not hold the other way round.
bool TImpost::IsCornerNeighbourOf(const TImpost *x) const
{
    const TBarLinks &l = x->Links;
    return l.NeighbourB1 == this || l.NeighbourB2 == this || l.NeighbourE1 == this || l.NeighbourE2 == this;
}

bool TImpost::HasCornerNeighboursAt(bool atBegin) const
{
    return atBegin ? Links.NeighbourB1 || Links.NeighbourB2 : Links.NeighbourE1 || Links.NeighbourE2;
}

bool TImpost::CornersOnAxis(const TImpost *other, int32_t &flags, bool atBegin) const
{
    flags = 0;
    const TGeoPoint u0 = UnitVector(other->Mid, other->b);
    bool onAxis = false;
    for (const TGeoPoint *c : {atBegin ? &b1 : &e1, atBegin ? &b2 : &e2}) {
        const TGeoPoint u = UnitVector(other->Mid, *c);
        if (!UnitVecsParallel(u, u0))
            continue;
        onAxis = true;
        // Parallel unit vectors add up to length 2 when they point the same way and to about 0
        // when opposed. A corner towards other's b thus sets 8 and 16, one towards its e sets 32
        // and 64.
        flags |= PntLength(PntAdd(u, u0)) > 0.01L ? 8 | 16 : 32 | 64;
    }
    return onAxis;
}

// The corner returned belongs to x, not to this bar.
TGeoPoint *TImpost::CornerCutBy(TImpost *x, bool atBegin) const
{
    if (!IsCornerNeighbourOf(x))
        return nullptr;
    int32_t flags = 0;
    CornersOnAxis(x, flags, atBegin);
    TGeoPoint *corner = nullptr;
    // The flags only tell the end of x; its links then pick the corner there. If several match,
    // the last one tested wins.
    if ((flags & 8) && x->Links.NeighbourB1 == this)
        corner = &x->b1;
    if ((flags & 16) && x->Links.NeighbourB2 == this)
        corner = &x->b2;
    if ((flags & 32) && x->Links.NeighbourE1 == this)
        corner = &x->e1;
    if ((flags & 64) && x->Links.NeighbourE2 == this)
        corner = &x->e2;
    return corner;
}

int TImpost::EndTouchedBy(const TImpost *other) const
{
    // The begin is tested first, so a bar touched at both ends gives 1.
    if (other->PointOnAxis(b1) || other->PointOnAxis(b2))
        return 1;
    if (other->PointOnAxis(e1) || other->PointOnAxis(e2))
        return 2;
    return 0;
}
