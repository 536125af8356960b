#include "designer/sketch/DSopr.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/VHDrawing.h"

std::vector<TFilletRay> SegmentRays(TGeoPoint P, const TDSeg &Segment)
{
    const TGeoPoint b = Segment.Begin(), e = Segment.End();
    const TGeoPoint toEnd = VectNormalize(PntSub(e, P)), toBegin = VectNormalize(PntSub(b, P));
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
        if (SideOfLine(ray.Start, ray.Other, PntAdd(ray.Start, n)) != SideOfLine(ray.Start, ray.Other, towards))
            n = PntNeg(n);
        return n;
    };
    const TGeoPoint u1 = UnitVector(R1.Start, R1.Other), u2 = UnitVector(R2.Start, R2.Other);
    const TGeoPoint n1 = normalTowards(R1, R2.Other), n2 = normalTowards(R2, R1.Other);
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
    if (seg1 && seg2)
        FValid = SegmentFillet(*seg1, *seg2);
    else if ((seg1 || round1) && (seg2 || round2))
        FValid = true;
}

bool TDSopr::SegmentFillet(const TDSeg &S1, const TDSeg &S2)
{
    TGeoPoint corner;
    if (!LinesCross(LineByPoints(S1.Begin(), S1.End()), LineByPoints(S2.Begin(), S2.End()), corner))
        return false;
    for (const TFilletRay &r1 : SegmentRays(corner, S1))
        for (const TFilletRay &r2 : SegmentRays(corner, S2)) {
            TGeoPoint c, t1, t2;
            if (FilletRays(r1, r2, FRadius, c, t1, t2))
                FVariants.push_back(std::make_unique<TDArc>(FDrawing, t1, t2, corner, c, FRadius));
        }
    return true;
}
