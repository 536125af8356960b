#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"

#include <QString>
#include <cstdint>

// Materials of a product.
namespace ProductMaterial {
constexpr int32_t Pvc = 1;
constexpr int32_t Wood = 2;
constexpr int32_t WoodAlum = 3;
} // namespace ProductMaterial

// A product: the construction parameters from which an offer position is built again in another
// variant, and the record a product preset keeps.
struct TProduct {
    QString Name;
    int32_t Material = 0;
    int32_t Color = -1;
    int32_t Color2 = -1;
    int32_t ColorDop = 0;
    int32_t ShtapikStyle = 0;
    int32_t ShtapikColor = 0;
    int32_t FurSys = 0;
    int32_t SubFur = 0;
    int32_t ProfSys = 0;
    int32_t Sides = 0;
    int32_t PackSize = 0; // the glass unit's thickness as chosen
    uint8_t DefUplt = 0;  // the default seal
    QString Kras;         // paint colours: outside, inside and rebate joined by "@"
    int32_t KrasPrm = 0;  // paint flags
    TWoodColors WoodColors;
    int32_t UplColor = -1; // seal colour
    QString WankColor;     // overlay colour
    TGlassDescr Glass;

    // The same construction: everything but the name and the paint colours and flags, and of the
    // glass units the supplier and its flag, the chamber count, panes and spacers.
    static bool Equals(const TProduct &a, const TProduct &b);
    // Copies what takes part in Equals (the whole glass unit) from preset into target.
    static void ApplyPreset(TProduct &target, const TProduct &preset);
};
