/*
 * Checks how the hardware data module binds its datasets to a reference module's transactions, and
 * how its queries answer. Reads go through Tr1 and state changes through TrW, so what has been
 * committed decides what a check sees. Seeding comes before createFurDM, which opens the hardware
 * systems. The last test covers the cache of handle heights and which requests share an answer.
 */
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

using vh::ui::IdOk;

using FurDMTest = vh::test::FurDMFixture;

TEST_F(FurDMTest, CreationBindsToTheReferenceModuleAndOpensTheHardwareSystems)
{
    prepare({"insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (2, 'Скрытая', 'Y', 'P')",
             "insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (3, 'Без отметки', null, 'W')"});
    TFurDM &fd = createFurDM();
    EXPECT_EQ(fd.BaseRef, base.get());
    EXPECT_EQ(fd.FurSyst.transaction(), &base->Tr1);
    EXPECT_EQ(fd.qrSetDopTrns.transaction(), &base->TrW);
    ASSERT_TRUE(fd.FurSyst.active());
    QList<int> ids;
    for (fd.FurSyst.first(); !fd.FurSyst.eof(); fd.FurSyst.next())
        ids << fd.FurSyst.fieldByName("ID").asInteger();
    // System 2 is left out by its mark Y, while a null mark counts as visible. The description
    // lookup below does not apply that filter, so system 2 still has a name there.
    EXPECT_EQ(ids, QList<int>({1, 3, 40}));

    EXPECT_EQ(fd.GetFurSystemDescr(1), "Фурнитура Стандарт");
    EXPECT_EQ(fd.GetFurSystemDescr(2), "Скрытая");
    EXPECT_EQ(fd.GetFurSystemDescr(77), "");
}

TEST_F(FurDMTest, BindingToAnotherReferenceModuleReopensOnlyTheOpenDataSets)
{
    // The second database gets its own text for system 1 before other connects, so the description
    // read after the rebinding tells which database the list came from.
    const QString otherPath = copyAs("other.fdb");
    TFurDM &fd = createFurDM();
    {
        vh::db::Database db;
        db.setDatabaseName(otherPath);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, "update FUR_SYST set DESCR = 'Другая база' where ID = 1");
        st.execute();
        tr.commit();
    }
    TOVBase other;
    other.DataModuleCreate(TDbLogin{otherPath, "sysdba", vh::test::OVBasePassword});
    const QString priceBase = fd.OldCostDB.databaseName();

    const TFurBinding binding{&other, nullptr};
    fd.BindReferenceData(&binding);
    EXPECT_EQ(fd.BaseRef, &other);
    ASSERT_TRUE(fd.FurSyst.active());
    EXPECT_EQ(fd.FurSyst.database(), &other.IBDatabase1);
    EXPECT_EQ(fd.FurSyst.transaction(), &other.Tr1);
    fd.FurSyst.first();
    EXPECT_EQ(fd.FurSyst.fieldByName("DESCR").asString(), "Другая база");
    // A dataset that was closed is moved to the new transactions too, but not opened.
    EXPECT_FALSE(fd.qGetFurSystName.active());
    EXPECT_EQ(fd.qGetFurSystName.transaction(), &other.Tr1);
    EXPECT_EQ(fd.qrSetMosTrns.transaction(), &other.TrW);
    // The second member of the binding is null, and the price base keeps its file and its
    // connection.
    EXPECT_EQ(fd.OldCostDB.databaseName(), priceBase);
    EXPECT_TRUE(fd.OldCostDB.isConnected());

    // Without a binding the program-wide module is the reference again; the datasets stay.
    fd.BindReferenceData();
    EXPECT_EQ(fd.BaseRef, base.get());
    EXPECT_EQ(fd.FurSyst.transaction(), &other.Tr1);
    fd.BindReferenceData(&binding); // back before other goes away
    // The local other is destroyed at the end of this body, while the module lives until TearDown,
    // so the list must not stay open on it.
    fd.FurSyst.close();
}

TEST_F(FurDMTest, TransferStatesAreWrittenInTheWriteTransaction)
{
    prepare(
        {"insert into DOP_TRANS (ID, STATE) values (5, 1000)", "insert into MOS_TRANS (ID, STATE) values (6, 1000)"});
    TFurDM &fd = createFurDM();
    fd.SetDopTransState(5, 1100);
    fd.SetNetTransState(6, 1200);
    // The setters leave their updates uncommitted: the commit is up to the caller, and reads
    // through Tr1 give 1000 until then.
    EXPECT_TRUE(base->TrW.isActive());
    EXPECT_EQ(scalar(base->Tr1, "select STATE from DOP_TRANS where ID = 5").toInt(), 1000);
    base->TrW.commit();
    EXPECT_EQ(scalar(base->Tr1, "select STATE from DOP_TRANS where ID = 5").toInt(), 1100);
    EXPECT_EQ(scalar(base->Tr1, "select STATE from MOS_TRANS where ID = 6").toInt(), 1200);
}

TEST_F(FurDMTest, ARevealProfileIsTheNarrowestThenShortestThatFits)
{
    // Profile 104, 150 wide, would win at 150 x 2000 if its purpose were not PDK1.
    prepare({"insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN) values (101, 'Откос ПВХ', 'OTKS', 250, 3000)",
             "insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN) values (102, 'Откос ПВХ', 'OTKS', 200, 6000)",
             "insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN) values (103, 'Откос ПВХ', 'OTKS', 200, 3000)",
             "insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN) values (104, 'Откос ПВХ', 'PDK1', 150, 6000)"});
    TFurDM &fd = createFurDM();
    struct Case {
        double width, length;
        int32_t id;
        double gabar;
    };
    // Equal sizes fit: 200 x 3000 takes 103. At 200 x 4000 that one is too short and 102 of the
    // same width steps in; at 201 both are too narrow and 101 follows. Without a match the result
    // is empty, compared here as id 0.
    const Case cases[] = {{150, 2000, 103, 200}, {200, 3000, 103, 200}, {200, 4000, 102, 200},
                          {201, 1000, 101, 250}, {260, 1000, 0, 0},     {100, 7000, 0, 0}};
    for (const Case &c : cases) {
        const auto found = fd.FindRevealProfile("Откос ПВХ", c.width, c.length);
        EXPECT_EQ(found ? found->Id : 0, c.id) << c.width << " x " << c.length;
        if (found) {
            EXPECT_EQ(found->Width, c.gabar);
        }
    }
    EXPECT_FALSE(fd.FindRevealProfile("Нет такого", 0, 0));
}

TEST_F(FurDMTest, PriceBaseColumnsAreProbedThroughThePriceBase)
{
    TFurDM &fd = createFurDM();
    EXPECT_TRUE(fd.TestField("FUR_COMPONENTS", "ICO"));
    // A missing column and a missing table both answer false instead of raising an error.
    EXPECT_FALSE(fd.TestField("FUR_COMPONENTS", "NO_SUCH"));
    EXPECT_FALSE(fd.TestField("NO_SUCH", "ICO"));
}

// Runs without the fixture, as it reads just the statement text and does not open target.
TEST(FurDMGroupQueryTest, OnlyALiteralListOfIdsReachesTheStatement)
{
    struct Case {
        const char *groups;
        const char *list;
    };
    // The list is taken whole or not at all: one bad or empty item turns all of it into 0, as does
    // the eleven-digit number. Blanks and a minus sign are kept as written.
    const Case cases[] = {{"10", "10"},  {"1,2,3", "1,2,3"}, {" 1, 2 ", " 1, 2 "},
                          {"", "0"},     {"1,2;x", "0"},     {"1) or (1=1", "0"},
                          {"1,,2", "0"}, {"-1", "-1"},       {"12345678901", "0"}};
    vh::db::QueryDataSet target;
    for (const Case &c : cases) {
        TFurGrpHE group;
        group.Groups = QString::fromUtf8(c.groups);
        // The percent sign of the like pattern has to come through unchanged; just %s gives way to
        // the list.
        TFurDM::PrepareGroupQuery(target, "select * from T where G in (%s) and P like 'Ответн%'", &group);
        EXPECT_EQ(target.sql(), QStringLiteral("select * from T where G in (%1) and P like 'Ответн%'").arg(c.list))
            << c.groups;
    }
    TFurDM::PrepareGroupQuery(target, "in (%s)", nullptr);
    EXPECT_EQ(target.sql(), "in (0)");
}

TEST_F(FurDMTest, HandleHeightsAreCachedPerGroupRecordWhenFound)
{
    prepare(
        {"insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2) values (101, 10, 3, 2, 450, 500, "
         "500, 1200)",
         "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2) values (102, 10, 3, 2, 900, 950, "
         "1201, 2400)",
         "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2) values (103, 11, 2, 2, 300, 300, 0, "
         "3000)",
         "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, H1, H2, L1, L2) values (104, 11, 3, 4, 300, 300, 0, "
         "3000)"});
    TFurDM &fd = createFurDM();
    TFurGrpHE group10, group11, bad;
    group10.Groups = "10";
    group11.Groups = "11";
    bad.Groups = "10;drop";
    // The second argument picks the row by L1 and L2, and the answer is its H1: 800 lies in 500 to
    // 1200 and gives 450, 1500 in 1201 to 2400 gives 900, and 3000 lies in neither.
    EXPECT_EQ(fd.GetHandleHeight(&group10, 800), 450);
    EXPECT_EQ(fd.GetHandleHeight(&group10, 1500), 900);
    EXPECT_EQ(fd.GetHandleHeight(&group10, 3000), 0);
    EXPECT_EQ(fd.GetHandleHeight(&group11, 800), 0); // not a gearbox, or not zone 2
    EXPECT_EQ(fd.GetHandleHeight(&bad, 800), 0);
    EXPECT_EQ(fd.GetHandleHeight(nullptr, 800), 0);

    // A found height is not asked again; a height of 0 is.
    write("update FUR_COMPL set H1 = H1 + 1");
    EXPECT_EQ(fd.GetHandleHeight(&group10, 800), 450);
    // Row 102 now reaches 4000, and its H1 has gone from 900 to 901.
    write("update FUR_COMPL set L2 = 4000 where ID = 102");
    EXPECT_EQ(fd.GetHandleHeight(&group10, 3000), 901);
    // The groups and the system are the key, not the record's address: a copy shares the answer,
    // and a record whose groups change (as a freed record's address taken by another sash) does not.
    TFurGrpHE copy = group10;
    EXPECT_EQ(fd.GetHandleHeight(&copy, 800), 450);
    copy.Groups = "11";
    EXPECT_EQ(fd.GetHandleHeight(&copy, 800), 0);
    copy = group10;
    // The same groups under another system make a new key, so this request reads the table and
    // gets 451, while group10 keeps its 450 until the clear.
    copy.FurSystem = 2;
    EXPECT_EQ(fd.GetHandleHeight(&copy, 800), 451);

    fd.ClearCostCache();
    EXPECT_EQ(fd.GetHandleHeight(&group10, 800), 451);
}
