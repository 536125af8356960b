#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <optional>

class TForm2;
namespace vh::gdi {
class DeviceContext;
}

// A pair of clickable regions over the construction, each standing for a point: a click on one
// removes a construction from its block at that point (TForm2::RemoveConstructionAtArrow). The
// window owns one; it shows and reacts only while armed.
class TDirectionArrow {
public:
    explicit TDirectionArrow(TForm2 *owner) : Owner(owner) {}
    TDirectionArrow(const TDirectionArrow &) = delete;
    TDirectionArrow &operator=(const TDirectionArrow &) = delete;

    // Shows the arrow: the regions in drawing coordinates, the points they stand for and the two
    // values handed to the removal with the chosen point.
    void Arm(const vh::gdi::Region &first, const vh::gdi::Region &second, TGeoPoint firstPoint,
             TGeoPoint secondPoint, int32_t firstValue, int32_t secondValue);
    // Unarmed, nothing chosen, both regions gone.
    void Reset();
    // Fills both regions in black while armed and the window stays.
    void Draw(vh::gdi::DeviceContext &dc) const;
    // The armed arrow has a region at the point: the canvas shows the hand.
    bool IsOver(int x, int y) const;
    // A press: the region under it runs the removal once and disarms the arrow. An armed arrow
    // takes every press, inside its regions or not; an unarmed one none.
    bool Click(int x, int y);

    uint8_t Armed = 0;
    uint8_t Chosen = 0; // a region was clicked since the arrow was last armed
    TGeoPoint ChosenPoint;

private:
    bool Usable() const;
    // Runs the removal for the region at the point; false when the region is not there or misses.
    bool ChooseAt(const std::optional<vh::gdi::Region> &region, TGeoPoint point, int x, int y);

    std::optional<vh::gdi::Region> m_first;
    std::optional<vh::gdi::Region> m_second;
    const vh::gdi::Brush m_brush = vh::gdi::Brush::solid(0);
    TGeoPoint m_firstPoint;
    TGeoPoint m_secondPoint;
    TForm2 *Owner; // not owned
    int32_t m_firstValue = 0;
    int32_t m_secondValue = 0;
};
