/*
 * Tests how the wood module saves, reads, describes and prices painting colours, each case on the
 * fixture's demo database. A test first queues its extra rows or schema changes with prepare, then
 * calls createWood, which ties the module to the reference data, the price module and the test's
 * own caches. Writes go through the transaction TrW and are committed before a check reads them
 * back through Tr1. Costs follow another path: cost entries per profile system, found in a colour
 * definition, are multiplied by area and share and then turned into a base and a current price.
 * The fixture records messages, so tests can also assert that nothing was shown.
 */
#include "designer/core/SystemParams.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/ParamScope.h"

#include <gtest/gtest.h>

namespace {

// The demo's colour profiles: 760 teak (lacquer), 761 walnut, 762 white enamel, 763 enamel by RAL
// (9016, 8017, 7016), 764 "MAN", 765 rosewood (switched off).
class WoodColorsTest : public vh::test::FurDMFixture {
protected:
    TWoodDM &createWood()
    {
        // The price module must exist before the wood module, which is bound to its address here.
        TFurDM &fd = createFurDM();
        wood = std::make_unique<TWoodDM>();
        wood->BindReferenceData(base.get());
        wood->BindPrices(&fd);
        wood->Caches = &woodCaches;
        return *wood;
    }
    void TearDown() override
    {
        // The wood module was given plain pointers to the reference data and the price module, so
        // it goes before the base fixture takes those down.
        wood.reset();
        FurDMFixture::TearDown();
    }

    // Builds a definition without cost entries or a production coefficient; a test that finds them
    // later knows they came from the database. The parameter ral is a flag, and the RAL number
    // itself travels in descr.
    static TColorDef Def(int32_t colorId, int32_t type, int32_t ral, int32_t base, const QString &descr)
    {
        TColorDef d;
        d.ColorId = colorId;
        d.Type = type;
        d.RAL = ral;
        d.Base = base;
        d.SetDescription(descr);
        return d;
    }

    // A definition with one cost entry of system 2.
    static TColorDef Priced(double prodCost, std::vector<TColorCostComponent> components, double kPrW = 1)
    {
        TColorDef d;
        d.ColorId = 1;
        d.KPrW = kPrW;
        // The entry's first field is the profile system. Asking for any system but 2 therefore
        // finds no costs in this definition.
        d.Entries = std::make_shared<std::vector<TColorCostEntry>>(
            std::vector<TColorCostEntry>{{2, prodCost, std::move(components)}});
        d.OwnsEntries = 1;
        return d;
    }

    // Declared before wood, so it is destroyed after the module that points to it.
    TWoodCaches woodCaches;
    std::unique_ptr<TWoodDM> wood;
};

} // namespace

// Both colours go through WD_SELECT_COLOR in the write transaction and read back equal.
TEST_F(WoodColorsTest, ASavedColourSetLoadsBackEqual)
{
    TWoodDM &w = createWood();
    TWoodColors set;
    set.Mode = 2;
    set.TwoColors = 1;
    // RAL is 1 and the description holds the number, which is where the "9016" of the expected
    // text comes from.
    set.Inside = Def(763, 2, 1, 1, "9016");
    set.Outside = Def(760, 1, 0, 0, QString());
    set.Description = QStringLiteral("Тик@9016 RAL@");
    // The ids are passed in and out: 0 stands for no row yet, and the call puts the new row's id
    // there.
    int32_t inside = 0, outside = 0;
    w.SaveUserColors(set, inside, outside);
    base->TrW.commit();
    ASSERT_NE(inside, 0);
    ASSERT_NE(outside, inside);

    TWoodColors loaded;
    // A RAL inside colour and a plain outside one: the outside name, a blank, the number and " RAL".
    EXPECT_EQ(w.LoadUserColors(loaded, inside, outside), "Тик 9016 RAL");
    EXPECT_TRUE(TWoodColors::Equals(loaded, set));
    EXPECT_EQ(loaded.Inside.UserColorId, inside);
    EXPECT_EQ(loaded.Outside.UserColorId, outside);
    // Def gave neither a coefficient nor cost entries, so both were filled in while loading.
    EXPECT_EQ(loaded.Outside.KPrW, 1.1);
    ASSERT_TRUE(loaded.Outside.Entries);
    EXPECT_EQ(loaded.Outside.Entries->size(), 2u);
    EXPECT_EQ(w.GetColorsDescr(loaded), "Тик 9016 RAL");

    // The same set again gives the same rows; a changed one new rows, the old ones unchanged.
    int32_t again1 = inside, again2 = outside;
    // The ids from the first save go in again. With equal contents they must come back unchanged,
    // otherwise each save of an untouched position would add rows.
    w.SaveUserColors(set, again1, again2);
    EXPECT_EQ(again1, inside);
    EXPECT_EQ(again2, outside);
    // Just the outside colour changes, so the inside row is kept and the outside one gets a new
    // id. The last check reads the old outside row and still finds 760, since other records may
    // refer to it.
    set.Outside = Def(761, 1, 0, 1, QString());
    w.SaveUserColors(set, again1, again2);
    base->TrW.commit();
    EXPECT_EQ(again1, inside);
    EXPECT_NE(again2, outside);
    EXPECT_EQ(scalar(base->Tr1, QString("select ID_COLOR from WD_CL_USER where ID = %1").arg(outside)).toInt(), 760);
}

TEST_F(WoodColorsTest, AOneColourSetStoredAsTwoEqualRowsReadsAsOneColour)
{
    // Rows 901 and 902 differ in nothing but their ids, so the two sides have to be recognised as
    // one colour by their contents.
    prepare({"insert into WD_CL_USER (ID, ID_COLOR, MODE, \"TYPE\", NOTSTD, RAL, BASE, \"MANUAL\", M_DESCR) "
             "values (901, 760, 1, 1, 0, 0, 0, 0, '')",
             "insert into WD_CL_USER (ID, ID_COLOR, MODE, \"TYPE\", NOTSTD, RAL, BASE, \"MANUAL\", M_DESCR) "
             "values (902, 760, 1, 1, 0, 0, 0, 0, '')",
             // A typed colour shows its typed name.
             "insert into WD_CL_USER (ID, ID_COLOR, MODE, \"TYPE\", NOTSTD, RAL, BASE, \"MANUAL\", M_DESCR) "
             "values (903, 764, 3, 2, 1, 0, 0, 1, 'Морёный дуб')",
             // Without production coefficients the colour still reads, with 1.
             "update WD_COLORS set K_ID = null where ID = 101"});
    TWoodDM &w = createWood();
    TWoodColors set;
    EXPECT_EQ(w.LoadUserColors(set, 901, 902), "Тик");
    EXPECT_EQ(set.TwoColors, 0);
    EXPECT_EQ(set.Mode, 1);
    // The stored description still names both sides, each closed by "@" and the outside first,
    // although the displayed text names the single colour once.
    EXPECT_EQ(set.Description.text(), "Тик@Тик@");
    EXPECT_EQ(set.Inside.KPrW, 1);

    // The inside id is the first argument, yet the text starts with the outside colour: 901 gives
    // "Тик", 903 the typed name.
    EXPECT_EQ(w.LoadUserColors(set, 903, 901), "Тик Морёный дуб");
    EXPECT_EQ(set.Description.text(), "Тик@Морёный дуб@");
    EXPECT_EQ(set.Inside.Manual, 1);

    // A missing row reads as no painting; no ids read nothing at all.
    EXPECT_EQ(w.LoadUserColors(set, 999, 998), "");
    // The set still holds the colours of the previous load, so these zeros show that a missing row
    // clears it.
    EXPECT_EQ(set.Mode, 0);
    EXPECT_EQ(set.Inside.ColorId, 0);
    EXPECT_EQ(w.LoadUserColors(set, 0, 0), "");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A database error while colours are read is shown once; the set stays cleared.
TEST_F(WoodColorsTest, AFailingColourQueryShowsItsMessageOnce)
{
    prepare({"drop procedure WD_SELECT_COLOR", "drop table WD_CL_USER"});
    TWoodDM &w = createWood();
    TWoodColors set;
    // A mode other than 0 beforehand makes the later check for 0 prove that the failed load
    // cleared the set.
    set.Mode = 2;
    // One answer is queued for the one message expected, although two ids are asked for and
    // neither can be read.
    ui.answer(vh::ui::IdOk);
    EXPECT_EQ(w.LoadUserColors(set, 1, 2), "");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("WD_CL_USER")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
    EXPECT_EQ(set.Mode, 0);
    EXPECT_EQ(set.Inside.UserColorId, 0);
}

TEST_F(WoodColorsTest, ColourTextsAndCompanions)
{
    // No name and a trailing blank in the number: the text must come out as "1015 RAL", trimmed
    // and without empty brackets.
    prepare({"insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (9001, '1015 ', null, 'RAL')"});
    TWoodDM &w = createWood();
    EXPECT_EQ(w.GetColorDescr(9016, true), "9016 RAL (Белый транспортный)");
    EXPECT_EQ(w.GetColorDescr(1015, true), "1015 RAL");
    EXPECT_EQ(w.GetColorDescr(4, false), "Серый уплотнитель");
    EXPECT_EQ(w.GetColorDescr(4242, false), "");
    // The drip edge of the outside colour (by RAL, 7016, grey caps), the gasket of the inside one.
    int32_t wotl = -1, wotlRal = -1, zagl = -1, uplt = -1;
    w.GetColorCompanions(760, 763, wotl, wotlRal, zagl, uplt);
    EXPECT_EQ(wotl, 84);
    EXPECT_EQ(wotlRal, 7016);
    EXPECT_EQ(zagl, 86);
    EXPECT_EQ(uplt, 3);
    // The outputs still hold 84, 7016, 86 and 3 from the call before, so unknown colours must
    // overwrite them with 0 rather than leave them.
    w.GetColorCompanions(4242, 4243, wotl, wotlRal, zagl, uplt);
    EXPECT_EQ(wotl + wotlRal + zagl + uplt, 0);
    EXPECT_EQ(w.GetColorCompName(1), "Водная основа бесцветный");
    EXPECT_EQ(w.GetColorCompName(99), "");
    TColorDef d;
    QString text;
    ASSERT_TRUE(w.GetColorCostParams(763, &d, 'V', text));
    EXPECT_EQ(text, "Эмаль по RAL");
    EXPECT_EQ(d.KPrW, 1.25);
    EXPECT_EQ(d.Norm, 12);
    EXPECT_EQ(d.BaseAmount, 1000);
    // The letter selects which coefficient is read: the same colour gives 1.25 for 'V' and 1.1 for
    // 'W'.
    ASSERT_TRUE(w.GetColorCostParams(763, &d, 'W', text));
    EXPECT_EQ(d.KPrW, 1.1);
    // An unknown colour answers false and also empties the text left by the previous call.
    EXPECT_FALSE(w.GetColorCostParams(4242, &d, 'W', text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A colour's costs per system, each component once with its ranges in ascending order.
TEST_F(WoodColorsTest, CostListsHoldEverySystemWithItsComponentsAndSortedRanges)
{
    TWoodDM &w = createWood();
    TColorDef d = Def(763, 2, 1, 1, "9016");
    w.LoadColorCosts(d);
    ASSERT_TRUE(d.Entries);
    EXPECT_EQ(d.OwnsEntries, 1);
    ASSERT_EQ(d.Entries->size(), 2u);
    const TColorCostEntry *wood2 = FindColorSysCost(d, 2);
    ASSERT_NE(wood2, nullptr);
    EXPECT_EQ(wood2->ProdCost, 920);
    EXPECT_EQ(FindColorSysCost(d, 12)->ProdCost, 960);
    // A system without an entry gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(FindColorSysCost(d, 1), nullptr);
    ASSERT_EQ(wood2->Components.size(), 3u);
    for (const TColorCostComponent &c : wood2->Components) {
        ASSERT_EQ(c.Ranges.size(), 2u);
        EXPECT_EQ(c.Ranges[0].From, 0);
        EXPECT_EQ(c.Ranges[1].From, 1001);
        EXPECT_EQ(c.Ranges[0].Consumption, 0.12);
    }
    EXPECT_EQ(wood2->Components[2].Type, 4);
    EXPECT_EQ(wood2->Components[2].ZcupCost, 45);
    // The component types are loaded before the one-time ones are asked for. Type 4 is also the
    // type of the third component checked above.
    w.LoadColorCompTypes();
    EXPECT_EQ(w.OneTimeCompTypes(), std::vector<int32_t>{4});
}

// 1000 x 100 mm is 0.1 m^2; painted on both faces in two colours, each face takes the share
// WD_CL_PERS of it. Prices are rounded to the hundredth, halves to even.
TEST_F(WoodColorsTest, ThePaintingCostOfAPieceAndItsComponents)
{
    TWoodDM &w = createWood();
    vh::test::FixedPricePairs pairs;
    // Each pair is a factor and an amount added per square metre: the base price stays as it is,
    // and the current one is price x 1.1 + 2, so 100 becomes 112 and 200 becomes 222.
    pairs.Base = {1, 0};
    pairs.Current = {1.1, 2};
    furDM->Prices = &pairs;
    // Each face of a two-colour piece counts 60 percent of the area, here 0.06 of 0.1 m^2.
    ParamScope share(WD_CL_PERS, 60);
    // In a component the third number is its cost per unit and the fourth the type under which it
    // is recorded. Type 1 occurs in both colours, so its two quantities must be merged.
    const TColorDef inside = Priced(100, {{1, 1, 120, 1, {}}, {2, 2, 340, 3, {}}});
    const TColorDef outside = Priced(200, {{3, 1, 120, 1, {}}, {4, 3, 280, 2, {}}});
    TWoodColors two;
    two.TwoColors = 1;
    two.Inside = inside;
    two.Outside = outside;
    TWoodColors one;
    one.Inside = inside;
    one.Outside = inside;
    TWoodColors noOutside;
    noOutside.TwoColors = 1;
    noOutside.Inside = inside;
    noOutside.Outside = Def(5, 1, 0, 0, "");
    struct Case {
        const char *name;
        const TWoodColors *colors;
        // The side is a bit mask: 1 is the inside face, 2 the outside, 3 both and 0 neither.
        int32_t side, profSys;
        double base, current;
        TPaintComponents records;
    };
    // For two colours on both faces the base is 0.06 x 100 + 0.06 x 200 = 18 and the current price
    // 0.06 x 112 + 0.06 x 222 = 20.04. Component type 1 adds up to 0.12 x 120 = 14.4, while types
    // 2 and 3 come from one face each. One colour on both faces is charged for the full area once,
    // without the share. Records are expected in ascending order of type.
    const Case cases[] = {
        {"two colours on both faces", &two, 3, 2, 18, 20.04, {{1, 0.12, 14.4}, {2, 0.06, 16.8}, {3, 0.06, 20.4}}},
        {"one colour on both faces", &one, 3, 2, 10, 11.2, {{1, 0.1, 12}, {3, 0.1, 34}}},
        {"inside", &two, 1, 2, 10, 11.2, {{1, 0.1, 12}, {3, 0.1, 34}}},
        {"outside", &two, 2, 2, 20, 22.2, {{1, 0.1, 12}, {2, 0.1, 28}}},
        {"an outside colour without an entry", &noOutside, 2, 2, 0, 0, {}},
        {"another system", &two, 3, 12, 0, 0, {}},
        {"no side", &two, 0, 2, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double base = 0, current = 0;
        TPaintComponents records;
        w.AddPaintCost(*c.colors, c.profSys, c.side, 1000, 100, &records, base, current);
        EXPECT_NEAR(base, c.base, 1e-9);
        EXPECT_NEAR(current, c.current, 1e-9);
        ASSERT_EQ(records.size(), c.records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].Type, c.records[i].Type);
            EXPECT_NEAR(records[i].Quantity, c.records[i].Quantity, 1e-9);
            EXPECT_NEAR(records[i].Cost, c.records[i].Cost, 1e-9);
        }
    }

    // Half a cent goes to the even hundredth: 850.125 to 850.12, 850.125 + 0.25 to 850.38.
    pairs.Current = {1, 0.25};
    // The values end in exact eighths, which a double holds exactly, so these are true halves:
    // 850.125 goes down to the even 2, and 850.375 up to the even 8.
    TWoodColors half;
    half.Inside = Priced(850.125, {});
    double base = 0, current = 0;
    // The list of component records is optional; a null pointer asks for the prices alone.
    w.AddPaintCost(half, 2, 1, 1000, 1000, nullptr, base, current);
    EXPECT_DOUBLE_EQ(base, 850.12);
    EXPECT_DOUBLE_EQ(current, 850.38);
    // The totals add to what they hold.
    double totalBase = 1, totalCurrent = 2;
    // Here the side comes before the sizes and the system after them, unlike in AddPaintCost,
    // where the system precedes the side.
    AddPaintCostTotals(w, half, 1, 1000, 1000, 2, totalBase, totalCurrent);
    EXPECT_DOUBLE_EQ(totalBase, 851.12);
    EXPECT_DOUBLE_EQ(totalCurrent, 852.38);
}

TEST_F(WoodColorsTest, PaintComponentsOfAPositionAreReplacedPerCount)
{
    TWoodDM &w = createWood();
    // The last argument is the count, by which both quantity and cost are multiplied: 0.25 x 3 =
    // 0.75 and 10.5 x 3 = 31.5. The queries scale these to the whole numbers 75 and 315.
    w.SaveColorComp({2, 0.25, 10.5}, 7, 1, 3);
    w.SaveColorComp({1, 1, 4}, 7, 2, 1);
    base->TrW.commit();
    EXPECT_EQ(scalar(base->Tr1, "select QTY * 100 from WD_CL_USER_COMP where ORD_ID = 7 and NUM_POS = 1").toInt(), 75);
    EXPECT_EQ(scalar(base->Tr1, "select ZCUP_COST * 10 from WD_CL_USER_COMP where NUM_POS = 1").toInt(), 315);
    // Deleting is limited to one position, so the row of position 2 in the same order remains.
    w.DeleteColorComps(7, 1);
    base->TrW.commit();
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from WD_CL_USER_COMP where ORD_ID = 7").toInt(), 1);
}

// The drawn construction's rows first; the unprojected items' only when there are none.
TEST_F(WoodColorsTest, SavedColoursOfAPositionComeFromItsDrawnElementsFirst)
{
    // Position 1 has two drawn elements and an unprojected one, position 2 an unprojected one
    // alone, and position 3 does not exist.
    prepare({"insert into ORDERS (ID, NUMBER) values (1, '100')",
             "insert into WINS (ID, \"ORDER\", POS, STATE) values (1, 1, 1, 1000)",
             "insert into WINS (ID, \"ORDER\", POS, STATE) values (2, 1, 2, 1000)",
             "insert into ELEMS (ID, WIN, PROF, UNPROJ, WD_COLOR_IN, WD_COLOR_OUT) values (1, 1, 1, 0, 11, null)",
             "insert into ELEMS (ID, WIN, PROF, UNPROJ, WD_COLOR_IN, WD_COLOR_OUT) values (2, 1, 1, 0, 12, null)",
             "insert into ELEMS (ID, WIN, PROF, UNPROJ, WD_COLOR_IN, WD_COLOR_OUT) values (3, 1, 1, 1, 21, 22)",
             "insert into ELEMS (ID, WIN, PROF, UNPROJ, WD_COLOR_IN, WD_COLOR_OUT) values (4, 2, 1, 1, 31, 32)"});
    TWoodDM &w = createWood();
    const struct {
        int32_t pos;
        bool found;
        // Of the drawn elements' colours 11 and 12 the answer is 12, and the null outside colour
        // reads 0. A position without elements also writes 0 to both outputs, over the -1 they
        // start with.
        int32_t inside, outside;
    } cases[] = {{1, true, 12, 0}, {2, true, 31, 32}, {3, false, 0, 0}};
    for (const auto &c : cases) {
        int32_t inside = -1, outside = -1;
        EXPECT_EQ(w.GetSavedPositionColors(1, c.pos, inside, outside), c.found) << c.pos;
        EXPECT_EQ(inside, c.inside) << c.pos;
        EXPECT_EQ(outside, c.outside) << c.pos;
    }
}

TEST_F(WoodColorsTest, TheCatalogueListsEveryVariantWithTheRalNumbersOfARalOne)
{
    TWoodDM &w = createWood();
    const std::vector<TWoodColorRow> rows = w.ColorCatalogue();
    ASSERT_EQ(rows.size(), 6u);
    const auto ral = std::find_if(rows.begin(), rows.end(), [](const TWoodColorRow &r) { return r.Ral == 1; });
    ASSERT_NE(ral, rows.end());
    EXPECT_EQ(ral->Prof, 763);
    QStringList texts = ral->RalTexts;
    // Sorted here because the order of the texts within a row is not part of what is checked,
    // while the overlay numbers below are compared in the order returned.
    texts.sort();
    EXPECT_EQ(texts,
              (QStringList{"7016 RAL (Антрацит)", "8017 RAL (Шоколадно-коричневый)", "9016 RAL (Белый транспортный)"}));
    EXPECT_EQ(w.OverlayRalNumbers(), (QStringList{"7016", "8017", "9016"}));
}
