/*
 * Drives the hardware module's sash queries on a demo database: the hardware groups of a sash,
 * then the handles and overlay colours those groups offer. A TFurGrpHE record links the steps:
 * GetSashFurGroups yields one, while OpenHandles, FirstHandle and OpenOverlayColors take one,
 * built by hand here so that each test picks its own groups. Database rows have to be in place
 * before createFurDM, and the older price base is prepared before that call too.
 */
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/FurString.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using vh::test::column;

// The demo handle (component 1 in group 1) allowed on the sash profile 3, a second handle of a
// component in group 2 and overlays in zones 5 and 7.
const QStringList HandleRows = {
    "update HANDLES set ICO = 'icon' where ID = 1",
    "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, COLOR) values (4, 'Ручка коричневая', 1, "
    "'HNDL', 2)",
    "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, COLOR) values (5, 'Накладка белая', 1, "
    "'OTHR', 1)",
    "insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, COLOR) values (6, 'Накладка коричневая', "
    "1, 'OTHR', 2)",
    "insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (2, 4, 'STD', 0)",
    "update HANDLE_PROF set DEF = 0 where HANDLE_ID = 1 and PROF = 3",
    "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (2, 2, 3, 1)",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (3, 2, 10, 4, 'Ручка')",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (4, 1, 7, 6, 'Накладка')",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (5, 2, 5, 5, 'Накладка')",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (6, 2, 5, 6, 'Накладка')",
    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (7, 3, 6, 5, 'Накладка')"};

class FurSashTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because prepare needs its database; the module is left to
        // each test, which may still add rows.
        FurDMFixture::SetUp();
        prepare(HandleRows);
    }

    static TFurGrpHE group(const char *groups)
    {
        // Only the condition text and the comma-separated group list are filled in; the other
        // fields keep their defaults.
        TFurGrpHE g;
        g.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=800 HD=1200");
        g.Groups = QString::fromLatin1(groups);
        return g;
    }
};

} // namespace

TEST_F(FurSashTest, SashGroupsFromTheKitTextsAndTheHardwareString)
{
    TFurDM &fd = createFurDM();
    struct Case {
        const char *kit, *subKit, *text;
    };
    // The two kit texts are joined by one space, and an empty one must leave no stray space in the
    // condition.
    const Case cases[] = {{"STD", "MICRO", "STD MICRO"}, {"", "MICRO", "MICRO"}, {"STD", "", "STD"}, {"", "", ""}};
    for (const Case &c : cases) {
        const TFurGrpHE *record = fd.GetSashFurGroups(1, 1, 1, 3, c.kit, 0, c.subKit, 800, 1300);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Condition, MakeFurString(1, 3, 1, 0, c.text, 800, 1300).trimmed()) << c.text;
        EXPECT_EQ(record->FurSystem, 1);
        EXPECT_EQ(record->Groups, "1,2,61000") << c.text; // a turn-and-tilt window, its hinge covers
        EXPECT_EQ(fd.GetSashFurGroups(1, 1, 1, 3, c.kit, 0, c.subKit, 800, 1300), record); // the shared record
    }
    EXPECT_EQ(fd.GetSashFurGroups(1, 1, 2, 1, "", 0, "", 1300, 2100)->Groups, "3,4"); // a wide balcony door
}

TEST_F(FurSashTest, HandlesOfTheGroupsForAProfileDefaultFirst)
{
    TFurDM &fd = createFurDM();
    // Put into an SQL list as it stands, the third text would close the bracket and match every
    // row; the call is expected to succeed with an empty list instead.
    const TFurGrpHE both = group("1,2"), first = group("1"), bad = group("1) or (1=1");
    EXPECT_TRUE(fd.OpenHandles(&both, 3));
    EXPECT_EQ(fd.HandleCondition, both.Condition);
    // Handle 2 (component 4) has DEF 1 on profile 3 and handle 1 has DEF 0, so 4 precedes 1
    // against the ID order.
    EXPECT_EQ(column(fd.Handles, "COMPON_ID"), QStringList({"4", "1"}));
    EXPECT_EQ(column(fd.Handles, "COLOR_DESCR"), QStringList({"Золотой дуб/белый", ""}));
    fd.Handles.last();
    EXPECT_EQ(fd.Handles.fieldByName("ICO").asBytes(), QByteArray("icon"));
    EXPECT_EQ(fd.Handles.transaction(), &fd.OldCostTr);

    EXPECT_TRUE(fd.OpenHandles(&first, 3));
    EXPECT_EQ(column(fd.Handles, "COMPON_ID"), QStringList({"1"}));
    EXPECT_TRUE(fd.OpenHandles(&both, 1)); // not allowed on the frame
    EXPECT_TRUE(fd.Handles.isEmpty());
    EXPECT_TRUE(fd.OpenHandles(&bad, 3));
    EXPECT_TRUE(fd.Handles.isEmpty());

    // What a new sash takes: the first handle offered, none when none is.
    EXPECT_EQ(fd.FirstHandle(&both, 3), 4);
    // The result is a component ID, not a handle ID: the 4 above belongs to handle 2. Zero means
    // no handle.
    EXPECT_EQ(fd.FirstHandle(&both, 1), 0);
}

// An older price base whose HANDLES has no ICO column still lists its handles.
TEST_F(FurSashTest, APriceBaseWithoutHandleIconsGivesAnEmptyIconOnEveryRow)
{
    const QString oldPath = copyAs(QStringLiteral("prices-2019.fdb"));
    // The drop has to come last, since the first of HandleRows still writes to ICO.
    run(oldPath, HandleRows + QStringList{QStringLiteral("alter table HANDLES drop ICO")});
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) values (2, 'prices-2019.fdb', DATE '2019-01-01', "
             "'Цены 2019')"});
    TFurDM &fd = createFurDM();
    bool changed = false;
    ASSERT_TRUE(fd.SelectPriceBase(2, changed));
    ASSERT_FALSE(fd.TestField("HANDLES", "ICO"));
    const TFurGrpHE both = group("1,2");
    EXPECT_TRUE(fd.OpenHandles(&both, 3));
    EXPECT_EQ(column(fd.Handles, "COMPON_ID"), QStringList({"4", "1"}));
    for (fd.Handles.first(); !fd.Handles.eof(); fd.Handles.next())
        EXPECT_TRUE(fd.Handles.fieldByName("ICO").asBytes().isEmpty());
    QImage image;
    EXPECT_FALSE(fd.LoadHandleImage(&image, 1));

    // Back on the current prices the icons are read again.
    ASSERT_TRUE(fd.SelectPriceBase(1, changed));
    // A missing-column answer remembered from the older base would leave the icon empty here, so
    // the column check has to follow the selected base.
    EXPECT_TRUE(fd.OpenHandles(&both, 3));
    fd.Handles.last();
    EXPECT_EQ(fd.Handles.fieldByName("ICO").asBytes(), QByteArray("icon"));
}

TEST_F(FurSashTest, OverlayColoursOfZonesFiveAndSevenOfTheGroups)
{
    TFurDM &fd = createFurDM();
    struct Case {
        const char *groups;
        QStringList colours;
    };
    // Groups 1 and 2 together hold three overlay rows with colours 2, 1 and 2, yet each colour is
    // listed once. Group 3 has its overlay in zone 6, which does not count, and "1;2" is not a
    // comma-separated list, so both give nothing.
    const Case cases[] = {{"1,2", {"1", "2"}}, {"1", {"2"}}, {"2", {"1", "2"}}, {"3", {}}, {"1;2", {}}};
    for (const Case &c : cases) {
        const TFurGrpHE g = group(c.groups);
        fd.OpenOverlayColors(&g);
        EXPECT_EQ(column(fd.NaklColors, "COLOR_ID"), c.colours) << c.groups;
    }
    // Overlay colours are read in the main base's transaction, whereas the handles use the price
    // base's OldCostTr.
    EXPECT_EQ(fd.NaklColors.transaction(), &base->Tr1);
    fd.OpenOverlayColors(nullptr);
    EXPECT_TRUE(fd.NaklColors.isEmpty());
}
