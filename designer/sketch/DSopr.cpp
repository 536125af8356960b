/*
 * Computes the arcs of a given radius that touch two sketch items and holds them as variants.
 * Compute drops the old variants and then goes one of two ways. Two segments are crossed as lines,
 * and pairs of rays from that corner give the arcs by shifting the rays' lines inwards. When a
 * circle or an arc takes part, the possible centres are found first and the touching points follow
 * from them. A new item or radius runs Compute again, so pointers got earlier from Variant no
 * longer hold.
 */
#include "designer/sketch/DSopr.h"

#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/VHDrawing.h"

#include <cmath>

namespace {

// A fillet partner as its geometry: a segment's line, or a circle (an arc's whole circle).
struct TFilletShape {
    // Selects the fields that count: Centre and Radius when true, A and B when false.
    bool Round = false;
    TGeoPoint A, B; // the line through A and B
    TGeoPoint Centre;
    double Radius = 0;
};

TFilletShape ShapeOf(const TDrawingItem *item)
{
    TFilletShape shape;
    if (const auto *segment = dynamic_cast<const TDSeg *>(item)) {
        shape.A = segment->Begin();
        shape.B = segment->End();
    } else if (const auto *circle = dynamic_cast<const TDCircle *>(item)) {
        shape.Round = true;
        shape.Centre = circle->Center();
        shape.Radius = circle->Radius();
    }
    return shape;
}

// The point where a circle of radius R about C touches the shape.
TGeoPoint TouchPoint(const TFilletShape &shape, TGeoPoint C, double R)
{
    if (!shape.Round) {
        const TGeoPoint u = VectNormalize(PntSub(shape.B, shape.A));
        const TGeoPoint v = PntSub(C, shape.A);
        // C dropped at a right angle onto the line: A (0,0), B (10,0) and C (3,5) give (3,0).
        return PntAdd(shape.A, PntScale(u, u.X * v.X + u.Y * v.Y));
    }
    const TGeoPoint out = VectNormalize(PntSub(C, shape.Centre));
    const TGeoPoint near = PntAdd(shape.Centre, PntScale(out, shape.Radius));
    const TGeoPoint far = PntSub(shape.Centre, PntScale(out, shape.Radius));
    // Both candidates lie on the line through the two centres; the one at distance R from C is the
    // touching point. With the shape's radius 10 about (0,0), R 30 and C (20,0), near is 10 away
    // and far 30 away, so far is returned.
    return std::abs(double(PntDistance(near, C)) - R) <= std::abs(double(PntDistance(far, C)) - R) ? near : far;
}

// The centres of the circles of radius R that touch the round shape and the other shape.
std::vector<TGeoPoint> RoundCentres(const TFilletShape &round, const TFilletShape &other, double R)
{
    std::vector<TGeoPoint> centres;
    // A tangent position yields the same centre twice, which would otherwise make two equal arcs.
    const auto add = [&centres](TGeoPoint p) {
        for (const TGeoPoint &q : centres)
            if (double(PntDistance(p, q)) < 1e-9)
                return;
        centres.push_back(p);
    };
    // The centres lie at the sum of the radii when the circles touch from outside and at the
    // difference when one is inside the other: 13 and 7 for radii 10 and 3. Equal radii skip the
    // difference, as distance 0 would give back the shape's own circle.
    std::vector<double> distances{round.Radius + R};
    if (std::abs(round.Radius - R) > 1e-9)
        distances.push_back(std::abs(round.Radius - R));
    if (!other.Round) {
        // The lines at R on both sides of the segment's line, crossed with the circles of the
        // centre distances.
        if (PntCompare(other.A, other.B))
            return centres;
        const TGeoPoint u = VectNormalize(PntSub(other.B, other.A));
        const TGeoPoint n{-u.Y, u.X};
        for (const double side : {R, -R}) {
            const TGeoPoint base = PntAdd(other.A, PntScale(n, side));
            const TGeoPoint v = PntSub(round.Centre, base);
            const TGeoPoint foot = PntAdd(base, PntScale(u, u.X * v.X + u.Y * v.Y));
            const double d = double(PntDistance(foot, round.Centre));
            for (const double k : distances) {
                if (d > k + 1e-9)
                    continue;
                // Half the chord the shifted line cuts from the circle of radius k: d 2 and k 7
                // give about 6.71. Since d may exceed k by up to 1e-9, the max keeps the root's
                // argument from going negative.
                const double h = std::sqrt(std::max(0.0, k * k - d * d));
                add(PntAdd(foot, PntScale(u, h)));
                add(PntSub(foot, PntScale(u, h)));
            }
        }
        return centres;
    }
    std::vector<double> otherDistances{other.Radius + R};
    if (std::abs(other.Radius - R) > 1e-9)
        otherDistances.push_back(std::abs(other.Radius - R));
    // Up to two distances on either side make up to four pairs of circles, so at most eight
    // centres.
    for (const double k1 : distances)
        for (const double k2 : otherDistances) {
            TGeoPoint p1, p2;
            if (CirclesCross(round.Centre, k1, other.Centre, k2, p1, p2)) {
                add(p1);
                add(p2);
            }
        }
    return centres;
}

} // namespace

std::vector<TFilletRay> SegmentRays(TGeoPoint P, const TDSeg &Segment)
{
    const TGeoPoint b = Segment.Begin(), e = Segment.End();
    const TGeoPoint toEnd = VectNormalize(PntSub(e, P)), toBegin = VectNormalize(PntSub(b, P));
    // For a segment from (2,0) to (8,0), P (0,0) sees both ends in one direction and gives one ray
    // through (8,0); P (5,0) gives two rays.
    if (PntCompare(toEnd, toBegin))
        return {{P, PntDistance(P, b) > PntDistance(P, e) ? b : e}};
    return {{P, b}, {P, e}};
}

bool FilletRays(const TFilletRay &R1, const TFilletRay &R2, double R, TGeoPoint &C, TGeoPoint &T1, TGeoPoint &T2)
{
    // A ray without length (the corner on a segment's end) has no direction.
    if (PntCompare(R1.Start, R1.Other) || PntCompare(R2.Start, R2.Other))
        return false;
    const auto normalTowards = [](const TFilletRay &ray, TGeoPoint towards) {
        TGeoPoint n = VecTurnedCw(UnitVector(ray.Start, ray.Other));
        // The turned normal may point away from the other ray; it is flipped then, so that the
        // shift by R goes into the angle between the rays.
        if (SideOfLine(ray.Start, ray.Other, PntAdd(ray.Start, n)) != SideOfLine(ray.Start, ray.Other, towards))
            n = PntNeg(n);
        return n;
    };
    const TGeoPoint u1 = UnitVector(R1.Start, R1.Other), u2 = UnitVector(R2.Start, R2.Other);
    const TGeoPoint n1 = normalTowards(R1, R2.Other), n2 = normalTowards(R2, R1.Other);
    // Corner (0,0), rays through (10,0) and (0,10) and R 2: the shifted lines y = 2 and x = 2
    // cross at C (2,2), and the normals through C meet the rays' lines at T1 (2,0) and T2 (0,2).
    const TGeoPoint s1 = PntAdd(R1.Other, PntScale(n1, R)), s2 = PntAdd(R2.Other, PntScale(n2, R));
    if (!LinesCross(LineByPoints(s1, PntAdd(s1, u1)), LineByPoints(s2, PntAdd(s2, u2)), C))
        return false;
    return LinesCross(LineByPoints(C, PntAdd(C, n1)), LineByPoints(R1.Start, R1.Other), T1) &&
           LinesCross(LineByPoints(C, PntAdd(C, n2)), LineByPoints(R2.Start, R2.Other), T2);
}

TDSopr::TDSopr(TVHDrawing *Drawing, TDrawingItem *Item1, TDrawingItem *Item2, double Radius)
    : FDrawing(Drawing), FItem1(Item1), FItem2(Item2), FRadius(Radius)
{
    Compute();
}

TDSopr::~TDSopr() { ClearVariants(); }

bool TDSopr::SetItem1(TDrawingItem *Item)
{
    if (Item == FItem1 || Item == FItem2)
        return false;
    FItem1 = Item;
    // While the other item is null, as after Reset, this leaves FValid false; the call that
    // supplies the second item can make it true.
    Compute();
    return FValid;
}

bool TDSopr::SetItem2(TDrawingItem *Item)
{
    if (Item == FItem1 || Item == FItem2)
        return false;
    FItem2 = Item;
    Compute();
    return FValid;
}

bool TDSopr::SetRadius(double Radius)
{
    FRadius = Radius;
    Compute();
    return FValid;
}

void TDSopr::Reset()
{
    ClearVariants();
    FItem1 = FItem2 = nullptr;
    FValid = false;
}

void TDSopr::ClearVariants()
{
    // The overlays go before the arcs are freed, because they may still show one.
    if (!FVariants.empty() && FDrawing)
        FDrawing->ClearOverlays();
    FVariants.clear();
}

void TDSopr::Compute()
{
    ClearVariants();
    if (!FItem1 || !FItem2) {
        FValid = false;
        return;
    }
    const auto *seg1 = dynamic_cast<const TDSeg *>(FItem1);
    const auto *seg2 = dynamic_cast<const TDSeg *>(FItem2);
    const bool round1 = dynamic_cast<const TDCircle *>(FItem1), round2 = dynamic_cast<const TDCircle *>(FItem2);
    if (seg1 && seg2) {
        FValid = SegmentFillet(*seg1, *seg2);
    } else if ((seg1 || round1) && (seg2 || round2)) {
        // Valid here means that the pair can be handled; when no circle of this radius fits,
        // Count() is still 0.
        FValid = true;
        RoundFillet();
    }
}

void TDSopr::RoundFillet()
{
    const TFilletShape first = ShapeOf(FItem1), second = ShapeOf(FItem2);
    // RoundCentres needs a round shape first. Compute sends two segments elsewhere, so at least
    // one of the pair is round.
    const std::vector<TGeoPoint> centres =
        first.Round ? RoundCentres(first, second, FRadius) : RoundCentres(second, first, FRadius);
    for (const TGeoPoint &c : centres) {
        const TGeoPoint t1 = TouchPoint(first, c, FRadius), t2 = TouchPoint(second, c, FRadius);
        const TGeoPoint middle = PntScale(PntAdd(t1, t2), 0.5);
        // Touching points that meet give no arc; the height point marks the shorter way.
        if (PntCompare(t1, t2) || PntCompare(middle, c))
            continue;
        // From the centre through the chord's middle to the arc: c (0,0), radius 5, t1 (5,0) and
        // t2 (0,5) give about (3.54,3.54).
        const TGeoPoint height = PntAdd(c, PntScale(VectNormalize(PntSub(middle, c)), FRadius));
        FVariants.push_back(std::make_unique<TDArc>(FDrawing, t1, t2, height, c, FRadius));
    }
}

bool TDSopr::SegmentFillet(const TDSeg &S1, const TDSeg &S2)
{
    TGeoPoint corner;
    if (!LinesCross(LineByPoints(S1.Begin(), S1.End()), LineByPoints(S2.Begin(), S2.End()), corner))
        return false;
    // Segments that cross inside both give up to four arcs, a corner inside just one of them up to
    // two, and a corner outside both at most one.
    for (const TFilletRay &r1 : SegmentRays(corner, S1))
        for (const TFilletRay &r2 : SegmentRays(corner, S2)) {
            TGeoPoint c, t1, t2;
            if (FilletRays(r1, r2, FRadius, c, t1, t2))
                FVariants.push_back(std::make_unique<TDArc>(FDrawing, t1, t2, corner, c, FRadius));
        }
    return true;
}
