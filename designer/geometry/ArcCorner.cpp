/*
 * Finds the joint corner among up to four crossings of two lines with two circles. Each crossing
 * is stored twice, by circle and by line. For each line the crossing farthest from its midpoint is
 * marked as preferred, and the mark is carried to the circle groups by comparing points. Those
 * marks decide which circle supplies the corner, and the line groups then yield its partner. The
 * flags hold the state between the steps, so the steps must run in this order.
 */
#include "designer/geometry/ArcCorner.h"

#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Points.h"

namespace {
// Stores a crossing in its circle group and its line group.
void addCandidate(const TGeoArc *circle, TGeoPoint l1, TGeoPoint l2, TGeoPoint q, TGeoPoint &inCircle,
                  std::uint8_t &circleFlag, TGeoPoint &inLine, std::uint8_t &lineFlag)
{
    TGeoPoint x;
    if (!LineCircleCrossNear(circle, l1, l2, q, x))
        return;
    // Both groups receive the identical point, which is what lets MarkEqualCandidates find it
    // again by comparison.
    inCircle = inLine = x;
    circleFlag = lineFlag = CandFound;
}

bool hasFlag(const CandFlags &flags, std::uint8_t value) { return flags[0] == value || flags[1] == value; }
} // namespace

void ArcCornerCandidates(TGeoPoint q, TGeoPoint a1, TGeoPoint a2, TGeoPoint b1, TGeoPoint b2, const TGeoArc *p,
                         const TGeoArc *qArc, TArcCornerCands &c)
{
    // Cleared first, because addCandidate writes nothing when there is no crossing.
    c = {};
    addCandidate(p, a1, a2, q, c.CircleP[0], c.CirclePFlags[0], c.LineA[0], c.LineAFlags[0]);
    addCandidate(p, b1, b2, q, c.CircleP[1], c.CirclePFlags[1], c.LineB[0], c.LineBFlags[0]);
    addCandidate(qArc, a1, a2, q, c.CircleQ[0], c.CircleQFlags[0], c.LineA[1], c.LineAFlags[1]);
    addCandidate(qArc, b1, b2, q, c.CircleQ[1], c.CircleQFlags[1], c.LineB[1], c.LineBFlags[1]);
}

// Slots without a crossing are skipped, since their (0, 0) could equal a real point at the origin.
void MarkEqualCandidates(TGeoPoint p, const CandPoints &points, CandFlags &flags)
{
    for (int i = 0; i < 2; ++i)
        if (flags[i] != CandNone && PntCompare(points[i], p))
            flags[i] = CandPreferred;
}

void MarkFarthestCandidate(TGeoPoint p, const CandPoints &points, CandFlags &flags, const CandPoints &points2,
                           CandFlags &flags2, const CandPoints &points3, CandFlags &flags3)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < 2; ++i) {
        if (flags[i] == CandNone)
            continue;
        const double d = static_cast<double>(PntDistance(points[i], p));
        // The strict comparison keeps the first of two equally distant points and never picks one
        // that coincides with p.
        if (d > bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0)
        return;
    flags[best] = CandPreferred;
    MarkEqualCandidates(points[best], points2, flags2);
    MarkEqualCandidates(points[best], points3, flags3);
}

TGeoPoint PickCornerCandidate(const TGeoArc *m, CandPoints &circleP, CandFlags &circlePFlags, CandPoints &circleQ,
                              CandFlags &circleQFlags, TGeoPoint &other)
{
    // Circle P is used only when it alone holds a preferred point; if both circles or neither do,
    // Q is used.
    const bool useP = hasFlag(circlePFlags, CandPreferred) && !hasFlag(circleQFlags, CandPreferred);
    CandPoints &points = useP ? circleP : circleQ;
    CandFlags &flags = useP ? circlePFlags : circleQFlags;

    int chosen;
    // With two crossings the one farther from the middle of m wins: distances 30 and 10 choose the
    // first, 10 and 10 the second.
    if (flags[0] != CandNone && flags[1] != CandNone)
        chosen = m && PntDistance(points[0], m->Middle) > PntDistance(points[1], m->Middle) ? 0 : 1;
    else if (flags[0] != CandNone)
        chosen = 0;
    else if (flags[1] != CandNone)
        chosen = 1;
    else
        return {};
    // The flags are changed in the caller's arrays, and ArcCornerPoints reads CandChosen from them
    // to learn whether a corner was found.
    flags[chosen] = CandChosen;
    flags[1 - chosen] = CandNone;
    other = points[1 - chosen];
    return points[chosen];
}

bool ArcCornerPoints(TGeoPoint q, TGeoPoint a1, TGeoPoint a2, TGeoPoint b1, TGeoPoint b2, const TGeoArc *p,
                     const TGeoArc *qArc, const TGeoArc *m, TGeoPoint &corner, TGeoPoint &partner)
{
    TArcCornerCands c;
    ArcCornerCandidates(q, a1, a2, b1, b2, p, qArc, c);
    MarkFarthestCandidate(PntMidpoint(a1, a2), c.LineA, c.LineAFlags, c.CircleP, c.CirclePFlags, c.CircleQ,
                          c.CircleQFlags);
    // Marks from the call for line A stay in place, so both points of one circle can be preferred,
    // or one point on each circle.
    MarkFarthestCandidate(PntMidpoint(b1, b2), c.LineB, c.LineBFlags, c.CircleP, c.CirclePFlags, c.CircleQ,
                          c.CircleQFlags);
    // If the corner is A with P, other is B with P, which is LineB[0]; the partner is then
    // LineB[1], the crossing of B with Q.
    TGeoPoint other;
    corner = PickCornerCandidate(m, c.CircleP, c.CirclePFlags, c.CircleQ, c.CircleQFlags, other);
    // The flags are tested and not the point, because (0, 0) could also be a real corner.
    if (!hasFlag(c.CirclePFlags, CandChosen) && !hasFlag(c.CircleQFlags, CandChosen)) {
        partner = {};
        return false;
    }
    // The partner lies on the other line and the other circle.
    if (PntCompare(other, c.LineA[0]))
        partner = c.LineA[1];
    else if (PntCompare(other, c.LineA[1]))
        partner = c.LineA[0];
    else
        partner = PntCompare(other, c.LineB[0]) ? c.LineB[1] : c.LineB[0];
    return true;
}
