#include "designer/core/SystemParams.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodBarFixture.h"

#include <gtest/gtest.h>

namespace {

using Rect = WoodRectangle;

} // namespace

// The smaller-y side of a horizontal impost with sashes on both sides takes the milling of the
// set with 0x81, the other that of 0x80; the bar narrows by both sash-line depths.
TEST(WImpostSelect, AHorizontalImpostWithSashesOnBothSides)
{
    using namespace WoodOper;
    Rect t;
    ParamScope allowance(W_FRZDPT3, 5.0);
    t.Wood.AddMilling(11, Impost | Bottom | SashAlongside, Rect::System, 18);
    t.Wood.AddMilling(12, Impost | SashAlongside, Rect::System, 16);
    TImpost *transom = t.R.AddTransom(300, true);
    transom->PosFlags = PosFlag::Horizontal;
    t.SashAgainst(transom, {200, 200});
    t.SashAgainst(transom, {200, 400});
    TWImpost &w = Rect::W(transom);
    EXPECT_EQ(w.SelectProfile(false), Impost | SashAlongside | SashOnPlusSide);
    // Side 2 (b2 at y 270) is the upper one.
    EXPECT_EQ(w.MillSide2.Id, 11);
    EXPECT_EQ(w.MillSide1.Id, 12);
    EXPECT_EQ(w.OperSide1, Impost | SashAlongside);
    EXPECT_EQ(w.OperSide2, Impost | SashAlongside);
    EXPECT_EQ(w.BaseSize, 78);
    EXPECT_EQ(w.RawSize, 88);
    EXPECT_EQ(w.Prof.GABAR, 78 - 18 - 16);
    EXPECT_EQ(w.Width, 44);
    EXPECT_EQ(w.GetSideOper(true), Impost | SashAlongside);
    EXPECT_EQ(w.GetSideOper(false), Impost | Bottom | SashAlongside);
}

// A vertical impost with a sash on one side: that side the sash milling, the other the plain
// impost milling.
TEST(WImpostSelect, AVerticalImpostWithASashOnOneSide)
{
    using namespace WoodOper;
    Rect t;
    t.Wood.AddMilling(21, Impost, Rect::System, 20);
    t.Wood.AddMilling(22, Impost | SashAlongside, Rect::System, 18);
    t.SashAgainst(t.R.Mullion, {700, 300});
    TWImpost &w = Rect::W(t.R.Mullion);
    EXPECT_EQ(w.SelectProfile(false), Impost | Vertical | SashOnPlusSide);
    EXPECT_EQ(w.MillSide1.Id, 21);
    EXPECT_EQ(w.OperSide1, Impost);
    EXPECT_EQ(w.MillSide2.Id, 22);
    EXPECT_EQ(w.OperSide2, Impost | SashAlongside);
    EXPECT_EQ(w.Prof.GABAR, 78 - 20 - 18);
    EXPECT_EQ(t.Wood.OperCalls.size(), 2u); // each operation asked once
}

// A milling chosen by hand stays while its operation lists it; then the default replaces it.
TEST(WImpostSelect, AKeptMillingSurvivesOnlyWhileTheOperationListsIt)
{
    using namespace WoodOper;
    Rect t;
    t.Wood.AddMilling(21, Impost, Rect::System, 20);
    t.Wood.AddMilling(23, Impost, Rect::System, 14, false);
    TWImpost &w = Rect::W(t.R.Mullion);
    w.MillSide1 = {.Id = 23, .Kept = 1};
    w.SelectProfile(false);
    EXPECT_EQ(w.MillSide1, (TBarFrez{.Id = 23, .Depth = 14, .DepthTrans = 14, .Kept = 1}));
    EXPECT_EQ(w.MillSide2.Id, 21);
    EXPECT_EQ(w.MillSide2.Kept, 0);
    EXPECT_EQ(w.Prof.GABAR, 78 - 14 - 20);

    t.Wood.Operations[{Impost, Rect::System}].pop_back();
    w.SelectProfile(false);
    EXPECT_EQ(w.MillSide1.Id, 21);
    EXPECT_EQ(w.MillSide1.Kept, 0);
}

// A cover strip always has width 4.0 after a choice; its millings stay as they were.
TEST(WImpostSelect, ACoverStripIsFourWideAndKeepsItsMillings)
{
    using namespace WoodOper;
    Rect t;
    t.Wood.AddMilling(21, Impost, Rect::System, 20);
    TWImpost &w = Rect::W(t.R.Mullion);
    w.ProfType = 6;
    w.MillSide1 = {.Id = 7, .DepthTrans = 3};
    const double width = w.Width;
    EXPECT_EQ(w.SelectProfile(false), Impost | Vertical);
    EXPECT_EQ(w.Prof.GABAR, 4.0);
    EXPECT_EQ(w.Prof.W2, 0);
    EXPECT_EQ(w.MillSide1, (TBarFrez{.Id = 7, .DepthTrans = 3}));
    EXPECT_EQ(w.Width, width);
    EXPECT_TRUE(t.Wood.OperCalls.empty());
}

// The operation sets of the sides of frame, door frame and sash bars.
TEST(WImpostSelect, TheSideOperationsOfFrameDoorAndSashBars)
{
    using namespace WoodOper;
    struct Case {
        const char *name;
        std::function<TImpost *(Rect &)> bar;
        int32_t side1, side2;
    };
    const Case cases[] = {
        {"top frame bar", [](Rect &t) { return t.R.Top; }, FrameBar | Side1, FrameBar | Side2},
        {"left frame bar: no left or vertical bit", [](Rect &t) { return t.R.Left; }, FrameBar | Side1,
         FrameBar | Side2},
        {"bottom frame bar with a sash",
         [](Rect &t) {
             t.SashAgainst(t.R.Bottom, {200, 500});
             return t.R.Bottom;
         },
         FrameBar | Bottom | Side1 | SashAlongside, FrameBar | Bottom | Side2},
        {"left bar of a door frame with its leaf",
         [](Rect &t) {
             t.SashAgainst(t.R.Left, {100, 300}, TOpeningType::EntranceDoor);
             return t.R.Left;
         },
         DoorFrame | Vertical | Side1 | SashAlongside, DoorFrame | Side2},
        {"a door frame's bar without a leaf is a plain frame bar",
         [](Rect &t) {
             t.R.Frame.OpeningType = TOpeningType::EntranceDoor;
             return t.R.Left;
         },
         FrameBar | Side1, FrameBar | Side2},
        {"arched frame bar",
         [](Rect &t) {
             t.R.Top->Shape = TBarShape::Arc;
             return t.R.Top;
         },
         FrameBar | Side1, ArchSide2},
        {"sash bar of a light door",
         [](Rect &t) {
             t.R.Frame.OpeningType = TOpeningType::LightDoor;
             t.R.Bottom->Kind = TBarKind::SashBar;
             return t.R.Bottom;
         },
         SashBar | Bottom | Side1, SashBar | Bottom | Side2},
        {"sash bar with a closed cover strip",
         [](Rect &t) {
             t.R.Bottom->Kind = TBarKind::SashBar;
             Rect::W(t.R.Bottom).CoverStripClosed = 1;
             return t.R.Bottom;
         },
         SashBar | Bottom | CoverStripClosed | Side1, SashBar | Bottom | CoverStripClosed | Side2},
        {"a bar drawn as its line",
         [](Rect &t) {
             t.R.Top->LineOnly = 1;
             return t.R.Top;
         },
         0, 0},
        {"an additional profile",
         [](Rect &t) {
             t.R.Top->ProfType = 2;
             return t.R.Top;
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rect t;
        TWImpost &w = Rect::W(c.bar(t));
        EXPECT_EQ(w.GetSideOper(true), c.side1);
        EXPECT_EQ(w.GetSideOper(false), c.side2);
    }
}

// A frame bar takes the milling of each side's set and lies half its new width inside its edge.
TEST(WImpostSelect, AFrameBarIsMilledOnBothSidesAndLaidFromItsEdge)
{
    using namespace WoodOper;
    Rect t;
    t.Wood.AddMilling(31, FrameBar | Side1, Rect::System, 18);
    t.Wood.AddMilling(32, FrameBar | Side2, Rect::System, 4);
    TWImpost &top = Rect::W(t.R.Top);
    EXPECT_EQ(top.SelectProfile(false), FrameBar);
    EXPECT_EQ(top.MillSide1.Id, 31);
    EXPECT_EQ(top.MillSide2.Id, 32);
    EXPECT_EQ(top.Width, 78 - 18 - 4);
    // A missing milling leaves its side zero: the bar keeps its width there.
    t.Wood.Operations.erase({FrameBar | Side2, Rect::System});
    top.SelectProfile(false);
    EXPECT_EQ(top.MillSide2, TBarFrez{});
    EXPECT_EQ(top.Width, 78 - 18);
}

TEST(WImpostSelect, ReloadingReadsTheStoredMillingsAndChoosesNothing)
{
    using namespace WoodOper;
    Rect t;
    FakeMilling &m = t.Wood.AddMilling(41, 4242, Rect::System, 12);
    m.GlassDepth = 7;
    TWImpost &w = Rect::W(t.R.Mullion);
    w.MillSide1 = {.Id = 41, .Kept = 1};
    w.MillSide2 = {.Id = 99, .Depth = 3};
    w.ReloadMilling();
    EXPECT_EQ(w.MillSide1, (TBarFrez{.Id = 41, .Depth = 12, .DepthTrans = 12, .DepthGlass = 7, .Kept = 1}));
    EXPECT_EQ(w.MillSide2, TBarFrez{.Id = 99}); // no such milling: zero but its id
    EXPECT_EQ(w.Prof.GABAR, 78 - 12);
    EXPECT_EQ(w.ProfId, 101);
    EXPECT_TRUE(t.Wood.OperCalls.empty());
    // The opening beside it follows the milling: the sash line less the glass line.
    EXPECT_EQ(w.MillingDepth(true), 5);
    EXPECT_EQ(w.MillingDepth(false), 0);
    EXPECT_EQ(w.GlassMillingDepth(true), 7);
}

// An extension bar takes the counter-milling of the milling of the bar it lies on, on its side
// that touches that bar; without a linked bar no milling at all.
TEST(WImpostSelect, AnExtensionBarTakesTheCounterMillingFacingIt)
{
    using namespace WoodOper;
    Rect t;
    t.Wood.AddMilling(51, FrameBar | Side1, Rect::System, 18);
    t.Wood.AddMilling(52, 4242, Rect::System, 9).ContrOf = 51;
    t.Wood.AddMilling(53, Impost, Rect::System, 10).NeedsExt = 1;
    TWImpost &top = Rect::W(t.R.Top);
    top.MillSide1 = {.Id = 51};
    // An extension bar laid against the top bar's outside (its b1-e2 side, y = 0) with its side 2.
    TWImpost &ext = Rect::W(t.R.AddBar(TBarKind::Impost));
    SetStraight(ext, {970, -20}, {30, -20}, {1000, -40}, {1000, 0}, {0, 0}, {0, -40});
    ext.ExtensionBar = 1;
    EXPECT_EQ(ext.SelectProfile(false), Impost);
    EXPECT_EQ(ext.MillSide1, TBarFrez{});
    ext.LinkedBar = &top;
    EXPECT_EQ(TWImpost::FrezFacing(top, &ext), 51);
    EXPECT_EQ(ext.SideOnBar(&top), 1);
    ext.SelectProfile(false);
    EXPECT_EQ(ext.MillSide2.Id, 52);
    EXPECT_EQ(ext.MillSide2.DepthTrans, 9);
    EXPECT_EQ(ext.MillSide1.Id, 53); // the free side takes the plain impost milling
    EXPECT_EQ(ext.Prof.GABAR, 78 - 9 - 10);
    int32_t impostId = 0, counterId = 0;
    double sum = 0, impostTrans = 0;
    EXPECT_TRUE(ext.GetCounterFrez(51, true, impostId, counterId, sum, impostTrans));
    EXPECT_EQ(impostId, 53);
    EXPECT_EQ(counterId, 52);
    EXPECT_EQ(sum, 19);
    EXPECT_FALSE(ext.GetCounterFrez(51, false, impostId, counterId, sum, impostTrans));
}
