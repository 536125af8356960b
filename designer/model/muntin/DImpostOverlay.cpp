// A decorative bar's overlay geometry: its ends on the light of the opening, the overlay end
// points and the end allowances of each overlay piece.
#include "designer/model/muntin/DImpost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Rays.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/DescrUtils.h"

#include <cmath>

namespace {

// The unit normal (y, -x) of a direction.
TGeoPoint UnitNormal(TGeoPoint u) { return VectNormalize({u.Y, -u.X}); }

// A bar of a wooden frame (wood-aluminium ones too) other than a decorative bar: its glass
// lines come from its milling.
bool IsWoodenBar(const TImpost *bar)
{
    return bar->Owner && bar->Owner->WoodKind() != TWoodKind::None && !AsDecor(bar);
}

bool IsPlainWoodenBar(const TImpost *bar) { return IsWoodenBar(bar) && bar->Owner->WoodKind() == TWoodKind::Wood; }

// The line parallel to the bar's axis through p.
TGeoLine ParallelThrough(const TImpost *bar, TGeoPoint p) { return LineByPoints(p, PntAdd(p, PntSub(bar->e, bar->b))); }

// How far a wooden bar's glass lines stand off its axis: half its width and the glass milling of
// the b1 side, or of the other side.
double GlassLineOffset(const TImpost *bar, bool b1Side) { return bar->Width / 2 + bar->GlassMillingDepth(b1Side); }

// The glass arc of a wooden arc bar on its b1 side (or the other side): concentric with its axis
// arc, the radius moved outward or inward toward that side.
TGeoArc GlassArc(const TImpost *bar, bool b1Side)
{
    TGeoArc arc;
    arc.Centre = bar->be->Centre;
    // The b1 side is the outer one when b1 lies farther from the centre than the axis arc does.
    const bool b1Outside = PntDistance(bar->b1, arc.Centre) > bar->be->Radius;
    const double offset = GlassLineOffset(bar, b1Side);
    // The radius grows when the requested side is the outer one and shrinks otherwise. With radius
    // 1000, b1 outside and an offset of 30 on both sides, the b1 side gives 1030 and the other
    // side 970. The bar's be must be set; OverlayEnd checks that before calling.
    arc.Radius = bar->be->Radius + ((b1Outside == b1Side) ? offset : -offset);
    return arc;
}

} // namespace

QString TDImpost::FrameColorVariant(int which) const
{
    QString color = Owner ? GetDescrVariant(Owner->PaintText, which) : QString();
    // A text of the bare marker is left as it is; the marker is removed only from longer texts.
    if (color.size() > 2)
        color.remove(QStringLiteral("@@"));
    return color;
}

bool TDImpost::BeadSide(bool outside) const
{
    // Without an owner the flag counts as not 1, which puts the bead on the outside face.
    const bool flag1 = Owner && Owner->GetOpeningSideFlag() == 1;
    return outside ? !flag1 : flag1;
}

bool TDImpost::IsRen(const QString &color) const
{
    // Without FurDM the answer is false, and ColorFlags then gives every non-empty colour the
    // value 1.
    return !color.isEmpty() && FurDM && FurDM->GetColorSystem(color) == 2;
}

uint8_t TDImpost::ColorFlags(const QString &color) const
{
    if (color.isEmpty())
        return 0;
    return IsRen(color) ? 4 : 1;
}

void TDImpost::JoinEnd(const TGeoPoint *end, TImpost *neighbour)
{
    // The end is recognised by address, so the caller must pass a pointer to this bar's own b or
    // e; a copy with equal coordinates would be treated as e. A null neighbour is not decorative
    // either and also tries the light contour first.
    if (!AsDecor(neighbour) && JoinEndToLight(end == &b))
        return;
    TImpost::JoinEnd(end, neighbour);
}

void TDImpost::JoinEndOutline(TImpost *neighbour, const TGeoPoint *end)
{
    if (!AsDecor(neighbour) && JoinEndToLight(end == &b))
        return;
    TImpost::JoinEndOutline(neighbour, end);
}

bool TDImpost::JoinEndToLight(bool atBegin)
{
    if (!Owner)
        return false;
    // The opening is found by the bar's middle, so Mid must be up to date before an end is joined.
    const TPlane *plane = FindFreePlaneAt(Owner, static_cast<int>(std::lround(static_cast<double>(Mid.X))),
                                          static_cast<int>(std::lround(static_cast<double>(Mid.Y))));
    if (!plane)
        return false;
    TGeoPoint &corner1 = atBegin ? b1 : e1;
    TGeoPoint &corner2 = atBegin ? b2 : e2;
    const TGeoPoint p = atBegin ? b : e;
    // The neighbour and the point are those of the opposite end: the rays start there and run back
    // toward the end being joined.
    const TImpost *q = atBegin ? Links.NeighbourE : Links.NeighbourB;
    const TGeoPoint r = atBegin ? e : b;
    const std::vector<TPrimInf> light = plane->LightContour(0);
    if (light.empty())
        return false;
    const TGeoPoint u = UnitVector(b, e);
    const Extended halfWidth = Width / 2;

    // From each start point, moved onto the far neighbour's edge, a ray toward this end.
    const auto cast = [&](TGeoPoint start, TGeoPoint along, TGeoPoint ray, TGeoPoint &corner, int &index) {
        // A straight far neighbour shifts the start along the bar's side line to its glass-side
        // edge. With an arc neighbour, or none, the ray starts beside the far end point itself.
        if (q && !q->IsArc())
            start = CrossNeighbourEdge(start, PntAdd(start, along), q, p);
        TGeoPoint hit;
        int segment = -1;
        // When the ray hits nothing, the corner keeps its old position and the index stays -1,
        // which later rules out the shared-vertex case.
        if (NearestRayHit(light, start, ray, hit, segment)) {
            corner = hit;
            index = segment;
        }
    };
    int i1 = -1;
    int i2 = -1;
    if (!IsArc()) {
        // The normal turns with the end, which keeps the outline order b1, b2, e1, e2 running
        // round the bar. For b (0, 0), e (100, 0) and width 10, the rays for b1 and e2 run along y
        // = 5 and those for b2 and e1 along y = -5.
        const TGeoPoint n = UnitNormal(atBegin ? u : PntNeg(u));
        const TGeoPoint ray = atBegin ? PntNeg(u) : u;
        cast(PntAdd(r, PntScale(n, halfWidth)), u, ray, corner2, i2);
        cast(PntSub(r, PntScale(n, halfWidth)), u, ray, corner1, i1);
    } else {
        // For an arc bar the rays run along the normal of the chord b-e instead of along the
        // chord. They start half a width to either side of the far end point, and the direction is
        // the same for both ends.
        const TGeoPoint n = UnitNormal(PntNeg(u));
        cast(PntAdd(r, PntScale(u, halfWidth)), n, n, corner2, i2);
        cast(PntSub(r, PntScale(u, halfWidth)), n, n, corner1, i1);
    }

    TGeoPoint &contour = atBegin ? ContourB : ContourE;
    uint8_t &onCorner = atBegin ? ContourBCorner : ContourECorner;
    if (i1 >= 0 && i2 >= 0 && i1 != i2) {
        // The two sides met neighbouring segments: the vertex they share, across the wrap too.
        const int d = i2 - i1;
        // Segments 2 and 3 (d = 1) share the End of 2, and 3 and 2 (d = -1) the Start of 3. In a
        // contour of six segments, 5 and 0 give d = -5 and the End of 5, while 0 and 5 give d = 5
        // and the Start of 0.
        contour = (d == 1 || d < -1) ? light[size_t(i1)].End : light[size_t(i1)].Start;
        onCorner = 1;
    } else {
        // Used when both sides met the same segment, and also when one of the rays found nothing.
        contour = PntMidpoint(corner1, corner2);
        onCorner = 0;
    }
    return true;
}

TGeoPoint TDImpost::CrossNeighbourEdge(TGeoPoint p1, TGeoPoint p2, const TImpost *q, TGeoPoint near)
{
    // The edges are built from the straight line through q's end points, so q must be non-null and
    // not an arc, as the caller in JoinEndToLight ensures.
    const TGeoPoint n = UnitNormal(UnitVector(q->b, q->e));
    const auto edge = [&](Extended offset) {
        const TGeoPoint shift = PntScale(n, offset);
        return LineByPoints(PntAdd(q->b, shift), PntAdd(q->e, shift));
    };
    TGeoLine edges[2];
    // A wooden bar can be milled differently on its two sides, so each edge gets its own offset;
    // the b1 side lies against the normal, hence the minus. Other bars use one distance for both
    // sides.
    if (IsWoodenBar(q)) {
        edges[0] = edge(-GlassLineOffset(q, true));
        edges[1] = edge(GlassLineOffset(q, false));
    } else {
        const double d = q->Width / 2 + q->W2 + 1;
        edges[0] = edge(d);
        edges[1] = edge(-d);
    }
    const TGeoLine line = LineByPoints(p1, p2);
    // This starting distance is also a limit: a crossing at 1e8 or farther is not taken.
    Extended best = 1e8;
    TGeoPoint result;
    for (const TGeoLine &edgeLine : edges) {
        TGeoPoint x;
        if (LinesCross(line, edgeLine, x) && PntDistance(x, near) < best) {
            best = PntDistance(x, near);
            result = x;
        }
    }
    return result;
}

std::optional<TGeoPoint> TDImpost::OverlayEnd(bool atBegin) const
{
    // Here the neighbour at the same end counts, unlike in JoinEndToLight, which starts from the
    // opposite one.
    const TImpost *q = atBegin ? Links.NeighbourB : Links.NeighbourE;
    if (!q)
        return std::nullopt;
    const TGeoPoint end = atBegin ? b : e;
    // Against another decorative bar the overlay runs to the axis point itself, with no correction
    // for the neighbour's width.
    if (q->ProfType == DecorRole)
        return end;
    const TGeoPoint u = UnitVector(b, e);
    // Projects a point at right angles onto the bar's axis: with b (0, 0) and e (100, 0), the
    // point (98, 5) gives (98, 0).
    const auto foot = [&](TGeoPoint p) { return PntAdd(b, PntScale(u, PntDot(PntSub(p, b), u))); };
    // Picks the candidate farther from the middle, which gives the longer overlay; on a tie the
    // first one is taken.
    const auto farther = [&](TGeoPoint x1, TGeoPoint x2) {
        return PntDistance(Mid, x2) <= PntDistance(Mid, x1) ? x1 : x2;
    };
    if (IsPlainWoodenBar(q)) {
        if (!q->IsArc() || !q->be) {
            // The glass line on this bar's side of the neighbour.
            const TGeoPoint c = PntMidpoint(q->b, q->e);
            const TGeoPoint n = UnitNormal(UnitVector(q->b, q->e));
            // The side of q on which this bar lies is found by comparing this bar's middle with
            // q's corner b1 against q's axis. It selects both the milling depth and the direction
            // of the shift, with the same signs as in CrossNeighbourEdge.
            const bool b1Side = q->SideOfAxis(Mid) == q->SideOfAxis(q->b1);
            const TGeoPoint through = b1Side ? PntSub(c, PntScale(n, GlassLineOffset(q, true)))
                                             : PntAdd(c, PntScale(n, GlassLineOffset(q, false)));
            TGeoPoint x;
            LinesCross(LineByPoints(b, e), ParallelThrough(q, through), x);
            return x;
        }
        const TGeoArc arcs[2] = {GlassArc(q, true), GlassArc(q, false)};
        TGeoPoint x1, x2;
        LineCircleCrossNear(&arcs[0], b, e, end, x1);
        LineCircleCrossNear(&arcs[1], b, e, end, x2);
        // Of the two glass arcs, the one whose crossing with the axis is nearer to the bar's
        // middle is the one facing this bar.
        const TGeoArc &arc = PntDistance(Mid, x2) > PntDistance(Mid, x1) ? arcs[0] : arcs[1];
        // The chosen arc is crossed with both side lines of the bar, b1-e2 and b2-e1, because a
        // curved neighbour meets them at different lengths. The farther crossing, projected onto
        // the axis, becomes the end.
        TGeoPoint y1, y2;
        LineCircleCrossNear(&arc, b1, e2, end, y1);
        LineCircleCrossNear(&arc, b2, e1, end, y2);
        return foot(farther(y1, y2));
    }
    // A plastic, wood-aluminium or any other bar: the foot of the end corner farther from the
    // middle, so that the overlay covers the longer side.
    return atBegin ? farther(foot(b1), foot(b2)) : farther(foot(e1), foot(e2));
}

void TDImpost::CalcOverlayEnds()
{
    // An end without a neighbour yields no point and leaves its DimPnt as it was.
    if (const std::optional<TGeoPoint> p = OverlayEnd(true))
        DimPntB = *p;
    if (const std::optional<TGeoPoint> p = OverlayEnd(false))
        DimPntE = *p;
}

double TDImpost::EndAllowance(bool beadSide, bool atBegin, bool outside, double height, float &outAngle,
                              double *outDelta) const
{
    const TImpost *q = atBegin ? Links.NeighbourB : Links.NeighbourE;
    // The zeros stand when no profile applies, and the formula then gives an allowance of 0.
    double a = 0, d = 0, f = 0;
    // Collects the angle a, the gap d and the addition f from the profile the piece butts against.
    // A REN colour increases d by P_LAMIN_NST_DELTA.
    const auto take = [&](const TProfileRecord &head, const QString &color) {
        a = head.P_OUT_ANGLE;
        d = head.P_LAMIN_DELTA;
        if (IsRen(color))
            d += head.P_LAMIN_NST_DELTA;
        f = head.P_FALSH_DELTA;
    };
    const uint8_t openingSide = Owner ? Owner->GetOpeningSideFlag() : 0;
    // A decorative neighbour takes precedence over the bead. Its overlay on the same face is used,
    // with the colour taken from this bar; if it has no overlay there, the allowance stays 0.
    if (const TDImpost *decor = AsDecor(q)) {
        QString outsideColor, insideColor;
        GetSideColors(outsideColor, insideColor);
        const TProfileRecord &head = decor->FaceProf(outside);
        if (head.ID != -1)
            take(head, outside ? outsideColor : insideColor);
    } else if (beadSide) {
        // Against the glazing bead of the opening's glass.
        const TPlane *plane = Owner ? FindFreePlaneAt(Owner, static_cast<int>(std::lround(double(Mid.X))),
                                                      static_cast<int>(std::lround(double(Mid.Y))))
                                    : nullptr;
        // The bead's profile is reached through the glass of the opening, so this case does not
        // depend on a neighbour being linked.
        const TGlassDescr *glass = plane ? plane->GetGlassDescr() : nullptr;
        if (glass && OVBase) {
            TProfileRecord bead;
            OVBase->GetProfDescr(glass->IdShtp, bead);
            take(bead, FrameColorVariant(openingSide));
        }
    } else if (q) {
        // The colour variant is the opposite of the bead side's: with opening side flag 0 the bead
        // reads variant 0 and this side variant 1, and with flag 1 it is the other way round.
        take(q->Prof, FrameColorVariant(openingSide != 1 ? 1 : 0));
    }
    outAngle = static_cast<float>(a);
    if (outDelta)
        *outDelta = f;
    const double rad = a * std::numbers::pi / 180;
    // With a height of 8, an angle of 45 degrees, d = 1 and f = 0.5 the result is 8 - 1.414 + 0.5,
    // about 7.09 mm. A negative result shortens the piece.
    return height * std::tan(rad) - d / std::cos(rad) + f;
}

void TDImpost::AddEndAllowances(double &length, bool outside, float &angleB, float &angleE, double *outDelta) const
{
    const double h = FaceProf(outside).P_PROF_HEIGHT;
    const bool bead = BeadSide(outside);
    // Both ends use the height and bead side of the same face; only the neighbour differs. The sum
    // is added to the caller's length, which must already hold the bar's own length.
    length += EndAllowance(bead, true, outside, h, angleB, outDelta) +
              EndAllowance(bead, false, outside, h, angleE, outDelta);
}

void TDImpost::ExtendOverlayEnds(bool outside)
{
    // The allowances are in mm and are divided by Scale to get drawing units, so a zero scale
    // leaves the points alone.
    if (Scale == 0)
        return;
    // The points are moved in place, so CalcOverlayEnds must set them afresh before another face
    // is extended, or the allowances would pile up.
    const double h = FaceProf(outside).P_PROF_HEIGHT;
    const bool bead = BeadSide(outside);
    float angle = 0;
    if (Links.NeighbourB && !AsDecor(Links.NeighbourB)) {
        const double allowance = EndAllowance(bead, true, outside, h, angle);
        // The direction from DimPntE to DimPntB points out of the bar, so a positive allowance
        // lengthens the overlay and a negative one pulls the end in. An allowance of 6 mm at scale
        // 2 moves the point by 3 units.
        DimPntB = PntAdd(DimPntB, PntScale(UnitVector(DimPntE, DimPntB), allowance / Scale));
    }
    if (Links.NeighbourE && !AsDecor(Links.NeighbourE)) {
        const double allowance = EndAllowance(bead, false, outside, h, angle);
        DimPntE = PntAdd(DimPntE, PntScale(UnitVector(DimPntB, DimPntE), allowance / Scale));
    }
}
