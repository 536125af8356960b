#include "designer/model/tests/PriceTestSupport.h"
#include "designer/model/tests/WorkLineTestSupport.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// Hardware data of a price: profiles at 1 per millimetre unless listed otherwise, the labour
// cost as Labour gives it with its input and the price part at the time, as asked.
class PriceHardware final : public FakeHardwareLookup {
public:
    double LabourSale = 0, LabourPurchase = 0;
    std::vector<TWorkInput> WorkInputs;
    std::vector<char> WorkMaterials;
    std::vector<int32_t> WorkPriceParts;
    void CalcWorkCost(const TWorkInput &input, char material, double &sale, double &dealer) override
    {
        WorkInputs.push_back(input);
        WorkMaterials.push_back(material);
        WorkPriceParts.push_back(PricePart);
        sale = LabourSale;
        dealer = LabourPurchase;
    }
};

// A root frame priced through the fakes, with main profiles priced 1 a millimetre.
struct PricedFrame : PricedTree<PriceHardware> {
    PriceHardware &Hardware = Hw;
    TImpost *AddBar(int32_t profId, double length, TBarKind kind = TBarKind::FrameBar)
    {
        Hardware.ProfilePrices[profId] = 1;
        return AddPricedBar(Root, kind, profId, length);
    }
};

} // namespace

// The order's markup, the typed extra price and the order's discount, rounded to hundredths
// (halves to even), on what the material pass priced.
TEST(MainFramePrice, MarkupExtraPriceAndDiscount)
{
    struct Case {
        const char *Name;
        double Base, Markup, Discount;
        const char *Extra;
        double Price;
    } cases[] = {
        {"plain", 1000, 0, 0, "", 1000},
        {"markup, extra and discount", 1000, 10, 5, "50", 1092.50},
        {"a half cent rounds to even", 0.125, 0, 0, "", 0.12},
        {"the discount of everything", 1000, 10, 100, "50", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedFrame f;
        f.AddBar(7, c.Base);
        f.Show();
        f.Main.MarkupPercent = c.Markup;
        f.Main.DiscountPercent = c.Discount;
        f.Window.Extra = QString::fromUtf8(c.Extra);
        EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), c.Price);
        EXPECT_DOUBLE_EQ(f.Root.GetPrice(), c.Price);
        EXPECT_DOUBLE_EQ(f.Root.PurchaseSum, static_cast<double>(vh::text::roundTo(c.Base, -2)))
            << "markup, extra and discount are the sale's only";
    }
}

// The extra price is the leading number of the typed text in the user's decimal separator; 0
// for a text without one and without a window.
TEST(MainFramePrice, ExtraPriceFromTheWindowsText)
{
    const QChar separator = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator(QLatin1Char(','));
    struct Case {
        const char *Text;
        bool Shown;
        double Extra;
    } cases[] = {
        {"", true, 0},        {"нет", true, 0},    {"12,5", true, 12.5},
        {"12.5", true, 12.5}, {"7 руб.", true, 7}, {"50", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        PricedFrame f;
        if (c.Shown)
            f.Show();
        f.Window.Extra = QString::fromUtf8(c.Text);
        f.Root.ExtraPrice = 99;
        EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), c.Extra);
        EXPECT_DOUBLE_EQ(f.Root.ExtraPrice, c.Extra);
    }
    vh::text::setDecimalSeparator(separator);
}

// The pass takes the window's paint ids into the frame and logs its steps to the order-state log.
TEST(MainFramePrice, PaintIdsAndTheOrderStateLog)
{
    PricedFrame f;
    f.Show();
    f.Window.PaintIds = {11, 12, 13, 14};
    f.Root.CalculateAllPrice(false);
    EXPECT_EQ(std::vector<int32_t>(std::begin(f.Root.PaintIds), std::end(f.Root.PaintIds)),
              (std::vector<int32_t>{11, 12, 13, 14}));
    const QStringList expected = {
        QStringLiteral("Получение фурнитуры из CalculateAllPrice начало"),
        QStringLiteral("Получение фурнитуры из CalculateAllPrice конец"),
        QStringLiteral("заполнение цен комплектующих начало"),
        QStringLiteral("заполнение цен поэлементо начало"),
        QStringLiteral("заполнение цен поэлементо конец"),
        QStringLiteral("заполнение цен комплектующих конец"),
    };
    QStringList logged;
    for (const QString &entry : f.Main.Log)
        if (expected.contains(entry))
            logged.append(entry);
    EXPECT_EQ(logged, expected);
}

// A frame outside any window still computes its price, stores it and answers it: an old stored
// price does not survive.
TEST(MainFramePrice, AFrameWithoutAWindowAnswersItsComputedPrice)
{
    PricedFrame f;
    f.AddBar(7, 800);
    f.Main.MarkupPercent = 25;
    f.Root.SetPrice(555);
    f.Root.PurchaseSum = 333;
    EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), 1000);
    EXPECT_DOUBLE_EQ(f.Root.GetPrice(), 1000);
    EXPECT_DOUBLE_EQ(f.Root.PurchaseSum, 800);
}

// A root switched off from work with a sash in work is priced at price part 10, looking through
// switched-off sashes to theirs; otherwise at part 0. Only a construction in a window counts.
TEST(MainFramePrice, PricePartOfARootSwitchedOff)
{
    struct Case {
        const char *Name;
        bool RootOff, FirstOff, SecondOff, InnerOff, Shown;
        int32_t Part;
    } cases[] = {
        {"root in work", false, true, true, true, true, 0},
        {"root off, a sash in work", true, false, true, true, true, 10},
        {"root off, every sash off", true, true, true, true, true, 0},
        {"root off, a sash in work below a sash off", true, true, true, false, true, 10},
        {"no window", true, false, false, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedFrame f;
        TMainFrame *first = AddPricedSash(f.Root);
        TMainFrame *inner = AddPricedSash(*first);
        TMainFrame *second = AddPricedSash(f.Root);
        for (auto [frame, off] : {std::pair{&f.Root, c.RootOff}, std::pair{first, c.FirstOff},
                                  std::pair{second, c.SecondOff}, std::pair{inner, c.InnerOff}})
            if (off)
                SwitchOff(*frame);
        if (c.Shown)
            f.Show();
        f.Hardware.PricePart = 7;
        f.Root.CalculateAllPrice(false);
        EXPECT_EQ(f.Hardware.PricePart, c.Part);
        ASSERT_EQ(f.Hardware.WorkPriceParts.size(), 1u);
        EXPECT_EQ(f.Hardware.WorkPriceParts[0], c.Part) << "the labour is priced at that part";
    }
}

// The vent valves bring their stored amounts: the sale amount to the price, the purchase amount
// to the purchase sum.
TEST(MainFramePrice, VentValvesAddSaleToSaleAndPurchaseToPurchase)
{
    PricedFrame f;
    TMainFrame *sash = AddPricedSash(f.Root);
    for (auto [frame, sale, purchase] : {std::tuple{&f.Root, 30.0, 12.0}, std::tuple{sash, 5.5, 2.25}}) {
        TVentValve *valve = frame->VentValves.append(std::make_unique<TVentValve>(nullptr, vh::gdi::TRect{}));
        valve->CostProd = sale;
        valve->CostZkup = purchase;
    }
    EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), 35.5);
    EXPECT_DOUBLE_EQ(f.Root.PurchaseSum, 14.25);
}

// Main profiles: every bar that is no additional profile or cover strip, drawn as a profile, not
// decorative and not switched off, at its stored length, with its weight; the painting surcharge
// of each painted one, loading a profile's prices with the first of a run. A missing surcharge
// is reported and priced as none.
TEST(MainFramePrice, MainProfilesWithWeightAndPaintingSurcharge)
{
    PricedFrame f;
    f.Show();
    f.Window.Position = 4;
    TImpost *a = f.AddBar(7, 1000);
    TImpost *b = f.AddBar(7, 500);
    TImpost *c = f.AddBar(8, 200);
    f.AddBar(9, 100);
    for (auto [bar, flags] : {std::pair{a, 1}, std::pair{b, 1}, std::pair{c, 4 | 2}})
        bar->ColorMode = flags;
    a->Prof.UD_WEIGHT = 2;
    c->Prof.UD_WEIGHT = 1.5;
    f.AddBar(20, 50)->ProfType = 2;
    f.AddBar(21, 50)->ProfType = 6;
    f.AddBar(22, 50)->ProfType = 12;
    f.AddBar(23, 50)->LineOnly = 1;
    f.AddBar(24, 50)->IsDecor = 1;
    TImpost *off = f.AddBar(25, 50);
    f.Root.Overrides.push_back(TWorkElem{.Frame = &f.Root,
                                         .Owner = off,
                                         .ElemId = int32_t(f.Root.Bars.indexOf(off)),
                                         .Kind = WorkElemKind::Bar,
                                         .Excluded = 1});

    FakePaintSurcharge surcharge;
    surcharge.Surcharge = [](const FakePaintSurcharge::Call &call, double &purchase, double &sale) {
        if (call.ElemId == 8)
            return false;
        sale = 0.1 * call.Amount;
        purchase = 0.05 * call.Amount;
        return true;
    };
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    double purchase = 0, sale = 0, weight = 1;
    f.Root.CalcMainProfiles(purchase, sale, weight, false);

    std::vector<int32_t> priced;
    for (const auto &call : f.Hardware.ProfileCalls) {
        priced.push_back(call.Id);
        EXPECT_EQ(call.Pos, 4);
        EXPECT_EQ(call.Context, QStringLiteral("основной профиль"));
    }
    EXPECT_EQ(priced, (std::vector<int32_t>{7, 7, 8, 9}));
    EXPECT_EQ(f.Hardware.ProfileCalls[2].ColorFlags, 6);
    EXPECT_DOUBLE_EQ(sale, 1800 + 100 + 50);
    EXPECT_DOUBLE_EQ(purchase, 1800 + 50 + 25);
    EXPECT_DOUBLE_EQ(weight, 1 + 2 + 0.3);

    ASSERT_EQ(surcharge.Calls.size(), 3u);
    EXPECT_TRUE(surcharge.Calls[0].Load);
    EXPECT_FALSE(surcharge.Calls[1].Load) << "the same profile again";
    EXPECT_TRUE(surcharge.Calls[2].Load);
    EXPECT_EQ(surcharge.Calls[2].Kind, 'M');
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Стоимость покраски ламинации для профиля ID = 8 не определена!!!\r\n "
                             "Стоимость покраски для этого профиля не учтена в цене изделия"));
    EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbOk | vh::ui::MbIconWarning);

    // The same bars with every switch ignored: the switched-off bar is priced as well.
    f.Hardware.ProfileCalls.clear();
    ui.answer(vh::ui::IdOk);
    purchase = sale = weight = 0;
    f.Root.CalcMainProfiles(purchase, sale, weight, true);
    EXPECT_EQ(f.Hardware.ProfileCalls.size(), 5u);
}

// The net sums and the reserved sums are kept beside the price, not in it; the price parts take
// them off by the mask.
TEST(MainFramePrice, NetsAreKeptBesideThePrice)
{
    PricedFrame f;
    PricingItems &items = f.Items;
    f.Show();
    f.Window.Count = 3;
    TMainFrame *sash = AddPricedSash(f.Root);
    sash->OwnPlane = std::make_unique<TPlane>(sash, TProfileRecord{});
    sash->MosNetItemId = 41;
    sash->MosNetType = 2;
    TMainFrame *noNet = AddPricedSash(f.Root);
    noNet->OwnPlane = std::make_unique<TPlane>(noNet, TProfileRecord{});
    f.AddBar(7, 100);

    EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), 100);
    EXPECT_DOUBLE_EQ(f.Root.NetSums[1], 302);
    EXPECT_DOUBLE_EQ(f.Root.NetSums[0], 151);
    EXPECT_EQ(f.Root.ReservedSums[0], 0);
    EXPECT_EQ(f.Root.ReservedSums[1], 0);
    ASSERT_EQ(items.Updates.size(), 1u);
    EXPECT_EQ(items.Updates[0].ItemId, 41);
    EXPECT_EQ(items.Updates[0].Count, 3);
    EXPECT_DOUBLE_EQ(items.Updates[0].Sale, 302);

    f.Root.ReservedSums[0] = 1;
    f.Root.ReservedSums[1] = 2;
    struct Case {
        int32_t Mask, Multiplier;
        double Purchase, Price;
    } cases[] = {{0, 1, 100, 100}, {1, 2, 98, 96}, {2, 1, -51, -202}, {3, 1, -52, -204}, {4, 5, 100, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Mask);
        double purchase = 0, price = 0;
        f.Root.GetPriceParts(c.Mask, c.Multiplier, purchase, price);
        EXPECT_DOUBLE_EQ(purchase, c.Purchase);
        EXPECT_DOUBLE_EQ(price, c.Price);
    }

    // Without a window no net is priced.
    f.Root.OwnerForm = nullptr;
    f.Root.CalculateAllPrice(false);
    EXPECT_EQ(f.Root.NetSums[1], 0);
}

// The labour of the root: its sums from the hardware module, priced into the construction, by
// the material letter and the root's product kind, with the size of the first outer opening.
TEST(MainFramePrice, LabourOfTheRoot)
{
    PricedFrame f;
    f.Root.OpeningType = TOpeningType::BalconyDoor;
    f.Hardware.LabourSale = 70;
    f.Hardware.LabourPurchase = 40;
    AddPricedSash(f.Root);
    EXPECT_DOUBLE_EQ(f.Root.CalculateAllPrice(false), 70);
    EXPECT_DOUBLE_EQ(f.Root.PurchaseSum, 40);
    EXPECT_EQ(f.Root.LabourSums[1], 70);
    EXPECT_EQ(f.Root.LabourSums[0], 40);
    ASSERT_EQ(f.Hardware.WorkInputs.size(), 1u) << "the root only";
    EXPECT_EQ(f.Hardware.WorkInputs[0].ProductKind, 2);
    EXPECT_EQ(f.Hardware.WorkMaterials[0], 'P');
    EXPECT_EQ(f.Hardware.WorkInputs[0].Area, 0) << "no outer opening";
}

// The labour's counts over the tree: frame and sash bars, imposts and vertical imposts without
// cover strips, arc bars, the glazed openings with their glass areas and the sashes in work with
// their sizes; the size and area of the first outer opening.
TEST(MainFramePrice, LabourCountsOfTheTree)
{
    RectangleFrame r;
    PriceHardware hardware;
    r.Frame.FurDM = &hardware;
    r.Frame.OpeningType = TOpeningType::WindowSash;
    r.Mullion->PosFlags = PosFlag::Vertical;
    TImpost *strip = r.AddBar(TBarKind::Impost);
    strip->ProfType = 6;
    strip->PosFlags = PosFlag::Vertical;
    SetStraight(*strip, {700, 30}, {700, 570}, {670, 60}, {730, 60}, {730, 540}, {670, 540});
    r.AddBar(TBarKind::Impost)->Shape = TBarShape::Arc;
    r.AddOpening({&r.Mullion->b2, &r.Right->e1, &r.Right->b2, &r.Mullion->e1});
    auto outer = std::make_unique<TPlane>(&r.Frame, TProfileRecord{});
    for (TGeoPoint *corner : {&r.Left->b1, &r.Right->e2, &r.Right->b1, &r.Left->e2})
        outer->AddVertex(corner, nullptr);
    r.Frame.OuterPlanes.append(std::move(outer));
    TMainFrame *sash = AddPricedSash(r.Frame);
    AddPricedBar(*sash, TBarKind::SashBar, 101, 500);
    SwitchOff(*AddPricedSash(r.Frame));

    r.Frame.CalcLabour();
    ASSERT_EQ(hardware.WorkInputs.size(), 1u);
    const TWorkInput &in = hardware.WorkInputs[0];
    EXPECT_EQ(in.ProductKind, 1);
    EXPECT_EQ(in.FrameBars, 4);
    EXPECT_EQ(in.SashBars, 1);
    EXPECT_EQ(in.MullionBars, 2) << "the mullion and the arc, not the strip";
    EXPECT_EQ(in.FrenchMullions, 1);
    EXPECT_EQ(in.Milling, 1) << "vertical imposts without vertical strips";
    EXPECT_EQ(in.Arched, 1);
    EXPECT_EQ(in.GlassUnits, 1);
    ASSERT_EQ(in.GlassAreas.size(), 1);
    EXPECT_GT(in.GlassAreas[0], 0);
    EXPECT_EQ(in.SashCount, 1) << "the switched-off sash is left out";
    EXPECT_EQ(in.SashWidths, QVector<double>{100000}) << "a sash without an outer opening";
    EXPECT_EQ(in.Width, 1000);
    EXPECT_EQ(in.Height, 600);
    EXPECT_NEAR(in.Area, 0.6, 1e-9);
    EXPECT_EQ(r.Frame.FrameCounts[0], 2);
    EXPECT_EQ(r.Frame.FrameCounts[1], 1);
    EXPECT_EQ(r.Frame.FrameCounts[2], 1);
    EXPECT_EQ(r.Frame.FrameCounts[3], 1);
    EXPECT_EQ(r.Frame.FrameCounts[5], 1);
}

namespace {

struct WoodenRoot final : TMainFrame {
    TWoodKind WoodKind() const override { return TWoodKind::Wood; }
};

} // namespace

// A wooden construction's labour is priced at the wood rates.
TEST(MainFramePrice, LabourOfAWoodenFrameAtTheWoodRates)
{
    PriceHardware hardware;
    WoodenRoot root;
    root.FurDM = &hardware;
    root.CalcLabour();
    EXPECT_EQ(hardware.WorkMaterials, std::vector<char>{'W'});
}
