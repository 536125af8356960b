#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/tests/items/DemoGlass.h"
#include "designer/orders/tests/items/ItemPricesFixture.h"

#include <gtest/gtest.h>

namespace {

class ItemPricingTest : public vh::test::ItemPricesFixture {};

} // namespace

TEST_F(ItemPricingTest, TheMarkupRaisesTheSaleAlone)
{
    double amount = 100;
    ApplyMarkup(host, amount);
    EXPECT_DOUBLE_EQ(amount, 100) << "the switch is off";
    host.MarkupOn = true;
    host.MarkupPercent = 10;
    host.DiscountPercent = 5;
    ApplyMarkup(host, amount);
    EXPECT_DOUBLE_EQ(amount, 104.5);

    bool ok = false;
    double sale = 0, purchase = 0;
    store->CalcProfilePrice(9106, 2, {}, 1000, ok, sale, purchase);
    EXPECT_DOUBLE_EQ(sale, 2 * 60 * 1.045);
    EXPECT_DOUBLE_EQ(purchase, 2 * 50);
}

// Sills from the tab and re-priced: a cap is one piece from the tab and its count re-priced; a
// painted PDK1 takes its count for the article and count × length for the painting.
TEST_F(ItemPricingTest, Sills)
{
    struct Case {
        const char *name;
        TTabInput tab;
        double sale, purchase;
        bool ok;
    };
    const Case cases[] = {
        {"cap from the tab", Tab("3", "0", "0", 9103, "", "ZPDK"), 40, 40, true},
        {"PDK1 of 2 × 1200 mm, RAL", Tab("2", "1200", "300", 9102, "9016", "PDK1"), 1200 + 24, 1000 + 24, true},
        {"PDKM of 2 × 1500 mm", Tab("2", "1500", "300", 9101, "", "PDKM"), 720, 600, true},
        {"another purpose adds nothing", Tab("2", "1500", "300", 9101, "", "PROF"), 0, 0, true},
    };
    for (const Case &c : cases) {
        double sale = -1, purchase = -1;
        bool ok = true;
        store->CalcSillTabPrice(c.tab, purchase, ok, sale);
        EXPECT_NEAR(sale, c.sale, 1e-9) << c.name;
        EXPECT_NEAR(purchase, c.purchase, 1e-9) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
    const int32_t cap = add(9103, 3, 0, 0, "ZPDK");
    store->LocateItem(cap);
    store->RepriceSill();
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 3 * 40) << "re-priced, the cap counts three";

    // A colour without painting prices: the warning, and a re-priced line loses its colour.
    ui.answer(vh::ui::IdOk);
    double sale = 0, purchase = 0;
    bool ok = true;
    store->CalcSillPrice(9104, "PDKM", Tab("1", "1000", "0", 0, "9016"), purchase, ok, sale);
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Цена за покраску не определена.\nИнформация о цвете удалена!");
    const int32_t unpainted = add(9104, 1, 0, 1000, "PDKM", "9016");
    store->LocateItem(unpainted);
    store->RepriceSill();
    EXPECT_EQ(text("KRAS"), "");
    EXPECT_FALSE(store->DopInf.fieldByName("KRSLMN").asBoolean());
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 150);
}

// Drips: a blank's colour without prices leaves it unpainted with ok false; a standard drip takes
// no colour; every edit that reads as 0 is named, the count first.
TEST_F(ItemPricingTest, Drips)
{
    double sale = 0, purchase = 0;
    bool ok = true;
    TTabEdit bad = TTabEdit::None;
    store->CalcDripBlankTabPrice(Tab("2", "1000", "200", 9104, "9016"), purchase, ok, bad, sale);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bad, TTabEdit::None);
    EXPECT_DOUBLE_EQ(sale, 300);

    TTabInput standard = Tab("2", "1000");
    standard.Descr = QStringLiteral("Отлив фабричный");
    standard.ColorId = 1;
    store->CalcStdDripTabPrice(standard, purchase, sale, bad);
    EXPECT_DOUBLE_EQ(sale, 240);
    EXPECT_DOUBLE_EQ(purchase, 200);
    standard.Colors = QStringLiteral("9016@9016");
    store->CalcStdDripTabPrice(standard, purchase, sale, bad);
    EXPECT_DOUBLE_EQ(sale, 240) << "no colour for a standard drip";

    struct Case {
        const char *count, *length;
        TTabEdit bad;
    };
    const Case cases[] = {{"0", "1000", TTabEdit::Count}, {"00", "1000", TTabEdit::Count},
                          {"", "1000", TTabEdit::Count},  {"2", "00", TTabEdit::Length},
                          {"2", "", TTabEdit::Length},    {"0", "0", TTabEdit::Count}};
    for (const Case &c : cases) {
        TTabEdit blank = TTabEdit::None, std = TTabEdit::None;
        sale = -1;
        store->CalcDripBlankTabPrice(Tab(c.count, c.length, "200", 9104), purchase, ok, blank, sale);
        EXPECT_EQ(blank, c.bad) << c.count << "/" << c.length;
        EXPECT_EQ(sale, 0);
        standard.Count = QLatin1String(c.count);
        standard.Length = QLatin1String(c.length);
        store->CalcStdDripTabPrice(standard, purchase, sale, std);
        EXPECT_EQ(std, c.bad) << c.count << "/" << c.length;
        EXPECT_EQ(sale, 0);
    }
}

// Demo net type 1 of supplier 1: per square metre 100, per metre of height 10, of width 20, per
// net 5; a band of its own prices the nets without width, 10 a metre of height and 5 a net.
TEST_F(ItemPricingTest, Nets)
{
    write("insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, HEIGHT_PROD, S_PROD, WIDTH_PROD, "
          "SETKA_PROD) values (3, 1, 1, -1, 0, 0, 2000, 10, 0, 0, 5)");
    double sale = 0, purchase = 0;
    store->CalcNetPrice(1, 3, 800, 1200, sale, purchase);
    EXPECT_DOUBLE_EQ(sale, 3 * 129.0);
    TTabEdit bad = TTabEdit::None;
    TTabInput tab = Tab("2", "1200", "0", 1);
    tab.SupplierId = 1;
    store->CalcNetTabPrice(tab, purchase, sale, bad);
    EXPECT_EQ(bad, TTabEdit::Width);
    EXPECT_DOUBLE_EQ(sale, 2 * 17.0) << "priced before the width is named";
    tab.Width = "800";
    tab.Count = "00";
    bad = TTabEdit::None;
    store->CalcNetTabPrice(tab, purchase, sale, bad);
    EXPECT_EQ(bad, TTabEdit::Count);

    const int32_t id = add(1, 2, 800, 1200, "MSKP");
    store->LocateItem(id);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 2 * 129.0);
    EXPECT_EQ(text("DESCR"), "Сетка рамочная (Белый)");
    store->DopInf.edit();
    store->DopInf.fieldByName("CNT").setAsInteger(1);
    store->DopInf.post();
    store->RepriceNet();
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 129.0);
}

TEST_F(ItemPricingTest, ProfilesFromTheTab)
{
    struct Case {
        const char *name;
        TTabInput tab;
        TTabEdit bad;
        double sale;
    };
    const Case cases[] = {
        {"metre article", Tab("2", "1500", "0", 9106), TTabEdit::None, 2 * 90},
        {"longer than its blank", Tab("1", "6500", "0", 9106), TTabEdit::Length, 390},
        {"no length", Tab("1", "0", "0", 9106), TTabEdit::Length, 0},
        {"no count names the count", Tab("0", "6500", "0", 9106), TTabEdit::Count, 0},
        {"a blank of 0 allows any length", Tab("1", "6500", "0", 9101), TTabEdit::None, 6.5 * 240},
        {"square metres cost nothing", Tab("2", "1500", "0", 9107), TTabEdit::None, 0},
        {"RAL both faces alike", Tab("1", "1000", "0", 9106, "9016@9016"), TTabEdit::None, 60 + 18},
    };
    for (const Case &c : cases) {
        double sale = -1, purchase = -1;
        bool ok = false;
        TTabEdit bad = TTabEdit::None;
        store->CalcProfileTabPrice(c.tab, purchase, sale, ok, bad);
        EXPECT_EQ(bad, c.bad) << c.name;
        EXPECT_NEAR(sale, c.sale, 1e-9) << c.name;
    }
}

// A composite line: its own article re-priced, a component priced by hand kept as it stands, the
// other component re-priced.
TEST_F(ItemPricingTest, CompositeLines)
{
    const int32_t id = add(9106, 1, 0, 1000, "PROF");
    store->LocateItem(id);
    store->DopInf.edit();
    store->DopInf.fieldByName("CONSTRUCT").setAsInteger(1);
    store->DopInf.post();
    store->AddComponent(9101, 0, 1, 300, 1000, "PDKM", {}, 0, 0, false, 55, 77, 1, 0, 0);
    store->AddComponent(9106, 0, 2, 0, 2000, "PROF", {}, 0, 0, false, 1, 1, 0, 0, 0);
    store->LocateItem(id);
    store->RepriceProfile();
    EXPECT_DOUBLE_EQ(value("COST_PROD_SAVE"), 60);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 60 + 77 + 2 * 120);
    EXPECT_DOUBLE_EQ(value("COST_ZCUP_SAVE"), 50);
    EXPECT_DOUBLE_EQ(value("COST_ZCUP"), 50 + 55 + 2 * 100);
}

// The construction model's nets and sub-profiles are priced through the additional items.
TEST_F(ItemPricingTest, AMissingProfileIsNeverHalfPriced)
{
    ui.answer(vh::ui::IdOk);
    bool ok = true;
    double sale = -1, purchase = -1;
    store->CalcProfilePrice(99999, 2, "9016", 1000, ok, sale, purchase);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sale, 0);
    EXPECT_EQ(purchase, 0);
    ASSERT_EQ(ui.messages().size(), 1);
}

TEST_F(ItemPricingTest, GlassShapeCodes)
{
    const int32_t cases[][2] = {{1, 0}, {2, 2}, {3, 1}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TSelDopsStore::GlassShapeCode(c[0]), c[1]) << c[0];
}

// Glass units and sandwiches: a sandwich is a descriptor of chambers −1 whose second spacer kind is
// −1 too, priced by area as its panel; a line is priced the same in the tab and when re-priced,
// its glazing bars included (segments by length, each connector by the piece).
TEST_F(ItemPricingTest, GlassUnitsAndSandwiches)
{
    TGlassDescr sandwich;
    sandwich.PckTp = -1;
    sandwich.FlrTp[1] = -1;
    sandwich.GlsTp[0] = 9107; // 1000 a square metre
    double sale = 0, purchase = 0;
    store->PriceGlassItem(sandwich, nullptr, 1000, 500, 2, 1, 0, purchase, sale);
    EXPECT_DOUBLE_EQ(sale, 2 * 500.0);

    TGlassDescr notSandwich = sandwich;
    notSandwich.FlrTp[1] = 0;
    double glassSale = 0;
    ui.answer(vh::ui::IdOk);
    store->PriceGlassItem(notSandwich, nullptr, 1000, 500, 2, 1, 0, purchase, glassSale);
    EXPECT_NE(glassSale, sale) << "chambers −1 alone is no sandwich";
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("базового пакета")) << "looked up as a glass unit";

    const TGlassDescr glass = vh::test::DemoGlassUnit();
    double bare = 0;
    store->PriceGlassItem(glass, nullptr, 1000, 1000, 2, 1, 0, purchase, bare);
    ASSERT_GT(bare, 0);
    const TShprDescr bars = vh::test::DemoGlassBars(); // 60 a metre, 50 a connector
    double withBars = 0;
    store->PriceGlassItem(glass, &bars, 1000, 1000, 2, 1, 0, purchase, withBars);
    EXPECT_NEAR(withBars - bare, 2 * (2 * 60.0 + 2 * 50.0), 1e-6);

    // The same unit as a stored line, priced 0 until re-priced.
    store->DopInf.append();
    store->DopInf.fieldByName("PURP").setAsString("GLSP");
    store->DopInf.fieldByName("CNT").setAsInteger(2);
    store->DopInf.fieldByName("W").setAsInteger(1000);
    store->DopInf.fieldByName("L").setAsInteger(1000);
    store->DopInf.fieldByName("GLS_GEO").setAsInteger(1);
    store->DopInf.fieldByName("GLS_DESC").setValue(vh::db::Value(GlassDescBlob(glass)));
    store->DopInf.fieldByName("SH_DESC").setValue(vh::db::Value(ShprDescBlob(bars)));
    store->DopInf.post();
    store->RepriceAll();
    EXPECT_NEAR(value("COST_PROD"), withBars, 1e-6);

    // A damaged descriptor leaves the line as it was.
    store->DopInf.edit();
    store->DopInf.fieldByName("GLS_DESC").setValue(vh::db::Value(QByteArray(10, '\x01')));
    store->DopInf.fieldByName("COST_PROD").setAsFloat(7);
    store->DopInf.post();
    store->RepriceGlass();
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 7);
}

// Every line is re-priced by its purpose; an "OTL" code other than OTLV and OTLS is a profile.
TEST_F(ItemPricingTest, RepricingAllLinesByPurpose)
{
    struct Line {
        int32_t id;
        const char *purp;
        int32_t count, width, length;
        double sale;
    };
    const Line lines[] = {
        {9101, "PDKM", 2, 300, 1500, 2 * 1.5 * 240}, // sill by the metre
        {9104, "OTLV", 2, 200, 1000, 2 * 150},       // drip blank by the metre
        {9105, "OTLS", 2, 0, 1000, 2 * 120},         // standard drip
        {9108, "OTLX", 3, 0, 1000, 3 * 50},          // a profile by the piece, not a drip by the metre
        {9108, "VEVA", 3, 0, 0, 3 * 50},             // valve by the piece
        {9109, "OTKS", 2, 300, 1500, 2 * 1.5 * 80},  // slope by the metre
    };
    for (const Line &l : lines) {
        store->DopInf.append();
        store->DopInf.fieldByName("ID").setAsInteger(l.id);
        store->DopInf.fieldByName("PURP").setAsString(l.purp);
        store->DopInf.fieldByName("CNT").setAsInteger(l.count);
        store->DopInf.fieldByName("W").setAsInteger(l.width);
        store->DopInf.fieldByName("L").setAsInteger(l.length);
        store->DopInf.fieldByName("COST_PROD").setAsFloat(-1);
        store->DopInf.post();
    }
    store->RepriceAll();
    for (const Line &l : lines) {
        SCOPED_TRACE(l.purp);
        ASSERT_TRUE(store->DopInf.locate("PURP", QString::fromLatin1(l.purp)));
        EXPECT_NEAR(value("COST_PROD"), l.sale, 1e-6);
    }
    ASSERT_TRUE(store->DopInf.locate("PURP", QStringLiteral("OTLX")));
    store->RepriceDripBlank();
    EXPECT_NE(value("COST_PROD"), 3 * 50) << "as a drip it would be priced by its run";
}

// The fields of a glass line: a sandwich takes its panel and its painting, written as the colour
// numbers with 0 left out; a glass unit its short text and glazing bars only when their system
// is set.
TEST_F(ItemPricingTest, GlassLineFields)
{
    TGlassDescr sandwich;
    sandwich.PckTp = -1;
    sandwich.FlrTp[1] = -1;
    sandwich.GlsTp[0] = 9107;
    TShprDescr bars;
    bars.System = 1;
    bars.Profile = 9106;
    bars.JunctionIds = {9108};
    const struct {
        int32_t flags, outside, inside;
        const char *kras;
        bool painted;
    } sandwiches[] = {{0, 9016, 0, "", false}, {0x03, 9016, 0, "9016@", true}, {0x03, 0, 7035, "@7035", true}};
    for (const auto &c : sandwiches) {
        SCOPED_TRACE(c.kras);
        sandwich.FlrTp[0] = c.flags;
        sandwich.GlsTp[1] = c.outside;
        sandwich.GlsTp[2] = c.inside;
        store->DopInf.append();
        store->SetGlassLineFields(sandwich, bars);
        store->DopInf.post();
        EXPECT_EQ(text("PURP"), "SAND");
        EXPECT_EQ(value("ID"), 9107);
        EXPECT_EQ(text("DESCR"), "Панель");
        EXPECT_EQ(text("KRAS"), c.kras);
        EXPECT_EQ(store->DopInf.fieldByName("KRSLMN").asBoolean(), c.painted);
        EXPECT_EQ(value("KRAS_PRM"), c.flags);
        EXPECT_TRUE(store->DopInf.fieldByName("SH_DESC").isNull()) << "a sandwich has no glazing bars";
    }

    for (const int32_t system : {1, 0}) {
        SCOPED_TRACE(system);
        bars.System = system;
        store->DopInf.append();
        store->SetGlassLineFields(vh::test::DemoGlassUnit(), bars);
        store->DopInf.post();
        EXPECT_EQ(text("PURP"), "GLSP");
        EXPECT_EQ(value("ID"), 0);
        EXPECT_FALSE(text("DESCR").isEmpty());
        const std::optional<TGlassDescr> stored = ReadGlassDescBlob(store->DopInf.fieldByName("GLS_DESC").asBytes());
        ASSERT_TRUE(stored);
        EXPECT_TRUE(TGlassDescr::Equals(*stored, vh::test::DemoGlassUnit()));
        EXPECT_EQ(store->DopInf.fieldByName("SH_DESC").isNull(), system == 0);
    }
}
