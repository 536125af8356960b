/*
 * Checks the hardware module's component lookups and its search for handle pictures. Rows a test
 * needs are seeded before createFurDM opens the module; a lookup is asked, and write then changes
 * the table through the write transaction. A second answer equal to the first shows that it came
 * from the cache. The picture test instead searches the open Handles dataset and watches its
 * cursor.
 */
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using FurComponentsTest = vh::test::FurDMFixture;

// The buffer has to be open for writing before save can encode into it. A caller recognises the
// picture after decoding by its size.
QByteArray PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(FurComponentsTest, MaterialFactorsByLetterAreCachedForEveryLetter)
{
    TFurDM &fd = createFurDM();
    struct Case {
        int32_t compon;
        char letter;
        double factor;
    };
    // Component 3 has the factors 1, 1.1 and 1.2; component 1 none; component 99 does not exist.
    const Case cases[] = {{3, 'P', 1}, {3, 'W', 1.1}, {3, 'A', 1.2}, {3, 'X', 1},
                          {1, 'W', 1}, {1, 'A', 1},   {99, 'P', 0},  {99, 'X', 1}};
    // The letter is judged apart from the component: X gives 1 even for the absent 99, while P
    // gives 0 there.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(fd.GetMaterialFactor(c.compon, c.letter), c.factor) << c.compon << c.letter;
    // The entry cached under the letter X still carries the factors of the row, so its W is 1.1.
    // The ASSERT comes first because the next check dereferences the result of Find.
    TMatKHE probe;
    probe.ComponId = 3, probe.Material = 'X';
    ASSERT_NE(caches.MaterialFactor.Find(&probe), nullptr);
    EXPECT_DOUBLE_EQ(caches.MaterialFactor.Find(&probe)->W, 1.1);

    write("update S_PROD_KOEFF set W = 2");
    EXPECT_DOUBLE_EQ(fd.GetMaterialFactor(3, 'W'), 1.1);
    fd.ClearCostCache();
    EXPECT_DOUBLE_EQ(fd.GetMaterialFactor(3, 'W'), 2);
}

TEST_F(FurComponentsTest, HandleTypesTrimmedAndAMissingHandleCachedAsEmpty)
{
    prepare({"insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (5, 1, ' AB ', 1)"});
    TFurDM &fd = createFurDM();
    // With -1 put in beforehand, a 0 afterwards proves that the lookup wrote the value, also for a
    // missing handle.
    int32_t dblSide = -1;
    EXPECT_EQ(fd.GetHandleType(1, &dblSide), "STD");
    EXPECT_EQ(dblSide, 0);
    EXPECT_EQ(fd.GetHandleType(5, &dblSide), "AB");
    EXPECT_EQ(dblSide, 1);
    EXPECT_EQ(fd.GetHandleType(5), "AB");
    dblSide = -1;
    EXPECT_EQ(fd.GetHandleType(77, &dblSide), "");
    EXPECT_EQ(dblSide, 0);
    // Handle 77 exists from here on, but the miss is already cached, so the type stays empty.
    write("insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (77, 1, 'NEW', 1)");
    EXPECT_EQ(fd.GetHandleType(77, &dblSide), "");
    EXPECT_EQ(dblSide, 0);
}

TEST_F(FurComponentsTest, PurposesDescriptionsAndArticles)
{
    prepare({"insert into FUR_COMPONENTS (ID, DESCR, ART, PURP) values (20, 'Короткое назначение', null, 'ABC')",
             "insert into FUR_COMPONENTS (ID, DESCR, ART, PURP) values (21, 'Длинное назначение', 'L-1', 'ABCD')"});
    TFurDM &fd = createFurDM();
    struct Case {
        int32_t compon;
        const char *purp, *descr, *art;
    };
    // A purpose of three letters comes back empty (row 20), one of four unchanged (row 21). A null
    // article and an absent component both read as empty strings.
    const Case cases[] = {{1, "HNDL", "Ручка оконная белая", "H-100"},
                          {20, "", "Короткое назначение", ""},
                          {21, "ABCD", "Длинное назначение", "L-1"},
                          {99, "", "", ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(fd.GetFurPurp(c.compon), QString::fromUtf8(c.purp)) << c.compon;
        EXPECT_EQ(fd.GetFurDescr(c.compon), QString::fromUtf8(c.descr)) << c.compon;
        EXPECT_EQ(fd.GetFurArt(c.compon), QString::fromUtf8(c.art)) << c.compon;
    }
    write("update FUR_COMPONENTS set DESCR = 'Другое', ART = 'X', PURP = 'XXXX' where ID = 1");
    EXPECT_EQ(fd.GetFurPurp(1), "HNDL");
    EXPECT_EQ(fd.GetFurDescr(1), "Ручка оконная белая");
    EXPECT_EQ(fd.GetFurArt(1), "H-100");
}

TEST_F(FurComponentsTest, HandlePicturesComeFromTheHandleListWhichKeepsItsRow)
{
    prepare({"insert into FUR_COMPONENTS (ID, DESCR, PURP) values (11, 'Ручка без картинки', 'HNDL')",
             "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (12, 'Ручка с испорченной картинкой', 'HNDL')",
             "insert into HANDLES (ID, COMPON_ID, TYP) values (11, 11, 'STD')",
             "insert into HANDLES (ID, COMPON_ID, TYP, ICO) values (12, 12, 'STD', x'00FF00')",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (11, 1, 10, 11, 'Ручка')",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (12, 1, 10, 12, 'Ручка')",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (1, 1, 5, 1)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (2, 11, 5, 0)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (3, 12, 5, 0)"});
    {
        // The picture goes in as a bound parameter, since the seeding statements are plain SQL
        // text. It is committed before the module opens.
        vh::db::Database db;
        db.setDatabaseName(path);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, "update HANDLES set ICO = :ICO where ID = 1");
        st.setParam("ICO", PngOf(3, 2));
        st.execute();
        tr.commit();
    }
    TFurDM &fd = createFurDM();
    QImage image;
    EXPECT_FALSE(fd.LoadHandleImage(&image, 1)); // the list is not open

    TFurGrpHE group;
    group.Groups = "1";
    fd.HandleCondition = "WIN ROT CNS BOX  WD=800 HD=1400";
    TFurDM::PrepareGroupQuery(fd.Handles, TFurDM::HandlesV2, &group);
    fd.Handles.setParam("PROF_ID", 5);
    fd.Handles.open();
    ASSERT_EQ(fd.Handles.recordCount(), 3);
    // Standing on the last of three rows makes a moved cursor visible: found or not, a search has
    // to leave recNo at 3.
    fd.Handles.last();
    EXPECT_FALSE(fd.LoadHandleImage(nullptr, 1));
    EXPECT_TRUE(fd.LoadHandleImage(&image, 1));
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(fd.Handles.recNo(), 3);
    EXPECT_FALSE(fd.LoadHandleImage(&image, 11)); // no picture
    EXPECT_FALSE(fd.LoadHandleImage(&image, 12)); // not a picture
    EXPECT_FALSE(fd.LoadHandleImage(&image, 99)); // not in the list
    EXPECT_EQ(fd.Handles.recNo(), 3);
}
