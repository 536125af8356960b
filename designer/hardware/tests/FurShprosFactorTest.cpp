#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/MainFrame.h"

#include <gtest/gtest.h>

namespace {

class FurShprosFactorTest : public vh::test::FurDMFixture {};

} // namespace

// The demo system's mark-up by junction count: the first row of the range holding the count, the
// narrower of two ranges from the same count first; no row, or a factor of 0, gives 1.
TEST_F(FurShprosFactorTest, FactorByJunctionCount)
{
    TFurDM &fd = createFurDM();
    struct Case {
        int32_t System, Junctions;
        double Factor;
    };
    const Case cases[] = {
        {1, 0, 1.10}, {1, 4, 1.10}, {1, 5, 1.40}, {1, 8, 1.40}, {1, 9, 1.25}, {1, 12, 1}, // factor 0
        {1, 21, 1},                                                                       // no range
        {2, 4, 1},                                                                        // no rows for the system
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.System << " " << c.Junctions);
        EXPECT_DOUBLE_EQ(GetShprosPriceFactor(c.System, c.Junctions, &fd), c.Factor);
    }
    EXPECT_EQ(fd.ShprosPriceFactorRow(1, 12), 0.0) << "the row's 0 is the module's answer";
    EXPECT_EQ(fd.ShprosPriceFactorRow(1, 21), std::nullopt);
}

// A price base that cannot be read is an error of the price pass, not a factor of 1.
TEST_F(FurShprosFactorTest, BrokenPriceBaseRaises)
{
    TFurDM &fd = createFurDM();
    fd.OldCostDB.close();
    EXPECT_THROW(GetShprosPriceFactor(1, 4, &fd), std::runtime_error);
}
