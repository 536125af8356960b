#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>
#include <optional>

class TImpost;

// What laying wooden extension bars into an opening needs of the wooden module: milling
// allowances, the extension profiles of a profile system and the bar laid alongside another.
// A wooden frame answers it; other frames have none.
class TExtensionBarSource {
public:
    virtual ~TExtensionBarSource() = default;

    // The allowance of the milling operation for the profile system and that of its
    // counter-milling, mm.
    virtual void MillingAllowances(int32_t operation, int32_t profSys, double &allowance, double &counterAllowance) = 0;
    // The smallest compatible profile of the type; none after a warning to the user.
    virtual std::optional<int32_t> SmallestProfileOrWarn(int32_t profSys, int32_t openingType, int32_t profType) = 0;
    // The smallest compatible profile of the type whose GABAR is at least size (mm).
    virtual std::optional<int32_t> SmallestProfileFor(int32_t profSys, int32_t openingType, double size,
                                                      int32_t profType) = 0;
    // A new extension bar parallel to the bar on the side of the two corners (sameSideAsB1: the
    // side of the bar's b1); its width is given when byWidth is set, its profile when there is
    // one. The new bar belongs to the bar's frame.
    virtual TImpost *AddExtensionBar(TImpost *bar, TGeoPoint corner1, TGeoPoint corner2, bool sameSideAsB1,
                                     bool byWidth, double width, std::optional<int32_t> profile) = 0;
};
