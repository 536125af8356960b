/*
 * Checks on the demo database that the hardware module gives a position's saved nets as a plain
 * vector, with repeated nets merged instead of one entry per stored row.
 */
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

class FurSashModelTest : public vh::test::FurDMFixture {};

} // namespace

// The saved nets of a position, one per group, in sash order; other positions' nets stay out.
TEST_F(FurSashModelTest, SavedNetsBySash)
{
    // Net 5001 stands on sash 2 while 5002 and 5003 are alike on sash 1, so reading by ID or
    // counting rows would fail: position 1 has three rows but two entries.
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
    // The dataset must be closed again once the vector is filled.
    EXPECT_FALSE(fd.LoadMos.active());
    EXPECT_TRUE(fd.SavedNets(5000, 7).empty());
}
