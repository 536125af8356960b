/*
 * Adds the sale and dealer price of one profile piece to running totals, with material factor,
 * waste and price pairs applied.
 */
#include "designer/hardware/ProfileCost.h"

#include "designer/hardware/ColorFlags.h"
#include "platform/text/Numbers.h"

namespace {

constexpr uint8_t LaminationBits = ColorFlag::OutsideLaminated | ColorFlag::InsideLaminated;
constexpr uint8_t PaintingBits = ColorFlag::OutsidePainted | ColorFlag::InsidePainted | ColorFlag::RebatePainted;

double Hundredths(double v) { return static_cast<double>(vh::text::roundTo(v, -2)); }

} // namespace

double ProfileMaterialFactor(const TPCElem &elem, char material)
{
    switch (material) {
    case 'A':
        return elem.A;
    case 'P':
        return elem.P;
    case 'W':
        return elem.W;
    default:
        return 1;
    }
}

// The norms are not summed; the largest that applies wins. With Norm 5, LaminNorm 8 and KrasNorm
// 7, a profile both laminated and painted gets 8.
double ProfileWastePercent(const TPCElem &elem, uint8_t colorFlags)
{
    double waste = elem.Norm;
    if ((colorFlags & LaminationBits) != 0 && elem.LaminNorm > waste)
        waste = elem.LaminNorm;
    if ((colorFlags & PaintingBits) != 0 && elem.KrasNorm > waste)
        waste = elem.KrasNorm;
    return waste;
}

void AddProfilePiece(const TPCElem &elem, bool additional, uint8_t colorFlags, char material, double length,
                     TPricePair base, TPricePair current, double &sale, double &dealer)
{
    const double factor = ProfileMaterialFactor(elem, material);
    // With 8 percent waste, a length of 3 and Units of 6, the quantity is 1.08 * 3 / 6 = 0.54.
    // Units must not be zero.
    const double quantity = (ProfileWastePercent(elem, colorFlags) * 0.01 + 1) * length / elem.Units;
    dealer += Hundredths(elem.CostProd * factor * base.K + base.B) * quantity;
    double price = additional ? elem.CostProdDop : elem.CostProd;
    // A fixed price skips the factor and the pair for the sale amount only; the dealer amount
    // still uses them.
    if (elem.FixedPrice == 0)
        price = price * factor * current.K + current.B;
    sale += Hundredths(price) * quantity;
}
