/*
 * Checks how lines are added to an order's item store, priced by their group code, described in
 * text and updated later. The fixture supplies the store, the scripted messages and the helpers
 * add, value and text, where the last two read the current line. That is why a line is located
 * before its fields are checked. Components live in a second table, ConstrInf, and belong to the
 * line that was current when they were added.
 */
#include "designer/orders/items/PositionList.h"
#include "designer/orders/tests/items/ItemPricesFixture.h"

#include <gtest/gtest.h>

namespace {

class ItemAddingTest : public vh::test::ItemPricesFixture {};

} // namespace

// Each group's quantity for the article cost; the line carries count × the unit prices.
TEST_F(ItemAddingTest, LinesArePricedByTheirGroup)
{
    struct Case {
        const char *name;
        int32_t article, count, width, length;
        const char *purp;
        // Totals for the whole line. Article 9101 costs 240 a metre, so a piece of 1.5 m is 360
        // and two are 720, while 9102 costs 600 a piece at any length.
        double sale, purchase;
        // UNITS is 1000 for goods priced by length in millimetres and 1 for goods priced by the
        // piece. CNT_SUMM is the number of pieces that count, which is 0 for caps, slopes and
        // unknown codes.
        int units, cntSumm;
    };
    const Case cases[] = {
        {"sill per metre: 1.5 m a piece", 9101, 2, 300, 1500, "PDKM", 2 * 360, 2 * 300, 1000, 2},
        {"sill per piece whatever its length", 9102, 3, 300, 1200, "PDK1", 3 * 600, 3 * 500, 1, 3},
        {"cap per piece, not counted", 9103, 3, 0, 1200, "ZPDK", 3 * 40, 3 * 40, 1, 0},
        {"a code containing PDK1 by length", 9101, 1, 300, 1000, "XPDK", 240, 200, 1000, 1},
        {"drip blank", 9104, 2, 200, 1000, "OTLV", 2 * 150, 2 * 150, 1000, 2},
        {"catalogue article per metre", 9106, 2, 0, 1500, "PROF", 2 * 90, 2 * 75, 1000, 2},
        {"catalogue letter S: no quantity", 9107, 2, 0, 1500, "PROF", 0, 0, 1000000, 2},
        {"slope, not counted", 9109, 2, 300, 1000, "OTKS", 2 * 80, 2 * 80, 1000, 0},
        {"valve: every piece at the article's prices", 9108, 3, 0, 0, "VEVA", 3 * 50, 3 * 30, 0, 3},
        {"glass: priced by its tab", 0, 2, 600, 900, "GLSP", 0, 0, 0, 2},
        {"an unknown code", 9106, 2, 0, 1500, "QQQQ", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = add(c.article, c.count, c.width, c.length, QLatin1String(c.purp));
        ASSERT_TRUE(store->LocateItem(id));
        // Compared with a tolerance, because lengths are scaled to metres in floating point.
        EXPECT_NEAR(value("COST_PROD"), c.sale, 1e-9);
        EXPECT_NEAR(value("COST_ZCUP"), c.purchase, 1e-9);
        EXPECT_EQ(int(value("UNITS")), c.units);
        EXPECT_EQ(int(value("CNT_SUMM")), c.cntSumm);
        EXPECT_EQ(text("GROUP"), store->GetGroupName(QLatin1String(c.purp)));
    }
    // The valve's line costs what its re-pricing gives.
    const int32_t valve = add(9108, 3, 0, 0, "VEVA");
    store->LocateItem(valve);
    const double added = value("COST_PROD");
    // Works on the current line, so the valve has to be located first. Pricing it again must
    // change nothing.
    store->RepriceValve();
    EXPECT_DOUBLE_EQ(value("COST_PROD"), added);
    // Four pieces at 50 and 30 give 200 and 120. The new count also goes into CNT_SUMM.
    store->UpdateValveCount(valve, 4);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 200);
    EXPECT_DOUBLE_EQ(value("COST_ZCUP"), 120);
    EXPECT_EQ(int(value("CNT_SUMM")), 4);
}

TEST_F(ItemAddingTest, AMissingArticleLeavesTheLineAtZeroAfterTheModulesMessage)
{
    ui.answer(vh::ui::IdOk);
    // The line is still added and gets an id. A missing article costs the price, not the line.
    const int32_t id = add(99999, 2, 0, 1000, "PROF", "9016");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Несуществующий профиль ID=99999"));
    store->LocateItem(id);
    EXPECT_EQ(value("COST_PROD"), 0);
    EXPECT_EQ(value("COST_ZCUP"), 0);
}

TEST_F(ItemAddingTest, DripTextsAndCharacteristics)
{
    struct Case {
        // A text, a zero character and a number in one string. The part before the zero becomes
        // the characteristic and the number goes to IS_SIZE_OTLV. Without a readable number that
        // field is -1, and with no text at all it is 0 and the characteristic is built from name,
        // colour and size.
        QString dripText;
        int isSize;
        const char *charact;
    };
    const Case cases[] = {
        {QStringLiteral("Отлив 250") + QChar(0) + "17", 17, "Отлив 250"},
        {QStringLiteral("Отлив 250"), -1, "Отлив 250"},
        {QStringLiteral("Отлив 250") + QChar(0) + "x", -1, "Отлив 250"},
        {QString(), 0, "Отлив заготовка(Белый)(200x1000)"},
    };
    for (const Case &c : cases) {
        const int32_t id = add(9104, 1, 200, 1000, "OTLV", {}, c.dripText);
        store->LocateItem(id);
        EXPECT_EQ(int(value("IS_SIZE_OTLV")), c.isSize) << c.charact;
        EXPECT_EQ(text("CHARACT"), c.charact);
    }
}

TEST_F(ItemAddingTest, CharacteristicsOfSizesAndColours)
{
    const int32_t id = add(9106, 1, 600, -1, "PROF");
    struct Case {
        int w, l;
        // The kras value may hold two paints around an @ sign, the outer before it and the inner
        // after it. 9016 adds П and 123456 adds Л, outer first. With no colour the leading blank
        // remains, giving "( ПЛ)". A size text replaces the measured size.
        const char *color, *kras, *sizeText;
        const char *expected;
    };
    const Case cases[] = {
        {600, -1, "белый", "", "", "Расширитель(белый)(600)"},
        {0, 0, "белый", "", "", "Расширитель(белый)"},
        {0, 1200, "", "", "", "Расширитель(1200)"},
        {600, 1200, "", "", "под заказ", "Расширитель(под заказ)"},
        {0, 0, "", "9016@123456", "", "Расширитель( ПЛ)"},
        {0, 0, "белый", "123456", "", "Расширитель(белый Л)"},
        {0, 0, "белый", "9016", "", "Расширитель(белый П)"},
        {0, 0, "белый", "@9016", "", "Расширитель(белый П)"},
    };
    for (const Case &c : cases) {
        // The edit applies to the current line, so it is located on every pass, whatever the
        // previous build did to the position.
        store->LocateItem(id);
        store->DopInf.edit();
        store->DopInf.fieldByName("W").setAsInteger(c.w);
        store->DopInf.fieldByName("L").setAsInteger(c.l);
        store->DopInf.fieldByName("COLOR").setAsString(QString::fromUtf8(c.color));
        store->DopInf.fieldByName("KRAS").setAsString(QLatin1String(c.kras));
        store->DopInf.post();
        EXPECT_EQ(store->BuildCharact(id, QString::fromUtf8(c.sizeText)), QString::fromUtf8(c.expected)) << c.expected;
    }
    // These members keep the split paints of the last built line, "@9016", which has an inner
    // paint but no outer one.
    EXPECT_EQ(store->FOutColor, "");
    EXPECT_EQ(store->FInColor, "9016");
    EXPECT_EQ(store->BuildCharact(999, QString()), "");
}

TEST_F(ItemAddingTest, UpdatingALine)
{
    const int32_t id = add(9103, 3, 0, 500, "ZPDK");
    store->LocateItem(id);
    store->DopInf.edit();
    // A stale text and count are planted to show that an update rebuilds both, even when all its
    // numbers are zero.
    store->DopInf.fieldByName("CHARACT").setAsString("старый");
    store->DopInf.fieldByName("CNT_SUMM").setAsInteger(9);
    store->DopInf.post();
    store->UpdateItem(id, 0, 0, 0, 0, 0);
    EXPECT_EQ(text("CHARACT"), "Заглушка(Белый)(500)");
    EXPECT_EQ(int(value("CNT_SUMM")), 0) << "a cap counts no pieces";
    EXPECT_EQ(int(value("CNT")), 3);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 120) << "zeros change nothing else";
    // Sizes are cut to whole millimetres, 80.9 to 80. The costs arrive as purchase, then sale, and
    // are stored as they are, not multiplied by the new count of 5.
    store->UpdateItem(id, 5, 80.9, 700.2, 11, 22);
    EXPECT_EQ(int(value("W")), 80);
    EXPECT_EQ(int(value("L")), 700);
    EXPECT_EQ(int(value("CNT")), 5);
    EXPECT_DOUBLE_EQ(value("COST_ZCUP"), 11);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 22);
    store->UpdateItem(999, 1, 1, 1, 1, 1); // no such line: nothing
}

// The position's list gets the count right before "шт.", and composite lines their components.
TEST_F(ItemAddingTest, PositionListsAndComponents)
{
    vh::test::PositionEntries list;
    const int32_t id = store->AddItem(9106, 2, 4, 0, 1000, "PROF", {}, 0, 0, &list, false, -1, 0, 0, QString());
    ASSERT_EQ(list.Added.size(), 1);
    EXPECT_EQ(list.Added[0], qMakePair(QString("Расширитель(Белый)(1000) 4шт."), id));

    // Components attach to the current line, and both calls return that owner's id.
    store->LocateItem(id);
    EXPECT_EQ(store->AddComponent(9101, 2, 2, 300, 1500, "PDKM", {}, 0, 0, false, 10, 12, 1, 0, 77), id);
    EXPECT_EQ(store->AddComponentPriced(9106, 2, 3, 0, 2000, "PROF", {}, 0, 0, false, 0, 1, 0), id);
    store->ConstrInf.first();
    // The given sale price of 12 times two pieces. A price passed in this way marks the row as
    // priced by hand.
    EXPECT_DOUBLE_EQ(store->ConstrInf.fieldByName("COST_PROD").asFloat(), 24);
    EXPECT_TRUE(store->ConstrInf.fieldByName("HAND_PRICE").asBoolean());
    EXPECT_EQ(store->ConstrInf.fieldByName("IRON_ID").asInteger(), 77);
    EXPECT_EQ(store->ConstrInf.fieldByName("CHARACT").asString(), "Расширитель(Белый)(1000)") << "the owner's";
    store->ConstrInf.next();
    // Priced from the catalogue instead: 2 m at 60 is 120 a piece, for three pieces.
    EXPECT_DOUBLE_EQ(store->ConstrInf.fieldByName("COST_PROD").asFloat(), 3 * 120);
    EXPECT_DOUBLE_EQ(store->ConstrInf.fieldByName("COST_ZCUP").asFloat(), 3 * 100);
    EXPECT_TRUE(store->ConstrInf.fieldByName("HAND_ID").asBoolean());
    EXPECT_EQ(store->ConstrInf.fieldByName("UNITS").asInteger(), 1000);
}
