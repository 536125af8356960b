/*
 * Keeps lists of stretches along a bar and narrows them by intersection. An empty list takes new
 * zones as they are, so for adding and combining it means no limit yet, although a containment
 * test on it fails. Adding puts a zone's ends in order first; combining and testing take the ends
 * as they come.
 */
#include "designer/model/opening/LineZones.h"

#include <algorithm>
#include <utility>

void LineZoneNormalize(TLineZone &z)
{
    if (z.From > z.To)
        std::swap(z.From, z.To);
}

void LineZoneClear(TLineZone &z) { z = {}; }

std::optional<TLineZone> LineZoneIntersect(const TLineZone &z, float a, float b)
{
    if (!(z.From < b && a < z.To))
        return std::nullopt;
    return TLineZone{std::max(z.From, a), std::min(b, z.To)};
}

bool LineZoneContains(const TLineZone &z, float a, float b) { return z.From <= a && z.To >= b; }

void LineZonesAdd(TLineZones &list, TLineZone z, bool restricted)
{
    LineZoneNormalize(z);
    if (list.empty() || !restricted) {
        list.push_back(z);
        return;
    }
    TLineZones overlaps;
    for (const TLineZone &x : list)
        if (const auto o = LineZoneIntersect(z, x.From, x.To))
            overlaps.push_back(*o);
    list = std::move(overlaps);
}

void LineZonesCombine(TLineZones &a, const TLineZones &b)
{
    if (a.empty()) {
        a = b;
        return;
    }
    TLineZones overlaps;
    // Each overlapping pair gives its own zone: {0..10} with {2..4, 8..12} becomes {2..4, 8..10}.
    for (const TLineZone &x : a)
        for (const TLineZone &y : b)
            if (const auto o = LineZoneIntersect(y, x.From, x.To))
                overlaps.push_back(*o);
    a = std::move(overlaps);
}

bool LineZonesContain(const TLineZones &list, float a, float b)
{
    return std::any_of(list.begin(), list.end(), [&](const TLineZone &z) { return LineZoneContains(z, a, b); });
}
