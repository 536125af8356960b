#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

class FurSashModelTest : public vh::test::FurDMFixture {};

} // namespace

// The saved nets of a position, one per group, in sash order; other positions' nets stay out.
TEST_F(FurSashModelTest, SavedNetsBySash)
{
    prepare({"insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (5001, 'Сетка', 1)",
             "insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (5002, 'Сетка серая', 1)",
             "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, KRAS, TRANSOM, WIDTH, HEIGHT) "
             "values (5001, 5000, 1, 5002, '', 2, 600, 1400)",
             "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, KRAS, TRANSOM, WIDTH, HEIGHT) "
             "values (5002, 5000, 1, 5001, '', 1, 500, 1400)",
             "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, KRAS, TRANSOM, WIDTH, HEIGHT) "
             "values (5003, 5000, 1, 5001, '', 1, 500, 1400)",
             "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, KRAS, TRANSOM, WIDTH, HEIGHT) "
             "values (5004, 5000, 2, 5002, '', 3, 500, 1400)"});
    TFurDM &fd = createFurDM();
    const std::vector<TSavedNet> nets = fd.SavedNets(5000, 1);
    ASSERT_EQ(nets.size(), 2u);
    EXPECT_EQ(nets[0].SashNumber, 1);
    EXPECT_EQ(nets[0].NetType, 5001);
    EXPECT_EQ(nets[1].SashNumber, 2);
    EXPECT_EQ(nets[1].NetType, 5002);
    EXPECT_FALSE(fd.LoadMos.active());
    EXPECT_TRUE(fd.SavedNets(5000, 7).empty());
}

// The bead of the demo data for 24 mm glass of system 1, style 1, white: its profile and gasket;
// a wooden frame's choice ignores the colour; none for a glass no bead fits.
TEST_F(FurSashModelTest, BeadForAGlass)
{
    TFurDM &fd = createFurDM();
    struct Case {
        int32_t Thickness;
        bool Wooden;
        int32_t Color;
        int32_t Bead;
    } cases[] = {{24, false, 1, 7}, {24, false, 2, 0}, {24, true, 2, 7}, {28, false, 1, 0}, {0, false, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Thickness * 10 + c.Color);
        const std::optional<TBeadChoice> bead = fd.SelectBead(c.Thickness, 1, c.Wooden, 1, c.Color);
        ASSERT_EQ(bead.has_value(), c.Bead != 0);
        if (bead) {
            EXPECT_EQ(bead->BeadId, c.Bead);
            EXPECT_EQ(bead->GasketId, 8);
        }
    }
}
