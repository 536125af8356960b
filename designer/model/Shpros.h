#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <memory>
#include <vector>

class TPlane;
class TShpros;

// A point of a muntin layout where bar ends meet.
struct TShJunction {
    int32_t ConnectorId = 0; // connector profile chosen for the junction, 0 none
    int32_t ConnColorId = 0;
    int32_t Reserved = 0;
    TGeoPoint Pos; // model units
    int32_t BarCount = 0;
};

// A muntin between two junctions, straight or an arc through Middle.
struct TShSegment {
    int32_t ProfileId = 0;
    int32_t ColorId = 0;
    int32_t BeginJunc = 0; // index into the junctions
    int32_t EndJunc = 0;
    int32_t Kind = 0; // 0 straight, 1 arc
    Extended Radius = 0;
    TGeoPoint Centre;
    TGeoPoint Middle;
    uint8_t Selected = 0;
};

class TJuncs {
public:
    explicit TJuncs(TShpros *owner) : Owner(owner) {}
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }

    std::vector<TShJunction> Items;
    TShpros *Owner = nullptr;
};

class TSegms {
public:
    explicit TSegms(TShpros *owner) : Owner(owner) {}
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }

    std::vector<TShSegment> Items;
    TShpros *Owner = nullptr;
};

// The muntin layout of one opening's glass unit: a planar graph of junctions and the bars
// between them. The frame owns its layouts; a layout finds its opening by its junctions.
class TShpros {
public:
    TShpros();
    TShpros(const TShpros &) = delete;
    TShpros &operator=(const TShpros &) = delete;

    // Some junction's position, truncated to whole units, lies in the region.
    bool HasJunctionIn(const vh::gdi::Region &region) const;

    std::unique_ptr<TJuncs> Juncs;
    std::unique_ptr<TSegms> Segms;
    TPlane *Plane = nullptr; // not owned
    int32_t Chamber = 0;     // chamber of the glass unit that holds the bars: 0 not set, 1 outer, 2 inner
};
