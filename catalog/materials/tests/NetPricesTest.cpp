/*
 * Checks against a test database how the net price table of one supplier and net type is loaded,
 * saved and cut down. LoadNetRanges comes first and sets the width and height headers;
 * LoadNetLayer then fills that table's cells from one layer. SaveNetLayer writes the cells back
 * under their header texts, while the delete calls remove a range's rows directly. Saves and
 * deletes are judged by querying the stored rows, not by the table in memory.
 */
#include "catalog/materials/NetPrices.h"

#include "catalog/data/CatalogRoutines.h"
#include "platform/db/DbError.h"
#include "testsupport/CatalogTest.h"

namespace {

// Supplier 1, net type 1 (instead of the demo's prices): prices for the widths 0-600 and 600-900 and the heights
// 0-1000, 1000-1500 and 1500-2000, the purchase price per net (layer 0) and one coefficient set.
class NetPricesTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        QStringList rows{"delete from MOSKIT_COSTS"};
        int id = 100;
        // Two widths by three heights give six rows, IDs 100 to 105, each with purchase price
        // 10.5, S_PROD 7 and set 2.
        for (const char *w : {"0, 600", "600, 900"})
            for (const char *h : {"0, 1000", "1000, 1500", "1500, 2000"})
                rows << QString("insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, SETKA_ZKUP, S_PROD, "
                                "K_ID) values (%1, 1, 1, %2, %3, 10.5, 7, 2)")
                            .arg(id++)
                            .arg(w, h);
        // A row of type 2 as a control: its 0-300 must not appear among the headers of type 1, and
        // deletes on type 1 must leave it.
        rows << "insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2) values (200, 1, 2, 0, 300, 0, 300)";
        prepare(rows);
        start();
    }

    // The fixed order makes the first row 0-600 by 0-1000, the same cell as Texts[0][0].
    QStringList prices(const QString &columns)
    {
        return committed("select W1, W2, H1, H2, " + columns +
                         " from MOSKIT_COSTS where MOS_PROV = 1 and MOS_TP = 1 order by W1, W2, H1, H2");
    }
};

TEST_F(NetPricesTest, TheTableOfATypeAndOfATypeWithoutPrices)
{
    dm->qrKP.close();
    dm->qrKP.open();
    TNetPriceTable table = LoadNetRanges(*dm, 1, 1);
    EXPECT_EQ(table.Widths, QStringList({"0-600", "600-900"}));
    EXPECT_EQ(table.Heights, QStringList({"0-1000", "1000-1500", "1500-2000"}));
    LoadNetLayer(*dm, 1, 1, 0, table);
    // Texts is indexed by height, then width: [2][1] is 1500-2000 by 600-900.
    EXPECT_EQ(table.Texts[2][1], FloatToLocalText2(10.5));
    LoadNetLayer(*dm, 1, 1, NetCoefficientLayer, table);
    EXPECT_EQ(table.Texts[0][0], "Покраска дерева и дерево-алюминия");
    EXPECT_EQ(table.Ids[0][0], 2);
    LoadNetLayer(*dm, 1, 1, 3, table);
    EXPECT_EQ(table.Texts[1][1], QString()) << "a null price is an empty cell";

    const TNetPriceTable none = LoadNetRanges(*dm, 1, 3);
    EXPECT_TRUE(none.Widths.isEmpty() && none.Heights.isEmpty() && none.Texts.empty());
}

TEST_F(NetPricesTest, ANewWidthMakesARowPerHeightWithTheLayerOnly)
{
    TNetPriceTable table = LoadNetRanges(*dm, 1, 1);
    LoadNetLayer(*dm, 1, 1, 0, table);
    table.Widths << "500-700"
                 << "1200";
    // Columns 2 and 3 of Texts belong to the two new headers, so Fit has to run before they are
    // filled.
    table.Fit();
    table.Texts[0][2] = "12,5";
    table.Texts[1][2] = "13";
    table.Texts[2][2] = "";
    table.Texts[0][3] = "20";
    table.Texts[0][0] = "  "; // cleared: only this layer's column becomes null
    SaveNetLayer(*dm, 1, 1, 0, table);
    EXPECT_FALSE(dm->TrW.isActive());
    const QStringList rows = prices("SETKA_ZKUP, coalesce(S_PROD, -1), coalesce(K_ID, -1)");
    // Six old rows plus two new widths by three heights; a cell left empty still gets its row,
    // with a null price.
    ASSERT_EQ(rows.size(), 12);
    EXPECT_TRUE(rows[0].startsWith("0|600|0|1000||7")) << rows[0].toStdString();
    EXPECT_TRUE(rows.contains("0|1200|0|1000|20|-1|-1")) << "a header without \"-\" is 0 to its number";
    EXPECT_TRUE(rows.contains("0|1200|1500|2000||-1|-1"));
    // Multiplying by 10 before the cast keeps the half visible: "12,5" is stored as 12.5 and read
    // as 125.
    const QStringList added = committed("select H1, cast(SETKA_ZKUP * 10 as integer), S_PROD, K_ID from MOSKIT_COSTS "
                                        "where W1 = 500 and W2 = 700 order by H1");
    EXPECT_EQ(added, QStringList({"0|125||", "1000|130||", "1500|||"}));
}

TEST_F(NetPricesTest, AFailingSaveLeavesTheTableAsItWas)
{
    // The third cell of the save fails.
    prepare({"create exception NO_PRICE 'no price'",
             "create trigger MOSKIT_COSTS_CHECK for MOSKIT_COSTS before insert or update as begin "
             "if (new.W1 = 900 and new.H1 = 0) then exception NO_PRICE; end"});
    const QStringList before = prices("SETKA_ZKUP");
    TNetPriceTable table = LoadNetRanges(*dm, 1, 1);
    LoadNetLayer(*dm, 1, 1, 0, table);
    table.Widths << "900-1200";
    table.Fit();
    for (auto &row : table.Texts)
        for (QString &text : row)
            text = "99";
    // The cells 0-600 and 600-900 of the first height are already written when 900-1200 raises the
    // exception. The save must undo them itself, or the commit below would store two prices of 99.
    EXPECT_THROW(SaveNetLayer(*dm, 1, 1, 0, table), vh::db::DbError);
    dm->TrW.commitIfActive(); // what the idle commit would do
    EXPECT_EQ(prices("SETKA_ZKUP"), before);
}

TEST_F(NetPricesTest, DeletingARangeTakesItForEveryOtherRange)
{
    DeleteNetWidth(*dm, 1, 1, ParseNetRange("600-900"));
    EXPECT_EQ(committed("select count(*) from MOSKIT_COSTS where MOS_TP = 1 and W1 = 600").value(0), "0");
    // Three of the six rows go with the width; the height then takes one more, leaving two.
    EXPECT_EQ(committed("select count(*) from MOSKIT_COSTS where MOS_TP = 1").value(0), "3");
    DeleteNetHeight(*dm, 1, 1, ParseNetRange("0-1000"));
    EXPECT_EQ(committed("select H1 from MOSKIT_COSTS where MOS_TP = 1 order by H1"), QStringList({"1000", "1500"}));
    EXPECT_EQ(committed("select count(*) from MOSKIT_COSTS where MOS_TP = 2").value(0), "1");
}

} // namespace
