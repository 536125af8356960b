/*
 * Checks how the data module answers questions about profile systems: their lists, names, colours
 * and construction variants, and the glass and weld allowances. A test changes the database with
 * prepare(), takes the module from linked() and compares its answers with the rows it expects.
 * Several tests then write while the module is open, ask again and still get the old answer, and
 * see the new one only after ClearCaches(), so the order of write, question and clear is what they
 * prove. ui records the warnings shown.
 */
#include "designer/data/SystemParamDefs.h"
#include "designer/data/tests/LookupFixture.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

class OVBaseProfSysTest : public LookupFixture {};

TEST_F(OVBaseProfSysTest, ProfileSystemsOfPvcAndWoodAreReadOnceOthersEveryTime)
{
    // System 3 is of material P too, but its UN_USE = 1 keeps it out of the list.
    prepare({"insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL, UN_USE) values (3, 'Варнхольт', 'Старая', 'P', 1)",
             "insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (4, 'Лесхоз', 'Алюм 78', 'V')"});
    TOVBase &ov = linked();
    // The list starts with an entry of its own, so the exact comparison shows that filling
    // replaces the content and does not append.
    TIdTextList list{{"старое", 9}};
    ov.FillProfSystems(list, "P");
    EXPECT_EQ(list, TIdTextList({{"Варнхольт Классик 70", 1}}));
    ov.FillProfSystems(list, "W");
    EXPECT_EQ(list, TIdTextList({{"Лесхоз Брус 68", 2}}));

    // V has not been asked for yet, so it shows the new row 6 between 4 and 12, while P was read
    // before and stays with one system.
    write({"insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (5, 'Новая', 'П', 'P')",
           "insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (6, 'Новая', 'В', 'V')"});
    ov.ClearCaches(); // the lists of P and W live as long as the module
    ov.FillProfSystems(list, "P");
    EXPECT_EQ(list, TIdTextList({{"Варнхольт Классик 70", 1}}));
    ov.FillProfSystems(list, "V");
    EXPECT_EQ(list, TIdTextList({{"Лесхоз Алюм 78", 4}, {"Новая В", 6}, {"Лесхоз Евро 78 Алюминий", 12}}));
    // An empty material matches no system, and the three entries left from V have to go.
    ov.FillProfSystems(list, "");
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(OVBaseProfSysTest, ProfileSystemNameAndMaterial)
{
    // Company and description are trimmed one by one and joined by a single blank.
    prepare({"insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL) values (3, ' Лесхоз ', 'Брус 68 ', 'W')"});
    TOVBase &ov = linked();
    QString material = "x";
    EXPECT_EQ(ov.GetProfSysName(3, material), "Лесхоз Брус 68");
    EXPECT_EQ(material, "W");
    // For an unknown system the material is cleared as well, so the W of the call before does not
    // linger.
    EXPECT_EQ(ov.GetProfSysName(99, material), "");
    EXPECT_EQ(material, "");
}

TEST_F(OVBaseProfSysTest, ProfileAndWindowTypesInTheirLookupsOrder)
{
    TOVBase &ov = linked();
    QStringList list{"старое"};
    ov.FillWinTypes(list);
    EXPECT_EQ(list, QStringList({"Окно", "Балконная дверь", "Облегченная дверь", "Входная дверь"}));
    ov.FillProfTypes(list);
    EXPECT_EQ(list.size(), ov.LocProfTypes.recordCount());
    EXPECT_TRUE(list.contains("Створка"));
}

TEST_F(OVBaseProfSysTest, SystemColoursAreCachedPerSystemFlagAndSides)
{
    TOVBase &ov = linked();
    TIdTextList list;
    ov.FillSysColors(1, true, list, 16);
    EXPECT_EQ(list, TIdTextList({{"Чёрный уплотнитель", 3}}));
    // The flag is part of the cache key: the same system and sides with another flag cost a second
    // read.
    ov.FillSysColors(1, false, list, 16);
    EXPECT_EQ(list, TIdTextList({{"Серый уплотнитель", 4}}));
    EXPECT_EQ(colors->ColorListsRead, 2);

    write({"update COLORS set DESCR = 'Антрацит' where ID = 3"});
    // The same key as in the first call, so the old name comes back and the counter stays at 2.
    ov.FillSysColors(1, true, list, 16);
    EXPECT_EQ(list, TIdTextList({{"Чёрный уплотнитель", 3}}));
    EXPECT_EQ(colors->ColorListsRead, 2);
    ov.ClearCaches();
    ov.FillSysColors(1, true, list, 16);
    EXPECT_EQ(list, TIdTextList({{"Антрацит", 3}}));
    EXPECT_EQ(colors->ColorListsRead, 3);
}

TEST_F(OVBaseProfSysTest, ConstructionVariantFromTheParameterOrTheSystem)
{
    TOVBase &ov = linked();
    PRG_IN = 1;
    EXPECT_EQ(ov.GetSysConstruct(1), 1);
    EXPECT_EQ(ov.GetSysConstruct(2), 1);
    EXPECT_EQ(ov.GetSysConstruct(99), 1); // one variant for every system, none read

    // With PRG_IN = 3 the variant follows the system's CONSTR_PRM: 2, 6 and 7 give 1, the other
    // values tried give 0.
    PRG_IN = 3;
    const std::pair<int, int> variants[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 1}};
    for (const auto &[constrPrm, variant] : variants) {
        SCOPED_TRACE(constrPrm);
        write({QString("update PROF_SYSTM set CONSTR_PRM = %1 where ID = 1").arg(constrPrm)});
        // The clear comes after the write, so that no pass rests on what was kept from the pass
        // before.
        ov.ClearCaches();
        EXPECT_EQ(ov.GetSysConstruct(1), variant);
    }
    EXPECT_EQ(ov.GetSysConstruct(2), 1);
    EXPECT_EQ(ov.GetSysConstruct(99), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
    PRG_IN = 0;
}

TEST_F(OVBaseProfSysTest, GlassAllowanceOfTheProfileTheSystemOrTheParameter)
{
    TOVBase &ov = linked();
    ASSERT_DOUBLE_EQ(GLAS_DELTA, 12);
    // The first source that has a value wins: the profile, then its system, then the parameter
    // GLAS_DELTA.
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(1, 3), 10);  // the profile's own
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(2, 1), 14);  // the system's
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(1, 1), 12);  // GLAS_DELTA
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(1, -1), 0);  // no profile

    GLAS_DELTA = 20;
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(1, 1), 12) << "kept with the system until the caches are cleared";
    ov.ClearCaches();
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(1, 1), 20);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(OVBaseProfSysTest, AMissingSystemIsReportedOnceAndGivesNoAllowance)
{
    TOVBase &ov = linked();
    ui.answer(vh::ui::IdOk);
    // One answer is queued for three calls, because only the first may show the warning.
    for (int call = 0; call < 3; ++call)
        EXPECT_DOUBLE_EQ(ov.GetGlassDelta(77, 1), 0);
    // The 5 shows that a failed load overwrites the caller's value with 0.
    double glassDelta = 5;
    EXPECT_FALSE(ov.LoadSysConstrParams(77, glassDelta));
    EXPECT_DOUBLE_EQ(glassDelta, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "ВНИМАНИЕ! Нет системы профиля ID = 77. Размер пакета не правилен!!!");

    // Not cached: the system counts once it exists.
    write({"insert into PROF_SYSTM (ID, COMPANY, DESCR, GLS_DELTA) values (77, 'C', 'D', 9)"});
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(77, 1), 9);
    // A system missing again after the caches were cleared is worth a new warning.
    ov.ClearCaches();
    // System 77 exists by now, so another missing id is needed; its second call is quiet again.
    ui.answer(vh::ui::IdOk);
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(78, 1), 0);
    EXPECT_DOUBLE_EQ(ov.GetGlassDelta(78, 1), 0);
    EXPECT_EQ(ui.messages().size(), 2);
}

TEST_F(OVBaseProfSysTest, WeldAllowanceByAngleRange)
{
    prepare({"insert into PROFILE (ID, DESCR) values (50, 'Без группы')"});
    TOVBase &ov = linked();
    ASSERT_DOUBLE_EQ(BURN, 3);
    // Up to 45 degrees gives 3.5, above that up to 90 gives 5.0, and at 0 or beyond 90 BURN
    // applies. The bounds give way by a small tolerance: 45.004 still counts as 45, 45.006 does
    // not.
    const std::pair<double, double> cases[] = {{45, 3.5},  {45.004, 3.5}, {45.006, 5.0}, {0, 3},
                                               {0.004, 3}, {0.006, 3.5},  {90, 5.0},     {100, 3}};
    for (const auto &[angle, delta] : cases)
        EXPECT_DOUBLE_EQ(ov.GetWeldDelta(1, angle), delta) << angle;
    // Profile 50 has no weld group and 999 does not exist; both fall back to BURN.
    EXPECT_DOUBLE_EQ(ov.GetWeldDelta(50, 45), 3);
    EXPECT_DOUBLE_EQ(ov.GetWeldDelta(999, 45), 3);

    // The ranges stay as read until the caches are cleared.
    write({"update DELTA_WELD set DELTA = DELTA + 1"});
    EXPECT_DOUBLE_EQ(ov.GetWeldDelta(1, 45), 3.5);
    ov.ClearCaches();
    EXPECT_DOUBLE_EQ(ov.GetWeldDelta(1, 45), 4.5);
    // BURN is no row of DELTA_WELD, so the raise by 1 does not reach an angle outside the ranges.
    EXPECT_DOUBLE_EQ(ov.GetWeldDelta(1, 100), 3);
}

TEST_F(OVBaseProfSysTest, DepthAndBeadStyle)
{
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetSysDepth(2), 68);
    // System 1 exists and 99 does not, yet both give 0, so the depth alone does not tell them
    // apart.
    EXPECT_EQ(ov.GetSysDepth(1), 0);
    EXPECT_EQ(ov.GetSysDepth(99), 0);
    EXPECT_EQ(ov.GetBeadStyleDescr(2), "Фигурный");
    EXPECT_EQ(ov.GetBeadStyleDescr(99), "");
}

TEST_F(OVBaseProfSysTest, ProfileSystemNameWithinAMaterial)
{
    prepare({});
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetProfSysNameOf("P", 1), "Варнхольт Классик 70");
    EXPECT_EQ(ov.GetProfSysNameOf("W", 2), "Лесхоз Брус 68");
    // System 1 exists, but under material P: both the material and the id must match.
    EXPECT_EQ(ov.GetProfSysNameOf("W", 1), "");
    EXPECT_EQ(ov.GetProfSysNameOf("", 1), "");
}
