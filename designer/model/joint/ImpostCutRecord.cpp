// The first cutting pass of a bar: its record for production, measured from the end that lies
// first in the view (left, or higher up). Only vertical and horizontal bars are taken; the
// second pass measures any other from its b end.
#include "designer/model/bar/Impost.h"

#include "designer/core/CutRecord.h"
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>
#include <numbers>

namespace {

// Turns one straight or arched bar into a cutting record by first choosing a directed measuring
// line, then expressing every handle, valve, hole and operation as a distance along it.
// FillCutRecord sets up a TCutPass with that line, its weld and burn allowances and the scale, and
// the helpers read it while they append to the record. The pass must therefore be complete before
// any helper runs. The record is built locally and handed over at the end, so a refused bar leaves
// the caller's output untouched.
constexpr uint8_t Vertical = 0x10;
constexpr uint8_t Horizontal = 0x20;

int32_t ProfileIdOf(const TImpost *bar) { return bar ? bar->Prof.ID : 0; }

// On an outer frame the bar's own valves count. On any other frame the valves come from the parent
// frame, and a valve counts only if it sits on one of this bar's parent bars and is aligned to
// this bar.
void FillValves(const TCutPass &pass, TCutRecord &record)
{
    const TImpost &bar = *pass.Bar;
    const TMainFrame &owner = *bar.Owner;
    if (owner.KindCode == TFrameKind::Outer) {
        for (const TVentValve *valve : owner.VentValves)
            if (valve->GetImpost() == &bar)
                record.Valves.append({valve->ProfId, TImpost::VentValveOffset(*valve, pass.P1, pass.D1)});
        return;
    }
    if (!owner.ParentFrame)
        return;
    // n is perpendicular to the bar's axis, so a line through the valve's middle along n meets the
    // measuring line level with the valve.
    const TGeoPoint n = VecTurnedCw(UnitVector(bar.e, bar.b));
    for (const TVentValve *valve : owner.ParentFrame->VentValves) {
        if (!bar.ParentBars.contains(valve->GetImpost()) || valve->GetAlignImpost() != &bar)
            continue;
        const TGeoPoint c{(valve->Corner1.X + valve->Corner2.X) / 2, (valve->Corner1.Y + valve->Corner2.Y) / 2};
        TGeoPoint x; // the origin when the lines do not cross
        LinesCross(LineByPoints(pass.P1, pass.P2), LineByPoints(c, TGeoPoint{c.X + n.X, c.Y + n.Y}), x);
        record.Valves.append({valve->ProfId, pass.Distance(x) + pass.D1});
    }
}

// Operations set by hand on a straight frame bar, measured from either end along the b2-e1
// side; one whose foot falls outside the measuring segment is left out.
void FillOperations(const TCutPass &pass, TCutRecord &record)
{
    const TImpost &bar = *pass.Bar;
    if (bar.Kind != TBarKind::FrameBar || bar.IsArc())
        return;
    for (const TImpostManualSettedOperation &op : bar.ManualOps) {
        TGeoPoint q;
        // Position is in record units, so it is divided by Scale to walk along the drawing;
        // Distance multiplies it back. With Scale 10, Position 300 is 30 drawing units from b2; if
        // b2 projects onto P1, and D1 and Burn are 3 each, the record gets 306.
        if (op.Side == 0) {
            const TGeoPoint u = UnitVector(bar.b, bar.e);
            q = {bar.b2.X + u.X * (op.Position / pass.Scale), bar.b2.Y + u.Y * (op.Position / pass.Scale)};
        } else if (op.Side == 1) {
            const TGeoPoint u = UnitVector(bar.e, bar.b);
            q = {bar.e1.X + u.X * (op.Position / pass.Scale), bar.e1.Y + u.Y * (op.Position / pass.Scale)};
        } else {
            continue;
        }
        const TGeoPoint x = pass.Project(q);
        // Seen from a foot between P1 and P2, the two ends lie in opposite directions; seen from
        // one beyond either end, they lie in the same direction.
        if (VecsNotOpposite(UnitVector(x, pass.P1), UnitVector(x, pass.P2)))
            continue;
        record.Operations.append({pass.Distance(x) + pass.D1 + pass.Burn, op.CodeText()});
    }
}

} // namespace

// Imposts, unwelded ends and bars without a profile base add nothing. Otherwise the angle at the
// end, converted from radians to degrees, selects the weld allowance.
double EndWeldDelta(const TImpost &bar, bool atBegin)
{
    if (bar.Kind == TBarKind::Impost || !bar.OVBase)
        return 0;
    if ((atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE) != TJointKind::Welded)
        return 0;
    const double angle = atBegin ? AngleAtVertex(bar.e, bar.b1, bar.b) : AngleAtVertex(bar.b, bar.e2, bar.e);
    return bar.OVBase->GetWeldDelta(bar.Prof.ID, angle * 180 / std::numbers::pi);
}

// Every nonzero angle class becomes 1, so the record only tells class 0 from the rest.
int32_t EndTypeBit(const TImpost &bar, bool atBegin)
{
    const uint8_t t = atBegin ? bar.CutAngleClass(bar.b1, bar.b2) : bar.CutAngleClass(bar.e1, bar.e2);
    return t == 0 ? 0 : 1;
}

// Keeps the order of the bar's fittings, which matters because callers let the first handle decide
// the free span and the last fixed one the offset. The pointers still belong to the bar's own
// list.
QList<TFittings *> HandleMarkers(const TImpost &bar)
{
    QList<TFittings *> handles;
    for (TFittings *marker : bar.Fittings)
        if (!marker->IsHinge())
            handles.append(marker);
    return handles;
}

// The H reinforcement needs three things: a found entry, a door opening and a constant handle. If
// one is missing, the lookup without a variant decides.
int32_t CutReinforcementId(const TImpost &bar)
{
    if (!bar.OVBase)
        return 0;
    const int32_t ironH = bar.OVBase->FindIron(bar.ProfId, QStringLiteral("IRON"), QStringLiteral("H"));
    if (ironH != 0 && bar.Owner && IsDoorOpening(bar.Owner->OpeningType) && bar.HasConstantHandle())
        return ironH;
    return bar.OVBase->FindIron(bar.ProfId, QStringLiteral("IRON"), QString());
}

uint8_t CutCoverStripMark(const TImpost &bar)
{
    return bar.Owner && bar.Owner->HasCoverStripSashBar() && !bar.ParentBars.isEmpty() &&
           bar.ParentBars.first()->ProfType == 6;
}

// The dot product gives the foot's distance from P1 only because U has unit length. The foot is
// not clamped to the segment: with P1 at (0,0) and U (1,0), q (-4,5) gives (-4,0).
TGeoPoint TCutPass::Project(TGeoPoint q) const
{
    const Extended t = (q.X - P1.X) * U.X + (q.Y - P1.Y) * U.Y;
    return {P1.X + U.X * t, P1.Y + U.Y * t};
}

double TCutPass::Distance(TGeoPoint x) const { return static_cast<double>(PntDistance(x, P1)) * Scale; }

// A foot behind P1 counts as negative: 4 drawing units behind it at Scale 10 give -40.
double TCutPass::SignedDistance(TGeoPoint x) const
{
    return VecsNotOpposite(UnitVector(P1, x), U) ? Distance(x) : -Distance(x);
}

double TCutPass::PositionAllowance() const { return Bar->Kind != TBarKind::Impost ? D1 + Burn : A1; }

// Unlike PositionAllowance, this adds weld and burn only for sash and frame bars, so a door frame
// bar gets just A1.
double TCutPass::HandleAllowance() const
{
    const bool edgeMeasured = Bar->Kind == TBarKind::SashBar || Bar->Kind == TBarKind::FrameBar;
    return (edgeMeasured ? D1 + Burn : 0) + A1;
}

bool TImpost::FillCutRecord(TCutBar &out)
{
    // Owner is dereferenced freely below, so a bar without one must be refused here.
    if (!Owner || (Owner->NonStdFlags & (2 | 4)) != 0)
        return false;
    if ((PosFlags & (Vertical | Horizontal)) == 0)
        return false;

    TCutRecord r;
    TCutPass pass;
    pass.Bar = this;
    pass.Scale = Scale;
    pass.Sign = Owner->HingeSign;
    pass.Burn = Prof.BURN;
    const int32_t s = pass.Sign;
    // Compares the bar's two long sides; the longer becomes the default measuring line, and a tie
    // takes b2-e1.
    const bool longB1 = PntDistance(b1, e2) > PntDistance(b2, e1);

    r.IronLength = ReinforcementLength();
    r.ZT = Prof.ZT;
    r.PaintFlags = ColorMode;
    // If either corner neighbour exists, the pair replaces the single neighbour, and a missing
    // partner is recorded as 0.
    if (Links.NeighbourB1 || Links.NeighbourB2) {
        r.ProfBegin1 = ProfileIdOf(Links.NeighbourB1);
        r.ProfBegin2 = ProfileIdOf(Links.NeighbourB2);
    } else {
        r.ProfBegin1 = ProfileIdOf(Links.NeighbourB);
    }
    if (Links.NeighbourE1 || Links.NeighbourE2) {
        r.ProfEnd1 = ProfileIdOf(Links.NeighbourE1);
        r.ProfEnd2 = ProfileIdOf(Links.NeighbourE2);
    } else {
        r.ProfEnd1 = ProfileIdOf(Links.NeighbourE);
    }
    r.WinTp = static_cast<int8_t>(Owner->OpeningType);
    const double weldB = EndWeldDelta(*this, true), weldE = EndWeldDelta(*this, false);

    r.IronId = CutReinforcementId(*this);

    // The measuring line: the order of its ends follows the view, its ends the bar's kind.
    TGeoPoint a = longB1 ? b1 : b2, z = longB1 ? e2 : e1;
    if (Kind == TBarKind::SashBar) {
        a = DimPntB;
        z = DimPntE;
    }
    // Multiplying X by the hinge sign mirrors the order: with a.X 100 and z.X 500, b comes first
    // for sign 1 and e for sign -1. Differences under 0.0001 are ignored so that rounding on the
    // constant axis does not choose the end.
    pass.FirstAtB =
        (std::fabs(a.X - z.X) >= 0.0001 && a.X * s < z.X * s) || (std::fabs(a.Y - z.Y) >= 0.0001 && a.Y < z.Y);
    // The ends may still be replaced by kind, but the order found above stays.
    TGeoPoint qb = a, qe = z;
    if (Kind == TBarKind::FrameBar && (ZT == 'T' || ZT == 'Z')) {
        qb = DimPntB;
        qe = DimPntE;
    } else if (Kind == TBarKind::Impost) {
        qb = GetEndExtent(true);
        qe = GetEndExtent(false);
    }
    // Points and weld allowances swap together, otherwise D1 would belong to the wrong end. U
    // needs both points in place.
    pass.P1 = pass.FirstAtB ? qb : qe;
    pass.P2 = pass.FirstAtB ? qe : qb;
    pass.U = UnitVector(pass.P1, pass.P2);
    pass.D1 = pass.FirstAtB ? weldB : weldE;
    pass.D2 = pass.FirstAtB ? weldE : weldB;
    const int32_t firstConnector = pass.FirstAtB ? Ends.JointB.ConnectorId : Ends.JointE.ConnectorId;
    if (Kind == TBarKind::Impost && ProfType != 2 && ProfType != 6 && ProfType != 12 && firstConnector != 0)
        pass.A1 = Prof.TECHN;

    r.Length = StoredLength;
    r.ProfId = Prof.ID;
    // The connectors follow the view order, whereas the ProfBegin and ProfEnd fields keep the
    // bar's own b and e.
    r.ConnectorB = firstConnector;
    r.ConnectorE = pass.FirstAtB ? Ends.JointE.ConnectorId : Ends.JointB.ConnectorId;
    r.CoverStrip = CutCoverStripMark(*this);
    r.SashBarMeasure = static_cast<double>(Owner->MeasureSashBar());

    // The holes are scanned from the end that lies first in the view; a horizontal bar's rule wins.
    pass.Horizontal = (PosFlags & Horizontal) != 0;
    if (PosFlags & Vertical)
        pass.ScanAtB = e.Y > b.Y;
    if (pass.Horizontal)
        pass.ScanAtB = e.X * s > b.X * s;

    // This assignment must come before every |= on Flags, including the one in FillCutSashes. A
    // first end of class 0 and a second of another class give 2.
    r.Flags = EndTypeBit(*this, pass.ScanAtB) | EndTypeBit(*this, !pass.ScanAtB) << 1;
    if (pass.Horizontal)
        r.Flags |= 64;
    // Position bit 1 counts only with sign -1 and bit 2 only with sign 1, so mirroring the view
    // swaps which upright gets the mark.
    if (((PosFlags & 1) && s == -1) || ((PosFlags & 2) && s == 1) || (PosFlags & 8) || Kind == TBarKind::Impost)
        r.Flags |= 128;
    if (IsArc())
        r.Flags |= TCutRecord::ArcFlag;
    if (Kind == TBarKind::SashBar)
        r.Flags |= 4;
    if (Kind == TBarKind::FrameBar || Kind == TBarKind::DoorFrameBar)
        r.Flags |= 8;
    r.DrainageMode = static_cast<uint8_t>(Owner->DrainageMode);

    // A handle fixed on the bar: of several, the last one gives the offset.
    const QList<TFittings *> handles = HandleMarkers(*this);
    for (const TFittings *marker : handles) {
        if (marker->PosMode != TFittings::ModeFixed)
            continue;
        r.Flags |= 32;
        r.FrameOption = static_cast<uint8_t>(Owner->ReverseHandle);
        r.HandleHeight = Owner->GetHandleMarkerHeight();
        const TGeoPoint x = pass.Project(marker->Centre);
        const auto fromP2 = [&] { return static_cast<double>(PntDistance(x, pass.P2)) * Scale + pass.D2 + pass.Burn; };
        const auto fromP1 = [&] { return pass.Distance(x) + pass.D1 + pass.Burn; };
        // The offset runs from the end with the smaller Y, or the smaller signed X, with that
        // end's own weld allowance. For P1.Y 0, P2.Y 200, a foot at 80, Scale 10, and D1 and Burn
        // of 3 each, it is 806.
        if (PosFlags & Vertical)
            r.HandleOffset = pass.P2.Y <= pass.P1.Y ? fromP2() : fromP1();
        if (pass.Horizontal)
            r.HandleOffset = pass.P2.X * s <= pass.P1.X * s ? fromP2() : fromP1();
        r.LockElemId = Owner->FindLockElement();
    }

    // Only the first handle is asked. The span covers the whole measuring line, shifted by the
    // allowance at P1: 200 units at Scale 10 with D1 and Burn of 3 each run from 6 to 2006.
    if (!handles.isEmpty() &&
        (handles.first()->PosMode == TFittings::ModeFree || handles.first()->PosMode == TFittings::ModeMiddle)) {
        r.FreeSpanEnd = static_cast<double>(PntDistance(pass.P2, pass.P1)) * Scale + pass.D1 + pass.Burn;
        r.FreeSpanStart = pass.D1 + pass.Burn;
        r.FreeSpanSet = 1;
    }

    TPosList handlePositions, sashNumbers;
    // Fails when free handles lie on both sides of the bar. It runs after the bar's own handles,
    // so a lock element found through the sashes replaces theirs.
    if (!FillCutSashes(pass, r, handlePositions, sashNumbers))
        return false;
    FillValves(pass, r);
    FillCutHoles(pass, r);
    FillOperations(pass, r);

    TCutArc arc;
    if (IsArc() && be) {
        GetArcParams(arc.Radius, arc.Height, arc.Chord);
        FillArcBlankData(*this, arc);
    }

    r.FirstPass = 1;
    out.Record = std::move(r);
    out.Arc = arc;
    out.Handles = std::move(handlePositions);
    out.Sashes = std::move(sashNumbers);
    // The angles follow the same view order as P1 and P2.
    out.Angle1 = EndCutAngleDeg(pass.FirstAtB);
    out.Angle2 = EndCutAngleDeg(!pass.FirstAtB);
    return true;
}
