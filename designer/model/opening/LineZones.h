#pragma once
#include <optional>
#include <vector>

// Stretches along one bar, in drawing units from the bar's reference start, where something may
// stand. Single precision, as the placement rules keep them.
struct TLineZone {
    float From = 0;
    float To = 0;

    friend bool operator==(const TLineZone &, const TLineZone &) = default;
};

// Zones in the order they were added; neither sorted nor merged, so they may overlap.
using TLineZones = std::vector<TLineZone>;

// Swaps the ends of a zone given backwards.
void LineZoneNormalize(TLineZone &z);
void LineZoneClear(TLineZone &z);
// The overlap of z with the stretch (a, b); none when they only touch or lie apart.
std::optional<TLineZone> LineZoneIntersect(const TLineZone &z, float a, float b);
// z covers (a, b), touching ends included.
bool LineZoneContains(const TLineZone &z, float a, float b);

// Appends z, normalised. With restricted and a list that is not empty, the list becomes instead
// the overlaps of z with its zones, in their order.
void LineZonesAdd(TLineZones &list, TLineZone z, bool restricted);
// a becomes the pairwise overlaps of its zones (outer) with those of b (inner). An empty a takes
// a copy of b: so the first combine of a fresh list, and the one after a combine that left
// nothing, start over from b.
void LineZonesCombine(TLineZones &a, const TLineZones &b);
// Some single zone covers (a, b); a stretch covered only by two zones together is not.
bool LineZonesContain(const TLineZones &list, float a, float b);
