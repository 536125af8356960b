/*
 * Checks the two bulk operations on installation costs: copying a template element's operations
 * onto other elements, and setting prices for a list of costs. Both take the data module and a
 * list of targets and return an outcome that counts the failures, which ReportBulkOutcome turns
 * into a message. The cases in each table share one database and run in order, so a case starts
 * from the rows that the one before left.
 */
#include "catalog/business/MntgBulk.h"

#include "testsupport/CatalogTest.h"

namespace {

// The demo's template is element 2 (house type 1): operations 3, 4 (priced by table), 5 and 6 in
// operation groups 1, 2, 2, 3. Element 5 (house type 2) prices operation 4 of group 2 at 1400/1000;
// element 4 prices only operation 1.
class MntgBulkTest : public vh::test::CatalogTest {
protected:
    // The module needs the *dm that start() provides, and DataModuleCreate has to run before the
    // tests use it.
    TMntgDM &module()
    {
        start();
        mntg = std::make_unique<TMntgDM>(*dm);
        mntg->DataModuleCreate();
        return *mntg;
    }

    // Lists an element's live operations as operation, operation group, unit, sale price, purchase
    // price and price table flag. Costs with USE other than 1 are left out, so replaced operations
    // vanish from the result.
    QStringList operationsOf(int32_t element)
    {
        return committed(QString("select C.OPER, S.MON_OPER_TYPE_ID, C.UNIT, cast(C.COST as integer), "
                                 "cast(C.COST_ZAKUP as integer), C.INTABLE from MON_COSTS C "
                                 "join MON_OPER_TYPE_SETTED S on S.ID = C.MON_TYPE_ID "
                                 "where C.GROUP_SETTED_ID = %1 and C.USE = 1 order by C.OPER")
                             .arg(element));
    }

    std::unique_ptr<TMntgDM> mntg;
};

TEST_F(MntgBulkTest, TemplateModes)
{
    TMntgDM &m = module();
    // Added operations take the template's unit and table flag but start at price 0: operation 3
    // costs 400/250 in the template and 0/0 in the copy.
    const QStringList copied = {"3|1|4|0|0|N", "4|2|3|0|0|Y", "5|2|2|0|0|N", "6|3|4|0|0|N"};
    struct Case {
        const char *name;
        TTemplateMode mode;
        int32_t target;
        QStringList after;
    };
    // Element 5 begins with operation 4 alone. Prices turns its 1400/1000 into the template's 0/0
    // but leaves the flag at N; Missing then adds 3, 5 and 6, and a repeat adds nothing. All
    // replaces the lot, so operation 4 gets Y and element 4 loses its operation 1.
    const Case cases[] = {
        {"prices of shared operations only", TTemplateMode::Prices, 5, {"4|2|3|0|0|N"}},
        {"prices with nothing shared", TTemplateMode::Prices, 4, {"1|1|4|600|400|N"}},
        {"missing operations", TTemplateMode::Missing, 5, {"3|1|4|0|0|N", "4|2|3|0|0|N", "5|2|2|0|0|N", "6|3|4|0|0|N"}},
        {"missing operations again",
         TTemplateMode::Missing,
         5,
         {"3|1|4|0|0|N", "4|2|3|0|0|N", "5|2|2|0|0|N", "6|3|4|0|0|N"}},
        {"everything", TTemplateMode::All, 5, copied},
        {"everything onto an element with other operations", TTemplateMode::All, 4, copied},
    };
    for (const Case &c : cases) {
        const TBulkOutcome outcome = CopyInstallationTemplate(m, 2, {c.target}, c.mode);
        EXPECT_EQ(outcome.Failed, 0) << c.name;
        EXPECT_EQ(operationsOf(c.target), c.after) << c.name;
    }
    EXPECT_EQ(operationsOf(2), QStringList({"3|1|4|400|250|N", "4|2|3|0|0|Y", "5|2|2|120|80|N", "6|3|4|0|0|N"}))
        << "the template stays as it was";
}

TEST_F(MntgBulkTest, BulkPrices)
{
    TMntgDM &m = module();
    // The last column counts the price table rows of each cost, so a change of the INTABLE flag
    // can be compared with the rows really stored.
    const QString prices = "select ID, cast(COST as varchar(20)), cast(COST_ZAKUP as varchar(20)), INTABLE, "
                           "(select count(*) from MON_COST_TBL T where T.COST_ID = C.ID) from MON_COSTS C "
                           "where ID in (1, 5) order by ID";
    const auto money = [](double v) { return vh::Currency::fromDouble(v); };
    // Recalculation starts from these listed prices, not from prices read back from the table.
    const std::vector<TListedCost> listed = {{1, money(500), money(350)}, {5, money(0), money(0)}};
    struct Case {
        const char *name;
        TBulkPrices prices;
        QStringList after;
    };
    TBulkPrices direct;
    direct.Sale = money(10.5);
    direct.Purchase = money(5);
    TBulkPrices keep;
    keep.Kind = TBulkPrices::Mode::Recalculate;
    // Copies the defaults K 1 and B 0 and overrides three of them. Cost 1 gives 500 * 2 + 1.5 =
    // 1001.5 for sale and 350 * 0.5 + 0 = 175 for purchase.
    TBulkPrices scaled = keep;
    scaled.SaleK = money(2);
    scaled.SaleB = money(1.5);
    scaled.PurchaseK = money(0.5);
    TBulkPrices table;
    table.Kind = TBulkPrices::Mode::Table;
    table.Table = {{0, 5, money(100), money(60)}, {5, 50, money(90), money(50)}};
    TBulkPrices emptyTable;
    emptyTable.Kind = TBulkPrices::Mode::Table;
    // A single price leaves the flag and the rows of cost 5 alone. A table replaces its three rows
    // by two and keeps 10.5/5 as the stored single price; an empty table deletes the rows and sets
    // the flag to N.
    const Case cases[] = {
        {"K 1, B 0 keep the prices", keep, {"1|500.0000|350.0000|N|0", "5|0.0000|0.0000|Y|3"}},
        {"K and B of the listed prices", scaled, {"1|1001.5000|175.0000|N|0", "5|1.5000|0.0000|Y|3"}},
        {"one price", direct, {"1|10.5000|5.0000|N|0", "5|10.5000|5.0000|Y|3"}},
        {"a table", table, {"1|10.5000|5.0000|Y|2", "5|10.5000|5.0000|Y|2"}},
        {"an empty table", emptyTable, {"1|10.5000|5.0000|N|0", "5|10.5000|5.0000|N|0"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SetInstallationPrices(m, listed, c.prices).Failed, 0) << c.name;
        EXPECT_EQ(committed(prices), c.after) << c.name;
    }
}

TEST_F(MntgBulkTest, AFailingCostIsCountedAndTheRunGoesOn)
{
    prepare({"alter table MON_COSTS add constraint MON_COSTS_COST_CHECK check (COST < 1000000)"});
    TMntgDM &m = module();
    TBulkPrices prices;
    prices.Kind = TBulkPrices::Mode::Recalculate;
    prices.SaleK = vh::Currency::fromDouble(1900);
    // The failing cost comes first: 600 * 1900 = 1140000 breaks the check, while 500 * 1900 =
    // 950000 passes. Cost 1 can thus change only if the run goes on after the error.
    const std::vector<TListedCost> listed = {{9, vh::Currency::fromDouble(600), {}},
                                             {1, vh::Currency::fromDouble(500), {}}};
    const TBulkOutcome outcome = SetInstallationPrices(m, listed, prices);
    EXPECT_EQ(outcome.Failed, 1);
    EXPECT_TRUE(outcome.FirstError.contains("MON_COSTS_COST_CHECK")) << outcome.FirstError.toStdString();
    EXPECT_EQ(committed("select ID, cast(COST as integer) from MON_COSTS where ID in (1, 9) order by ID"),
              QStringList({"1|950000", "9|600"}));
    ui.answer(vh::ui::IdOk);
    ReportBulkOutcome(outcome);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().back().text.startsWith("Не записано: 1.")) << ui.messages().back().text.toStdString();
    ReportBulkOutcome({});
    EXPECT_EQ(ui.messages().size(), 1) << "a clean run says nothing";
}

} // namespace
