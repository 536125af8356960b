/*
 * Runs the main data module on a test database with a fake main window and checks which data sets
 * its cascades open and what its fillers hand to the window. Tests add their rows with prepare and
 * set their hooks before start creates the module; after that they move cursors or call cascades
 * directly. The fake window keeps the last table and trees, the names of handlers called and a
 * count of bead table fills, and these are what the checks read.
 */
#include "catalog/data/tests/CatalogDMFixture.h"

using vh::db::Value;

namespace {

// Beads and gaskets of their own in a bead style of their own, the system's last: bead Ш1 with
// two sizes for gasket 901 and one for 902, Ш2 with size 0, Ш3 with no size.
const QStringList BeadStyleRows = {
    "insert into SHTAP_STYLE (ID, PROF_SYS, DESCR) values (903, 1, 'Пробный')",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (901, 'Уплотнитель А', 'UPLT', 3)",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (902, 'Уплотнитель Б', 'UPLT', 4)",
    "insert into PROFILE (ID, DESCR, PURP) values (911, 'Ш1', 'SHTP')",
    "insert into PROFILE (ID, DESCR, PURP) values (912, 'Ш2', 'SHTP')",
    "insert into PROFILE (ID, DESCR, PURP) values (913, 'Ш3', 'SHTP')",
    "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (901, 1, 903, 911, 901, 24)",
    "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (902, 1, 903, 911, 901, 20)",
    "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (903, 1, 903, 911, 902, 5)",
    "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (904, 1, 903, 912, 901, 0)",
    "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (905, 1, 903, 913, 902, null)",
};

} // namespace

TEST_F(CatalogDMTest, TheBeadTableListsSizesByBeadAndGasket)
{
    prepare(BeadStyleRows);
    TDM &m = start();
    ASSERT_TRUE(m.ProfSys.locate("ID", Value(1)));
    m.ShtapStyle.setParam("PROF_SYS", 1);
    m.ShtapStyle.open();
    // Landing on style 903 scrolls ShtapStyle, and its scroll handler fills the bead table;
    // nothing here calls FillBeadTable directly.
    ASSERT_TRUE(m.ShtapStyle.locate("ID", Value(903)));
    const TBeadTable &t = window.Beads;
    // A column heading is the gasket's DESCR with its colour in brackets: COLOR_ID 3 for this one,
    // 4 for the next.
    const QString a = "Уплотнитель А (Чёрный уплотнитель)";
    const QString b = "Уплотнитель Б (Серый уплотнитель)";
    // Gasket 901 has two sizes for Ш1, so Ш1 takes two rows. The 24 was inserted before the 20 and
    // is still expected below it, which pins the ascending order. The 0 of Ш2 and the null of Ш3
    // both end as one row of blank cells.
    const QVector<QStringList> cells = {
        {"", a, b}, {"Ш1", "20", "5"}, {"Ш1", "24", ""}, {"Ш2", "", ""}, {"Ш3", "", ""},
    };
    EXPECT_EQ(t.Cells, cells);
    EXPECT_EQ(t.ColumnRezId, (QVector<int32_t>{0, 901, 902}));
    // The expected widths count 7 pixels a character plus the margin of 10: the 34 characters of
    // the first heading give 248. Column 0 stays at the default 64, since a name such as Ш1 needs
    // only 14.
    EXPECT_EQ(t.ColumnWidths, (QVector<int>{64, 7 * int(a.size()) + 10, 7 * int(b.size()) + 10}));
    EXPECT_TRUE(t.FixedRow);
    EXPECT_TRUE(t.FixedColumn);
}

TEST_F(CatalogDMTest, AnEmptyBeadStyleGivesOneCellAndNothingFixed)
{
    prepare({"insert into SHTAP_STYLE (ID, PROF_SYS, DESCR) values (3, 1, 'Пустой')"});
    TDM &m = start();
    m.ShtapStyle.setParam("PROF_SYS", 1);
    m.ShtapStyle.open();
    ASSERT_TRUE(m.ShtapStyle.locate("ID", Value(3)));
    // With no gaskets and no beads only the heading row is left, with its single blank cell.
    EXPECT_EQ(window.Beads.Cells, (QVector<QStringList>{{""}}));
    EXPECT_FALSE(window.Beads.FixedRow);
    EXPECT_FALSE(window.Beads.FixedColumn);
}

// The profile-system cascade reopens what the page in front shows, and only that.
TEST_F(CatalogDMTest, AProfileSystemChangeRefreshesThePageInFront)
{
    prepare(BeadStyleRows);
    QList<int32_t> woodSystems;
    hooks.ReopenWoodCutters = [&](int32_t sys) { woodSystems << sys; };
    TDM &m = start();
    struct Case {
        const char *page;
        bool beads, profiles, colours, compat, frame;
    } cases[] = {
        {CatalogPage::Beads, true, false, false, false, false},
        {CatalogPage::Profiles, false, true, true, false, false},
        {CatalogPage::Colors, false, false, true, false, false},
        {CatalogPage::Compatibility, false, false, false, true, false},
        {CatalogPage::ProfileSystems, false, false, false, false, true},
        {"tbStart", false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Closed before each case, so that a set found active afterwards was opened by this
        // cascade and not by an earlier one.
        for (vh::db::DataSet *ds :
             std::initializer_list<vh::db::DataSet *>{&m.ShtapStyle, &m.Profs, &m.Colors, &m.Compat})
            ds->close();
        // Assigning a fresh fake clears the calls and counts of the case before, while the module
        // goes on using the same window object.
        window = FakeCatalogWindow();
        window.Page = c.page;
        m.ProfSysAfterScroll();
        EXPECT_EQ(window.BeadTableFills > 0, c.beads);
        EXPECT_EQ(m.ShtapStyle.active(), c.beads);
        EXPECT_EQ(m.Profs.active(), c.profiles);
        // ProfBrus is not closed between cases and may still be open from the profiles page. The
        // check therefore demands that it is active on that page and accepts either state on the
        // others.
        EXPECT_EQ(m.ProfBrus.active(), c.profiles || m.ProfBrus.active());
        EXPECT_EQ(m.Colors.active(), c.colours);
        EXPECT_EQ(m.Compat.active(), c.compat);
        EXPECT_EQ(window.Calls.contains("RefreshFrame frmProfSysPrms1"), c.frame);
        // The cutter grid and the sill drawing are refreshed whatever page is in front, even on
        // one the cascade does not know.
        EXPECT_TRUE(window.Calls.contains("FillWoodCutterGrid"));
        EXPECT_TRUE(window.Calls.contains("ShowSillConstruction"));
        EXPECT_FALSE(window.ShowAllRecords);
    }
    // One call for each of the six pages, each with the current system 1.
    EXPECT_EQ(woodSystems, QList<int32_t>(6, 1));
}

TEST_F(CatalogDMTest, OwnScrollingRunsOnlyTheSupplierAndBeadStyleCascades)
{
    prepare(BeadStyleRows);
    QList<int32_t> profiles;
    hooks.SetProfileId = [&](int32_t id) { profiles << id; };
    TDM &m = start();
    window.Page = CatalogPage::Profiles;
    m.Profs.setParam("PROF_SYS", 1);
    m.Profs.open();
    m.FurSys.open();
    // Moves the cursors of three sets to show that scrolling alone opens no detail set, calls no
    // hook and reaches no window handler.
    m.ProfSys.last();
    m.ProfSys.first();
    m.Profs.next();
    m.FurSys.next();
    EXPECT_FALSE(m.IrnProfs.active());
    EXPECT_FALSE(m.FurCompon.active());
    EXPECT_TRUE(profiles.isEmpty());
    EXPECT_TRUE(window.Calls.isEmpty());

    // The same cascade called by hand does open the detail set and passes the current profile to
    // the hook.
    m.ProfsAfterScroll();
    EXPECT_TRUE(m.IrnProfs.active());
    EXPECT_EQ(profiles, QList<int32_t>{m.Profs.fieldByName("ID").asInteger()});

    m.GlassProv.open(); // its scroll runs the supplier cascade
    // The list comparison also fixes the order in which the three handlers run.
    EXPECT_EQ(window.Calls, (QStringList{"ComboBox2Change", "ComboBox4Change", "ComboBox3Change"}));
    EXPECT_TRUE(m.FrameSz.active());
    EXPECT_TRUE(m.GlassNStand.active());
    EXPECT_TRUE(m.CostGlass.active());
    EXPECT_TRUE(m.GlSupportGrp.active());
    EXPECT_EQ(window.FrameSizes, (QStringList{"10", "12", "14", "16"}));
    EXPECT_FALSE(window.Fillers.isEmpty());

    m.ShtapStyle.setParam("PROF_SYS", 1);
    m.ShtapStyle.open();
    // Opening the set has already filled the table, so the count is taken here and the move to the
    // last row must add exactly one fill.
    const int fills = window.BeadTableFills;
    m.ShtapStyle.last();
    EXPECT_EQ(window.BeadTableFills, fills + 1);
    // The last style of the system is 903, inserted above, so its two gaskets show that the refill
    // used the new row.
    EXPECT_EQ(window.Beads.ColumnRezId, (QVector<int32_t>{0, 901, 902}));
}

// The groups follow the hardware system unless it is pinned or hidden.
TEST_F(CatalogDMTest, PinnedOrHiddenSystemsKeepTheGroupsShown)
{
    // System 2 is visible and system 3 hidden; each has a group of its own, so the SYST of the
    // rows shows whose groups are open.
    prepare({"insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (2, 'Фурнитура Люкс', 'N', 'P')",
             "insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (3, 'Фурнитура старая', 'Y', 'P')",
             "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (20, 2, 'LUX', 'Люкс')",
             "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (30, 3, 'OLD', 'Старая')"});
    QList<int32_t> operations;
    hooks.ReopenOperationGroups = [&](int32_t sys) { operations << sys; };
    TDM &m = start();
    m.FurSys.open();
    struct Case {
        int system;
        bool pinned;
        int groupsOf;
    } cases[] = {{1, false, 1}, {2, true, 1}, {2, false, 2}, {3, false, 2}, {1, false, 1}};
    // The cases build on each other, because the groups kept are those of the step before. Pinned
    // on 2 keeps the groups of 1, unpinned on 2 moves to 2, hidden 3 keeps 2, and going back to 1
    // moves again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.system);
        window.Pinned = c.pinned;
        ASSERT_TRUE(m.FurSys.locate("ID", Value(c.system)));
        // Called by hand, since locating a row in FurSys does not run its cascade.
        m.FurSysAfterScroll();
        EXPECT_EQ(m.FurGroupsSystemId, c.groupsOf);
        ASSERT_TRUE(m.FurGroups.active());
        for (int row = 0; row < m.FurGroups.recordCount(); ++row)
            EXPECT_EQ(m.FurGroups.valueAt(row, m.FurGroups.fieldByName("SYST").index()).asInt(), c.groupsOf);
        // Pinning or hiding holds back the groups only: the components follow the current system
        // in every case.
        EXPECT_EQ(m.FurCompon.param("SYST_ID").asInt(), c.system);
        EXPECT_TRUE(m.FurCompon_PrnInvoce.active());
    }
    // The operations hook also follows the current system, so it gets 2 while pinned and 3 while
    // hidden.
    EXPECT_EQ(operations, (QList<int32_t>{1, 2, 2, 3, 1}));

    m.FurGroupsSystemId = 1;
    // The last case left FurSys on system 1, from which the root takes its text.
    m.FillFurTree();
    EXPECT_EQ(window.FurTree.Text, "Фурнитура Стандарт");
    EXPECT_EQ(window.FurTree.Data, 1);
    ASSERT_EQ(window.FurTree.Children.size(), 1u);
    ASSERT_EQ(window.FurTree.Children[0].Children.size(), 1u);
    const TCatalogTreeNode &kits = window.FurTree.Children[0].Children[0];
    ASSERT_EQ(kits.Children.size(), 2u);
    EXPECT_EQ(kits.Children[1].Text, "Створка свыше 1200 мм");
    EXPECT_EQ(kits.Children[1].ImageIndex, 4);
}

// A kit tree that links back to itself ends the branch instead of recursing for ever.
TEST_F(CatalogDMTest, ACycleInTheKitTreeEndsItsBranch)
{
    // LNK names the kit above, so this moves kit 2 from below 1 to below 5, one of its own
    // descendants.
    prepare({"update FUR_TREE set LNK = 5 where ID = 2"});
    TDM &m = start();
    m.FurSys.open();
    m.FurGroupsSystemId = 1;
    m.FillFurTree();
    // 1 is still the root; 2 now hangs below 5, which hangs below 3 below 2: nothing below 1.
    EXPECT_TRUE(window.FurTree.Children.empty());
    // Starts inside the ring, which cannot be reached from the root any more. The way down is 5,
    // then 2, then 3, whose children include 5 again.
    TCatalogTreeNode kit{"Створка", 5};
    m.FillFurSubtree(kit);
    ASSERT_EQ(kit.Children.size(), 1u);
    ASSERT_EQ(kit.Children[0].Children.size(), 1u);
    const TCatalogTreeNode &level3 = kit.Children[0].Children[0];
    ASSERT_EQ(level3.Children.size(), 2u);
    // The repeated kit is still listed as a child, but it is already on the path and so gets no
    // children.
    EXPECT_EQ(level3.Children[1].Data, 5);
    EXPECT_TRUE(level3.Children[1].Children.empty());
}

TEST_F(CatalogDMTest, TheCompatibilityAndGlassTreesGroupTheirRows)
{
    TDM &m = start();
    // The page has to be set before the cascade, which opens Compat only when its page is in
    // front.
    window.Page = CatalogPage::Compatibility;
    m.ProfSysAfterScroll();
    ASSERT_EQ(window.CompatTree.size(), 1u);
    const TCatalogTreeNode &frame = window.CompatTree[0];
    EXPECT_EQ(frame.Text, "Рама 70 (64)");
    // The frame node carries the record of its first colour row; the other colours keep records of
    // their own, 2 and 860 below.
    EXPECT_EQ(frame.Data, 1);
    EXPECT_EQ(frame.ImageIndex, 2);
    ASSERT_EQ(frame.Children.size(), 3u);
    EXPECT_EQ(frame.Children[1].Text, "Золотой дуб/белый");
    EXPECT_EQ(frame.Children[1].Data, 2);
    EXPECT_EQ(frame.Children[1].ImageIndex, 1);
    EXPECT_EQ(frame.Children[2].Text, "Махагон/белый");
    EXPECT_EQ(frame.Children[2].Data, 860);

    m.GlSupport.setParam("PROV", 1);
    // Opening is enough to fill the tree, through the afterOpen handler.
    m.GlSupport.open();
    QStringList sizes;
    for (const TCatalogTreeNode &size : window.GlassTree) {
        sizes << size.Text;
        EXPECT_EQ(size.ImageIndex, 0);
    }
    // The order is numeric: sorted as text, 24 would come first.
    ASSERT_EQ(sizes, (QStringList{"4", "6", "24"}));
    const std::vector<TCatalogTreeNode> &four = window.GlassTree[0].Children;
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(four.empty());
    for (const TCatalogTreeNode &type : four) {
        const bool made = committed(QString("select ID from GLASS_PR_TYPES where PROVIDER = 1 and GLASS_SZ = 4 and "
                                            "GLASS = %1")
                                        .arg(type.Data))
                              .size() == 1;
        // The state image is compared with the database itself: exactly one row for supplier 1,
        // size 4 and this type must show as 3, otherwise as 2.
        EXPECT_EQ(type.StateIndex, made ? 3 : 2) << type.Text.toStdString();
    }
}
