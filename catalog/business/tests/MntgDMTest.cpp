/*
 * Checks the data module behind the installation price editor: its chain of lists, its deletes,
 * price tables, extras groups and new costs. The lists hang on one another, from supplier to house
 * types, elements, operation groups and costs, so a test moves the upper rows first and the lower
 * lists follow. Methods such as DeleteElement act on the rows that are current at that moment.
 * Results are read back from the tables with committed(), apart from the module's own lists.
 */
#include "catalog/business/MntgDM.h"

#include "testsupport/CatalogTest.h"

#include <array>

namespace {

// The demo supplier 1: house type 1 holds the order (element 1), a rectangular window (element 2,
// costs 4 to 7) and the sills (element 3); ten live costs in all.
class MntgDMTest : public vh::test::CatalogTest {
protected:
    // Builds the module on the *dm from start() and runs DataModuleCreate by hand, after which the
    // lists are open and on supplier 1.
    TMntgDM &module()
    {
        start();
        mntg = std::make_unique<TMntgDM>(*dm);
        mntg->DataModuleCreate();
        return *mntg;
    }

    // Makes a row of a list current by its ID (the lists below follow).
    static void go(vh::db::DataSet &ds, int32_t id) { ASSERT_TRUE(ds.locate(QStringLiteral("ID"), id)) << id; }

    // Walks the list to its end, so the current row is lost and the lists below follow along. Call
    // go() again before relying on a current row.
    static QStringList ids(vh::db::DataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("ID")).asString();
        return out;
    }

    std::unique_ptr<TMntgDM> mntg;
};

// The demo's element 2, the brick house's rectangular window, holds its three operation groups:
// preparation (setting 3, cost 4), setting in place (setting 4, costs 5 and 6) and finishing
// (setting 5, cost 7).
TEST_F(MntgDMTest, ListsFollowTheCurrentRows)
{
    TMntgDM &m = module();
    EXPECT_EQ(m.CurrentSupplier(), 1);
    EXPECT_EQ(ids(m.Houses), QStringList({"1", "2"})) << "house type 3 is not in use";
    go(m.Houses, 1);
    // The elements of house type 1 alone; 4 and 5 belong to house type 2.
    EXPECT_EQ(ids(m.qGetGrp), QStringList({"1", "2", "3", "6", "7", "8"}));
    go(m.qGetGrp, 2);
    EXPECT_EQ(m.qGetGrp.fieldByName("DESCR").asString().endsWith(" Прямоугольник"), true)
        << m.qGetGrp.fieldByName("DESCR").asString().toStdString();
    EXPECT_EQ(ids(m.GroupsUsl), QStringList({"3", "4", "5"}));
    // Costs must show the operations of the current group and no others, so setting 3 gives cost 4
    // and setting 4 gives costs 5 and 6.
    for (const auto &[setting, costs] : {std::pair{3, QStringList{"4"}}, std::pair{4, QStringList{"5", "6"}}}) {
        go(m.GroupsUsl, setting);
        EXPECT_EQ(ids(m.Costs), costs) << setting;
    }
    // AllList spans the house types of the supplier and does not follow the current element, hence
    // 13 rows while Costs shows one or two.
    EXPECT_EQ(m.AllList.recordCount(), 13);
}

TEST_F(MntgDMTest, DeletingAnElementHidesItEverywhereAndKeepsItsRows)
{
    TMntgDM &m = module();
    go(m.Houses, 1);
    go(m.qGetGrp, 2);
    // Deleting sets USE to 0 on the element, its three operation groups and its four costs; the
    // rows themselves stay in the tables.
    ASSERT_TRUE(m.DeleteElement());
    EXPECT_EQ(committed("select USE from MON_GROUP_SETTED where ID = 2"), QStringList({"0"}));
    EXPECT_EQ(committed("select USE from MON_OPER_TYPE_SETTED where MON_GROUP_SETTED_ID = 2"),
              QStringList({"0", "0", "0"}));
    EXPECT_EQ(committed("select ID, USE from MON_COSTS where GROUP_SETTED_ID = 2 order by ID"),
              QStringList({"4|0", "5|0", "6|0", "7|0"}));

    // Rereads the lists below the supplier. House type 1 is made current again afterwards, since
    // the elements compared next depend on it.
    m.MonProvAfterScroll();
    go(m.Houses, 1);
    EXPECT_EQ(ids(m.qGetGrp), QStringList({"1", "3", "6", "7", "8"}));
    // The overall list is reloaded separately; of its 13 costs the four of element 2 drop out,
    // which leaves nine.
    m.ReloadAllList();
    EXPECT_EQ(ids(m.AllList), QStringList({"1", "2", "3", "8", "9", "10", "11", "12", "13"}));
}

TEST_F(MntgDMTest, DeletesOfEmptyListsTouchNothing)
{
    prepare({"insert into MON_PROVIDERS (ID, DESCR) values (2, 'Без объектов')"});
    TMntgDM &m = module();
    // Supplier 2 has no house types, so each list below it becomes empty and the deletes have no
    // current row to act on.
    go(m.MonProv, 2);
    EXPECT_TRUE(m.Houses.isEmpty());
    EXPECT_TRUE(m.qGetGrp.isEmpty());
    EXPECT_TRUE(m.GroupsUsl.isEmpty());
    EXPECT_TRUE(m.Costs.isEmpty());
    EXPECT_TRUE(m.AllList.isEmpty());
    EXPECT_FALSE(m.DeleteElement());
    EXPECT_FALSE(m.DeleteOperationGroup());
    EXPECT_FALSE(m.DeleteCost());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MntgDMTest, PriceTableRowsReplaceTheSinglePrice)
{
    TMntgDM &m = module();
    struct Case {
        const char *name;
        std::vector<std::array<double, 4>> rows; // from, to, sale, purchase
        QStringList stored;
        const char *intable;
    };
    // The cases run on the same cost 5. Clearing alone turns the flag to N, and the last case
    // shows that adding a row afterwards sets it to Y again.
    const Case cases[] = {
        {"two bands", {{0, 2, 1500, 1000}, {2, 100, 1200.5, 800.25}}, {"0|2|1500|1000", "2|100|1200.5|800.25"}, "Y"},
        {"cleared only", {}, {}, "N"},
        {"one band", {{0, 10, 99.9999, 0}}, {"0|10|99.9999|0"}, "Y"},
    };
    for (const Case &c : cases) {
        // Clearing comes first because AddCostTableRow adds to the rows already there; without it
        // the bands of the previous case would remain.
        ASSERT_TRUE(m.ClearCostTable(5)) << c.name;
        for (const auto &r : c.rows)
            ASSERT_TRUE(
                m.AddCostTableRow(5, r[0], r[1], vh::Currency::fromDouble(r[2]), vh::Currency::fromDouble(r[3])))
                << c.name;
        QStringList stored;
        for (const QString &row :
             committed("select P1, P2, COSTS, COST_ZKUP from MON_COST_TBL where COST_ID = 5 order by P1")) {
            // Brings the numbers to one form before comparing: a decimal comma becomes a point and
            // trailing zeros go, so a cell such as 1200,5000 is compared as 1200.5.
            QStringList cells = row.split('|');
            for (QString &cell : cells)
                cell = QString::number(cell.replace(',', '.').toDouble(), 'g', 10);
            stored << cells.join('|');
        }
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(committed("select INTABLE from MON_COSTS where ID = 5"), QStringList({c.intable})) << c.name;
    }
}

TEST_F(MntgDMTest, SavingExtrasReplacesTheMembersOrNothing)
{
    // A second member lets the test see whether the old list survives whole, and the check
    // constraint makes any member with an ELEM_ID of 0 or less fail on saving.
    prepare({"insert into MON_DOPS (ID, ELEM_ID, TABLE_ID, DOPS_GROUP_ID, USE, MON_PROV_ID) values (20, 22, 1, 1, 1, 1)",
             "alter table MON_DOPS add constraint MON_DOPS_ELEM_CHECK check (ELEM_ID > 0)"});
    TMntgDM &m = module();
    const QString members = "select ELEM_ID, TABLE_ID, MON_PROV_ID from MON_DOPS where DOPS_GROUP_ID = 1 order by ID";
    m.LoadExtraItems(1);
    EXPECT_EQ(ids(m.cdsInElem), QStringList({"21", "22"}));

    // A failing member leaves the old ones and says why.
    m.AddExtraItem(-5, "нет такого", 2);
    // Member -5 breaks the constraint. Since 21 and 22 are both still stored afterwards, the
    // removal of old members and the insertion of new ones succeed or fail as one.
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(m.SaveExtraItems(1));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().back().caption, TMntgDM::SaveErrorCaption());
    EXPECT_FALSE(ui.messages().back().text.isEmpty());
    EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::Error);
    EXPECT_EQ(committed(members), QStringList({"21|1|1", "22|1|1"}));

    // The list in its order becomes the members.
    m.cdsInElem.emptyDataSet();
    // The arguments are the ELEM_ID, the text to show and the TABLE_ID, so this member is stored
    // as 1|2 with the supplier 1 added by the module.
    m.AddExtraItem(1, "сетка", 2);
    m.AddExtraItem(21, "подоконник", 1);
    ASSERT_TRUE(m.SaveExtraItems(1));
    EXPECT_EQ(committed(members), QStringList({"1|2|1", "21|1|1"}));
    m.LoadExtraItems(1);
    m.cdsInElem.first();
    // After a reload the text comes from the net's own name, not from the one passed to
    // AddExtraItem, which is not among the stored columns read here.
    EXPECT_EQ(m.cdsInElem.fieldByName("Descr").asString(), m.GetNetName(1));

    // An empty list deletes every member.
    m.cdsInElem.emptyDataSet();
    ASSERT_TRUE(m.SaveExtraItems(1));
    EXPECT_TRUE(committed(members).isEmpty());
}

TEST_F(MntgDMTest, AddedCostIsWhatTheDesignerPrices)
{
    TMntgDM &m = module();
    go(m.Houses, 1);
    go(m.qGetGrp, 2);
    go(m.GroupsUsl, 4);
    // The cost goes to the operation group made current above, setting 4 of element 2, so all
    // three moves are needed first.
    ASSERT_TRUE(m.AddOperationCost(7));
    m.ReloadCosts();
    ASSERT_TRUE(m.Costs.locate("OPER_ID", 7));
    // The ID is needed because SetCostPrices takes a cost by ID and does not depend on the current
    // row.
    const int32_t cost = CurrentId(m.Costs);
    EXPECT_EQ(m.Costs.fieldByName("INTABLE").asString(), "N");
    ASSERT_TRUE(m.SetCostPrices(cost, vh::Currency::fromDouble(350.5), vh::Currency::fromDouble(200.25)));
    // The columns and filters the designer's installation pricing reads.
    EXPECT_EQ(committed(QString("select C.UNIT, cast(C.COST as varchar(20)), cast(C.COST_ZAKUP as varchar(20)), "
                                "C.INTABLE, O.DESCR, T.ID, coalesce(C.HAND, 0) "
                                "from MON_COSTS C join MON_OPER O on O.ID = C.OPER "
                                "join MON_OPER_TYPE_SETTED S on S.ID = C.MON_TYPE_ID "
                                "join MON_OPER_TYPE T on T.ID = S.MON_OPER_TYPE_ID "
                                "join MON_GROUP_SETTED G on G.ID = C.GROUP_SETTED_ID "
                                "where G.MON_HOUSE_TYPE_ID = 1 and C.USE = 1 and G.USE = 1 and S.USE = 1 and "
                                "T.USE = 1 and O.USE_OPER = 1 and C.MON_PROV_ID = 1 and G.MON_GROUP_ID = 2 and "
                                "G.DATA_ID = 1 and G.DATA_ID2 = 1 and C.ID = %1")
                            .arg(cost)),
              QStringList({"0|350.5000|200.2500|N|Установка подоконника|2|0"}));
    // Adding it again stores no second cost.
    ASSERT_TRUE(m.AddOperationCost(7));
    // Operation 7 is already live in this group, so the second call reports success and leaves a
    // single row.
    EXPECT_EQ(committed("select count(*) from MON_COSTS where OPER = 7 and GROUP_SETTED_ID = 2 and USE = 1"),
              QStringList({"1"}));
}

} // namespace
