/*
 * Checks how work costs are summed, priced and read from parameters. The first tests feed
 * hand-made rates and counts to WorkCostSum, then send the sum through CalcWorkCost, which applies
 * a coefficient and a price pair. ReadWorkCosts is next fed from an in-memory table in place of
 * the database. The fixture tests let TFurDM load its own rates at creation, so their parameters
 * must be changed before createFurDM, and dialog answers queued before the call that shows the
 * message.
 */
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WorkCosts.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>

using vh::ui::IdOk;

namespace {

// Pairs of one price part only; every other part is neutral.
class FakePricePairs : public TPricePairs {
public:
    // The one part that gets the pairs below; 3 must match the PricePart a test sets to see them.
    int32_t Part = 3;
    // The dealer price uses this pair and the sale price uses Current; all four numbers differ, so
    // a swapped pair or member changes a result.
    TPricePair Base{1.5, 7};
    TPricePair Current{2, 11};
    TPricePair BasePair(int32_t part) const override { return part == Part ? Base : TPricePair{}; }
    TPricePair CurrentPair(int32_t part) const override { return part == Part ? Current : TPricePair{}; }
};

// A plain window of 1000 x 1000 mm with nothing to count.
TWorkInput PlainWindow()
{
    // Only the kind and the size are set, so a case has to fill in each count or area it wants
    // charged.
    TWorkInput in;
    in.ProductKind = 1;
    in.Width = 1000;
    in.Height = 1000;
    return in;
}

} // namespace

TEST(WorkCostTest, TheSumFollowsTheRatesAndCounts)
{
    // Each case changes fresh rates and a fresh plain window through set, then states the exact
    // sum.
    struct Case {
        const char *name;
        std::function<void(TWorkCosts &, TWorkInput &)> set;
        double expected;
    };
    // With PerPiece 1 a surcharge is multiplied by its count: two slopes at 5 and three decors at
    // 7 give 10 + 21 = 31. With PerPiece 0 it is added once when the count is not zero, so three
    // arches at 10 give 10. The sash rate goes by fours of bars: eight bars at 100 give 200.
    const Case cases[] = {
        {"all rates 0", [](TWorkCosts &, TWorkInput &in) { in.FrameBars = 4, in.Area = 2, in.Arched = 1; }, 0},
        {"per piece: three arches", [](TWorkCosts &r, TWorkInput &in) { r.PerPiece = 1, r.Arc = 10, in.Arched = 3; },
         30},
        {"once: three arches", [](TWorkCosts &r, TWorkInput &in) { r.PerPiece = 0, r.Arc = 10, in.Arched = 3; }, 10},
        {"per piece: slopes and decor",
         [](TWorkCosts &r, TWorkInput &in) { r.PerPiece = 1, r.Slope = 5, r.Decor = 7, in.Slanted = 2, in.Decor = 3; },
         31},
        {"once: no arch adds nothing", [](TWorkCosts &r, TWorkInput &) { r.Arc = 10, r.Slope = 5, r.Decor = 7; }, 0},
        {"cuts count every bar",
         [](TWorkCosts &r, TWorkInput &in) { r.Cut = 1, in.FrameBars = 4, in.SashBars = 8, in.MullionBars = 1; }, 13},
        {"frame rate once for four bars", [](TWorkCosts &r, TWorkInput &in) { r.Frame = 100, in.FrameBars = 4; }, 100},
        {"sash rate twice for eight bars", [](TWorkCosts &r, TWorkInput &in) { r.Sash = 100, in.SashBars = 8; }, 200},
        {"mullion, milling, glass, French sash and extra",
         [](TWorkCosts &r, TWorkInput &in) {
             // Each rate is a different power of ten, so each digit of the sum shows one count.
             r.Mullion = 1, r.Milling = 10, r.GlassUnit = 100, r.FrenchSash = 1000, r.Extra = 10000;
             // 1 x 1 + 2 x 10 + 3 x 100 + 4 x 1000 + 10000 = 14321; Extra is added once, whatever
             // the counts.
             in.MullionBars = 1, in.Milling = 2, in.GlassUnits = 3, in.GlassAreas = {1, 1, 1}, in.FrenchMullions = 4;
         },
         14321},
        {"window area", [](TWorkCosts &r, TWorkInput &in) { r.AreaWindow = 100, r.AreaBalconyDoor = 1, in.Area = 1.5; },
         150},
        {"balcony door area",
         [](TWorkCosts &r, TWorkInput &in) { r.AreaBalconyDoor = 100, in.ProductKind = 2, in.Area = 2; }, 200},
        {"light door area",
         [](TWorkCosts &r, TWorkInput &in) { r.AreaLightDoor = 100, in.ProductKind = 3, in.Area = 2; }, 200},
        {"entrance door area",
         [](TWorkCosts &r, TWorkInput &in) { r.AreaEntranceDoor = 100, in.ProductKind = 4, in.Area = 2; }, 200},
        {"product kind 5 has no area part",
         [](TWorkCosts &r, TWorkInput &in) {
             // All four area rates are set, so picking up any of them for kind 5 would give 200
             // instead of 0.
             r.AreaWindow = r.AreaBalconyDoor = r.AreaLightDoor = r.AreaEntranceDoor = 100;
             in.ProductKind = 5, in.Area = 2;
         },
         0},
        {"big width exceeded",
         [](TWorkCosts &r, TWorkInput &in) { r.BigWidth = 2000, r.BigHeight = 2000, r.Big = 50, in.Width = 2001; }, 50},
        {"big width reached only",
         [](TWorkCosts &r, TWorkInput &in) { r.BigWidth = 2000, r.BigHeight = 2000, r.Big = 50, in.Width = 2000; }, 0},
        {"missing big thresholds add nothing",
         [](TWorkCosts &r, TWorkInput &in) {
             // The thresholds stay 0, which stands for missing and not for a limit of 0 mm;
             // otherwise 5000 and 3000 would exceed them and add 50 and 7.
             r.Big = 50, r.BigSash = 7, in.Width = in.Height = 5000, in.SashCount = 1, in.SashWidths = {3000},
             in.SashHeights = {3000};
         },
         0},
        {"missing big height, big width set",
         [](TWorkCosts &r, TWorkInput &in) { r.BigWidth = 2000, r.Big = 50, in.Height = 5000; }, 0},
        {"small height below",
         [](TWorkCosts &r, TWorkInput &in) { r.SmallWidth = 400, r.SmallHeight = 400, r.Small = 20, in.Height = 399; },
         20},
        {"small width reached only",
         [](TWorkCosts &r, TWorkInput &in) { r.SmallWidth = 400, r.Small = 20, in.Width = 400; }, 0},
        {"wide but low gets both",
         [](TWorkCosts &r, TWorkInput &in) {
             // The two surcharges are independent: 2500 > 2000 adds 50 and 300 < 400 adds 20.
             r.BigWidth = 2000, r.Big = 50, r.SmallHeight = 400, r.Small = 20;
             in.Width = 2500, in.Height = 300;
         },
         70},
        {"sash exactly at the big width",
         [](TWorkCosts &r, TWorkInput &in) {
             // The comparison is strict: a sash of exactly 1000 is not yet big.
             r.BigSashWidth = 1000, r.BigSashHeight = 1800, r.BigSash = 30, in.SashCount = 1, in.SashWidths = {1000},
             in.SashHeights = {1000};
         },
         0},
        {"each sash beyond a big size, or below a small one",
         [](TWorkCosts &r, TWorkInput &in) {
             // One exceeded side is enough: the first sash is too wide (1001 > 1000), the second
             // too high (1900 > 1800), which makes 2 x 30.
             r.BigSashWidth = 1000, r.BigSashHeight = 1800, r.BigSash = 30;
             // The third sash is small by its width alone (200 < 300) and adds 5, for a total of
             // 65.
             r.SmallSashWidth = 300, r.SmallSashHeight = 300, r.SmallSash = 5;
             // The two lists run in parallel: entry i of both describes the same sash.
             in.SashCount = 3, in.SashWidths = {1001, 500, 200}, in.SashHeights = {1000, 1900, 1000};
         },
         65},
        {"small glass below its area only",
         [](TWorkCosts &r, TWorkInput &in) {
             // Only 0.05 lies below 0.1; the unit of exactly 0.1 is not charged, so the rate of 4
             // counts once.
             r.SmallGlassArea = 0.1, r.SmallGlass = 4, in.GlassUnits = 3, in.GlassAreas = {0.05, 0.1, 0.5};
         },
         4},
    };
    for (const Case &c : cases) {
        // Rates and input are made anew for each case, so nothing set by one case reaches the
        // next.
        TWorkCosts rates;
        TWorkInput input = PlainWindow();
        c.set(rates, input);
        EXPECT_DOUBLE_EQ(WorkCostSum(rates, input), c.expected) << c.name;
    }
}

TEST(WorkCostTest, PricesTakeTheCoefficientAndThePairsOfThePricePart)
{
    TFurDM fd;
    FakePricePairs pairs;
    TWorkInput in = PlainWindow();
    // The impossible -1 shows up if CalcWorkCost leaves an output unwritten.
    double sale = -1, dealer = -1;
    // All rates 0: the prices are the pairs' b.
    fd.Prices = &pairs;
    // The same part as in the fake, so its pairs apply: 0 x 1.5 + 7 for the dealer, 0 x 2 + 11 for
    // the sale.
    fd.PricePart = 3;
    fd.CalcWorkCost(in, 'P', sale, dealer);
    EXPECT_DOUBLE_EQ(dealer, 7);
    EXPECT_DOUBLE_EQ(sale, 11);

    fd.WorkPvc.Extra = 100;
    // The coefficient multiplies the sum before the pair is applied: 100 x 1.2 = 120, then 187 for
    // the dealer and 251 for the sale.
    fd.WorkPvc.Coefficient = 1.2;
    fd.CalcWorkCost(in, 'P', sale, dealer);
    EXPECT_DOUBLE_EQ(dealer, 120 * 1.5 + 7);
    EXPECT_DOUBLE_EQ(sale, 120 * 2 + 11);
    // Another part, and no money module, give the neutral pair.
    fd.PricePart = 4;
    // The neutral pair multiplies by 1 and adds 0, so the bare 120 comes through.
    fd.CalcWorkCost(in, 'P', sale, dealer);
    EXPECT_DOUBLE_EQ(dealer, 120);
    EXPECT_DOUBLE_EQ(sale, 120);
    fd.Prices = nullptr;
    // Back to the part that has pairs, so the neutral result can only come from the null Prices.
    fd.PricePart = 3;
    fd.CalcWorkCost(in, 'P', sale, dealer);
    EXPECT_DOUBLE_EQ(dealer, 120);

    // 'W' and 'V' take the wooden rates; any other letter the PVC ones.
    fd.WorkWood.Extra = 10;
    // Wood now costs 10 against 120 for PVC, so the result tells which rates a letter chose.
    fd.WorkWood.Coefficient = 1;
    for (const char letter : {'W', 'V'}) {
        fd.CalcWorkCost(in, letter, sale, dealer);
        EXPECT_DOUBLE_EQ(dealer, 10) << letter;
    }
    fd.CalcWorkCost(in, 'A', sale, dealer);
    EXPECT_DOUBLE_EQ(dealer, 120);
}

TEST(WorkCostTest, WoodenRatesStartFromThePvcOnes)
{
    QHash<QString, QString> params = {{"WORK_S", "120"},     {"WORK_CUT", "12,5"},  {"WORK_ARC", "300"},
                                      {"WDW_ARC", "600"},    {"WORK_EL_PC", "0"},   {"WDW_EL_PC", "2"},
                                      {"WRK_SMLGLS", "0.1"}, {"WDW_SMLGLS", "0,2"}, {"WORK_KPROD", "abc"}};
    // Both lambdas hold params by reference, so the removal further down is seen by the second
    // read.
    const auto text = [&](const QString &name) { return params.value(name); };
    const auto number = [&](const QString &name) {
        bool ok = false;
        const double v = QString(params.value(name)).replace(',', '.').toDouble(&ok);
        return ok ? v : 0.0;
    };
    TWorkCosts pvc, wood;
    ReadWorkCosts(number, text, pvc, wood);
    EXPECT_EQ(pvc.AreaWindow, 120);
    EXPECT_EQ(wood.AreaWindow, 120); // there is no wooden window area rate
    // The table has no wooden cut rate, so the PVC value stays.
    EXPECT_EQ(wood.Cut, 12.5);
    EXPECT_EQ(pvc.Arc, 300);
    EXPECT_EQ(wood.Arc, 600);
    // The flag is inverted on reading: the parameter value 0 gives PerPiece 1, and the wooden
    // value 2 gives 0.
    EXPECT_EQ(pvc.PerPiece, 1);
    EXPECT_EQ(wood.PerPiece, 0);
    EXPECT_EQ(pvc.SmallGlassArea, 0.1);
    EXPECT_EQ(wood.SmallGlassArea, 0.2);
    // "abc" is no number, and the reader turns it into 0.
    EXPECT_EQ(pvc.Coefficient, 0);
    // An empty or missing flag counts as 0: per piece.
    params.remove("WDW_EL_PC");
    // The same structures are filled again; wood.PerPiece was 0, so the 1 below proves it was
    // written anew.
    ReadWorkCosts(number, text, pvc, wood);
    EXPECT_EQ(wood.PerPiece, 1);
}

using WorkCostDbTest = vh::test::FurDMFixture;

TEST_F(WorkCostDbTest, TheDemoRatesAreReadAtCreation)
{
    TFurDM &fd = createFurDM();
    EXPECT_EQ(fd.WorkPvc.Cut, 12);
    EXPECT_EQ(fd.WorkPvc.Coefficient, 1.2);
    EXPECT_EQ(fd.WorkPvc.PerPiece, 1);
    EXPECT_EQ(fd.WorkPvc.BigSashWidth, 1000);
    EXPECT_EQ(fd.WorkPvc.SmallGlassArea, 0.1);
    EXPECT_EQ(fd.WorkWood.Arc, 600);
    EXPECT_EQ(fd.WorkWood.AreaWindow, fd.WorkPvc.AreaWindow);
    EXPECT_EQ(fd.WorkWood.Cut, fd.WorkPvc.Cut);
    EXPECT_EQ(fd.WorkWood.SmallGlassArea, 0.12);
    // No message means that no parameter was reported as missing while the rates loaded.
    EXPECT_TRUE(ui.messages().isEmpty());

    // A wooden window is priced by the PVC window area rate.
    TWorkInput in = PlainWindow();
    in.Area = 1;
    double woodSale = 0, woodDealer = 0, pvcSale = 0, pvcDealer = 0;
    // With coefficient 1 and no extra, only the area part remains: 1 x 120.
    fd.WorkWood.Coefficient = fd.WorkPvc.Coefficient = 1;
    fd.WorkWood.Extra = fd.WorkPvc.Extra = 0;
    fd.CalcWorkCost(in, 'W', woodSale, woodDealer);
    fd.CalcWorkCost(in, 'P', pvcSale, pvcDealer);
    EXPECT_EQ(woodDealer, 120);
    EXPECT_EQ(pvcDealer, 120);
}

TEST_F(WorkCostDbTest, AMissingBigThresholdIsReportedAndAddsNothing)
{
    // The rows must go before createFurDM, because the rates are read at creation.
    prepare({"delete from PARAMS where PAR_NAME in ('WORK_BIG_W', 'WORK_BIG_H')"});
    // One answer for each of the two messages expected.
    ui.answer(IdOk).answer(IdOk);
    TFurDM &fd = createFurDM();
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Параметр WORK_BIG_W не существует.");
    EXPECT_EQ(ui.messages()[1].text, "Параметр WORK_BIG_H не существует.");
    EXPECT_EQ(fd.WorkPvc.BigWidth, 0);
    // The surcharge itself is still loaded; only its thresholds are missing.
    EXPECT_EQ(fd.WorkPvc.Big, 250);

    TWorkInput in = PlainWindow();
    in.Width = in.Height = 3000;
    const double withoutBig = WorkCostSum(fd.WorkPvc, in);
    // A copy, so the loaded rates keep their surcharge; equal sums then show that the 250 was not
    // added.
    TWorkCosts noBig = fd.WorkPvc;
    noBig.Big = 0;
    EXPECT_EQ(withoutBig, WorkCostSum(noBig, in));
}

TEST_F(WorkCostDbTest, ParametersReadWithEitherSeparator)
{
    TFurDM &fd = createFurDM();
    struct Case {
        const char *text;
        double expected;
    };
    const Case cases[] = {{"2.5", 2.5}, {"2,5", 2.5}, {"", 0}, {"abc", 0}, {"3", 3}};
    for (const Case &c : cases) {
        // ReadParamFloat sees each newly stored text, although the module already exists.
        storeParam("WORK_DOP", QString::fromUtf8(c.text));
        EXPECT_EQ(fd.ReadParamFloat("WORK_DOP"), c.expected) << c.text;
    }
    storeParam("WORK_DOP", std::nullopt);
    ui.answer(IdOk);
    EXPECT_EQ(fd.ReadParamFloat("WORK_DOP"), 0);
    // Exactly one message: the empty and the unreadable text above gave 0 without any.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Параметр WORK_DOP не существует.");
}
