#include "designer/hardware/NetCost.h"

#include <gtest/gtest.h>

namespace {

vh::Currency Money(double v) { return vh::Currency::fromDouble(v); }

} // namespace

TEST(NetCostTest, BandPricesInMoneyArithmeticThenThePairRoundedHalfToEven)
{
    struct Case {
        double sProd, heightProd, widthProd, setkaProd;
        int32_t width, height;
        int64_t baseRaw;
        double factor;
        TPricePair pair;
        double price;
    };
    const Case cases[] = {
        // 50 per area, 10 per height, 10 per width and 5 per net.
        {100, 10, 20, 5, 500, 1000, 750000, 1, {1, 0}, 75},
        {100, 10, 20, 5, 500, 1000, 750000, 1, {1.1, 2}, 84.5},
        {100, 10, 20, 5, 500, 1000, 750000, 1.1, {1, 0}, 82.5},
        // 0.00505 per area is cut to 0.0050, and half a hundredth goes to the even 0.00.
        {1.01, 0, 0, 0, 5, 1000, 50, 1, {1, 0}, 0},
        {0, 0, 0, 0.125, 1, 1, 1250, 1, {1, 0}, 0.12},
        {0, 0, 0, 0.135, 1, 1, 1350, 1, {1, 0}, 0.14},
        // 33.33 x 0.333 x 0.777 = 8.62383753 is cut to 8.6238; 0.01 x 0.333 = 0.00333 to 0.0033.
        {33.33, 0, 0.01, 0, 333, 777, 86271, 1, {1, 0}, 8.63},
        // No band: every price and the factor read 0, the price is B.
        {0, 0, 0, 0, 500, 1000, 0, 0, {1.1, 2}, 2},
    };
    for (const Case &c : cases) {
        const TNetBand band{Money(c.sProd), Money(c.heightProd), Money(c.widthProd), Money(c.setkaProd)};
        const vh::Currency base = NetBaseCost(band, c.width, c.height);
        EXPECT_EQ(base.raw, c.baseRaw) << c.sProd << " " << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(NetPrice(base, c.factor, c.pair), c.price) << c.sProd << " k " << c.pair.K;
    }
}
