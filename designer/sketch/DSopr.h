#pragma once
#include "designer/geometry/GeoTypes.h"

#include <memory>
#include <vector>

class TDArc;
class TDSeg;
class TDrawingItem;
class TVHDrawing;

// A ray of the fillet construction: from the corner through a point of a segment.
struct TFilletRay {
    TGeoPoint Start;
    TGeoPoint Other;
};

// The rays of a segment from the corner P: one towards each end, or, when P lies outside the
// segment (both directions equal), one towards the end farther from P.
std::vector<TFilletRay> SegmentRays(TGeoPoint P, const TDSeg &Segment);
// The arc of radius R touching both rays' lines between them: its centre and the touching points.
// False when the shifted lines are parallel or a ray has no length.
bool FilletRays(const TFilletRay &R1, const TFilletRay &R2, double R, TGeoPoint &C, TGeoPoint &T1, TGeoPoint &T2);

// The fillet of two sketch items: the arcs of a radius that touch both (variants, owned, never
// part of the sketch). Two segments give the arcs of the angles they open; a pair with a circle or
// an arc gives every arc that touches the segment's line and the circle (an arc counts as its
// whole circle), from outside or inside, each the shorter way between its touching points.
class TDSopr {
public:
    TDSopr(TVHDrawing *Drawing, TDrawingItem *Item1, TDrawingItem *Item2, double Radius);
    ~TDSopr();
    TDSopr(const TDSopr &) = delete;
    TDSopr &operator=(const TDSopr &) = delete;

    // False, and nothing recomputed, when the item is already one of the two.
    bool SetItem1(TDrawingItem *Item);
    bool SetItem2(TDrawingItem *Item);
    bool SetRadius(double Radius);
    bool IsValid() const { return FValid; }
    // Drops the variants and both items.
    void Reset();
    // Drops the variants; the sketch's overlays, which may show one, are cleared with them.
    void ClearVariants();
    void Compute();

    TDrawingItem *Item1() const { return FItem1; }
    TDrawingItem *Item2() const { return FItem2; }
    double Radius() const { return FRadius; }
    int Count() const { return int(FVariants.size()); }
    TDArc *Variant(int Index) const { return FVariants.at(std::size_t(Index)).get(); }

private:
    bool SegmentFillet(const TDSeg &S1, const TDSeg &S2);
    // The pairs with a circle or an arc.
    void RoundFillet();

    TVHDrawing *FDrawing;
    TDrawingItem *FItem1 = nullptr;
    TDrawingItem *FItem2 = nullptr;
    bool FValid = false;
    double FRadius = 50;
    std::vector<std::unique_ptr<TDArc>> FVariants;
};
