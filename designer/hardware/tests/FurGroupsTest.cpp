/*
 * Checks how a description string is put together from codes, kit text and sizes, and how such a
 * string selects groups, kits and handles from the database. MakeFurString is tested alone; the
 * fixture tests write their strings by hand and pass them to a TFurDM, which matches them against
 * the conditions stored with the rows of one system. Group lists are remembered by string and
 * system until ClearCostCache. Rows go in through prepare before createFurDM, while write changes
 * the database under a module that already exists.
 */
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/FurString.h"

#include <gtest/gtest.h>

namespace {

using vh::test::column;

using FurGroupsTest = vh::test::FurDMFixture;

} // namespace

TEST(FurStringTest, CodesTextAndSizes)
{
    // A size of 0 is written as 1500, so both WD and HD come out as 1500 here. The kit text goes
    // in unchanged, double blank included.
    EXPECT_EQ(MakeFurString(1, 3, 1, 0, "STD MICRO  STD", 0, 0),
              "WIN RTFL CNS BOX STD MICRO  STD WD=1500 HD=1500");
    EXPECT_EQ(MakeFurString(2, 1, 2, 3, "", 800, 2100), "BDOR ROT BLK ARC  WD=800 HD=2100");
    EXPECT_EQ(MakeFurString(4, 6, 3, 2, "X", 1, 1500), "EDOR SHFT MID TRP X WD=1 HD=1500");
    // Index 0 has no code in the first two positions but does in the next two (VAR here, BOX
    // above). Separators stay even around an empty part, which gives the leading blanks and the
    // double blank before WD.
    EXPECT_EQ(MakeFurString(0, 0, 0, 1, "", 600, 0), "  VAR TRP  WD=600 HD=1500");
    // Indexes out of the tables give no code.
    EXPECT_EQ(MakeFurString(5, 7, -1, 4, "", 600, 700), "     WD=600 HD=700");
}

TEST_F(FurGroupsTest, GroupsWhoseConditionHoldsInQueryOrder)
{
    TFurDM &fd = createFurDM();
    struct Case {
        const char *condition;
        int32_t system;
        const char *groups;
    };
    // Order counts, because the list is compared as one text. "0" stands for no matching group, so
    // the result is never an empty text here. Width alone can change the list: WIN ROT at 1300 x
    // 1400 gives "1,4", while a test below gets "1,61000" for the same string at width 800.
    const Case cases[] = {
        {"WIN RTFL CNS BOX  WD=800 HD=1400", 1, "1,2,61000"}, {"WIN ROT CNS BOX  WD=1300 HD=1400", 1, "1,4"},
        {"BDOR ROT CNS BOX  WD=800 HD=2100", 1, "3,61000"},   {"EDOR ROT CNS BOX  WD=800 HD=2100", 1, "0"},
        {"WIN RTFL CNS BOX  WD=800 HD=1400", 2, "0"},
    };
    for (const Case &c : cases) {
        const TFurGrpHE *record = fd.GetFurGroups(c.condition, c.system);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Groups, c.groups) << c.condition;
        EXPECT_EQ(record->Condition, c.condition);
        EXPECT_EQ(record->FurSystem, c.system);
    }
}

TEST_F(FurGroupsTest, OneStringAndSystemShareOneRecordWithoutAskingAgain)
{
    TFurDM &fd = createFurDM();
    const TFurGrpHE *first = fd.GetFurGroups("WIN RTFL CNS BOX  WD=800 HD=1400", 1);
    // Emptying the table makes the source of later answers visible: a remembered record still
    // lists its groups, a fresh query can only give "0".
    write("delete from FUR_GROUPS");
    // The same string, blanks around it trimmed: the cached record, though the groups are gone.
    const TFurGrpHE *second = fd.GetFurGroups("  WIN RTFL CNS BOX  WD=800 HD=1400 ", 1);
    // Pointer equality shows that one record is shared, not that two equal ones were built.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Groups, "1,2,61000");
    // Another system, or another string, is another record and asks the database.
    EXPECT_EQ(fd.GetFurGroups("WIN RTFL CNS BOX  WD=800 HD=1400", 3)->Groups, "0");
    EXPECT_EQ(fd.GetFurGroups("WIN ROT CNS BOX  WD=800 HD=1400", 1)->Groups, "0");
    // Clearing the cost cache drops the group records as well: the string that answered
    // "1,2,61000" so far is queried again and now gives "0".
    fd.ClearCostCache();
    EXPECT_EQ(fd.GetFurGroups("WIN RTFL CNS BOX  WD=800 HD=1400", 1)->Groups, "0");
}

TEST_F(FurGroupsTest, NullAndEmptyConditionsByList)
{
    // Handles 11, 12 and 13 are all tied to group 1 and profile 5, so only the condition of their
    // type (NULL, empty, BDOR) can decide which of them is listed.
    prepare({"insert into FUR_GROUPS (ID, SYST, CODE) values (5, 1, null)",
             "insert into FUR_GROUPS (ID, SYST, CODE) values (6, 1, '')",
             "insert into FUR_COMN_COMPL (ROW_ID, ID, SYST, DESCR, CODE) values (2, 'NUL', 1, 'Без условия', null)",
             "insert into FUR_COMN_COMPL (ROW_ID, ID, SYST, DESCR, CODE) values (3, 'EMP', 1, 'Пустое условие', '')",
             "insert into FUR_DOP_COMPL (ROW_ID, ID, SYST, DESCR, CODE) values (3, 'EMP', 1, 'Пустое условие', '')",
             "insert into FUR_HANDLE_TYPES (TYP, DESCR, CODE) values ('NUL', 'Без условия', null)",
             "insert into FUR_HANDLE_TYPES (TYP, DESCR, CODE) values ('EMP', 'Пустое условие', '')",
             "insert into FUR_HANDLE_TYPES (TYP, DESCR, CODE) values ('DOOR', 'Дверная', 'BDOR')",
             "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (11, 'Ручка без условия', 'HNDL')",
             "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (12, 'Ручка с пустым условием', 'HNDL')",
             "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (13, 'Ручка дверная', 'HNDL')",
             "insert into HANDLES (ID, COMPON_ID, TYP) values (11, 11, 'NUL')",
             "insert into HANDLES (ID, COMPON_ID, TYP) values (12, 12, 'EMP')",
             "insert into HANDLES (ID, COMPON_ID, TYP) values (13, 13, 'DOOR')",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (11, 1, 10, 11, 'Ручка')",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (12, 1, 10, 12, 'Ручка')",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (13, 1, 10, 13, 'Ручка')",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (1, 1, 5, 1)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (2, 11, 5, 0)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (3, 12, 5, 0)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (4, 13, 5, 0)"});
    TFurDM &fd = createFurDM();
    const QString window = "WIN ROT CNS BOX  WD=800 HD=1400";
    // Groups and common kits: a NULL or empty condition is never selected.
    EXPECT_EQ(fd.GetFurGroups(window, 1)->Groups, "1,61000"); // 61000: the hinge covers of narrow sashes
    fd.OpenCommonKits(1, window);
    EXPECT_EQ(column(fd.FurComnCompl, "ID"), QStringList({"STD"}));
    // Additional kits and handles: NULL passes, an empty text does not.
    fd.OpenDopKits(1, window);
    EXPECT_EQ(column(fd.FurDopCompl, "ID"), QStringList({"MICRO", "SLOT"}));
    // Only the kit text differs from the window string, and SLOT drops out, so additional kits are
    // matched against the kit part too.
    fd.OpenDopKits(1, "WIN ROT CNS BOX STD MICRO  WD=800 HD=1400");
    EXPECT_EQ(column(fd.FurDopCompl, "ID"), QStringList({"MICRO"}));

    // A hand-made record with just the group list is enough for the handle query; the string to
    // match comes separately, from HandleCondition on the module.
    TFurGrpHE group;
    group.Groups = "1";
    fd.HandleCondition = window;
    TFurDM::PrepareGroupQuery(fd.Handles, TFurDM::HandlesV2, &group);
    fd.Handles.setParam("PROF_ID", 5);
    fd.Handles.open();
    // Component 12 fails on its empty condition and 13 because the string says WIN, not BDOR.
    // Component 11 passes with its NULL condition.
    EXPECT_EQ(column(fd.Handles, "COMPON_ID"), QStringList({"1", "11"}));
    EXPECT_EQ(column(fd.Handles, "TYPE_DESCR"), QStringList({"Стандартная", "Без условия"}));

    // The kit by id is not filtered.
    fd.FurComnComplByID.setParam("ID", "EMP");
    fd.FurComnComplByID.open();
    EXPECT_EQ(column(fd.FurComnComplByID, "DESCR"), QStringList({"Пустое условие"}));
}

TEST_F(FurGroupsTest, KitNamesAndDefaultHandles)
{
    prepare({"update FUR_SYST set DEF_HANDLE = 2, DEF_HANDLE_BALK = 3 where ID = 1",
             "insert into FUR_SYST (ID, DESCR, HIDN, DEF_HANDLE, DEF_HANDLE_BALK) values (2, 'Скрытая', 'Y', 1, 1)",
             "insert into FUR_SYST (ID, DESCR, HIDN) values (3, 'Без ручек', 'N')"});
    TFurDM &fd = createFurDM();
    EXPECT_EQ(fd.GetDopKitName("MICRO"), "Микропроветривание");
    EXPECT_EQ(fd.GetDopKitName("NONE"), "");
    struct Case {
        int32_t system, handle, balcony;
    };
    // System 2 has both handles set but is hidden, so it answers -1 just like the unknown system
    // 99. System 3 is visible with no handles stored and answers 0. Callers can thus tell an
    // unavailable system (-1) from one without a default (0).
    const Case cases[] = {{1, 2, 3}, {2, -1, -1}, {3, 0, 0}, {99, -1, -1}};
    for (const Case &c : cases) {
        EXPECT_EQ(fd.GetDefaultHandle(c.system), c.handle) << c.system;
        EXPECT_EQ(fd.GetDefaultBalconyHandle(c.system), c.balcony) << c.system;
    }
}
