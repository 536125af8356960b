/*
 * Checks MoveZoneRow against a small set of rows in the database. The fixture inserts three rows
 * and opens FurEdgesS on them; the single test then runs a chain of moves. After each move it
 * compares the order stored in the table, read by order(), with the position and ID of the data
 * set's current row, so both views have to agree.
 */
#include "catalog/hardware/ZoneRowOrder.h"

#include "testsupport/CatalogTest.h"

namespace {

using vh::db::Value;

// Three corner rows of kit 500 in zone 3, ordered 10, 20, 30.
class ZoneRowOrderTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // The rows differ only in ID and ORD, so a failed comparison can only come from the
        // ordering.
        prepare({"insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, ORD, PURP) values (7201, 500, 3, 1, 10, 'A')",
                 "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, ORD, PURP) values (7202, 500, 3, 1, 20, 'A')",
                 "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, ORD, PURP) values (7203, 500, 3, 1, 30, 'A')"});
        start();
        dm->FurEdgesS.setParam("TREE_ID", Value(500));
        dm->FurEdgesS.setParam("ZONE", Value(3));
        dm->FurEdgesS.setParam("GROUP_ID", Value(0));
        dm->FurEdgesS.open();
    }

    // Reads the IDs from the table, not from FurEdgesS, so a move that changed only the data set
    // would not pass.
    QStringList order() { return committed("select ID from FUR_EDGES where TREE_ID = 500 order by ORD"); }
};

// Moving swaps the order with the neighbour and stays on the moved row; moving past either end
// runs nothing.
TEST_F(ZoneRowOrderTest, MovesSwapTheOrderAndKeepThePlace)
{
    struct Case {
        int row; // 1-based
        bool up;
        QStringList order;
        int rowAfter;
    };
    // The first two moves hit the ends and change nothing. The rest carry 7201 along: down from
    // row 1 to 2, down to 3, then up to 2. Each expected order builds on the one before, so the
    // cases can't be reordered or run alone.
    const Case cases[] = {
        {1, true, {"7201", "7202", "7203"}, 1},  {3, false, {"7201", "7202", "7203"}, 3},
        {1, false, {"7202", "7201", "7203"}, 2}, {2, false, {"7202", "7203", "7201"}, 3},
        {3, true, {"7202", "7201", "7203"}, 2},
    };
    for (const Case &c : cases) { // one after another on the same rows
        dm->FurEdgesS.setRecNo(c.row);
        // The ID is taken before the move; finding it again afterwards shows that the cursor
        // followed the row and did not just land on the right number.
        const Value moving = dm->FurEdgesS.fieldByName("ID").value();
        MoveZoneRow(*dm, dm->FurEdgesS, c.up);
        EXPECT_EQ(order(), c.order) << c.row << c.up;
        EXPECT_EQ(dm->FurEdgesS.recNo(), c.rowAfter);
        EXPECT_EQ(dm->FurEdgesS.fieldByName("ID").value().asInt(), moving.asInt());
        EXPECT_FALSE(dm->TrW.isActive()) << "committed, or nothing started";
    }
}

} // namespace
