// A wooden bar is cut to the millings of its neighbours: where its axis ends at a neighbour, its
// cut length with the tenons and lugs of its ends, the dimension points of an impost measured
// outside the axes, and the corner contacts of its outline.
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Measure.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/bar/ImpostEnds.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WoodGeometry.h"

#include <algorithm>
#include <optional>

namespace {

// Of two candidates the one farther from m; the second on a tie. A missing one loses.
std::optional<TGeoPoint> Farther(const std::optional<TGeoPoint> &first, const std::optional<TGeoPoint> &second,
                                 TGeoPoint m)
{
    if (!first || !second)
        return first ? first : second;
    return PntDistance(*first, m) > PntDistance(*second, m) ? first : second;
}

std::optional<TGeoPoint> Cross(const TGeoLine &l1, const TGeoLine &l2)
{
    // A failed crossing becomes an empty value, which Farther and Nearer pass over in favour of
    // the other candidate.
    TGeoPoint x;
    if (!LinesCross(l1, l2, x))
        return std::nullopt;
    return x;
}

std::optional<TGeoPoint> CrossCircle(TGeoPoint centre, Extended radius, TGeoPoint p, TGeoPoint q, TGeoPoint near)
{
    // A line can cut the circle twice; near tells the lookup which crossing is wanted.
    const TGeoArc circle = CircleAbout(centre, radius);
    TGeoPoint x;
    if (!LineCircleCrossNear(&circle, p, q, near, x))
        return std::nullopt;
    return x;
}

// Of two candidates the one nearer m; the second on a tie.
std::optional<TGeoPoint> Nearer(const std::optional<TGeoPoint> &first, const std::optional<TGeoPoint> &second,
                                TGeoPoint m)
{
    if (!first || !second)
        return first ? first : second;
    return PntDistance(*first, m) < PntDistance(*second, m) ? first : second;
}

bool IsTOrZ(char zt) { return zt == 'T' || zt == 'Z'; }

} // namespace

// Crosses the bar's two milling lines with the neighbour's contour, keeps the crossing farther
// from the middle so that the longer side still reaches, and projects it on the axis. Where
// nothing crosses, the plain end point is returned.
TGeoPoint TWImpost::GetEndExtent(bool atBegin)
{
    // A lasting side effect: Mid is refreshed even when the base method takes over, and the
    // choices of the farther crossing below measure from it.
    Mid = PntMidpoint(b, e);
    TWImpost *q = AsWooden(atBegin ? Links.NeighbourB : Links.NeighbourE);
    if (!q)
        return TImpost::GetEndExtent(atBegin);
    const TGeoPoint end = atBegin ? b : e;
    const uint8_t jointKind = atBegin ? Ends.JointB.Flags : Ends.JointE.Flags;
    const bool jointSet = (atBegin ? Ends.JointKindB : Ends.JointKindE) == TJointKind::Mechanical;
    const TEndMachining &machining = atBegin ? BegMachining : EndMachining;
    TGeoPoint p2, p1, p2d, p1d;
    GetMillingPoints(1, p2, p1, p2d, p1d);
    std::optional<TGeoPoint> kept;

    if (q->IsArc()) {
        if (!q->be)
            return end;
        const TGeoPoint centre = q->be->Centre;
        const Extended R = q->be->Radius;
        // Example: radius 1000, Width 60 and W2 12 give 1042, or 1030 for a neighbour with ZT 'L'.
        const Extended outside = R + q->Width / 2 + (q->ZT == 'L' ? 0 : q->W2);
        if (machining.Kind != 3 && jointSet) {
            Extended radius = outside;
            // Without a lug the bar runs on to the inner side of the arch, less the milling depth.
            // With the same sizes and a depth of 20, a T or Z neighbour gives 1000 - (30 + 12 -
            // 20) = 978. Other shapes use DepthTrans in place of W2.
            if (!(jointKind & WoodJoint::Lug)) {
                const Extended depth = Units(WoodDM ? WoodDM->GetFrezMaxDepth(q->MillSide1.Id) : 0);
                radius = IsTOrZ(q->ZT) ? R - (q->Width / 2 + q->W2 - depth)
                                       : R - (q->Width / 2 + Units(q->MillSide1.DepthTrans) - depth);
            }
            kept = Farther(CrossCircle(centre, radius, p2, p2d, end), CrossCircle(centre, radius, p1, p1d, end), Mid);
        } else {
            // Here the line through the end's two corners is crossed, not the milling lines of the
            // long sides.
            kept = CrossCircle(centre, outside, atBegin ? b1 : e1, atBegin ? b2 : e2, end);
        }
    } else {
        const bool impostLines = Kind == TBarKind::Impost || (machining.Kind == 2 && (jointKind & WoodJoint::Pin));
        TGeoLine qFirst, qSecond, ownFirst, ownSecond;
        q->GetMillingLines(impostLines ? 0 : 1, qFirst, qSecond);
        ownFirst = LineByPoints(p2, p2d);
        ownSecond = LineByPoints(p1, p1d);
        // Mode 2 pairs each of the neighbour's lines with the bar's own line. Modes 0 and 1 first
        // choose one of the neighbour's lines by where it crosses the axis, then cross both own
        // lines with it.
        int mode = 0;
        if (impostLines || (q->ProfType == 2 && OVBase && OVBase->GetSysConstruct(ProfSys) == 1))
            mode = 1;
        else if (q->ProfType != 2 && machining.Kind == 3)
            mode = 2;
        if (mode == 2) {
            kept = Farther(Cross(qFirst, ownFirst), Cross(qSecond, ownSecond), Mid);
        } else {
            const TGeoLine axis = LineByPoints(b, e);
            // Mode 0 the neighbour's line crossing the axis farther from the middle, mode 1 the
            // nearer one; the second on a tie.
            const std::optional<TGeoPoint> a1 = Cross(qFirst, axis), a2 = Cross(qSecond, axis);
            // If just one line crosses the axis it is used in either mode; if neither does, the
            // end stays where it is.
            const TGeoLine *line = a1 ? &qFirst : a2 ? &qSecond : nullptr;
            if (a1 && a2) {
                const Extended d1 = PntDistance(*a1, Mid), d2 = PntDistance(*a2, Mid);
                line = (mode == 0 ? d1 > d2 : d1 < d2) ? &qFirst : &qSecond;
            }
            if (line)
                kept = Farther(Cross(*line, ownFirst), Cross(*line, ownSecond), Mid);
        }
    }
    if (!kept)
        return end;
    // The kept point lies on a side of the bar, off the axis, while EndCutAllowances measures the
    // distance between the two extents along the axis.
    return ProjectPntOnLine(LineByPoints(b, e), *kept);
}

// Gives 0 whenever the neighbour is not wooden or its milling or lengths cannot be found, so
// callers may add the result unchecked.
double TWImpost::TenonLength(const TImpost *neighbour) const
{
    const TWImpost *q = AsWooden(neighbour);
    if (!q || !WoodDM)
        return 0;
    const int32_t frez = FrezOnSide(*q, this, false);
    double pin = 0, lug = 0;
    if (frez == 0 || !WoodDM->GetPinLugLengths(frez, pin, lug))
        return 0;
    return (JointKindAt(neighbour) & WoodJoint::Lug) ? lug : pin;
}

// Converts a tenon measured square to the end edge into its length along the axis: the edge is
// shifted by the tenon and crossed with the axis. With an edge at 45 degrees to the axis 10
// becomes about 14.14; at a square end it stays 10.
void TWImpost::AdjustTenonLength(bool atBegin, double &length)
{
    TImpost *neighbour = atBegin ? Links.NeighbourB : Links.NeighbourE;
    // If the neighbour itself ends on this bar, its meeting point replaces the bar's own end as
    // the starting point.
    const TGeoPoint *abutting = neighbour ? neighbour->EndAtNeighbour(this) : nullptr;
    const TGeoPoint P = abutting ? *abutting : atBegin ? b : e;
    const TGeoPoint u = UnitVector(atBegin ? b1 : e1, atBegin ? b2 : e2);
    const TGeoPoint start = Along(P, VecTurnedCw(u), length);
    TGeoPoint x;
    if (!LinesCross(LineAlong(start, u), LineAlong(P, UnitVector(b, e)), x))
        return;
    const double along = static_cast<double>(PntDistance(P, x));
    // The distance has lost its sign, so a negative length gets it back; had the lines not
    // crossed, length would have stayed unchanged.
    length = length < 0 ? -along : along;
}

// Returns the cut length in mm and reports strip and tenon lengths through the references, which
// are zeroed first so that paths not using them return 0.
double TWImpost::EndCutAllowances(double &stripLength, double &tenonB, double &tenonE)
{
    stripLength = tenonB = tenonE = 0;
    double length = 0;
    if (IsArc()) {
        const double l1 = b1e2 ? static_cast<double>(ArcLength(*b1e2)) : 0;
        const double l2 = e1b2 ? static_cast<double>(ArcLength(*e1b2)) : 0;
        // An arch is measured along the longer of its two sides; a missing side counts as 0.
        length = std::max(l1, l2) * Scale;
    } else {
        const bool plain = ProfType == 2;
        const TGeoPoint pb = plain ? TImpost::GetEndExtent(true) : GetEndExtent(true);
        const TGeoPoint pe = plain ? TImpost::GetEndExtent(false) : GetEndExtent(false);
        length = static_cast<double>(PntDistance(pb, pe)) * Scale;
        if (Kind == TBarKind::Impost) {
            if (IsCoverStrip()) {
                const int32_t strip = OVBase ? OVBase->FindIron(ProfId, QStringLiteral("CRCK"), QString()) : 0;
                if (strip != 0) {
                    TProfileRecord head;
                    OVBase->GetProfDescr(strip, head);
                    // The strip length goes out separately and the returned length is not raised
                    // by BURN.
                    stripLength = length + head.BURN;
                }
            } else if (!plain) {
                // The tenons of an impost are reported but not added to the length, unlike those
                // of other bars below.
                tenonB = TenonLength(Links.NeighbourB);
                tenonE = TenonLength(Links.NeighbourE);
                length += 2 * W_FRZDPT1;
            }
        } else if (!plain) {
            // A machined end loses its tenon, unless it is a door end cut by the end milling.
            const auto tenonAt = [this](const TImpost *neighbour, const TEndMachining &machining) {
                if (!neighbour || neighbour->IsArc())
                    return 0.0;
                const bool cutOff =
                    machining.Kind != 0 && machining.Kind != 4 && !(machining.Kind == 2 && machining.Param == 1);
                return cutOff ? 0.0 : TenonLength(neighbour);
            };
            tenonB = tenonAt(Links.NeighbourB, BegMachining);
            tenonE = tenonAt(Links.NeighbourE, EndMachining);
            // The slope correction must come before the sum, which takes the tenons as measured
            // along the axis. An axis length of 1000, W_FRZDPT1 3 and two tenons of 40 give 1086.
            AdjustTenonLength(true, tenonB);
            AdjustTenonLength(false, tenonE);
            length = 2 * W_FRZDPT1 + tenonB + tenonE + length;
        }
    }
    // The test differs from the one for tenons: kind 2 with Param 1 keeps its tenon and also gets
    // the allowance, while with Param 0 it gets neither. The loop covers arches and cover strips
    // too.
    for (const TEndMachining *machining : {&BegMachining, &EndMachining})
        if (machining->Kind != 0 && machining->Kind != 4 && !(machining->Kind == 2 && machining->Param == 0))
            length += machining->Allowance;
    return length;
}

// The measured-outside points apply to an impost between two wooden neighbours with SizeOutAxes
// set; any other bar gets the base points.
void TWImpost::GetPoints(TGeoPoint &pb, TGeoPoint &pe, TGeoPoint &pb1, TGeoPoint &pb2, TGeoPoint &pe1, TGeoPoint &pe2)
{
    TWImpost *nb = AsWooden(Links.NeighbourB);
    TWImpost *ne = AsWooden(Links.NeighbourE);
    if (!SizeOutAxes || Kind != TBarKind::Impost || !nb || !ne) {
        TImpost::GetPoints(pb, pe, pb1, pb2, pe1, pe2);
        return;
    }
    TGeoLine own2, own1, ownCentre, b2Line, b1Line, bCentre, e2Line, e1Line, eCentre;
    GetMillingCentreLine(1, own2, own1, ownCentre);
    nb->GetMillingCentreLine(1, b2Line, b1Line, bCentre);
    ne->GetMillingCentreLine(1, e2Line, e1Line, eCentre);
    const TGeoPoint m = PntMidpoint(b, e);
    const auto place = [](std::optional<TGeoPoint> x, TGeoPoint &out) {
        // An output whose lines do not cross keeps the value the caller passed in.
        if (x)
            out = *x;
    };
    place(Cross(ownCentre, bCentre), pb);
    place(Cross(ownCentre, eCentre), pe);
    // Of the crossings with the neighbour's two lines the one nearer the middle; the neighbour's
    // side-1 line's on a tie.
    const auto corner = [&](const TGeoLine &own, const TGeoLine &side2, const TGeoLine &side1, TGeoPoint &out) {
        place(Nearer(Cross(own, side2), Cross(own, side1), m), out);
    };
    // The begin and end corners are numbered crosswise: pb1 and pe2 lie on the side-2 line, pb2
    // and pe1 on the side-1 line.
    corner(own2, b2Line, b1Line, pb1);
    corner(own1, b2Line, b1Line, pb2);
    corner(own1, e2Line, e1Line, pe1);
    corner(own2, e2Line, e1Line, pe2);
}

void TWImpost::FindNeighbours()
{
    // Flags and stops are reset even for a bar with no owner. CornerPnt is not cleared, so an
    // entry counts only while its flag bit is set.
    Links.CornerFlags = 0;
    Links.StopB = Links.StopE = nullptr;
    if (!Owner)
        return;
    TGeoPoint *const corners[] = {&b1, &b2, &e1, &e2};
    const uint8_t bits[] = {CornerFlag::PinB1, CornerFlag::PinB2, CornerFlag::PinE1, CornerFlag::PinE2};
    for (TImpost *other : Owner->Bars) {
        // Extension bars are passed over, except the one linked to this bar.
        if (other == this || (other->ExtensionBar && other != LinkedBar))
            continue;
        for (int i = 0; i < 4; ++i)
            if (TGeoPoint *p = other->FindPoint(*corners[i], false)) {
                // A pointer is stored, not a copy of the point. If several bars share the corner,
                // the last one in Owner->Bars wins. The bits stand in the same order as the
                // corners, so index i serves both.
                Links.CornerPnt[i] = p;
                Links.CornerFlags |= bits[i];
            }
    }
}
