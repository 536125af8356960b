// Which side of a bar a hole's abutting bar serves: the two side marks of a hole entry are set
// for a side that faces an opening without a sash and cleared for one that a sash fills. Also
// the connector and cut angle an abutting bar brings to its hole, and where a vent valve sits.
#include "designer/model/bar/Impost.h"

#include "designer/core/CutRecord.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/joint/PointPair.h"
#include "designer/model/opening/VentValve.h"

#include <numbers>

namespace {

// k < 0 selects the first side mark, otherwise the second.
uint8_t SideBit(int k) { return k < 0 ? 1 : 2; }

void SetSide(uint8_t &sides, uint8_t bit, bool clear)
{
    if (clear)
        sides &= static_cast<uint8_t>(~bit);
    else
        sides |= bit;
}

// A direct sash of the frame fills the opening.
bool FilledBySash(const TMainFrame &frame, const TPlane *opening)
{
    for (const TMainFrame *sash : frame.Sashes)
        if (sash->OwnPlane && opening->SharesVertices(sash->OwnPlane.get()))
            return true;
    return false;
}

// The point lies on the frame's outer contour, or at an opening a sash fills that is not p.
bool OuterOrOtherSash(const TMainFrame &frame, TGeoPoint point, const TPlane *p)
{
    for (const TPlane *outer : frame.OuterPlanes)
        if (outer->HasVertexAt(point))
            return true;
    for (const TMainFrame *sash : frame.Sashes)
        if (sash->OwnPlane && sash->OwnPlane->HasVertexAt(point) && !sash->OwnPlane->SharesVertices(p))
            return true;
    return false;
}

// The angle of a bar's cut at the end where it meets y, radians.
double CutAngleAt(const TImpost &x, bool atBegin)
{
    const TGeoPoint end = atBegin ? x.b : x.e;
    const TGeoPoint other = atBegin ? x.e : x.b;
    const TGeoPoint corner = atBegin ? x.b1 : x.e2;
    const TJointKind kind = atBegin ? x.Ends.JointKindB : x.Ends.JointKindE;
    if (kind == TJointKind::Welded)
        return AngleAtVertex(other, corner, end);
    TGeoPoint vertex;
    const TGeoLine cut = atBegin ? LineByPoints(x.b1, x.b2) : LineByPoints(x.e1, x.e2);
    if (!LinesCross(cut, LineByPoints(x.b, x.e), vertex))
        return 0;
    return AngleAtVertex(other, corner, vertex);
}

// Marks the side of q by the first opening with a corner at q: cleared when a sash fills it.
TPlane *MarkSideByOpening(const TImpost &bar, TGeoPoint q, TCutHole &hole, int dir)
{
    if (!bar.Owner)
        return nullptr;
    for (TPlane *opening : bar.Owner->Planes) {
        if (!opening->HasVertexAt(q))
            continue;
        SetSide(hole.Sides, SideBit(bar.SideOfAxis(q) * dir), FilledBySash(*bar.Owner, opening));
        return opening;
    }
    // No opening has a corner there: nothing to mark and nothing for the refinement to use.
    return nullptr;
}

} // namespace

double TImpost::EndCutAngle(const TImpost &x, const TImpost *y)
{
    return CutAngleAt(x, x.Links.NeighbourB == y) * 180 / std::numbers::pi;
}

double TImpost::EndCutAngleDeg(bool atBegin) const { return CutAngleAt(*this, atBegin) * 180 / std::numbers::pi; }

double TImpost::VentValveOffset(const TVentValve &valve, TGeoPoint p, double delta)
{
    const TImpost *bar = valve.GetImpost();
    if (!bar)
        return delta;
    const TGeoPoint c = valve.Centre();
    const TGeoPoint v = UnitVector(bar->b, bar->e);
    const TGeoPoint n = VecTurnedCw(UnitVector(bar->e, bar->b));
    TGeoPoint x; // the origin when the lines do not cross
    LinesCross(LineByPoints(p, TGeoPoint{p.X + v.X, p.Y + v.Y}), LineByPoints(c, TGeoPoint{c.X + n.X, c.Y + n.Y}), x);
    return static_cast<double>(PntDistance(p, x)) * valve.Scale + delta;
}

int32_t TImpost::ConnectorAtJoint(TImpost *bar)
{
    TEndJoint &joint = bar->Links.NeighbourB == this ? bar->Ends.JointB : bar->Ends.JointE;
    if ((joint.Flags & JointFlag::ConnectorChosen) == 0)
        bar->ConnectorArticles();
    return joint.ConnectorId;
}

bool TImpost::HoleSideAtPiece(const std::vector<TPointPair> &pieces, TGeoPoint p, uint8_t &sides, TPlane *&plane,
                              uint8_t mode, const TImpost *bar)
{
    const bool cornerNeighbour = IsCornerNeighbourOf(bar);
    bool match = false;
    for (const TPointPair &piece : pieces) {
        if (cornerNeighbour || (PntEqual(piece.First, piece.Second) && PntEqual(piece.First, &p))) {
            match = true;
            break;
        }
    }
    if (!match)
        return false;
    plane = Owner ? Owner->FindPlaneAtPoint(p) : nullptr;
    const int sigma = SideOfAxis(p);
    const int d = mode == 1 ? (e.X <= b.X ? 1 : -1) : (e.Y <= b.Y ? 1 : -1);
    const int f = mode == 1 ? 1 : -1;
    sides &= static_cast<uint8_t>(~(f * sigma * d < 0 ? 1 : 2));
    return true;
}

TPlane *TImpost::MarkHoleSideH(TGeoPoint q, TCutHole &hole, bool flag)
{
    return MarkSideByOpening(*this, q, hole, e.X > b.X && flag ? -1 : 1);
}

TPlane *TImpost::MarkHoleSideV(TGeoPoint q, TCutHole &hole)
{
    return MarkSideByOpening(*this, q, hole, e.Y <= b.Y ? 1 : -1);
}

void TImpost::RefineHoleSideH(const TPlane *p, TGeoPoint q, TCutHole &hole, const std::vector<TPointPair> &pieces)
{
    if (!p || !Owner)
        return;
    const int s = Owner->HingeSign;
    const int dir = e.X * s <= b.X * s ? 1 : -1;
    for (const TPointPair &piece : pieces) {
        const TGeoPoint start = *piece.First, end = *piece.Second;
        if (!(start.X * s <= q.X * s && q.X * s <= end.X * s) || p->HasVertexAt(start))
            continue;
        SetSide(hole.Sides, SideBit(-(SideOfAxis(q) * dir * s)), OuterOrOtherSash(*Owner, start, p));
        return;
    }
}

void TImpost::RefineHoleSideV(const TPlane *p, TGeoPoint q, TCutHole &hole, const std::vector<TPointPair> &pieces,
                              bool flag)
{
    if (!p || !Owner)
        return;
    const int dir = e.Y <= b.Y || !flag ? 1 : -1;
    for (const TPointPair &piece : pieces) {
        const TGeoPoint start = *piece.First, end = *piece.Second;
        bool encloses = false;
        if (flag) {
            encloses = start.Y <= q.Y && q.Y <= end.Y;
        } else {
            // The foot of q on the piece's line lies on the piece.
            const TGeoPoint u = UnitVector(start, end);
            const Extended t = (q.X - start.X) * u.X + (q.Y - start.Y) * u.Y;
            encloses = PntOnSegment(TGeoPoint{start.X + u.X * t, start.Y + u.Y * t}, start, end);
        }
        if (!encloses || p->HasVertexAt(start))
            continue;
        SetSide(hole.Sides, SideBit(-(SideOfAxis(q) * dir)), OuterOrOtherSash(*Owner, start, p));
        return;
    }
}

TImpost *TImpost::StulpCoverStrip() const
{
    if (!Owner || (Owner->KindCode != TFrameKind::StulpR && Owner->KindCode != TFrameKind::StulpL))
        return nullptr;
    for (TImpost *bar : ParentBars)
        if (bar->IsCoverStrip())
            return bar;
    return nullptr;
}
