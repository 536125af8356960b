/*
 * Prices a net from its band and size, then applies the material factor and price pair.
 */
#include "designer/hardware/NetCost.h"

namespace {

vh::Currency Millimetres(int32_t v) { return vh::Currency{int64_t(v) * 10000}; }

} // namespace

vh::Currency NetBaseCost(const TNetBand &band, int32_t width, int32_t height)
{
    const vh::Currency w = Millimetres(width), h = Millimetres(height);
    const vh::Currency squareMm = vh::Currency::fromDouble(1000000), mm = vh::Currency::fromDouble(1000);
    // Multiplying before dividing keeps the four-decimal money type from cutting small sizes. A
    // net of 1000 x 1500 pays 1.5 SProd, 1.5 HeightProd, 1 WidthProd and SetkaProd.
    return band.SProd * w * h / squareMm + band.HeightProd * h / mm + band.WidthProd * w / mm + band.SetkaProd;
}

double NetPrice(vh::Currency base, double factor, TPricePair pair)
{
    return PairPrice(base * vh::Currency::fromDouble(factor), pair).toDouble();
}
