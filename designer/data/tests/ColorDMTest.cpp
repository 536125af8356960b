/*
 * Checks the colour module against known rows of the demo database: splitting a colour into parts,
 * finding colours by parts, names, bead colours and the white colour. The tests get their module
 * from colorDM(), which binds a new TColorDM to the fixture's reference module. Several then call
 * expectAllClosed, since an operation must not leave a query of the module open.
 */
#include "designer/data/ColorDM.h"

#include "designer/data/tests/OVBaseFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The colour module on a connected reference module of the demo database.
class ColorDMTest : public vh::test::OVBaseFixture {
protected:
    void TearDown() override
    {
        // The module is bound to the reference module, so it goes before the base class cleans up.
        dm.reset();
        OVBaseFixture::TearDown();
    }
    TColorDM &colorDM()
    {
        TOVBase &ov = create();
        dm = std::make_unique<TColorDM>();
        dm->BindReferenceData(ov);
        return *dm;
    }
    // Every query of the module is closed again after an operation.
    void expectAllClosed() const
    {
        for (const vh::db::QueryDataSet *ds :
             {&dm->ColorInfoQry, &dm->ColorCompon, &dm->Col2Sides, &dm->Color4Compon, &dm->ColorSidesExtr,
              &dm->ColorByID, &dm->ShtapColorsStyle, &dm->qrGetWhiteClr, &dm->ShtapColor})
            EXPECT_FALSE(ds->active()) << ds->sql().toStdString();
    }

    std::unique_ptr<TColorDM> dm;
};

TEST_F(ColorDMTest, ColourPartsInTheirArgumentOrder)
{
    TColorDM &c = colorDM();
    struct Case {
        int32_t color, intr, sides, body, extr;
    };
    const Case cases[] = {
        {2, 1, 1, 1, 2},    // golden oak outside, white inside
        {83, 21, 3, 0, 21}, // an empty body reads as 0
        {99, 0, 0, 0, 0},   // no such colour
    };
    for (const Case &k : cases) {
        // Starts at -5, which no case expects, so a part that the call leaves unwritten shows up
        // even where 0 is expected.
        int32_t intr = -5, sides = -5, body = -5, extr = -5;
        c.GetColorParts(k.color, intr, sides, body, extr);
        EXPECT_EQ(intr, k.intr) << k.color;
        EXPECT_EQ(sides, k.sides) << k.color;
        EXPECT_EQ(body, k.body) << k.color;
        EXPECT_EQ(extr, k.extr) << k.color;
    }
    expectAllClosed();
}

TEST_F(ColorDMTest, ColourPartsStayAsReadUntilTheCachesAreCleared)
{
    TColorDM &c = colorDM();
    const auto parts = [&c](int32_t color) {
        int32_t intr = 0, sides = 0, body = 0, extr = 0;
        c.GetColorParts(color, intr, sides, body, extr);
        return std::array<int32_t, 4>{intr, sides, body, extr};
    };
    EXPECT_EQ(parts(2), (std::array<int32_t, 4>{1, 1, 1, 2}));
    vh::db::Statement change(base->TrW, QStringLiteral("update COLORS set EXTR = 1 where ID = 2"));
    change.execute();
    // Committed, so that the unchanged answer below comes from the kept parts and not from a
    // change still invisible to readers.
    base->TrW.commit();
    EXPECT_EQ(parts(2), (std::array<int32_t, 4>{1, 1, 1, 2}));
    // Clearing the reference module's caches also drops the colour module's parts, and the outer
    // part changes from 2 to 1.
    base->ClearCaches();
    EXPECT_EQ(parts(2), (std::array<int32_t, 4>{1, 1, 1, 1}));
    expectAllClosed();
}

TEST_F(ColorDMTest, ColoursFoundByTheirParts)
{
    // Colour 9001 has part 9001 outside and part 1 inside, which gives the same-sides lookup a
    // part that is in use but on one side only.
    prepare({"insert into COL_SIMPLE (ID, DESCR) values (9001, 'Только снаружи')",
             "insert into COLORS (ID, DESCR, SIDES, INTR, EXTR, BODY) values (9001, 'Белый/снаружи', 1, 1, 9001, 1)"});
    TColorDM &c = colorDM();
    struct Case {
        const char *what;
        int32_t found, expected;
    };
    // FindColor's arguments read here as sides, outer part, body and inner part: 1, 2, 1, 1 is
    // colour 2 of the first test. Colour 83 fits 3, 21, 0, 21 except that its body is empty, so a
    // search for body 0 misses it. A miss is -1 for the Find calls and 0 for GetSameSidesColor.
    const Case cases[] = {
        {"all four parts", c.FindColor(1, 2, 1, 1), 2},
        {"parts exchanged", c.FindColor(1, 1, 1, 2), -1},
        {"body 0 is not an empty body", c.FindColor(3, 21, 0, 21), -1},
        {"lowest id of sides and outer part", c.FindColorBySidesExtr(1, 2), 2},
        {"sides and outer part of none", c.FindColorBySidesExtr(2, 1), -1},
        {"same part both sides, lowest id", c.GetSameSidesColor(2), 11},
        {"same part both sides, the mahogany overlay", c.GetSameSidesColor(20), 860},
        {"a part used on one side only", c.GetSameSidesColor(9001), 0},
        {"a part no colour uses", c.GetSameSidesColor(77), 0},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.found, k.expected) << k.what;
    expectAllClosed();
}

TEST_F(ColorDMTest, NamesAreEmptyForUnknownColoursAndMissingParts)
{
    TColorDM &c = colorDM();
    EXPECT_EQ(c.GetColorName(80), "Золотой дуб двусторонний");
    EXPECT_EQ(c.GetColorName(99), "");
    EXPECT_EQ(c.GetColorInfoName(2), "Золотой дуб/белый");
    EXPECT_EQ(c.GetColorInfoName(84), "") << "a colour without parts";
    EXPECT_EQ(c.GetColorInfoName(99), "");
    EXPECT_EQ(c.GetBeadColorName(81), "Золотой дуб") << "the outer part of the bead's colour";
    EXPECT_EQ(c.GetBeadColorName(1), "") << "a frame profile is no bead";
    expectAllClosed();
}

TEST_F(ColorDMTest, ColourInfoHasARowForEveryColour)
{
    TColorDM &c = colorDM();
    vh::db::DbDataSet &info = c.ColorInfo();
    info.setParam("ID", 84);
    info.open();
    // A join that dropped colours without parts would leave this set empty; the row must come with
    // a null RGB_I instead.
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.fieldByName("DESCR").asString(), "RAL по каталогу");
    EXPECT_TRUE(info.fieldByName("RGB_I").isNull());
    info.close();
}

TEST_F(ColorDMTest, BeadColoursAreAppendedWithTheirOuterPartsNames)
{
    TColorDM &c = colorDM();
    // The entry already present must stay first, which shows that the call appends rather than
    // replaces.
    TIdTextList list{{"прежний", 7}};
    c.FillShtapColors(1, 1, 36, list);
    EXPECT_EQ(list, TIdTextList({{"прежний", 7}, {"Белый", 1}, {"Золотой дуб", 80}}));
    TIdTextList none;
    c.FillShtapColors(1, 2, 36, none);
    EXPECT_TRUE(none.isEmpty());
    expectAllClosed();
}

TEST_F(ColorDMTest, WhiteColourIsAskedOnceAndAgainWhileThereIsNone)
{
    TColorDM &c = colorDM();
    int opened = 0;
    c.qrGetWhiteClr.afterOpen = [&opened](vh::db::DataSet &) { ++opened; };
    EXPECT_EQ(c.GetWhiteColor(), 1);
    EXPECT_EQ(c.GetWhiteColor(), 1);
    EXPECT_EQ(opened, 1);
    expectAllClosed();

    startAgain();
    prepare({"update COLORS set BODY = 4 where ID = 1"});
    // This call destroys the module that c refers to, so only none is used from here on.
    TColorDM &none = colorDM();
    opened = 0;
    none.qrGetWhiteClr.afterOpen = [&opened](vh::db::DataSet &) { ++opened; };
    EXPECT_EQ(none.GetWhiteColor(), -1);
    EXPECT_EQ(none.GetWhiteColor(), -1);
    // Two opens for two calls, against one above: a found colour is remembered, -1 is not.
    EXPECT_EQ(opened, 2);
}

} // namespace
