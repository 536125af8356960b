#include "designer/orders/montage/MntgStore.h"
#include "designer/orders/tests/montage/MntgFixture.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

class MntgStoreTest : public vh::test::MntgFixture {
protected:
    void SetUp() override
    {
        MntgFixture::SetUp();
        createStore();
    }

    // A saved installation object of order 7 with its values; its header id.
    int32_t saveObject(const QString &name, std::initializer_list<std::pair<const char *, TObjValue>> values)
    {
        TMObj obj(name);
        for (const auto &[param, value] : values)
            obj.SetParam(QLatin1String(param), value);
        const int32_t id = obj.SaveToDb(base->TrW, Order);
        base->TrW.commit();
        return id;
    }
    void saveOperation(int32_t setId, int32_t pos, int32_t costId, double cost, double costZcup)
    {
        write(QStringLiteral("insert into MONTAGE (ORD_ID, POS, MON_COSTS_ID, MONTAGE_SET_ID, COST, COST_ZCUP) values "
                             "(7, %1, %2, %3, %4, %5)")
                  .arg(pos)
                  .arg(costId)
                  .arg(setId)
                  .arg(cost)
                  .arg(costZcup));
    }
    // Order 7 loaded empty, provider 1 chosen (house type 1 follows), and a rectangular window of
    // the count and quantities with its operations offered; its LOC_ID.
    int32_t windowPosition(int32_t count, double prm2, double prm3)
    {
        store->LoadOrder(Order);
        store->SelectProvider(1);
        const int32_t loc = addPosition({{"MON_GROUP", 2},
                                         {"WinTp", 1},
                                         {"GeoTp", 1},
                                         {"NumPos", 1},
                                         {"WinCnt", count},
                                         {"prm1", 1},
                                         {"prm2", prm2},
                                         {"prm3", prm3},
                                         {"prm4", 1},
                                         {"Descr", "Окно"}});
        store->ReloadOperations();
        gotoPosition(loc);
        return loc;
    }
    // Ticks the current position's operation with the cost id.
    void use(int32_t costId, bool on = true)
    {
        gotoOperation(costId);
        store->SetOperationUse(on);
    }
    double opValue(int32_t costId, const char *field)
    {
        gotoOperation(costId);
        return store->OperDS.fieldByName(QLatin1String(field)).asFloat();
    }
    double posCost() { return store->PosDS.fieldByName(QStringLiteral("Cost")).asFloat(); }
};

} // namespace

// An order without a saved installation: the order position with its defaults and no operations
// until a provider and a house type are chosen; then the order's operations of house type 1.
TEST_F(MntgStoreTest, AnOrderWithoutInstallationHasTheOrderPosition)
{
    store->LoadOrder(Order);
    EXPECT_EQ(store->PosDS.recordCount(), 1);
    EXPECT_EQ(column(store->PosDS, "Descr"), QVariantList{QStringLiteral("Заказ")});
    EXPECT_EQ(column(store->PosDS, "WinCnt"), QVariantList{1});
    EXPECT_EQ(column(store->PosDS, "prm4"), QVariantList{1.0});
    EXPECT_EQ(store->FHouseTp, 0);
    EXPECT_LT(store->FProvider, 1);
    EXPECT_TRUE(store->FHasOrderRow);
    EXPECT_EQ(store->FObjects.size(), 1u);
    EXPECT_EQ(store->FObjects[0]->Name, QStringLiteral("ORD"));
    EXPECT_TRUE(store->OperDS.isEmpty());

    store->SelectProvider(1);
    EXPECT_EQ(store->FHouseTp, 1);
    EXPECT_EQ(store->GetHouseTypeText(), QStringLiteral("Кирпичный дом"));
    store->PosDS.first();
    EXPECT_EQ(column(store->OperDS, "ID"), (QVariantList{1, 2, 3}));
    EXPECT_EQ(column(store->GrpDS, "GrpDescr").size(), 3);
    EXPECT_FALSE(store->HasUsedOperations());
}

// A saved "ORD" overrides the default order object value by value and keeps prm4 1; the first
// position's house type and provider become the window's; saved choices come back, one no
// longer offered marked OldSet, one priced by hand with its saved amounts.
TEST_F(MntgStoreTest, SavedInstallationComesBack)
{
    const int32_t ord = saveObject(QStringLiteral("ORD"), {{"M_GROUP", TObjValue::Integer(1)},
                                                           {"COUNT", TObjValue::Integer(2)},
                                                           {"HouseTp", TObjValue::Integer(1)},
                                                           {"Provider", TObjValue::Integer(1)}});
    const int32_t win = saveObject(QStringLiteral("WIN"), {{"M_GROUP", TObjValue::Integer(2)},
                                                           {"COUNT", TObjValue::Integer(1)},
                                                           {"NumPos", TObjValue::Integer(3)},
                                                           {"WinTp", TObjValue::Integer(1)},
                                                           {"GeoTp", TObjValue::Integer(1)},
                                                           {"prm2", TObjValue::Double(5)},
                                                           {"DESCR", TObjValue::Text("Окно 3")},
                                                           {"HouseTp", TObjValue::Integer(1)},
                                                           {"Provider", TObjValue::Integer(1)}});
    saveOperation(ord, 0, 1, 0, 0);          // offered
    saveOperation(ord, 0, 4, 0, 0);          // a window's operation, not offered for the order
    saveOperation(win, 3, 7, 777.5, 600.25); // by hand
    saveOperation(win, 3, 10, 0, 0);         // house type 2: not restored

    store->LoadOrder(Order);
    EXPECT_EQ(store->FHouseTp, 1);
    EXPECT_EQ(store->FProvider, 1);
    EXPECT_EQ(column(store->PosDS, "MON_GROUP"), (QVariantList{1, 2}));
    EXPECT_EQ(column(store->PosDS, "WinCnt"), (QVariantList{2, 1}));
    EXPECT_EQ(column(store->PosDS, "prm4"), (QVariantList{1.0, 0.0}));
    EXPECT_EQ(column(store->PosDS, "Descr"), (QVariantList{QStringLiteral("Заказ"), QStringLiteral("Окно 3")}));
    EXPECT_EQ(store->FObjects[0]->SetID, ord);

    gotoPosition(store->FObjects[0]->LocID);
    EXPECT_EQ(opValue(1, "Use"), 1);
    EXPECT_EQ(opValue(1, "OldSet"), 0);
    EXPECT_EQ(opValue(1, "Cost"), 500);
    EXPECT_EQ(opValue(4, "OldSet"), 1);
    EXPECT_EQ(opValue(4, "Use"), 1);
    EXPECT_EQ(opValue(4, "Cost"), 400);
    EXPECT_EQ(store->OperDS.fieldByName(QStringLiteral("GrpDescr")).asString(), QStringLiteral("Подготовка"));
    EXPECT_EQ(posCost(), 2 * 900);

    gotoPosition(store->FObjects[1]->LocID);
    EXPECT_EQ(opValue(7, "Cost"), 777.5);
    EXPECT_EQ(opValue(7, "CostZcup"), 600.25);
    EXPECT_FALSE(store->OperDS.locate(QStringLiteral("ID"), 10));
    EXPECT_EQ(posCost(), 777.5);

    // A changed house type offers every operation afresh with none chosen.
    store->SelectHouseType(2);
    EXPECT_FALSE(store->HasUsedOperations());
    gotoPosition(store->FObjects[0]->LocID);
    EXPECT_EQ(column(store->OperDS, "ID"), QVariantList{9});
}

// The default date: the stage's unload date + 1, today + 1 without one, the first installation
// date of the CRM table when it has a row for the order; a saved DATE 0 takes it.
TEST_F(MntgStoreTest, DefaultDateOfTheOrder)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char *Unload;
        bool Crm;
        QDate Expected;
    };
    const Case cases[] = {
        {"'2026-03-10 15:00'", false, QDate(2026, 3, 11)},
        {"null", false, today.addDays(1)},
        {"'2026-03-10'", true, QDate(2026, 5, 4)},
    };
    saveObject(QStringLiteral("DOP"), {{"M_GROUP", TObjValue::Integer(3)}, {"DATE", TObjValue::Integer(0)}});
    saveObject(QStringLiteral("DOP"),
               {{"M_GROUP", TObjValue::Integer(3)}, {"DATE", TObjValue::Integer(MontageDayCount(QDate(2026, 1, 2)))}});
    for (const Case &c : cases) {
        write(QStringLiteral("update STAGE set UNLOADDATE = %1 where ID = 70").arg(QLatin1String(c.Unload)));
        if (c.Crm) {
            write(QStringLiteral("create table CRM_MON_SET (ORD_ID integer, DATE_MON timestamp)"));
            write(QStringLiteral("insert into CRM_MON_SET values (7, '2026-05-04 10:00')"));
        }
        store->LoadOrder(Order);
        EXPECT_EQ(DefaultMntgDate, c.Expected) << c.Unload;
        EXPECT_EQ(column(store->PosDS, "DATE"), (QVariantList{c.Expected, c.Expected, QDate(2026, 1, 2)})) << c.Unload;
    }
}

// RefreshOrderContents: the order position when the window is empty, none when objects remain
// after ClearMontage; the contents marked where no position matches.
TEST_F(MntgStoreTest, RefreshOrderContents)
{
    store->RefreshOrderContents({});
    EXPECT_EQ(store->PosDS.recordCount(), 1);
    EXPECT_EQ(store->FObjects.size(), 1u);
    EXPECT_EQ(store->FObjects[0]->Name, QStringLiteral("ORD"));
    EXPECT_EQ(store->FObjects[0]->GetParam(QStringLiteral("prm4")), TObjValue::Double(1));
    EXPECT_TRUE(store->FHasOrderRow);

    store->ClearMontage();
    EXPECT_FALSE(store->FHasOrderRow);
    MontageInputRec window;
    window.MON_GROUP = 2;
    window.NumPos = 1;
    window.WinCnt = 2;
    window.DESCR = QStringLiteral("Окно");
    MontageInputRec sill;
    sill.MON_GROUP = 3;
    sill.ELEM_ID = 21;
    sill.W = 250.0004;
    sill.L = 1200;
    sill.WinCnt = 1;
    sill.Date = MontageDayCount(QDate(2026, 6, 1));
    addPosition({{"MON_GROUP", 3}, {"ELEM_ID", 21}, {"W", 250}, {"L", 1200}, {"WinCnt", 1}});
    const MontageInputRec records[] = {window, sill};
    store->RefreshOrderContents(records);
    EXPECT_EQ(store->PosDS.recordCount(), 1);
    EXPECT_EQ(column(store->cdsInOrder, "CLR_CELL"), (QVariantList{1, 0}));
    EXPECT_EQ(column(store->cdsInOrder, "DATE"), (QVariantList{DefaultMntgDate, QDate(2026, 6, 1)}));
}

// The operation's cost by its unit: an element counts 1 per item with unit 4, a product its
// prm4; quantity bands chosen by P1 <= q < P2 priced by the band's own unit; no band gives 0.
// The sale goes through the installation pair, the purchase does not.
TEST_F(MntgStoreTest, OperationCostByUnitAndBand)
{
    pairs.Current = {1.1, 10};
    struct Case {
        double Prm3;
        double Sale;
        double Purchase;
    };
    const Case bands[] = {
        {1.5, 1500 * 1.1 + 10, 1000},       // band unit 4: one item
        {2, 2 * (900 * 1.1 + 10), 2 * 600}, // q = P2 of the first band
        {4, 4 * (800 * 1.1 + 10), 4 * 550},
        {100, 0, 0}, // no band
    };
    for (const Case &c : bands) {
        windowPosition(1, 0, c.Prm3);
        use(5);
        EXPECT_NEAR(opValue(5, "Cost"), c.Sale, 1e-6) << c.Prm3;
        EXPECT_NEAR(opValue(5, "CostZcup"), c.Purchase, 1e-6) << c.Prm3;
    }

    write(QStringLiteral("update MON_COSTS set UNIT = 4 where ID in (4, 8)"));
    windowPosition(1, 0, 1);
    store->PosDS.edit();
    store->PosDS.fieldByName(QStringLiteral("prm4")).setAsFloat(3);
    store->PosDS.post();
    use(4);
    EXPECT_NEAR(opValue(4, "Cost"), 3 * (400 * 1.1 + 10), 1e-6);
    const int32_t sill = addPosition({{"MON_GROUP", 3}, {"ELEM_ID", 21}, {"TABLE_ID", 1}, {"prm4", 5}, {"WinCnt", 2}});
    store->ReloadOperations();
    gotoPosition(sill);
    use(8);
    EXPECT_NEAR(opValue(8, "Cost"), 250 * 1.1 + 10, 1e-6);
    EXPECT_NEAR(posCost(), 2 * (250 * 1.1 + 10), 1e-6);
}

// Unticking zeroes both costs at once; a position of a given price keeps it through
// recalculation; an operation of service 5 counts in the sale totals of services 1 and 5, a
// hand-priced one once in the purchase total and WinCnt times in the sale total.
TEST_F(MntgStoreTest, ChoicesAndTotals)
{
    windowPosition(3, 5, 1);
    use(6);
    EXPECT_EQ(opValue(6, "Cost"), 600);
    EXPECT_EQ(posCost(), 3 * 600);
    use(6, false);
    EXPECT_EQ(opValue(6, "Cost"), 0);
    EXPECT_EQ(opValue(6, "CostZcup"), 0);
    EXPECT_EQ(posCost(), 0);

    use(7);
    ASSERT_TRUE(store->CanTypeCost());
    EXPECT_TRUE(store->TypeCost(QStringLiteral("150")));
    EXPECT_EQ(posCost(), 450);

    store->PosDS.first();
    use(3); // service 5 on the order position
    const int32_t work = addPosition({{"MON_GROUP", 4}, {"Cost", 1000}, {"prm1", 700}, {"prm2", 5}, {"WinCnt", 1}});
    store->RecalcAll();
    gotoPosition(work);
    EXPECT_EQ(posCost(), 1000);

    struct Total {
        int32_t Service;
        double Sale;
        double Purchase;
    };
    const Total totals[] = {
        {1, 200, 0},
        {3, 3 * 150, 150},
        {5, 200 + 1000, 100 + 700},
    };
    for (const Total &t : totals) {
        EXPECT_EQ(store->GetTotalCost(t.Service), t.Sale) << t.Service;
        EXPECT_EQ(store->GetTotalCostZcup(t.Service), t.Purchase) << t.Service;
    }
}
