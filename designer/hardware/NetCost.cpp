#include "designer/hardware/NetCost.h"

#include "platform/text/Numbers.h"

namespace {

vh::Currency Money(double v) { return vh::Currency::fromDouble(v); }

vh::Currency Millimetres(int32_t v) { return vh::Currency{int64_t(v) * 10000}; }

} // namespace

vh::Currency NetBaseCost(const TNetBand &band, int32_t width, int32_t height)
{
    const vh::Currency w = Millimetres(width), h = Millimetres(height);
    const vh::Currency squareMm = Money(1000000), mm = Money(1000);
    return band.SProd * w * h / squareMm + band.HeightProd * h / mm + band.WidthProd * w / mm + band.SetkaProd;
}

double NetPrice(vh::Currency base, double factor, TPricePair pair)
{
    const vh::Currency price = base * Money(factor) * Money(pair.K) + Money(pair.B);
    // In hundredths a half is exact, so it goes to the even neighbour as it should.
    return static_cast<double>(vh::text::roundHalfEven(static_cast<long double>(price.raw) / 100.0L)) / 100.0;
}
