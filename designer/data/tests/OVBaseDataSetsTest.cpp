/*
 * Checks the module's datasets against a fresh database: which are open after creation, how detail
 * rows follow their master, and how edits reach the tables. Rows are put in with prepare before
 * create, because creation already opens the lookups. A posted edit stays in its dataset until
 * ApplyUpdates of the matching update object writes it and ends the write transaction. The tests
 * see this by reading the tables directly through Tr1.
 */
#include "designer/data/OVBase.h"

#include "designer/data/tests/OVBaseFixture.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// Order 900 with attached files, its windows 901 (two bars) and 902 (one bar).
const QStringList OrderWithWindows{
    "insert into ORDERS (ID, NUMBER, CUST_NAME, UPD, FILES, HAV_FIL) values (900, '900-1', 'Иванов', 0, 'ZIPDATA', 'Y')",
    "insert into WINS (ID, \"ORDER\", POS, DESCR, GRAPH) values (901, 900, 1, 'Окно', 'WINDATA')",
    "insert into WINS (ID, \"ORDER\", POS, DESCR) values (902, 900, 2, 'Дверь')",
    "insert into ELEMS (ID, N, WIN, LEN) values (9011, 1, 901, 1200)",
    "insert into ELEMS (ID, N, WIN, LEN) values (9012, 2, 901, 800)",
    "insert into ELEMS (ID, N, WIN, LEN) values (9021, 1, 902, 2100)",
};

// Names come in the order of the query's columns, so a comparison with a list also checks that
// order.
QStringList fieldNames(const DataSet &ds)
{
    QStringList names;
    for (int i = 0; i < ds.fieldCount(); ++i)
        names << ds.field(i).fieldName();
    return names;
}

class OVBaseDataSetsTest : public vh::test::OVBaseFixture {
protected:
    void openOrder(int id)
    {
        // Creation leaves LocOrders open, so it is closed first and opened again with the new
        // parameters.
        base->LocOrders.close();
        base->LocOrders.setParam("ORD_BY", "SINGLE");
        base->LocOrders.setParam("ARCH", 1);
        base->LocOrders.setParam("ORD_ID", id);
        base->LocOrders.open();
    }
};

} // namespace

TEST_F(OVBaseDataSetsTest, CreationOpensTheLookups)
{
    TOVBase &ov = create();
    for (DataSet *ds : std::initializer_list<DataSet *>{&ov.LocProfs, &ov.LocProfTypes, &ov.LocWinTypes, &ov.LocOrders,
                                                         &ov.GlassProv, &ov.GlassSz, &ov.GlassTp, &ov.GlassFrames,
                                                         &ov.Dealers, &ov.qrUplt, &ov.GUIDS, &ov.MontHouses})
        EXPECT_TRUE(ds->active()) << ds->metaObject()->className();
    // These two wait for a parameter from the caller: the order for the windows, a code pattern
    // for the painting colours.
    EXPECT_FALSE(ov.LocWins.active());
    EXPECT_FALSE(ov.KrasColors.active());

    EXPECT_EQ(fieldNames(ov.Dealers), QStringList({"ID", "NAM", "ADDRESS", "PHONE", "ETIKET", "USE_ET"}));
    EXPECT_EQ(ov.Dealers.recordCount(), scalar(ov.Tr1, "select count(*) from S_CUSTOMERS").toInt());
}

TEST_F(OVBaseDataSetsTest, GlassTypesFollowTheCurrentThicknessAndKeepTheirSupplier)
{
    // The existing types and sizes are removed so that the counts rest on these rows alone:
    // supplier 900 has one type of thickness 4 and two of thickness 6.
    prepare({"delete from GLASS_PR_TYPES", "delete from GLASS_SIZES",
             "insert into GLASS_SIZES (SZ) values (4)", "insert into GLASS_SIZES (SZ) values (6)",
             "insert into GLASS_PROVIDERS (ID, DESCR, PRIO) values (900, 'Стекло-Юг', 2)",
             "insert into GLASS_TYPES (ID, DESCR, ABR) values (901, 'Флоат', 'F')",
             "insert into GLASS_TYPES (ID, DESCR, ABR) values (902, 'Триплекс', 'T')",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS, COST) values (1, 900, 4, 901, 100)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS, COST) values (2, 900, 6, 901, 150)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS, COST) values (3, 900, 6, 902, 200)"});
    TOVBase &ov = create();
    // The first size is current after opening, and the types have already been read for it.
    EXPECT_EQ(ov.GlassTp.param("SZ").asInt(), 4);
    // Before the glass dialog chooses a supplier, the types of every supplier.
    EXPECT_TRUE(ov.GlassTp.param("PROV").isNull());
    ASSERT_EQ(ov.GlassTp.recordCount(), 1);
    EXPECT_EQ(ov.GlassTp.fieldByName("GLASS").asInteger(), 901);

    // The glass dialog chooses the supplier; moving in the sizes brings that supplier's types.
    ov.GlassTp.setParam("PROV", 900);
    // The move from 4 to 6 replaces only the SZ parameter and keeps PROV, so rows 2 and 3 are
    // found.
    ov.GlassSz.next();
    EXPECT_EQ(ov.GlassTp.param("SZ").asInt(), 6);
    EXPECT_EQ(ov.GlassTp.param("PROV").asInt(), 900);
    EXPECT_EQ(ov.GlassTp.recordCount(), 2);

    // Moving in the suppliers reopens the types for the size that is current.
    ov.GlassSz.first();
    // Closed by hand, so that an open set after the move can only come from the move in the
    // suppliers. The size is 4 again, which leaves one type.
    ov.GlassTp.close();
    ov.GlassProv.last();
    ASSERT_TRUE(ov.GlassTp.active());
    ASSERT_EQ(ov.GlassTp.recordCount(), 1);
    EXPECT_EQ(ov.GlassTp.fieldByName("GLASS").asInteger(), 901);
}

TEST_F(OVBaseDataSetsTest, BarsFollowTheCurrentWindow)
{
    prepare(OrderWithWindows);
    TOVBase &ov = create();
    ov.LocWins.setParam("order_id", 900);
    ov.LocWins.open();
    // Opening the windows is enough to load the bars of the first one; LocElems is not opened by
    // the test.
    EXPECT_EQ(ov.LocElems.param("WIN").asInt(), 901);
    EXPECT_EQ(ov.LocElems.recordCount(), 2);

    ov.LocWins.next();
    EXPECT_EQ(ov.LocElems.param("WIN").asInt(), 902);
    ASSERT_EQ(ov.LocElems.recordCount(), 1);
    EXPECT_EQ(ov.LocElems.fieldByName("ID").asInteger(), 9021);

    // A scroll that stays on the window (the next of the last) keeps its bars; the windows
    // opened again read them again.
    vh::db::Statement added(ov.TrW, QStringLiteral("insert into ELEMS (ID, N, WIN, LEN) values (9022, 2, 902, 900)"));
    // The bar goes in by a plain statement, past LocElems, which therefore cannot know of it until
    // it reads window 902 again.
    added.execute();
    ov.TrW.commit();
    ov.LocWins.next();
    // The table now holds two bars for window 902, but the rows loaded earlier are still shown.
    EXPECT_EQ(ov.LocElems.recordCount(), 1);
    ov.LocWins.close();
    ov.LocWins.open();
    EXPECT_EQ(ov.LocElems.param("WIN").asInt(), 901);
    // Reopening made window 901 current, so this is a real move to 902 and reads both 9021 and
    // 9022.
    ov.LocWins.last();
    EXPECT_EQ(ov.LocElems.recordCount(), 2);

    ov.LocWins.close();
    ov.LocWins.setParam("order_id", 12345);
    ov.LocWins.open();
    // With no window the parameter becomes null instead of staying at 902, so no bars of the
    // former order remain.
    EXPECT_TRUE(ov.LocElems.param("WIN").isNull());
    EXPECT_TRUE(ov.LocElems.isEmpty());
}

TEST_F(OVBaseDataSetsTest, OrdersAreMarkedChangedAtOnceAndWrittenWithoutTouchingTheirFiles)
{
    prepare(OrderWithWindows);
    TOVBase &ov = create();
    openOrder(900);
    ASSERT_EQ(ov.LocOrders.recordCount(), 1);
    ov.LocOrders.edit();
    // The mark is set by edit itself, before any field changes; the prepared row had 0.
    EXPECT_EQ(ov.LocOrders.fieldByName("UPD").asInteger(), 1);
    ov.LocOrders.fieldByName("CUST_NAME").setValue("Петров");
    ov.LocOrders.post();
    // After post the change is only in the dataset, and the table still has the old name.
    EXPECT_EQ(scalar(ov.Tr1, "select CUST_NAME from ORDERS where ID = 900").toString(), "Иванов");

    ov.OrdU.ApplyUpdates();
    EXPECT_FALSE(ov.TrW.isActive());
    EXPECT_EQ(scalar(ov.Tr1, "select CUST_NAME || '/' || UPD || '/' || HAV_FIL from ORDERS where ID = 900").toString(),
              "Петров/1/Y");
    // The update must leave the stored bytes as they were although the rest of the row was
    // written.
    EXPECT_EQ(scalar(ov.Tr1, "select FILES from ORDERS where ID = 900").toByteArray(), "ZIPDATA");

    ov.LocOrders.insert();
    EXPECT_EQ(ov.LocOrders.fieldByName("UPD").asInteger(), 1);
    // The new ID is there as soon as insert returns, so it can be kept for finding the row after
    // the write.
    const int newId = ov.LocOrders.fieldByName("ID").asInteger();
    EXPECT_GT(newId, 0);
    ov.LocOrders.fieldByName("NUMBER").setValue("901-1");
    ov.LocOrders.post();
    ov.OrdU.ApplyUpdates();
    EXPECT_EQ(scalar(ov.Tr1, QString("select NUMBER || '/' || UPD from ORDERS where ID = %1").arg(newId)).toString(),
              "901-1/1");
}

TEST_F(OVBaseDataSetsTest, WindowsBarsAndPaintingColoursAreWrittenInTheWriteTransaction)
{
    prepare(OrderWithWindows);
    TOVBase &ov = create();
    ov.LocWins.setParam("order_id", 900);
    ov.LocWins.open();
    ov.LocWins.edit();
    ov.LocWins.fieldByName("DESCR").setValue("Окно с форточкой");
    ov.LocWins.post();
    // Window 901 is still current and LocElems stands on its first bar, 9011.
    ov.LocElems.edit();
    ov.LocElems.fieldByName("LEN").setValue(1250.5);
    ov.LocElems.post();
    EXPECT_EQ(scalar(ov.Tr1, "select DESCR from WINS where ID = 901").toString(), "Окно");

    // Windows and bars have separate update objects, and each must be applied for its own edits to
    // be written.
    ov.WinsU.ApplyUpdates();
    ov.ElemsU.ApplyUpdates();
    EXPECT_EQ(scalar(ov.Tr1, "select DESCR from WINS where ID = 901").toString(), "Окно с форточкой");
    // Writing the description must not disturb the drawing stored in the same row.
    EXPECT_EQ(scalar(ov.Tr1, "select GRAPH from WINS where ID = 901").toByteArray(), "WINDATA");
    EXPECT_DOUBLE_EQ(scalar(ov.Tr1, "select LEN from ELEMS where ID = 9011").toDouble(), 1250.5);

    // The pattern has to be set before opening; the code inserted below begins with the same
    // letters.
    ov.KrasColors.setParam("ID", "NCS0502%");
    ov.KrasColors.open();
    ov.KrasColors.insert();
    ov.KrasColors.fieldByName("ID").setValue("NCS0502Y");
    ov.KrasColors.fieldByName("DESCR").setValue("Кремовый");
    ov.KrasColors.post();
    ov.KrasColorsUpd.ApplyUpdates();
    EXPECT_FALSE(ov.TrW.isActive());
    EXPECT_EQ(scalar(ov.Tr1, "select DESCR from S_KRAS_COLORS where ID = 'NCS0502Y'").toString(), "Кремовый");
}
