// The overlay strip of a wood-aluminium bar: its edge lines, its length between the neighbours'
// overlays, its end angles and its drawing.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WoodGeometry.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The foot of the perpendicular from p onto the line.
TGeoPoint FootOnLine(TGeoPoint p, const TGeoLine &l)
{
    const Extended norm = l.A * l.A + l.B * l.B;
    if (norm == 0)
        return p;
    // The coefficients need not be normalised: for A=0, B=2, C=-6 and p=(5,7), t is 8/4=2 and the
    // foot is (5,3).
    const Extended t = (l.A * p.X + l.B * p.Y + l.C) / norm;
    return {p.X - t * l.A, p.Y - t * l.B};
}

// The line moved by distance along its normal towards the point (away for a negative distance).
TGeoLine ShiftedTowards(const TGeoLine &l, TGeoPoint towards, Extended distance)
{
    const TGeoPoint foot = FootOnLine(towards, l);
    const Extended gap = PntDistance(foot, towards);
    // A point on the line itself gives no direction to move in, so the line stays where it is and
    // the division by gap is avoided.
    if (gap == 0)
        return l;
    const TGeoPoint dir = PntScale(PntSub(towards, foot), 1 / gap);
    const TGeoPoint p = PntAdd(foot, PntScale(dir, distance));
    return LineByPoints(p, PntAdd(p, LineDirection(l)));
}

std::optional<TGeoPoint> CrossingOf(const TGeoLine &a, const TGeoLine &b)
{
    TGeoPoint p;
    if (!LinesCross(a, b, p))
        return std::nullopt;
    return p;
}

// Whether the point lies on the same side of the bar's axis as p.
bool SameSideOfAxis(const TImpost &bar, TGeoPoint q, TGeoPoint p)
{
    return SideOfLine(bar.b, bar.e, q) == SideOfLine(bar.b, bar.e, p);
}

// The neighbour's edge line that faces the point: of first and second, the one whose foot of the
// perpendicular from the neighbour's begin lies on the point's side of its axis.
const TGeoLine &FacingLine(const TImpost &neighbour, const TGeoLine &first, const TGeoLine &second, TGeoPoint p)
{
    // Only first is tested; second is the answer whenever that test fails, so the order of the two
    // arguments can decide the result. The reference returned is to an argument, so callers copy
    // it.
    return SameSideOfAxis(neighbour, FootOnLine(neighbour.b, first), p) ? first : second;
}

} // namespace

// Works in signed offsets from the axis midpoint along the normal: the two milling points give the
// bar's faces, and both edge lines run parallel to the axis at offsets derived from them.
void TWAImpost::GetOverlayEdgeLines(TGeoLine &a, TGeoLine &b)
{
    const TAxisFrame axis = AxisOf(*this);
    // Sizes are in millimetres and the geometry in drawing units; a scale of 0 turns every size
    // into 0 instead of dividing by it.
    const auto units = [this](double mm) { return Scale != 0 ? mm / Scale : 0.0; };
    TGeoPoint p2 = axis.M, p1 = axis.M, p2d, p1d;
    GetMillingPoints(1, p2, p1, p2d, p1d);
    // Signed offsets along the normal: side 1 lies towards minus n.
    const Extended s1 = PntDot(PntSub(p1, axis.M), axis.N);
    const Extended s2 = PntDot(PntSub(p2, axis.M), axis.N);
    // A distance moved from offset s towards the midpoint.
    const auto towardsMid = [](Extended s, Extended distance) { return s < 0 ? s + distance : s - distance; };
    const auto lineAt = [&axis](Extended s) {
        const TGeoPoint p = PntAdd(axis.M, PntScale(axis.N, s));
        return LineByPoints(p, PntAdd(p, axis.D));
    };
    // Bit 2 fixes the strip to one side, and side 1 wins when both carry it. With s1=-40, a depth
    // of 5 and a width of 60 in units, a lies at -35 and b at +25.
    if (SideOverlayType1 & 2) {
        const Extended sa = towardsMid(s1, units(SideAlDepth1));
        a = lineAt(sa);
        b = lineAt(towardsMid(sa, units(OverlayWidth)));
    } else if (SideOverlayType2 & 2) {
        const Extended sb = towardsMid(s2, units(SideAlDepth2));
        b = lineAt(sb);
        a = lineAt(towardsMid(sb, units(OverlayWidth)));
    } else {
        // With neither side fixed, OverlayWidth plays no part: each edge is set in from its own
        // face, so the width follows from the bar and the two depths.
        b = lineAt(towardsMid(s2, units(SideAlDepth2)));
        a = lineAt(towardsMid(s1, units(SideAlDepth1)));
    }
}

// Crosses both edge lines with the neighbours' lines, projects the four corners onto the axis and
// measures between the outermost ones, in millimetres.
double TWAImpost::CalcOverlayLength()
{
    // Cleared first, so that every early return below leaves the stored length at 0 too, not at
    // the value of an earlier call.
    OverlayLength = 0;
    TWAImpost *nb = AsWoodAlu(Links.NeighbourB);
    TWAImpost *ne = AsWoodAlu(Links.NeighbourE);
    if (!Links.NeighbourB || !Links.NeighbourE)
        return 0;
    // A neighbour without an overlay of its own gives no line to end on.
    if (!nb || !ne)
        return 0;
    TGeoLine a0, b0, a1, b1, a2, b2;
    GetOverlayEdgeLines(a0, b0);
    nb->GetOverlayEdgeLines(a1, b1);
    ne->GetOverlayEdgeLines(a2, b2);
    // The lines A0 and B0 end on at each end.
    TGeoLine atBegin[2] = {a1, b1}, atEnd[2] = {a2, b2};
    // Other kinds keep A0 paired with the neighbour's A and B0 with its B. An impost ends both of
    // its edges on the single neighbour edge that faces its midpoint.
    if (Kind == TBarKind::Impost) {
        const auto facing = [this](const TWAImpost &n, const TGeoLine &a, const TGeoLine &b) {
            TGeoLine edge = FacingLine(n, a, b, PntMidpoint(this->b, this->e));
            // Unless this is a cover strip, the edge moves towards the neighbour's midpoint by the
            // run of its slanted edge over this overlay's depth: 45 degrees and a depth of 12 at
            // scale 2 give 6 units.
            if (!IsCoverStrip()) {
                const double shift =
                    std::tan(n.EdgeAngle1 * std::numbers::pi / 180) * OverlayDepth / (Scale != 0 ? Scale : 1);
                edge = ShiftedTowards(edge, PntMidpoint(n.b, n.e), shift);
            }
            return edge;
        };
        atBegin[0] = atBegin[1] = facing(*nb, a1, b1);
        atEnd[0] = atEnd[1] = facing(*ne, a2, b2);
    }
    // The order matters below: entries 0 and 1 are the begin corners from A0 and B0, 2 and 3 the
    // end corners.
    const std::optional<TGeoPoint> corners[4] = {CrossingOf(a0, atBegin[0]), CrossingOf(b0, atBegin[1]),
                                                 CrossingOf(a0, atEnd[0]), CrossingOf(b0, atEnd[1])};
    for (const auto &c : corners)
        if (!c)
            return 0;
    const TGeoLine axis = LineByPoints(b, e);
    const TGeoPoint mid = PntMidpoint(b, e);
    // Of an end's two projected corners the one farther from the midpoint; B0's on a tie.
    const auto farther = [&](TGeoPoint fromA, TGeoPoint fromB) {
        const TGeoPoint pa = FootOnLine(fromA, axis), pb = FootOnLine(fromB, axis);
        return PntDistance(pa, mid) > PntDistance(pb, mid) ? pa : pb;
    };
    // A slanted end thus counts at its longer edge: projections 500 and 480 units from the
    // midpoint give 500.
    const TGeoPoint begin = farther(*corners[0], *corners[1]);
    const TGeoPoint end = farther(*corners[2], *corners[3]);
    double length = static_cast<double>(PntDistance(begin, end)) * Scale;
    // Where the lookup finds a cap for the profile, the strip grows by twice its TECHN, so 1000
    // with a TECHN of 3 becomes 1006. Without OVBase the measured length stands.
    if (IsCoverStrip() && OVBase) {
        if (const int32_t cap = OVBase->FindIron(ProfId, QStringLiteral("WANK"), QStringLiteral("S")); cap != 0) {
            TProfileRecord record;
            OVBase->GetProfDescr(cap, record);
            length += 2 * record.TECHN;
        }
    }
    OverlayLength = length;
    return OverlayLength;
}

// An angle whose neighbour is absent, or has no end meeting this bar, is left as the caller set
// it, so both arguments need a value beforehand.
void TWAImpost::GetOverlayEndAngles(double &atBegin, double &atEnd) const
{
    const bool mitred = Kind != TBarKind::Impost;
    const auto angleAt = [this, mitred](TImpost *n, TGeoPoint p, TGeoPoint other) -> std::optional<double> {
        if (!n)
            return std::nullopt;
        const TGeoPoint u = UnitVector(p, other);
        TGeoPoint v;
        if (mitred) {
            const TGeoPoint *near = n->EndAtNeighbour(this);
            if (!near)
                return std::nullopt;
            // The end is recognised by its address, so EndAtNeighbour has to point into n itself;
            // v then runs from the shared corner along the neighbour.
            const TGeoPoint far = near == &n->b ? n->e : n->b;
            v = UnitVector(*near, far);
        } else {
            v = UnitVector(n->b, n->e);
        }
        // Both directions are laid off from p, so only they count, not whether the bars touch
        // there. A square corner gives 90, halved to 45 for a mitre, while an impost keeps the
        // full angle to its neighbour's begin-to-end direction.
        return AngleAtVertexDeg(PntAdd(p, u), PntAdd(p, v), p) / (mitred ? 2 : 1);
    };
    if (const auto a = angleAt(Links.NeighbourB, b, e))
        atBegin = *a;
    if (const auto a = angleAt(Links.NeighbourE, e, b))
        atEnd = *a;
}

// Appends two points to the caller's list when the strip can be built, and paints it only if a
// device context is given; a null dc just collects the points.
void TWAImpost::DrawOverlay(vh::gdi::DeviceContext *dc, std::vector<TGeoPoint> &points)
{
    TWAImpost *nb = AsWoodAlu(Links.NeighbourB);
    TWAImpost *ne = AsWoodAlu(Links.NeighbourE);
    if (!nb || !ne || IsCoverStrip())
        return;
    TGeoLine a0, b0, a1, b1, a2, b2;
    GetOverlayEdgeLines(a0, b0);
    nb->GetOverlayEdgeLines(a1, b1);
    ne->GetOverlayEdgeLines(a2, b2);
    std::array<std::optional<TGeoPoint>, 4> p;
    std::optional<TGeoPoint> xBegin, xEnd;
    if (Kind != TBarKind::Impost) {
        // The corners run round the outline: A begin, B begin, B end, A end. This differs from the
        // order in CalcOverlayLength, and the polygon would cross itself without it.
        p = {CrossingOf(a0, a1), CrossingOf(b0, b1), CrossingOf(b0, b2), CrossingOf(a0, a2)};
    } else {
        // The drawing tests B first, so it may take the other line than the length does.
        const TGeoPoint mid = PntMidpoint(b, e);
        const TGeoLine eb = FacingLine(*nb, b1, a1, mid);
        const TGeoLine ee = FacingLine(*ne, b2, a2, mid);
        p = {CrossingOf(a0, eb), CrossingOf(b0, eb), CrossingOf(b0, ee), CrossingOf(a0, ee)};
        // The line midway between a bar's two overlay edges, found from the foot of its midpoint
        // on one edge and that foot's own foot on the other.
        const auto centreOf = [](TWAImpost &bar) {
            TGeoLine a, b;
            bar.GetOverlayEdgeLines(a, b);
            const TGeoPoint fa = FootOnLine(PntMidpoint(bar.b, bar.e), a), fb = FootOnLine(fa, b);
            const TGeoPoint c = PntMidpoint(fa, fb);
            return LineByPoints(c, PntAdd(c, UnitVector(bar.b, bar.e)));
        };
        const TGeoPoint fa = FootOnLine(mid, a0), fb = FootOnLine(fa, b0);
        const TGeoPoint c = PntMidpoint(fa, fb);
        const TGeoLine centre = LineByPoints(c, PntAdd(c, UnitVector(b, e)));
        // A neighbour that is itself an impost is met at its centre line, any other at one of its
        // two edge lines.
        const auto otherLine = [&](TWAImpost &n, const TGeoLine &a, const TGeoLine &bLine, const TGeoLine &facing) {
            if (n.Kind == TBarKind::Impost)
                return centreOf(n);
            return LineCompare(facing, bLine) ? a : bLine;
        };
        xBegin = CrossingOf(centre, otherLine(*nb, a1, b1, eb));
        xEnd = CrossingOf(centre, otherLine(*ne, a2, b2, ee));
        if (!xBegin || !xEnd)
            return;
    }
    // All corners are checked before the first drawing call, so a strip with a missing crossing
    // leaves neither a partial outline nor points.
    for (const auto &corner : p)
        if (!corner)
            return;
    if (dc) {
        const std::array<vh::gdi::TPoint, 4> outline = {PntToTPoint(*p[1]), PntToTPoint(*p[2]), PntToTPoint(*p[3]),
                                                        PntToTPoint(*p[0])};
        // The white fill covers what was drawn beneath; the outline has to follow it or it would
        // be painted over.
        dc->FillRgn(vh::gdi::Region::polygon(outline, vh::gdi::FillMode::Winding),
                    vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
        const vh::gdi::TPoint first = PntToTPoint(*p[0]);
        dc->MoveTo(first.X, first.Y);
        // Ending on index 0 closes the outline at the corner where MoveTo began.
        for (int i : {1, 2, 3, 0}) {
            const vh::gdi::TPoint q = PntToTPoint(*p[size_t(i)]);
            dc->LineTo(q.X, q.Y);
        }
    }
    // xBegin and xEnd are set only for an impost and were checked above; other kinds hand over the
    // two ends of their B edge.
    if (Kind == TBarKind::Impost) {
        points.push_back(*xBegin);
        points.push_back(*xEnd);
    } else {
        points.push_back(*p[1]);
        points.push_back(*p[2]);
    }
}
