/*
 * Checks what TOVBase stores, reads back and deletes for the unprojected parts of an order: the
 * files of a position, its glass units and its profile elements. The database tests start from the
 * same small order 900. Changes go through the write transaction TrW and are committed before a
 * query through Tr1 looks for them. Glass and element rows are inserted as plain SQL with near
 * misses beside the wanted ones, so a filter that is too wide shows up in the counts. The last
 * test needs no database and covers copying and clearing an element description.
 */
#include "designer/data/OVBase.h"

#include "designer/data/tests/LookupFixture.h"
#include "designer/data/tests/UnprojDescrXml.h"
#include "platform/zip/Archive.h"

#include <gtest/gtest.h>

using vh::db::Statement;
using vh::db::Value;

namespace {

// Order 900: position 1 with windows 910 and 912, position 2 with window 911.
const QStringList OrderWithPositions{
    "insert into ORDERS (ID, NUMBER, CUST_NAME) values (900, '900-1', 'Иванов')",
    "insert into WINS (ID, \"ORDER\", POS) values (910, 900, 1)",
    "insert into WINS (ID, \"ORDER\", POS) values (911, 900, 2)",
    "insert into WINS (ID, \"ORDER\", POS) values (912, 900, 1)",
};

// Both helpers work through base, so the tests call create() before using either of them.
class UnprojStoreTest : public vh::test::OVBaseFixture {
protected:
    // Commits at once, because a separate transaction does not see uncommitted rows. Binary values
    // such as the GRAPH archives go in as named parameters, since they cannot be written into the
    // SQL text.
    void exec(const QString &sql, const QList<std::pair<QString, Value>> &params = {})
    {
        Statement st(base->TrW, sql);
        for (const auto &[name, value] : params)
            st.setParam(name, value);
        st.execute();
        base->TrW.commit();
    }

    int count(const QString &sql) { return scalar(base->Tr1, sql).toInt(); }
};

// The file marked "Y" is expected back with IsBase 1. Only allKras differs between calls, so the
// colour text read back tells which save the settings came from.
vh::test::DescrXml planDescription(const QString &allKras)
{
    vh::test::DescrXml xml;
    xml.file("план.pdf", "Y").file("фото.jpg", "N");
    xml.values = {{"IdProfSys", "12"}, {"AllKras", allKras}, {"Mat", "1"}};
    return xml;
}

} // namespace

TEST_F(UnprojStoreTest, SavedFilesAreReadBackAndSavingAgainReplacesTheRowOfThePosition)
{
    prepare(OrderWithPositions);
    TOVBase &ov = create();

    const vh::test::DescrXml first = planDescription("RAL9016@RAL9016@");
    ov.SaveWinFiles(900, 1, first.items({{"план.pdf", "PDF-1"}, {"фото.jpg", "JPG-1"}}));
    // The count below reads through Tr1, which would miss the new row without this commit.
    ov.TrW.commit();
    const int rowId = count("select ID from WIN_FILES where ORDERS_ID = 900 and POS = 1");
    // gen_id with a step of 0 reads the generator without advancing it, so equality means the row
    // took its ID from the latest generator value.
    EXPECT_EQ(rowId, count("select gen_id(GEN_WIN_FILES_ID, 0) from RDB$DATABASE"));

    vh::test::DescrXml other;
    other.file("дверь.pdf", "Y");
    // Position 2 is saved between the two saves of position 1. The second save of position 1 must
    // therefore find its row by position; updating the latest row of the order would overwrite the
    // door.
    ov.SaveWinFiles(900, 2, other.items({{"дверь.pdf", "DOOR"}}));
    const vh::test::DescrXml second = planDescription("Золотой дуб@@");
    ov.SaveWinFiles(900, 1, second.items({{"план.pdf", "PDF-2"}, {"фото.jpg", "JPG-2"}}));
    ov.TrW.commit();

    // Three saves leave two rows, and position 1 keeps the ID it got first, so a repeated save
    // reuses the row instead of deleting and inserting it.
    EXPECT_EQ(count("select count(*) from WIN_FILES where ORDERS_ID = 900"), 2);
    EXPECT_EQ(count("select ID from WIN_FILES where ORDERS_ID = 900 and POS = 1"), rowId);

    std::optional<TUnprojWinValues> settings;
    // The files are expected in the order in which the description lists them, not merely as a
    // set.
    const QList<TUnprojFileItem> items = ov.LoadUnprojFiles(900, 1, settings);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].FileName, "план.pdf");
    EXPECT_EQ(items[0].IsBase, 1);
    EXPECT_EQ(items[0].Data, QByteArray("PDF-2"));
    EXPECT_EQ(items[1].FileName, "фото.jpg");
    EXPECT_EQ(items[1].Data, QByteArray("JPG-2"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->IdProfSys, 12);
    EXPECT_EQ(settings->AllKras, "Золотой дуб@@");

    const QList<TUnprojFileItem> door = ov.LoadUnprojFiles(900, 2, settings);
    ASSERT_EQ(door.size(), 1);
    EXPECT_EQ(door[0].Data, QByteArray("DOOR"));
}

TEST_F(UnprojStoreTest, APositionWithoutFilesGivesNoneAndLeavesTheSettingsAlone)
{
    prepare(OrderWithPositions);
    TOVBase &ov = create();
    // Filled in beforehand so that a load that resets or overwrites the caller's settings is
    // noticed: the 5 has to survive. Position 1 has windows here but no WIN_FILES row.
    std::optional<TUnprojWinValues> settings = TUnprojWinValues{};
    settings->IdProfSys = 5;
    EXPECT_TRUE(ov.LoadUnprojFiles(900, 1, settings).isEmpty());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->IdProfSys, 5);
}

TEST_F(UnprojStoreTest, UnprojectedGlassUnitsOfThePositionWithTheirPictures)
{
    prepare(OrderWithPositions);
    TOVBase &ov = create();
    // The picture is looked up among the archive entries by name. UNPROJ.jpg supplies both the
    // file name and the data, while a bare UNPROJ without an extension counts as no picture.
    vh::zip::Archive withPicture(vh::zip::NameCodePage::Cp1251);
    withPicture.add("GRAPH", "BMP");
    withPicture.add("UNPROJ.jpg", "JPEG-DATA");
    vh::zip::Archive withoutPicture(vh::zip::NameCodePage::Cp1251);
    withoutPicture.add("GRAPH", "BMP");
    withoutPicture.add("UNPROJ", "no extension");

    exec("insert into GLASSES (ID, ORD_ID, POS, UNPROJ, WIDTH, HEIGHT, SQUARE, GEO, PROVIDER, PACK_TYPE, "
         "GTYPE1, GTYPE2, GTYPE3, GSZ1, GSZ2, GSZ3, FTYPE1, FTYPE2, FSZ1, FSZ2, COST_ZKUP, COST_PROD, TRANS, "
         "COMMENT, SEL_PROV, GRAPH) values (2001, 900, 1, 1, 1199.9, 800.5, 0.96, 2, 3, 1, 11, 12, 13, 4, 6, 8, "
         "21, 22, 16, 12, 100.5, 200.25, 7, 'Закалённое', 'Y', :GRAPH)",
         {{"GRAPH", withPicture.bytes()}});
    exec("insert into GLASSES (ID, ORD_ID, POS, UNPROJ, WIDTH, HEIGHT, GRAPH) values (2002, 900, 1, 1, 500, 400, "
         ":GRAPH)",
         {{"GRAPH", withoutPicture.bytes()}});
    // No GRAPH value at all, unlike 2002, whose archive is present but lacks a usable picture.
    // Both must load with an empty drawing.
    exec("insert into GLASSES (ID, ORD_ID, POS, UNPROJ, WIDTH, SEL_PROV) values (2003, 900, 1, 1, 300, 'N')");
    // The next three rows must stay out of the result: the mark is 0, the mark is null, and the
    // mark is set but the unit belongs to position 2. That leaves 2001, 2002 and 2003.
    exec("insert into GLASSES (ID, ORD_ID, POS, UNPROJ) values (2004, 900, 1, 0)");
    exec("insert into GLASSES (ID, ORD_ID, POS) values (2005, 900, 1)");
    exec("insert into GLASSES (ID, ORD_ID, POS, UNPROJ) values (2006, 900, 2, 1)");

    QList<TUnprojGlassItem> items;
    ASSERT_TRUE(ov.LoadUnprojGlasses(900, 1, items));
    ASSERT_EQ(items.size(), 3);
    for (const TUnprojGlassItem &item : items) {
        EXPECT_EQ(item.Openings, nullptr);
        EXPECT_EQ(item.Area, 0);
        EXPECT_EQ(item.Descr.Glass.IsSet, 0);
    }

    const TUnprojGlassDescr &d = items[0].Descr;
    // Sizes lose their fraction instead of being rounded: 1199.9 becomes 1199, not 1200, and 800.5
    // becomes 800.
    EXPECT_EQ(d.Width, 1199);
    EXPECT_EQ(d.Height, 800);
    EXPECT_DOUBLE_EQ(d.Square, 0.96);
    EXPECT_EQ(d.Form, 2);
    const TGlassDescr &g = d.Glass;
    EXPECT_EQ(g.IdGlass, 2001);
    EXPECT_EQ(g.IdProv, 3);
    EXPECT_EQ(g.PckTp, 1);
    EXPECT_EQ(std::vector<int32_t>(g.GlsTp, g.GlsTp + 3), std::vector<int32_t>({11, 12, 13}));
    EXPECT_EQ(std::vector<int32_t>(g.GlsSz, g.GlsSz + 3), std::vector<int32_t>({4, 6, 8}));
    EXPECT_EQ(std::vector<int32_t>(g.FlrTp, g.FlrTp + 2), std::vector<int32_t>({21, 22}));
    EXPECT_EQ(std::vector<int32_t>(g.FlrSz, g.FlrSz + 2), std::vector<int32_t>({16, 12}));
    EXPECT_DOUBLE_EQ(g.CostZkup, 100.5);
    EXPECT_DOUBLE_EQ(g.CostProd, 200.25);
    EXPECT_EQ(g.Trans, 7);
    EXPECT_EQ(g.Comment, "Закалённое");
    EXPECT_EQ(g.ProvSet, 1);
    EXPECT_EQ(d.Drawing.FileName, "UNPROJ.jpg");
    EXPECT_EQ(d.Drawing.Data, QByteArray("JPEG-DATA"));

    // Only 'Y' in SEL_PROV sets ProvSet in these rows; 2002 leaves the column null and 2003 has
    // 'N', and both give 0.
    for (const TUnprojGlassItem &unpictured : {items[1], items[2]}) {
        EXPECT_TRUE(unpictured.Descr.Drawing.FileName.isEmpty()) << unpictured.Descr.Glass.IdGlass;
        EXPECT_TRUE(unpictured.Descr.Drawing.Data.isEmpty()) << unpictured.Descr.Glass.IdGlass;
        EXPECT_EQ(unpictured.Descr.Glass.ProvSet, 0) << unpictured.Descr.Glass.IdGlass;
    }

    // The list still holds three units from the call above, so finding it empty shows that a
    // failed load also clears the caller's list.
    EXPECT_FALSE(ov.LoadUnprojGlasses(900, 3, items));
    EXPECT_TRUE(items.isEmpty());
}

// Profile texts come through the profile cache, so the module runs with its caches.
class UnprojElemsTest : public vh::test::LookupFixture {
protected:
    // Position 1: a group of three equal wooden sash bars (1003, 1001, 1002) whose lowest id has
    // five millings, and a reinforced arched PVC frame bar (1004) numbered before them; a
    // designed bar and one without the mark; position 2: one more unprojected bar.
    void SetUp() override
    {
        LookupFixture::SetUp();
        QStringList rows = OrderWithPositions;
        rows << "insert into PROF_SYSTM (ID, DESCR, MATERIAL) values (900, 'Евробрус', 'V')"
             << "insert into PROF_SYSTM (ID, DESCR, MATERIAL) values (901, 'Пласт', 'P')"
             << "insert into PROFILE (ID, SYS, DESCR) values (9001, 900, 'Брус 78')"
             << "insert into PROFILE (ID, SYS, DESCR) values (9002, 901, 'Рама 70')";
        // N is the id less 999, so 1001, 1002 and 1003 get 2, 3 and 4, and inserting 1003 first
        // keeps insertion order from passing for sorting. Bar 1002 sits in window 912 and the
        // others in 910, so the group spans two windows of the same position.
        for (int id : {1003, 1001, 1002})
            rows << QStringLiteral("insert into ELEMS (ID, N, WIN, UNPROJ, LEN, RADIUS, ANGLE1, ANGLE2, PARAM, "
                                   "WIN_TP, PROF, IRN_LEN, KRAS, WD_RBREITE, WD_FBREITE, WD_COLOR_IN, WD_COLOR_OUT) "
                                   "values (%1, %2, %3, 1, 1500, 0, 45, 45, 140, 2, 9001, 0, 'RAL9016@@', 80, 78, "
                                   "5, 6)")
                        .arg(id)
                        .arg(id - 999)
                        .arg(id == 1002 ? 912 : 910);
        rows << "insert into ELEMS (ID, N, WIN, UNPROJ, LEN, RADIUS, HEIGHT, HORD, ANGLE1, ANGLE2, PARAM, WIN_TP, "
                "PROF, IRN_LEN) values (1004, 0, 910, 1, 800, 600, 100, 700, 90, 90, 328, 1, 9002, 780)"
             << "insert into ELEMS (ID, N, WIN, UNPROJ, LEN, PROF) values (1005, 7, 910, 0, 1500, 9001)"
             << "insert into ELEMS (ID, N, WIN, LEN, PROF) values (1006, 8, 910, 1500, 9001)"
             << "insert into ELEMS (ID, N, WIN, UNPROJ, LEN, PROF) values (1007, 1, 911, 1, 1500, 9001)";
        // Each milling gets values of its own, so a mixed-up column or row is visible. For i = 3
        // that is FREZ_ID 303, TP 2, DEPTH 4.5, ANGLE 30 and PRIZIM 300.
        for (int i = 1; i <= 5; ++i)
            rows << QStringLiteral("insert into WD_ELEM_FREZ (ELEM_ID, FREZ_ID, TP, DEPTH, ANGLE, PRIZIM) "
                                   "values (1001, %1, %2, %3, %4, %5)")
                        .arg(300 + i).arg(i > 2 ? 2 : 1).arg(i * 1.5).arg(i * 10).arg(i * 100);
        // Milling 399 hangs on a bar of the group that does not have the lowest id, so it must not
        // appear in the loaded elements. 398 and 397 belong to bars that clearing position 1 has
        // to leave alone.
        rows << "insert into WD_ELEM_FREZ (ELEM_ID, FREZ_ID, TP) values (1002, 399, 1)"
             << "insert into WD_ELEM_FREZ (ELEM_ID, FREZ_ID, TP) values (1005, 398, 1)"
             << "insert into WD_ELEM_FREZ (ELEM_ID, FREZ_ID, TP) values (1007, 397, 1)";
        prepare(rows);
    }
};

TEST_F(UnprojElemsTest, EqualElementsComeOncePerElementWithAllMillingsOfTheirLowestId)
{
    TOVBase &ov = linked();
    QList<TUnprojImpostDescr> items;
    ASSERT_TRUE(ov.LoadUnprojImposts(900, 1, items));
    // One frame bar and three sash bars: equal elements are not merged into one entry. Bars 1005,
    // 1006 and 1007 are left out by their mark or position.
    ASSERT_EQ(items.size(), 4);

    // The frame bar comes first although it has the highest id of the four, because its N is 0.
    const TUnprojImpostDescr &frame = items[0];
    EXPECT_DOUBLE_EQ(frame.L, 800);
    EXPECT_DOUBLE_EQ(frame.R, 600);
    EXPECT_DOUBLE_EQ(frame.H, 100);
    EXPECT_DOUBLE_EQ(frame.Hord, 700);
    EXPECT_DOUBLE_EQ(frame.Ang1, 90);
    EXPECT_EQ(frame.PType, 3) << "PARAM 328 is read by its low byte 72";
    EXPECT_EQ(frame.PosType, 4);
    EXPECT_EQ(frame.ConstrTp, 1);
    EXPECT_EQ(frame.ProfId, 9002);
    EXPECT_EQ(frame.IsArm, 1);
    EXPECT_DOUBLE_EQ(frame.Arm, 780);
    EXPECT_EQ(frame.Mat, 'P');
    EXPECT_TRUE(frame.Millings.isEmpty());
    EXPECT_TRUE(frame.Kras.isEmpty());
    EXPECT_EQ(frame.ProfText, "Рама 70");

    // The three bars are equal in all that is checked here, so the same expectations hold for
    // each, including the millings stored under 1001 alone.
    for (int i = 1; i < 4; ++i) {
        const TUnprojImpostDescr &sash = items[i];
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(sash.L, 1500);
        EXPECT_DOUBLE_EQ(sash.Ang2, 45);
        EXPECT_EQ(sash.PType, 1);
        EXPECT_EQ(sash.PosType, 2);
        EXPECT_EQ(sash.ConstrTp, 2);
        EXPECT_EQ(sash.IsArm, 0);
        EXPECT_EQ(sash.Mat, 'W') << "wood-aluminium counts as wood";
        EXPECT_DOUBLE_EQ(sash.W, 78);
        EXPECT_DOUBLE_EQ(sash.WFull, 80);
        EXPECT_EQ(sash.WdColorIn, 5);
        EXPECT_EQ(sash.WdColorOut, 6);
        EXPECT_EQ(sash.Kras, "RAL9016@@");
        EXPECT_EQ(sash.ProfText, "Брус 78");
        ASSERT_EQ(sash.Millings.size(), 5) << "every milling, not only the first four";
        for (int m = 0; m < 5; ++m) {
            const TMillingEntry &e = sash.Millings[m];
            EXPECT_EQ(e.FrezId, 301 + m);
            // m counts from 0 where SetUp counted from 1, so m >= 2 matches its i > 2.
            EXPECT_EQ(e.Tp, m >= 2 ? 2 : 1);
            EXPECT_DOUBLE_EQ(e.Depth, (m + 1) * 1.5);
            EXPECT_DOUBLE_EQ(e.Angle, (m + 1) * 10);
            EXPECT_DOUBLE_EQ(e.Prizim, (m + 1) * 100);
        }
    }

    EXPECT_FALSE(ov.LoadUnprojImposts(900, 3, items));
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(UnprojElemsTest, ClearingRemovesOnlyTheUnprojectedElementsOfThePositionWithTheirMillings)
{
    TOVBase &ov = linked();
    ov.ClearUnprojElems(900, 1);
    ov.TrW.commit();
    // 1005 has the mark 0, 1006 has it null and 1007 lies in position 2. Bars 1001 to 1004 are
    // gone, 1002 in the second window included.
    EXPECT_EQ(scalar(ov.Tr1, "select list(ID) from (select ID from ELEMS order by ID)").toString(), "1005,1006,1007");
    EXPECT_EQ(scalar(ov.Tr1, "select list(ELEM_ID) from (select ELEM_ID from WD_ELEM_FREZ order by ELEM_ID)")
                  .toString(),
              "1005,1007");
}

// Clearing an element description zeroes it, its colour set included, and releases the cost
// entries the set owns; a copy keeps entries of its own.
TEST(UnprojImpostDescr, ClearZeroesTheColourSet)
{
    TUnprojImpostDescr descr;
    descr.L = 1200;
    descr.Kras = QStringLiteral("@@");
    descr.WoodColors.Mode = 2;
    descr.WoodColors.Inside.ColorId = 17;
    descr.WoodColors.Inside.Entries = std::make_shared<std::vector<TColorCostEntry>>(1);
    descr.WoodColors.Inside.OwnsEntries = 1;
    const TUnprojImpostDescr copy(descr);
    // A second reference keeps the vector alive past Clear, which makes it possible to see below
    // that the entries themselves were emptied and not just the pointer dropped.
    const auto held = descr.WoodColors.Inside.Entries;
    descr.Clear();
    EXPECT_EQ(descr.L, 0);
    EXPECT_TRUE(descr.Kras.isEmpty());
    EXPECT_TRUE(TWoodColors::Equals(descr.WoodColors, TWoodColors()));
    EXPECT_EQ(descr.WoodColors.Inside.Entries, nullptr);
    EXPECT_TRUE(held->empty());
    EXPECT_EQ(copy.WoodColors.Inside.ColorId, 17);
    ASSERT_NE(copy.WoodColors.Inside.Entries, nullptr);
    // Still one entry after the original's vector was emptied, so the copy cannot be sharing that
    // vector.
    EXPECT_EQ(copy.WoodColors.Inside.Entries->size(), 1u);
}
