/*
 * Exercises TOpDM against a test database, from the plate lists and the groups split by kind to
 * the gearbox assignments. Each test edits through the module's datasets and then checks the
 * outcome with separate SQL through committed(), so a change that stays only in the dataset does
 * not pass. The fixture makes hardware system 1 current before it builds the module and opens its
 * lists. Rows that a test adds later with prepare() need another reopening before the lists show
 * them.
 */
#include "catalog/hardware/OpDM.h"

#include "designer/data/DataSetSetup.h"
#include "testsupport/CatalogTest.h"

#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// The demo's hardware system 1 is current: its groups 1 and 2 link profile system 1 to the plates
// 38/39 and 40/41, and gearboxes 3 and 30..33 carry group 1.
class OpDMTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // One gearbox (SHGT) and one right-hand plate (OTPL), both marked 'Y', give the tests
        // something to put in a new group of the GrpShtp kind.
        prepare({"insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, ART, SHTULP, LR) "
                 "values (9101, 'Штульповая гетриба', 1, 'SHGT', 'SG-1', 'Y', null)",
                 "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, ART, SHTULP, LR) "
                 "values (9102, 'Штульповая планка', 1, 'OTPL', 'SP-1', 'Y', 'R')"});
        start();
        if (!dm->FurSys.active())
            dm->FurSys.open();
        EXPECT_TRUE(dm->FurSys.locate("ID", Value(1)));
        op = std::make_unique<TOpDM>(*dm);
        op->ReopenGroups(1);
        op->ReopenStrikerLists();
    }

    void TearDown() override
    {
        // The module was built on *dm, so it goes before the base fixture tears down.
        op.reset();
        CatalogTest::TearDown();
    }

    // Keeps the dataset's own order, so comparing the result with a list also checks the sorting.
    static QStringList ids(vh::db::DataSet &ds)
    {
        QStringList out;
        for (int row = 0; row < ds.recordCount(); ++row)
            out << ds.valueAt(row, ds.fieldByName("ID").index()).asString();
        return out;
    }

    // The dataset must already be in append or edit state, and nothing is stored until the caller
    // posts.
    static void set(vh::db::DataSet &ds, const char *field, const Value &value)
    {
        ds.fieldByName(QLatin1String(field)).setValue(value);
    }

    std::unique_ptr<TOpDM> op;
};

// Each plate list takes the strike plates of its mark and hand; a plate of no hand serves both.
TEST_F(OpDMTest, PlateListsFollowMarkAndHand)
{
    prepare(
        {"insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, SHTULP, LR) values (9111, 'a', 1, 'OTPL', 'N', 'L')",
         "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, SHTULP, LR) values (9112, 'b', 1, 'OTPL', null, 'R')",
         "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, SHTULP, LR) values (9113, 'c', 1, 'OTPL', 'Y', null)",
         "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, SHTULP, LR) values (9114, 'd', 1, 'OTPL', 'Y', 'L')",
         "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, SHTULP, LR) values (9115, 'e', 1, 'GETR', 'N', null)"});
    op->ReopenStrikerLists();
    struct Case {
        vh::db::DataSet &list;
        QStringList has, hasNot;
    };
    // A null mark counts as 'N': 9112 (null, 'R') belongs in OpsForNShtpR beside 39. 9115 fits by
    // mark but is a GETR, so no plate list may hold it.
    const Case cases[] = {
        {op->OpsForNShtpL, {"38", "9111"}, {"9112", "9113", "9114", "9102", "9115"}},
        {op->OpsForNShtpR, {"39", "9112"}, {"9111", "9113", "9114", "9102", "9115"}},
        // A passive sash's left plate is a right-hand one.
        {op->OpsForShtpL, {"9113", "9102"}, {"9114", "9111", "9112", "38", "9115"}},
        {op->OpsForShtpR, {"9113", "9114"}, {"9102", "9111", "9112", "39", "9115"}},
    };
    for (const Case &c : cases) {
        const QStringList listed = ids(c.list);
        // Checks membership rather than equality, so other plates in a list do not matter.
        for (const QString &id : c.has)
            EXPECT_TRUE(listed.contains(id)) << c.list.objectName().toStdString() << " lacks " << id.toStdString();
        for (const QString &id : c.hasNot)
            EXPECT_FALSE(listed.contains(id)) << c.list.objectName().toStdString() << " has " << id.toStdString();
    }
    EXPECT_EQ(ids(op->ShtGetr), QStringList{"9101"});
    ASSERT_TRUE(op->ShtGetr.locate("ID", Value(9101)));
    EXPECT_EQ(op->ShtGetr.fieldByName("ART_DESCR").asString(), "SG-1 Штульповая гетриба");
}

// A new group of either kind is stored with the current hardware system and its plates, committed,
// and listed under its own kind only; changing a plate stores it in place.
TEST_F(OpDMTest, GroupsAreStoredByKind)
{
    EXPECT_EQ(ids(op->GrpNotShtp), (QStringList{"1", "2"}));
    EXPECT_TRUE(op->GrpShtp.isEmpty());

    // The test sets neither FUR_SYST nor SHTULP; the 1 and 'Y' expected below must come from the
    // module.
    op->GrpShtp.append();
    set(op->GrpShtp, "DESCR", Value(QStringLiteral("Штульп 1")));
    set(op->GrpShtp, "GETR", Value(9101));
    set(op->GrpShtp, "OP_L_ID", Value(9102));
    op->GrpShtp.post();
    // Posting a group commits by itself, unlike datasets whose callers commit afterwards.
    EXPECT_FALSE(dm->TrW.isActive());
    const QStringList stored =
        committed("select G.ID, G.FUR_SYST, G.SHTULP, P.LINK, P.OP_L_ID, P.OP_R_ID from "
                  "OP_GROUPS G join OP_FOR_GROUP P on P.GROUP_ID = G.ID where G.DESCR = 'Штульп 1'");
    ASSERT_EQ(stored.size(), 1);
    // The generated ID is unknown beforehand, so it is cut off and the rest compared. GETR lands
    // in LINK, and the unset OP_R_ID leaves the empty last field.
    const QString id = stored.front().section('|', 0, 0);
    EXPECT_EQ(stored.front().section('|', 1), "1|Y|9101|9102|");
    EXPECT_EQ(ids(op->GrpShtp), QStringList{id});
    EXPECT_EQ(ids(op->GrpNotShtp), (QStringList{"1", "2"}));

    ASSERT_TRUE(op->GrpNotShtp.locate("ID", Value(2)));
    op->GrpNotShtp.edit();
    set(op->GrpNotShtp, "OP_R_ID", Value(39));
    op->GrpNotShtp.post();
    EXPECT_EQ(committed("select LINK, OP_L_ID, OP_R_ID from OP_FOR_GROUP where GROUP_ID = 2"), QStringList{"1|40|39"});
    // Groups 1, 2 and the new one have one plate row each; an edit that inserted a second row
    // would give 4.
    EXPECT_EQ(committed("select count(*) from OP_FOR_GROUP where GROUP_ID in (select ID from OP_GROUPS where FUR_SYST = 1)"),
              QStringList{"3"});
}

// Deleting a group takes its plates and its gearbox assignments along.
TEST_F(OpDMTest, DeletingAGroupRemovesItsPlatesAndAssignments)
{
    ASSERT_TRUE(op->GrpNotShtp.locate("ID", Value(1)));
    op->GrpNotShtp.deleteRecord();
    EXPECT_EQ(ids(op->GrpNotShtp), QStringList{"2"});
    EXPECT_EQ(committed("select count(*) from OP_GROUPS where ID = 1"), QStringList{"0"});
    EXPECT_EQ(committed("select count(*) from OP_FOR_GROUP where GROUP_ID = 1"), QStringList{"0"});
    // Gearbox 34 is the one left, as its assignment names group 2.
    EXPECT_EQ(committed("select GETR_ID from OP_FOR_GETR where OP_GROUP_ID in (1, 2) order by ID"), QStringList{"34"});
}

// A gearbox's new assignment takes the focused component and a generated ID.
TEST_F(OpDMTest, AssignmentsBelongToTheFocusedComponent)
{
    dm->FurSysAfterScroll();
    // The append below sets no GETR_ID, so FurCompon must stand on 31 for the new row to get it.
    ASSERT_TRUE(dm->FurCompon.locate("ID", Value(31)));
    ReopenWith(op->OpForGetr, QStringLiteral("GETR_ID"), Value(31));
    EXPECT_EQ(op->OpForGetr.recordCount(), 1);
    op->OpForGetr.append();
    set(op->OpForGetr, "OP_GROUP_ID", Value(2));
    op->OpForGetr.post();
    EXPECT_EQ(committed("select OP_GROUP_ID from OP_FOR_GETR where GETR_ID = 31 order by ID"), (QStringList{"1", "2"}));
    // Of the two rows of gearbox 31 just the new one has an ID above 6, which shows that the ID
    // was generated.
    EXPECT_EQ(committed("select count(*) from OP_FOR_GETR where GETR_ID = 31 and ID > 6"), QStringList{"1"});
}

// A change the database refuses reaches the caller, stores nothing and leaves nothing pending.
TEST_F(OpDMTest, ARefusedChangeStoresNothing)
{
    // The trigger fires on inserts alone, so the existing groups stay readable and unchanged.
    prepare({"create exception NO_GROUP 'refused'", "grant usage on exception NO_GROUP to public",
             "create trigger OP_GROUPS_NO for OP_GROUPS before insert as begin exception NO_GROUP; end"});
    op->GrpNotShtp.append();
    set(op->GrpNotShtp, "DESCR", Value(QStringLiteral("Отказ")));
    EXPECT_ANY_THROW(op->GrpNotShtp.post());
    // Commits whatever the failed post might have left open, so a half-stored group would show up
    // in the count below.
    dm->TrW.commitIfActive();
    EXPECT_FALSE(op->GrpNotShtp.updatesPending());
    EXPECT_EQ(ids(op->GrpNotShtp), (QStringList{"1", "2"}));
    EXPECT_EQ(committed("select count(*) from OP_GROUPS where FUR_SYST = 1"), QStringList{"2"});
}

} // namespace
