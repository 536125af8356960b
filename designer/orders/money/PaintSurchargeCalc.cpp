/*
 * Adds the painting and lamination prices of a profile's coloured faces to a purchase and a sale
 * total. CalcPaintSurcharge loads the rate row if asked, raises the quantity by the waste norm,
 * adds the rate of each flagged face at both price pairs, then multiplies the totals by the
 * two-face factor. Rates come from the row the hardware module holds at that moment, so with load
 * clear the caller must have opened the right profile's row. ConnectPaintSurcharge puts the same
 * calculation behind the PaintSurcharge hook.
 */
#include "designer/orders/money/PaintSurchargeCalc.h"

#include "designer/hardware/ColorFlags.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/orders/money/DopsDM.h"

#include <algorithm>

namespace {

constexpr uint8_t PaintingBits = ColorFlag::OutsidePainted | ColorFlag::InsidePainted | ColorFlag::RebatePainted;
constexpr uint8_t LaminationBits = ColorFlag::OutsideLaminated | ColorFlag::InsideLaminated;
constexpr uint8_t OutsideBits = ColorFlag::OutsidePainted | ColorFlag::OutsideLaminated;
constexpr uint8_t InsideBits = ColorFlag::InsidePainted | ColorFlag::InsideLaminated;

// The face bits in the order their prices are added, with the rate column of each.
struct TFaceRate {
    uint8_t Bit;
    const char *Column;
};
const TFaceRate FaceRates[] = {
    {ColorFlag::OutsidePainted, "KRAS_NARUZ_PROD"},  {ColorFlag::InsidePainted, "KRAS_VNUT_PROD"},
    {ColorFlag::RebatePainted, "KRAS_FALC_PROD"},    {ColorFlag::OutsideLaminated, "LAMIN_PROD"},
    {ColorFlag::InsideLaminated, "LAMIN_VNUT_PROD"},
};

// Brings the quantity to the unit of the price: 2500 with 'M' counts as 2.5, and an unknown letter
// counts as pieces.
double Divisor(char unitLetter)
{
    switch (unitLetter) {
    case 'M':
        return 1000;
    case 'S':
        return 1000000;
    default:
        return 1;
    }
}

// A rate of the hardware module's painting-price row; 0 while no row is loaded.
double Rate(const TFurDM &fur, const char *column)
{
    const vh::db::QueryDataSet &rates = fur.KrasCost;
    if (!rates.active() || rates.isEmpty())
        return 0;
    return rates.fieldByName(QLatin1String(column)).asFloat();
}

// The factor of two coloured faces; none (1) for one face.
double TwoFaceFactor(const TFurDM &fur, uint8_t flags)
{
    const bool laminatedApart = (flags & LaminationBits) && Rate(fur, "KL_DIFF") != 0;
    if (flags & ColorFlag::TwoColours) {
        if (laminatedApart)
            return Rate(fur, "LAMIN_RAZN");
        const double factor = Rate(fur, "KRAS_RAZN");
        // A zero or unloaded factor counts as 1; otherwise it would wipe out the totals.
        return factor != 0 ? factor : 1;
    }
    // Reached only without TwoColours. The rebate belongs to neither side, so outside plus rebate
    // stays at 1.
    if ((flags & OutsideBits) && (flags & InsideBits)) {
        if (laminatedApart)
            return Rate(fur, "LAMIN_SAMPLE");
        const double factor = Rate(fur, "KRAS_SAMPLE");
        return factor != 0 ? factor : 1;
    }
    return 1;
}

} // namespace

bool CalcPaintSurcharge(TFurDM &fur, const TPricePairs &pairs, int32_t profId, double quantity, uint8_t colorFlags,
                        char unitLetter, double &purchase, double &sale, bool load, int32_t part)
{
    const TPricePair base = pairs.BasePair(part), current = pairs.CurrentPair(part);
    if (load && !fur.OpenPaintRates(profId))
        return false;
    const double divisor = Divisor(unitLetter);
    if (colorFlags & (PaintingBits | LaminationBits)) {
        double norm = 0, laminNorm = 0, krasNorm = 0;
        // A profile without norms was reported by the hardware module; it counts without them.
        if (!fur.GetProfileWasteNorms(profId, norm, laminNorm, krasNorm))
            norm = laminNorm = krasNorm = 0;
        // The largest norm wins, they are not summed: 5 with a lamination norm of 7 raises 1000 to
        // 1070.
        if (colorFlags & LaminationBits)
            norm = std::max(norm, laminNorm);
        if (colorFlags & PaintingBits)
            norm = std::max(norm, krasNorm);
        quantity *= norm * 0.01 + 1;
    }
    for (const TFaceRate &face : FaceRates) {
        if (!(colorFlags & face.Bit))
            continue;
        const double price = Rate(fur, face.Column);
        // At price 300, K 1.1, B 10 and a quantity of 2100 in 'M', sale grows by 340 * 2.1 = 714;
        // B is added once per face.
        sale += (price * current.K + current.B) * quantity / divisor;
        purchase += (price * base.K + base.B) * quantity / divisor;
    }
    const double factor = TwoFaceFactor(fur, colorFlags);
    sale *= factor;
    purchase *= factor;
    return true;
}

void ConnectPaintSurcharge()
{
    // The modules are looked up at each call, so connecting may come before they exist. dealer
    // receives the purchase total.
    PaintSurcharge = [](int32_t elemId, double length, uint8_t colorFlags, char kind, double &dealer, double &sale,
                        int32_t flag, int32_t pricePart) {
        if (!FurDM || !DopsDM)
            return false;
        return CalcPaintSurcharge(*FurDM, *DopsDM, elemId, length, colorFlags, kind, dealer, sale, flag != 0,
                                  pricePart);
    };
}

void DisconnectPaintSurcharge() { PaintSurcharge = nullptr; }
