#include "designer/geometry/RegionSearch.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {
using Side = std::pair<TGeoPoint, TGeoPoint>;

bool inRegion(const vh::gdi::Region &region, TGeoPoint p) { return region.contains(PntToTPoint(p)); }

// Where l crosses the two sides; false unless it crosses both.
bool crossesBoth(const TGeoLine &l, const Side &s1, const Side &s2, TGeoPoint &x1, TGeoPoint &x2)
{
    return SegLineCross(l, s1.first, s1.second, x1) && SegLineCross(l, s2.first, s2.second, x2);
}

// The sides top, right, bottom and left, each from its first to its second corner clockwise
// on screen.
std::array<Side, 4> clockwiseSides(const vh::gdi::TRect &r)
{
    const TGeoPoint lt = PntFromInts(r.Left, r.Top), rt = PntFromInts(r.Right, r.Top);
    const TGeoPoint rb = PntFromInts(r.Right, r.Bottom), lb = PntFromInts(r.Left, r.Bottom);
    return {Side{lt, rt}, Side{rt, rb}, Side{rb, lb}, Side{lb, lt}};
}

// s lies within the side q–p, its ends counted with a slack of 1.
bool withinSide(TGeoPoint s, TGeoPoint q, TGeoPoint p)
{
    return PntBetween(s, q, p) || PntDistance(s, q) < 1.000001L || PntDistance(s, p) < 1.000001L;
}

// A side of s lies on a side of r, within it.
bool sideLiesOnSide(const vh::gdi::TRect &r, const vh::gdi::TRect &s)
{
    for (const auto &[q, p] : clockwiseSides(r)) {
        const TGeoLine l = LineByPoints(q, p);
        for (const auto &[s1, s2] : clockwiseSides(s))
            if (PntOnLine(s1, l) && PntOnLine(s2, l) && withinSide(s1, q, p) && withinSide(s2, q, p))
                return true;
    }
    return false;
}
} // namespace

bool FindPntInRegion(const vh::gdi::Region &region, TGeoPoint A, TGeoPoint B, TGeoPoint &out)
{
    // Without finite ends the halves never shrink.
    if (!GeoAllFinite(A, B))
        return false;
    // Each round halves the segment, so even the longest finite one falls below 10 within
    // this many rounds; the bound only guards against arithmetic that stalls.
    constexpr int MaxHalvings = std::numeric_limits<Extended>::max_exponent + 2;
    for (int round = 0; round < MaxHalvings; ++round) {
        // Halved before adding, which cannot overflow and gives the same midpoint.
        const TGeoPoint M{A.X * 0.5L + B.X * 0.5L, A.Y * 0.5L + B.Y * 0.5L};
        if (inRegion(region, M)) {
            out = M;
            return true;
        }
        // Go on in the half whose outer end is inside, or else in the half toward B.
        const TGeoPoint from = inRegion(region, A) ? A : B;
        if (PntDistance(from, M) < 10)
            return false;
        A = from;
        B = M;
    }
    return false;
}

bool LineRectRegionPoint(const vh::gdi::Region &region, int left, int top, int right, int bottom, const TGeoLine &l,
                         TGeoPoint &out)
{
    if (!GeoFinite(l))
        return false;
    const TGeoPoint lt = PntFromInts(left, top), rt = PntFromInts(right, top);
    const TGeoPoint lb = PntFromInts(left, bottom), rb = PntFromInts(right, bottom);
    TGeoPoint x1, x2;
    if (crossesBoth(l, {lt, rt}, {lb, rb}, x1, x2) || crossesBoth(l, {lt, lb}, {rt, rb}, x1, x2))
        return FindPntInRegion(region, x1, x2, out);
    return false;
}

bool LineRectCrossings(const TGeoLine &l, TGeoPoint P1, TGeoPoint P2, TGeoPoint (&out)[2])
{
    if (!GeoAllFinite(l, P1, P2))
        return false;
    const vh::gdi::TPoint lt = PntToTPoint({P1.X - 1, P1.Y - 1});
    const vh::gdi::TPoint rb = PntToTPoint({P2.X + 1, P2.Y + 1});
    const vh::gdi::TRect accept{lt.X, lt.Y, rb.X, rb.Y};
    const Side sides[4] = {{{P1.X, P1.Y}, {P2.X, P1.Y}},
                           {{P2.X, P1.Y}, {P2.X, P2.Y}},
                           {{P2.X, P2.Y}, {P1.X, P2.Y}},
                           {{P1.X, P2.Y}, {P1.X, P1.Y}}};
    int count = 0;
    for (const auto &[a, b] : sides) {
        if (count == 2)
            break;
        TGeoPoint x;
        if (LinesCross(l, LineByPoints(a, b), x) && vh::gdi::PtInRect(accept, PntToTPoint(x)))
            out[count++] = x;
    }
    return count == 2;
}

bool RectsTouch(const vh::gdi::TRect &A, const vh::gdi::TRect &B)
{
    const bool overlap = std::max(A.Left, B.Left) < std::min(A.Right, B.Right)
        && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
    return overlap || sideLiesOnSide(A, B) || sideLiesOnSide(B, A);
}
