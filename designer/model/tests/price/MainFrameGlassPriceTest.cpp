#include "designer/core/SystemParams.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The painting surcharge seam while it lives: Amount to both outputs, the calls kept.
struct RecordedSurcharge {
    struct Call {
        int32_t ElemId;
        double Amount;
        uint8_t Flags;
        char Kind;
        int32_t Flag, PricePart;
    };
    std::vector<Call> Calls;
    double Amount = 0;
    RecordedSurcharge()
    {
        PaintSurcharge = [this](int32_t elemId, double amount, uint8_t flags, char kind, double &dealer, double &sale,
                                int32_t flag, int32_t pricePart) {
            Calls.push_back({elemId, amount, flags, kind, flag, pricePart});
            dealer = Amount;
            sale = Amount;
            return true;
        };
    }
    ~RecordedSurcharge() { PaintSurcharge = nullptr; }
};

// The glazed rectangle priced: both openings 410 x 480 less the allowance, a supplier of its
// own, the window's position 7 and a paint parameter of 3; the glass of the left opening.
struct PricedRectangle : GlazedRectangle {
    double Purchase = 0, Sale = 0, Weight = 1;
    int32_t Counter = 0;

    PricedRectangle()
    {
        TGlassDescr glass = Unit(4);
        glass.IdProv = 5;
        LeftPlane->SetGlassDescr(glass);
        RightPlane->SetGlassDescr(glass);
        Window.Position = 7;
        R.Frame.PaintParam = 3;
        Hardware.GlassSale = 100;
        Hardware.GlassDealer = 80;
        Hardware.PricePart = 2;
    }
    TGlassDescr &Left() const { return *LeftPlane->GetGlassDescr(); }
    TGlassDescr &Right() const { return *RightPlane->GetGlassDescr(); }
    void Allowance(double mm)
    {
        for (TPlane *plane : R.Frame.Planes)
            R.Lookup.GlassDeltas[{0, plane->SideProfile()}] = mm;
    }
    void Price(bool ignoreSwitches = false, double windowArea = 0, double totalGlassArea = 0)
    {
        R.Frame.CalcGlassPrices(Purchase, Sale, Counter, windowArea, totalGlassArea, Weight, ignoreSwitches);
    }
};

// A glazing bar across the left opening's glass at y = 300: two one-bar junctions on the glass
// edge (each with connector 601), 410 mm of profile 77 of glazing-bar system 12.
TShpros *AddGlazingBar(PricedRectangle &g)
{
    TShpros *set = g.R.Frame.Shpros.append(std::make_unique<TShpros>());
    set->Segms->AddStraightAt({60, 300}, {470, 300});
    set->ProfileId = 77;
    set->SystemId = 12;
    g.R.Lookup.ShprosProfiles[77] = {.Id = 77, .SystemId = 12};
    g.R.Lookup.ShprosConnectorRows[12] = {{601, 0, 1}};
    g.Hardware.ProfilePrices = {{77, 0.01}, {601, 2}};
    return set;
}

} // namespace

// A glass unit: the supplier, chambers, shape and opening type as given, the share of the window
// area by glass area (the glass area itself while the total is 0), the perimeter less twice the
// allowance per side, the area, the module's amounts in the descriptor and the sums, the weight.
TEST(MainFrameGlassPrice, GlassUnitSharePerimeterAreaAndWeight)
{
    struct Case {
        const char *Name;
        double Allowance, WindowArea, TotalGlassArea;
    };
    const Case cases[] = {
        {"no total glass area", 5, 2, 0}, {"share of the window", 5, 1, 0.5}, {"no allowance", 0, 1, 2}};
    const double savedWeight = GLS_WGHT;
    GLS_WGHT = 2.5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedRectangle g;
        g.Allowance(c.Allowance);
        g.Left().CostProd = 9;
        g.Price(false, c.WindowArea, c.TotalGlassArea);

        const double w = 410 - 2 * c.Allowance, h = 480 - 2 * c.Allowance;
        const double area = w * h * 1e-6;
        ASSERT_EQ(g.Hardware.GlassCalls.size(), 2u);
        const FakeHardwareLookup::GlassCall &call = g.Hardware.GlassCalls[0];
        EXPECT_EQ(call.Supplier, 5);
        EXPECT_EQ(call.Chambers, 1);
        EXPECT_EQ(call.Material, 'P');
        EXPECT_EQ(call.Geometry, 0);
        EXPECT_EQ(call.ProductKind, 0);
        EXPECT_NEAR(call.Area, area, 1e-12);
        EXPECT_NEAR(call.Count, c.TotalGlassArea != 0 ? area * c.WindowArea / c.TotalGlassArea : area, 1e-12);
        EXPECT_NEAR(call.Perimeter, (2 * (410 + 480) - 8 * c.Allowance) * 0.001, 1e-12);
        EXPECT_EQ(g.Left().CostProd, 100) << "set afresh, not added to";
        EXPECT_EQ(g.Left().CostZkup, 80);
        EXPECT_EQ(g.Sale, 200);
        EXPECT_EQ(g.Purchase, 160);
        EXPECT_EQ(g.Counter, 2);
        EXPECT_NEAR(g.Weight, 1 + 2 * 8 * w * h * 2.5 * 1e-9, 1e-12);
    }
    GLS_WGHT = savedWeight;
}

// An opening is left out, keeping its old amounts, when its glass and beads are switched off
// (unless switches are ignored) or when it holds less than a thickness of glass.
TEST(MainFrameGlassPrice, SwitchedOffOrNoGlassKeepsTheOldAmounts)
{
    struct Case {
        const char *Name;
        bool SwitchOff;
        int32_t PackType;
        bool Ignore;
        bool LeftPriced;
    };
    const Case cases[] = {
        {"switched off", true, 1, false, false},      {"switched off, switches ignored", true, 1, true, true},
        {"switched on", false, 1, false, true},       {"below a thickness only", false, -3, true, false},
        {"a thickness only", false, -2, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedRectangle g;
        g.Left().PckTp = c.PackType;
        g.Left().CostProd = 7;
        g.Left().CostZkup = 6;
        if (c.SwitchOff)
            g.R.Frame.Overrides.push_back(
                {.Frame = &g.R.Frame, .Owner = &g.Left(), .ElemId = 0, .Kind = 9, .Excluded = 1});
        g.Price(c.Ignore);
        EXPECT_EQ(g.Counter, c.LeftPriced ? 2 : 1);
        EXPECT_EQ(g.Left().CostProd, c.LeftPriced ? 100 : 7);
        EXPECT_EQ(g.Left().CostZkup, c.LeftPriced ? 80 : 6);
        EXPECT_EQ(g.Sale, c.LeftPriced ? 200 : 100);
    }
}

// A filling is priced as a profile by its area in mm2 under the name "сэндвич", with the window's
// position, the frame's paint parameter and material, plus its paint surcharge per square metre
// by its own paint flags; it weighs nothing here.
TEST(MainFrameGlassPrice, FillingPricedPerSquareMillimetreWithItsSurcharge)
{
    PricedRectangle g;
    RecordedSurcharge surcharges;
    TGlassDescr filling = GlazedRectangle::Filling();
    filling.GlsTp[0] = 55;
    filling.FlrTp[0] = 4;
    g.LeftPlane->SetGlassDescr(filling);
    g.Hardware.ProfilePrices[55] = 0.0001;
    surcharges.Amount = 3;
    g.Price();

    const double mm2 = 410.0 * 480.0;
    ASSERT_EQ(g.Hardware.ProfileCalls.size(), 1u);
    const FakeHardwareLookup::ProfileCall &call = g.Hardware.ProfileCalls[0];
    EXPECT_EQ(call.Id, 55);
    EXPECT_NEAR(call.Amount, mm2, 1e-6);
    EXPECT_EQ(call.Pos, 7);
    EXPECT_EQ(call.Context, QStringLiteral("сэндвич"));
    EXPECT_EQ(call.ColorFlags, 3);
    EXPECT_EQ(call.Material, 'P');
    ASSERT_EQ(surcharges.Calls.size(), 1u);
    const RecordedSurcharge::Call &surcharge = surcharges.Calls[0];
    EXPECT_EQ(surcharge.ElemId, 55);
    EXPECT_NEAR(surcharge.Amount, mm2, 1e-6);
    EXPECT_EQ(surcharge.Flags, 4);
    EXPECT_EQ(surcharge.Kind, 'S');
    EXPECT_EQ(surcharge.Flag, 1) << "first of its kind";
    EXPECT_EQ(surcharge.PricePart, 2);
    EXPECT_NEAR(g.Left().CostProd, mm2 * 0.0001 + 3, 1e-9);
    EXPECT_NEAR(g.Left().CostZkup, mm2 * 0.0001 + 3, 1e-9);
    EXPECT_EQ(g.Hardware.GlassCalls.size(), 1u) << "only the right opening is a glass unit";
    EXPECT_NEAR(g.Weight, 1 + GlassWeight(&g.Right(), 410, 480), 1e-12);
}

// The glazing bars of an opening: the segments for their total length and one connector per
// junction, each under its name with paint flags 0, all times the factor of the system for the
// junction count; 1 without a row or for a factor of 0.
TEST(MainFrameGlassPrice, GlazingBarsTimesTheFactorOfTheirJunctionCount)
{
    struct Case {
        const char *Name;
        std::optional<double> Row;
        double Factor;
    };
    const Case cases[] = {{"factor", 1.5, 1.5}, {"no row", std::nullopt, 1}, {"factor 0", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedRectangle g;
        AddGlazingBar(g);
        if (c.Row)
            g.Hardware.Factors[{12, 2}] = *c.Row;
        g.Price();

        ASSERT_EQ(g.Hardware.ProfileCalls.size(), 3u);
        EXPECT_EQ(g.Hardware.ProfileCalls[0].Id, 77);
        EXPECT_NEAR(g.Hardware.ProfileCalls[0].Amount, 410, 1e-9);
        EXPECT_EQ(g.Hardware.ProfileCalls[0].Context, QStringLiteral("сегменты шпросы"));
        for (size_t i : {1u, 2u}) {
            EXPECT_EQ(g.Hardware.ProfileCalls[i].Id, 601);
            EXPECT_EQ(g.Hardware.ProfileCalls[i].Amount, 1);
            EXPECT_EQ(g.Hardware.ProfileCalls[i].Context, QStringLiteral("соединители шпросов"));
        }
        for (const FakeHardwareLookup::ProfileCall &call : g.Hardware.ProfileCalls) {
            EXPECT_EQ(call.ColorFlags, 0);
            EXPECT_EQ(call.Pos, 7);
        }
        EXPECT_NEAR(g.Left().CostProd, 100 + (410 * 0.01 + 2 * 2) * c.Factor, 1e-9);
        EXPECT_NEAR(g.Left().CostZkup, 80 + (410 * 0.01 + 2 * 2) * c.Factor, 1e-9);
        EXPECT_NEAR(g.Sale, 200 + (410 * 0.01 + 2 * 2) * c.Factor, 1e-9);
    }
}

// A failing price-base query is no factor of 1: the error reaches the caller of the price pass.
TEST(MainFrameGlassPrice, FactorQueryErrorReachesTheCaller)
{
    PricedRectangle g;
    AddGlazingBar(g);
    g.Hardware.FactorError = true;
    EXPECT_THROW(g.Price(), std::runtime_error);
    EXPECT_EQ(GetShprosPriceFactor(12, 2, nullptr), 1) << "no module, no mark-up";
}

// The glass areas of the openings no sash covers that hold glass or a filling, then the sashes'.
TEST(MainFrameGlassPrice, GlassAreaSumLeavesOutCoveredOpeningsAndBareThicknesses)
{
    PricedRectangle g;
    double area = 1;
    g.R.Frame.SumGlassAreas(area);
    EXPECT_NEAR(area, 1 + 2 * 410 * 480 * 1e-6, 1e-12);

    g.Right().PckTp = -2;
    HandSash sash(g.R.Frame, *g.LeftPlane, {100, 100}, {400, 500});
    area = 0;
    g.R.Frame.SumGlassAreas(area);
    EXPECT_NEAR(area, double(sash.Plane->GlassArea()), 1e-12);
    EXPECT_GT(area, 0);
}

// By compatibility: the glass thickness, the frame's bead style, the first side bar's colour, the
// profile system, the opening type and 24 for the outer frame or 25 for a sash; without a bead a
// plain message and the bead kept.
TEST(MainFrameGlassPrice, BeadsByCompatibility)
{
    struct Case {
        const char *Name;
        bool Sash;
        bool Found;
    };
    const Case cases[] = {{"outer frame", false, true}, {"sash", true, true}, {"none compatible", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMainFrame parent;
        PricedRectangle g;
        if (c.Sash) {
            g.R.Frame.ParentFrame = &parent;
            g.R.Frame.OpeningType = TOpeningType::BalconyDoor;
        }
        g.R.Frame.BeadStyleId = 3;
        g.R.Frame.ProfSysId = 8;
        for (TImpost *bar : g.R.Frame.Bars)
            bar->ProfColor = 41;
        g.Left().IdShtp = 11;
        g.Hardware.CompatBeads = c.Found;
        vh::ui::ScriptedUi ui;
        if (!c.Found)
            ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
        g.R.Frame.ReselectBeadsByCompatibility();

        ASSERT_EQ(g.Hardware.CompatBeadCalls.size(), 2u);
        EXPECT_EQ(g.Hardware.CompatBeadCalls[0],
                  (FakeHardwareLookup::CompatBeadCall{24, 3, 41, 8, c.Sash ? 2 : 0, c.Sash ? 25 : 24}));
        EXPECT_EQ(g.Left().IdShtp, c.Found ? 3024 : 11);
        EXPECT_EQ(g.Left().IdShtpRes, c.Found ? 4024 : 0);
        ASSERT_EQ(ui.messages().size(), c.Found ? 0 : 2);
        if (!c.Found) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Не правильно выбран штапик!"));
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
        }
    }
}

// By thickness: the frame's bead style and system, not wooden, the glass's bead colour. An opening
// without a bead gets an error box naming its thickness and the answer is false, the others are
// still chosen; a glass of no thickness is passed over silently.
// The bead slot re-picks the beads by compatibility first only when the profile system's
// SHTAP_BY_COMPATIBLE is 1.
TEST(MainFrameGlassPrice, BeadSlotReselectsByCompatibilityWhenTheSystemAsks)
{
    struct Case {
        const char *Name;
        QVariantList Values;
        bool Reselected;
    };
    const Case cases[] = {{"not defined", {}, false}, {"set", {1}, true}, {"cleared", {0}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        FakeProfSysParams params;
        if (!c.Values.isEmpty())
            params.Set(8, QStringLiteral("SHTAP_BY_COMPATIBLE"), c.Values);
        TChkConds conds(&params);
        TChkConds *const previous = std::exchange(ChkConds, &conds);
        PricedRectangle g;
        g.R.Frame.ProfSysId = 8;
        g.Hardware.CompatBeads = true;
        double purchase = 0, sale = 0;
        int32_t glazed = 0;
        g.R.Frame.CalcBeadsAndGaskets(purchase, sale, glazed, false);
        ChkConds = previous;
        EXPECT_EQ(!g.Hardware.CompatBeadCalls.empty(), c.Reselected);
    }
}

TEST(MainFrameGlassPrice, BeadsByThickness)
{
    struct Case {
        const char *Name;
        int32_t LeftPane;
        int32_t NoBead;
        bool Result;
        int Messages;
    };
    const Case cases[] = {
        {"all found", 4, -1, true, 0},
        {"left has none", 5, 26, false, 1},
        {"left has no thickness", 0, -1, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PricedRectangle g;
        TGlassDescr left = GlazedRectangle::Unit(c.LeftPane);
        left.FlrSz[0] = c.LeftPane == 0 ? 0 : 16;
        left.IdShtp = 11;
        left.IdShtpClr = 9;
        g.LeftPlane->SetGlassDescr(left);
        g.R.Frame.BeadStyleId = 3;
        g.R.Frame.ProfSysId = 8;
        g.Hardware.NoBeadThickness = c.NoBead;
        vh::ui::ScriptedUi ui;
        for (int i = 0; i < c.Messages; ++i)
            ui.answer(vh::ui::IdOk);

        EXPECT_EQ(g.R.Frame.ReselectBeads(), c.Result);
        ASSERT_EQ(ui.messages().size(), c.Messages);
        if (c.Messages) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Нет штапика для размера стеклопакета - 26.\n"
                                                            "Выберите другую формулу стеклопакета."));
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        }
        const int32_t thickness = 2 * c.LeftPane + (c.LeftPane == 0 ? 0 : 16);
        EXPECT_EQ(g.Left().IdShtp, c.Result && thickness ? 1000 + thickness : 11);
        EXPECT_EQ(g.Right().IdShtp, 1024) << "the other opening is chosen all the same";
        ASSERT_EQ(g.Hardware.BeadCalls.size(), 2u);
        const FakeHardwareLookup::BeadCall &call = g.Hardware.BeadCalls[0];
        EXPECT_EQ(call.Thickness, thickness);
        EXPECT_EQ(call.Style, 3);
        EXPECT_TRUE(call.NotWooden);
        EXPECT_EQ(call.ProfSys, 8);
        EXPECT_EQ(call.ColorId, 9);
    }
}
