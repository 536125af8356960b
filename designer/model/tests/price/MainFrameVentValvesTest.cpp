#include "designer/model/opening/VentValveFactory.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The rectangle with two sashes whose bars rest on its top bar (index 3): the second sash's
// bottom bar first, then the first sash's top bar, which lies on the same side as the top bar.
// The valve factory while it lives records what it is asked and makes a valve unless told not to.
struct ValveFrame {
    FakeDesignWindow Window;
    FakeHardwareLookup Hardware;
    RectangleFrame R;
    TMainFrame *First = nullptr;
    TMainFrame *Second = nullptr;
    TImpost *FirstTop = nullptr;
    TImpost *SecondBottom = nullptr;
    std::vector<TVentValveArgs> Made;
    bool Succeeds = true;

    ValveFrame()
    {
        R.Frame.FurDM = &Hardware;
        R.Frame.OwnerForm = &Window;
        R.Left->PosFlags = 1 | 0x10;
        First = R.AddSashesOnTop();
        Second = R.Frame.Sashes[1];
        FirstTop = R.Top->SashBars[1];
        SecondBottom = R.Top->SashBars[0];
        VentValveFactory = [this](const TVentValveArgs &args) -> std::unique_ptr<TVentValve> {
            Made.push_back(args);
            return Succeeds ? UnmeasuredValve(args) : nullptr;
        };
    }
    ~ValveFrame() { VentValveFactory = MakeVentValve; }
    static TStoredDop Valve(int32_t barIndex, int32_t selector, int32_t pos = 4)
    {
        return {.Pos = pos,
                .ElemId = 700,
                .Length = 400,
                .Width = 30,
                .CostZkup = {123456},
                .CostProd = {200001},
                .VentBarIndex = barIndex,
                .VentFrom = 120.5,
                .VentSash = selector};
    }
};

} // namespace

// The bar of the stored index carries the valve; selector 0 measures along the bar itself, 1
// along the first sash bar on the bar's side, k + 1 along the bar of the sash numbered k, and any
// selector without a match along the first sash bar. A bar without sash bars takes no sash's
// valve; an index outside the bar list, or another position, gives none.
TEST(MainFrameVentValves, BarAndCarrierBySelector)
{
    enum class Carrier { None, FirstTop, SecondBottom };
    struct Case {
        const char *Name;
        TStoredDop Row;
        bool Made;
        Carrier Expected;
    };
    const Case cases[] = {
        {"selector 0 with sash bars", ValveFrame::Valve(3, 0), true, Carrier::None},
        {"selector 1: the bar's side", ValveFrame::Valve(3, 1), true, Carrier::FirstTop},
        {"selector 2: sash 1", ValveFrame::Valve(3, 2), true, Carrier::FirstTop},
        {"selector 3: sash 2", ValveFrame::Valve(3, 3), true, Carrier::SecondBottom},
        {"no sash of that number", ValveFrame::Valve(3, 9), true, Carrier::SecondBottom},
        {"no sash bars", ValveFrame::Valve(0, 1), false, Carrier::None},
        {"index past the bars", ValveFrame::Valve(5, 0), false, Carrier::None},
        {"no index", ValveFrame::Valve(-1, 0), false, Carrier::None},
        {"another position", ValveFrame::Valve(3, 0, 5), false, Carrier::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ValveFrame f;
        f.Hardware.Dops = {c.Row};
        f.R.Frame.CreateVentValves(77, 4);

        ASSERT_EQ(f.Hardware.DopCalls.size(), 1u);
        EXPECT_EQ(f.Hardware.DopCalls[0], std::make_pair(77, QStringLiteral("VEVA")));
        ASSERT_EQ(f.Made.size(), c.Made ? 1u : 0u);
        EXPECT_EQ(f.R.Frame.VentValves.size(), c.Made ? 1 : 0);
        if (!c.Made)
            continue;
        TImpost *carrier = c.Expected == Carrier::FirstTop       ? f.FirstTop
                           : c.Expected == Carrier::SecondBottom ? f.SecondBottom
                                                                 : nullptr;
        EXPECT_EQ(f.Made[0], (TVentValveArgs{.Bar = f.R.Top,
                                             .List = &f.R.Frame.VentValves,
                                             .Horizontal = true,
                                             .Length = 400,
                                             .Width = 30,
                                             .From = 120.5,
                                             .CostZkup = 123456 * 0.0001,
                                             .CostProd = 200001 * 0.0001,
                                             .Carrier = carrier}));
        EXPECT_DOUBLE_EQ(f.R.Frame.VentValves[0]->CostZkup, 12.3456) << "the valve keeps its stored amounts";
        EXPECT_DOUBLE_EQ(f.R.Frame.VentValves[0]->CostProd, 20.0001);
    }
}

// A valve the factory cannot make is left out, and none without a factory; a frame without a
// hardware module asks nothing.
TEST(MainFrameVentValves, ValvesThatAreNotMade)
{
    ValveFrame f;
    f.Hardware.Dops = {ValveFrame::Valve(1, 0), ValveFrame::Valve(3, 0)};
    f.Succeeds = false;
    f.R.Frame.CreateVentValves(77, 4);
    EXPECT_EQ(f.Made.size(), 2u);
    EXPECT_FALSE(f.Made[0].Horizontal) << "the bottom bar has no horizontal flag here";
    EXPECT_TRUE(f.R.Frame.VentValves.isEmpty());

    VentValveFactory = nullptr;
    f.R.Frame.CreateVentValves(77, 4);
    EXPECT_TRUE(f.R.Frame.VentValves.isEmpty());

    f.R.Frame.FurDM = nullptr;
    f.R.Frame.CreateVentValves(77, 4);
    EXPECT_EQ(f.Hardware.DopCalls.size(), 2u);
}

// A stored valve put back with its answer: the sash reference 1 becomes the running number of the
// sash it was measured along plus 1, other references stay; a bar index outside the bars, a sash
// reference on a bar without sash bars and a valve that cannot be made say why nothing was made.
TEST(MainFrameVentValves, RestoringAStoredValve)
{
    using R = TMainFrame::TValveRestore;
    struct Case {
        const char *Name;
        TStoredDop Row;
        bool Succeeds;
        R Status;
        int32_t SashRef;
    };
    const Case cases[] = {
        {"reference 1 names the first sash", ValveFrame::Valve(3, 1), true, R::Made, 2},
        {"reference 3 stays", ValveFrame::Valve(3, 3), true, R::Made, 3},
        {"on the bar itself", ValveFrame::Valve(3, 0), true, R::Made, 0},
        {"sash gone", ValveFrame::Valve(0, 1), true, R::NoSash, 1},
        {"no such bar", ValveFrame::Valve(7, 0), true, R::NoBar, 0},
        {"overlaps another", ValveFrame::Valve(3, 0), false, R::Overlaps, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ValveFrame f;
        f.Succeeds = c.Succeeds;
        const TMainFrame::TValveRestoreResult result = f.R.Frame.RestoreVentValve(c.Row);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.SashRef, c.SashRef);
        EXPECT_EQ(result.Valve != nullptr, c.Status == R::Made);
        EXPECT_EQ(f.R.Frame.VentValves.size(), c.Status == R::Made ? 1 : 0);
        if (result.Valve) {
            EXPECT_EQ(result.Valve->ProfId, 700);
        }
    }
}

// The frame's loading makes its valves before the order's items are read: putting the same valve
// back takes the one made, until it is tied to its item.
TEST(MainFrameVentValves, RestoringTakesTheValveTheLoadingMade)
{
    ValveFrame f;
    f.Hardware.Dops = {ValveFrame::Valve(3, 2)};
    f.R.Frame.CreateVentValves(77, 4);
    ASSERT_EQ(f.R.Frame.VentValves.size(), 1);
    TVentValve *made = f.R.Frame.VentValves[0];

    const TMainFrame::TValveRestoreResult result = f.R.Frame.RestoreVentValve(ValveFrame::Valve(3, 2));
    EXPECT_EQ(result.Valve, made);
    EXPECT_EQ(f.Made.size(), 1u);
    made->SetDopId(5);
    EXPECT_NE(f.R.Frame.RestoreVentValve(ValveFrame::Valve(3, 2)).Valve, made);
    EXPECT_EQ(f.R.Frame.VentValves.size(), 2);
}

// Laminated bars (paint flag 4 or 8) of the frame and then its sashes, one group per profile and
// paint flags, each bar as many times as the position's quantity (once without a window); bars
// switched off, additional profiles, bars drawn as lines and bars only painted are left out.
TEST(MainFrameVentValves, LaminatedBarsGroupedByProfileAndFlags)
{
    for (const int32_t quantity : {3, 0}) {
        SCOPED_TRACE(quantity);
        ValveFrame f;
        f.Window.Count = quantity;
        const auto laminate = [](TImpost *bar, int32_t profId, int32_t flags, double length) {
            bar->ProfId = profId;
            bar->ColorMode = flags;
            bar->StoredLength = length;
        };
        laminate(f.R.Left, 101, 4, 600);
        laminate(f.R.Bottom, 101, 4, 1000); // switched off
        laminate(f.R.Right, 101, 4, 610);
        laminate(f.R.Top, 101, 8, 1000);
        laminate(f.R.Mullion, 101, 4, 540);
        f.R.Mullion->ProfType = 2;
        TImpost *line = f.R.AddBar(TBarKind::Impost);
        laminate(line, 101, 4, 300);
        line->LineOnly = 1;
        laminate(f.FirstTop, 101, 4, 900);
        laminate(f.SecondBottom, 102, 1, 900); // painted only
        f.R.Frame.Overrides.push_back(
            {.Frame = &f.R.Frame, .Owner = f.R.Bottom, .ElemId = 1, .Kind = 1, .Excluded = 1});
        if (quantity == 0)
            f.R.Frame.OwnerForm = nullptr;

        std::vector<TLaminatedGroup> groups(1, TLaminatedGroup{.ProfId = 101, .PaintFlags = 8});
        f.R.Frame.CollectLaminatedBars(groups);

        const int32_t n = quantity == 0 ? 1 : quantity;
        const auto copies = [n](int32_t profId, double length, int32_t flags) {
            return std::vector<TLaminatedBar>(size_t(n), {profId, length, flags, 'P'});
        };
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].Bars, copies(101, 1000, 8)) << "the caller's group is found";
        EXPECT_EQ(groups[1].ProfId, 101);
        EXPECT_EQ(groups[1].PaintFlags, 4);
        std::vector<TLaminatedBar> expected = copies(101, 600, 4);
        for (double length : {610.0, 900.0}) {
            const std::vector<TLaminatedBar> more = copies(101, length, 4);
            expected.insert(expected.end(), more.begin(), more.end());
        }
        EXPECT_EQ(groups[1].Bars, expected);
    }
}
