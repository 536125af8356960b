/*
 * Checks by SQL that the milling tables have their columns and that the demo data of profile
 * systems 2 and 12 is complete. The first test inserts a row and advances generators, the second
 * just reads. Some queries count rows that break a rule and expect 0; others count the rows for a
 * given key and expect a fixed number. An empty table would satisfy the first kind, so the second
 * kind is needed beside it.
 */
#include <gtest/gtest.h>

#include "platform/db/Generators.h"
#include "platform/db/Metadata.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

class WoodDataTest : public vh::test::DbTest {};

} // namespace

TEST_F(WoodDataTest, MillingTablesWithTheColumnsTheDesignerAndTheCatalogUse)
{
    const QMap<QString, QStringList> tables = {
        {"WD_FREZ", {"ID",          "DESCR",      "FAB",         "DEPTH",          "PIC",          "CONTR",
                     "PURP",        "PIN",        "LUG",         "IMPOST",         "DPTH_GLASS",   "DPTH_TRANS",
                     "DPTH_IMPOST", "CUT_SHTAP",  "SYS",         "LNGTH_PIN",      "LNGTH_LUG",    "OBGON",
                     "VOD_BORT",    "DPTH_AL_WD", "INSTR_DELTA", "CORRECT_LENGTH", "ROTATE_ANGLE", "TYPE_WANK_SIDE"}},
        {"WD_FREZ_COMPAT", {"ID", "OPER", "FREZ", "DEF"}},
        {"WD_OPERATIONS", {"ID", "DESCR"}},
    };
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const QString &column : it.value())
            EXPECT_TRUE(columnExists(tr, it.key(), column)) << it.key().toStdString() << "." << column.toStdString();
    // A depth of the catalog's editor, one decimal, is kept exactly.
    Statement(tr, "insert into WD_FREZ (ID, SYS, DEPTH) values (9001, 2, 123.4)").execute();
    // The factor brings the decimals into an integer count: 123.4 gives 1234000, while a column
    // rounding to whole numbers would give 1230000.
    EXPECT_EQ(count("select DEPTH * 10000 from WD_FREZ where ID = 9001"), 1234000);
    // The generator must stand at the highest demo ID, or the next insert would collide with an
    // existing row. The limit of 9000 keeps the row 9001 inserted above out of the maximum.
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_WD_FREZ_ID"), count("select max(ID) from WD_FREZ where ID < 9000") + 1);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_WD_FREZ_COMPAT_ID"), count("select max(ID) from WD_FREZ_COMPAT") + 1);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_COMPATIBLE1_ID"), count("select max(ID) from COMPATIBLE1") + 1);
}

// The wooden system and the wood-aluminium one: priced profiles of every role for windows and
// doors, each on a priced timber blank, and millings for every operation their bars ask for.
TEST_F(WoodDataTest, DemoDataHoldsBothWoodSystems)
{
    EXPECT_EQ(count("select count(*) from PROF_SYSTM where ID = 2 and MATERIAL = 'W'"), 1);
    EXPECT_EQ(count("select count(*) from PROF_SYSTM where ID = 12 and MATERIAL = 'V'"), 1);
    // Expected number of profiles per system and PROF_TP_ID, the same for window types 1 to 4. A 0
    // is a check too: type 23 must be absent from system 2 and present once in system 12.
    const struct {
        int sys, type, profiles;
    } roles[] = {{2, 1, 1},  {2, 3, 1},  {2, 4, 1},  {2, 6, 1},  {2, 18, 3},  {2, 22, 1},  {2, 23, 0},
                 {12, 1, 1}, {12, 3, 1}, {12, 4, 1}, {12, 6, 1}, {12, 18, 3}, {12, 22, 1}, {12, 23, 1}};
    for (const auto &r : roles)
        for (int winType = 1; winType <= 4; ++winType)
            EXPECT_EQ(count(QString("select count(*) from COMPATIBLE1 where SYS_ID = %1 and WIN_TP_ID = %2 and "
                                    "PROF_TP_ID = %3")
                                .arg(r.sys)
                                .arg(winType)
                                .arg(r.type)),
                      r.profiles)
                << r.sys << " " << r.type;
    // The three type 18 profiles must differ in GABAR. The role counts above would also accept
    // three of equal size, and distinct folds the repeats over the window types.
    EXPECT_EQ(count("select count(distinct P.GABAR) from COMPATIBLE1 C join PROFILE P on P.ID = C.PROF_ID "
                    "where C.PROF_TP_ID = 18 and C.SYS_ID = 2"),
              3);
    EXPECT_EQ(count("select count(*) from PROFILE where SYS in (2, 12) and (coalesce(COST_ZKUP, 0) <= 0 or "
                    "(WD_PROF_BRUS is not null and coalesce(COST_PROD, 0) <= 0))"),
              0);
    // The left join leaves B.ID null both when WD_PROF_BRUS is empty and when it names a profile
    // that does not exist.
    EXPECT_EQ(count("select count(*) from COMPATIBLE1 C join PROFILE P on P.ID = C.PROF_ID "
                    "left join PROFILE B on B.ID = P.WD_PROF_BRUS where C.SYS_ID in (2, 12) and B.ID is null"),
              0);
    // Every operation has one default milling in each system it is offered in; every allowed
    // milling exists and has its counter-milling and its drawing.
    EXPECT_EQ(count("select count(*) from (select O.ID, F.SYS from WD_FREZ_COMPAT C join WD_OPERATIONS O on O.ID = "
                    "C.OPER join WD_FREZ F on F.ID = C.FREZ group by O.ID, F.SYS "
                    "having sum(iif(C.DEF = 'D', 1, 0)) <> 1)"),
              0);
    EXPECT_EQ(count("select count(*) from WD_FREZ_COMPAT C left join WD_FREZ F on F.ID = C.FREZ "
                    "left join WD_OPERATIONS O on O.ID = C.OPER where F.ID is null or O.ID is null"),
              0);
    // The link is tested from the far side: some milling must name F in its CONTR. Millings that
    // no operation uses are exempt.
    EXPECT_EQ(count("select count(*) from WD_FREZ F where exists (select 1 from WD_FREZ_COMPAT C where C.FREZ = F.ID) "
                    "and not exists (select 1 from WD_FREZ K where K.CONTR = F.ID)"),
              0);
    EXPECT_EQ(count("select count(*) from WD_FREZ where PIC is null or octet_length(PIC) < 100"), 0);
    // The grouped check above sees just the pairs that have rows; an operation without a milling
    // in a system forms no group and passes there. This list demands the default for 21 operations
    // in both systems.
    const int operations[] = {8,    136,  137,   528, 529, 1040, 1041, 544, 545,  672, 673,
                              1056, 1057, 33792, 576, 580, 704,  705,  708, 1088, 1089};
    for (int oper : operations)
        for (int sys : {2, 12})
            EXPECT_EQ(count(QString("select count(*) from WD_FREZ_COMPAT C join WD_FREZ F on F.ID = C.FREZ "
                                    "where C.OPER = %1 and F.SYS = %2 and C.DEF = 'D'")
                                .arg(oper)
                                .arg(sys)),
                      1)
                << oper << " " << sys;
    for (int sys : {2, 12}) {
        EXPECT_EQ(count(QString("select count(*) from WD_FREZ where SYS = %1 and OBGON = 1").arg(sys)), 1);
        // Tests one bit, so a PURP of 4 or 6 matches and 3 does not.
        EXPECT_EQ(count(QString("select count(*) from WD_FREZ where SYS = %1 and bin_and(PURP, 4) <> 0").arg(sys)), 1);
    }
    // The overlays of the wood-aluminium system with their parameters, fixings and accessories.
    EXPECT_EQ(count("select count(*) from PROFILE P where P.PURP = 'WANK' and (not exists (select 1 from PROF_PARAMS "
                    "R where R.PROF_ID = P.ID and R.PAR_NAME = 'WDAL_PROF_TYPE') or not exists (select 1 from IRON I "
                    "join PROFILE E on E.ID = I.IRN_ID where I.PROF_ID = P.ID and E.PURP = 'WAKL'))"),
              0);
    // Without a WANK profile the check above would pass with nothing to look at.
    EXPECT_GT(count("select count(*) from PROFILE where PURP = 'WANK'"), 0);
    // P owns the accessory E, and the system filter applies to P. One row in either system is
    // enough for a code.
    for (const char *purp : {"WAST", "WAVS", "UPLT", "WOTL", "FERB"})
        EXPECT_GT(count(QString("select count(*) from IRON I join PROFILE E on E.ID = I.IRN_ID join PROFILE P on "
                                "P.ID = I.PROF_ID where E.PURP = '%1' and P.SYS in (2, 12)")
                            .arg(purp)),
                  0)
            << purp;
}
