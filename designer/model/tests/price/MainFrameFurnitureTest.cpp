#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TSashHardwareRow Row(int32_t id, double zkup, double prod, int32_t cnt, int32_t zone)
{
    return {QStringLiteral("Деталь %1").arg(id), QStringLiteral("A-%1").arg(id), zkup, prod, cnt, id, zone, false};
}

TSashHardwareResult Result(std::vector<TSashHardwareRow> rows)
{
    TSashHardwareResult result;
    result.Rows = std::move(rows);
    return result;
}

} // namespace

// Keys are equal only when every field is; the settings field is the identity of the block, so
// an equal block elsewhere is another key, and no block at all is a key of its own.
TEST(MainFrameFurniture, KitKeysDifferInAnyField)
{
    TFurGrpHE block, sameContent;
    TSashExtents extents{1000, 1400, 900, 1400, 900, 0, 1};
    const auto make = [&](const TFurGrpHE *settings) {
        return TMainFrame::MakeKitKey(settings, extents, 5, 6, 7, 8, true, false, 9, TFrameKind::TurnL, 1, 1000);
    };
    const TKitKey key = make(&block);
    EXPECT_TRUE(TMainFrame::KitKeyEquals(key, make(&block)));
    EXPECT_FALSE(TMainFrame::KitKeyEquals(key, make(&sameContent)));
    EXPECT_FALSE(TMainFrame::KitKeyEquals(key, make(nullptr)));
    EXPECT_TRUE(TMainFrame::KitKeyEquals(make(nullptr), make(nullptr)));
    EXPECT_TRUE(TMainFrame::KitKeyEquals(TKitKey{}, TKitKey{}));

    const std::vector<std::pair<const char *, std::function<void(TKitKey &)>>> changes = {
        {"handle height of the extents", [](TKitKey &k) { k.Extents.HandleHeight += 0.5; }},
        {"handle side", [](TKitKey &k) { k.Extents.HandleSide = 1; }},
        {"bottom", [](TKitKey &k) { k.Extents.Bottom = 1; }},
        {"hinge side", [](TKitKey &k) { k.Extents.HingeSide = 1; }},
        {"top", [](TKitKey &k) { k.Extents.Top = 1; }},
        {"stulp", [](TKitKey &k) { k.Extents.Stulp = 1; }},
        {"cover strip", [](TKitKey &k) { k.Extents.CoverStrip = 0; }},
        {"rounded handle height", [](TKitKey &k) { k.HandleHeight = 1001; }},
        {"handle mode", [](TKitKey &k) { k.HandleMode = 0; }},
        {"kind", [](TKitKey &k) { k.KindCode = 2; }},
        {"profile", [](TKitKey &k) { k.ProfileId = 10; }},
        {"passive", [](TKitKey &k) { k.Passive = 1; }},
        {"active", [](TKitKey &k) { k.Active = 0; }},
        {"stulp id", [](TKitKey &k) { k.StulpId = 0; }},
        {"extra colour", [](TKitKey &k) { k.ExtraColorId = 0; }},
        {"overlay colour", [](TKitKey &k) { k.OverlayColorId = 0; }},
        {"handle", [](TKitKey &k) { k.HandleId = 0; }},
    };
    for (const auto &[name, change] : changes) {
        TKitKey other = key;
        change(other);
        EXPECT_FALSE(TMainFrame::KitKeyEquals(key, other)) << name;
    }
}

// A hardware line the user switched off for the sash (kind 10, the component as element) is
// left out unless every row is asked for; a stored key without its excluded byte keeps it.
TEST(MainFrameFurniture, SwitchedOffRowsAreLeftOut)
{
    const std::vector<TSashHardwareRow> rows = {Row(11, 2.5, 4.25, 2, 3), Row(12, 1, 2, 1, 8), Row(13, 1, 1, 1, 0)};
    KitTree t;
    t.First->Overrides.push_back({.Frame = t.First, .ElemId = 12, .Kind = 10, .Excluded = 1});
    t.First->Overrides.push_back({.Frame = t.First, .ElemId = 13, .Kind = 10, .Excluded = 0});
    t.First->Overrides.push_back({.Frame = t.First, .ElemId = 11, .Kind = 9, .Excluded = 1}); // another kind
    t.First->TakeKitFromResult(Result(rows), false);
    EXPECT_EQ(t.First->InfoLineComponents, (QList<int32_t>{11, 13}));
    t.First->TakeKitFromResult(Result(rows), true);
    EXPECT_EQ(t.First->InfoLineComponents, (QList<int32_t>{11, 12, 13}));
}

// The module's rows become the sash's lines and info lines; an answer equal in every field,
// zones included, changes nothing, and any field that differs replaces the lines.
TEST(MainFrameFurniture, TakenRowsReplaceTheLinesOnlyWhenAFieldDiffers)
{
    const std::vector<TSashHardwareRow> rows = {Row(11, 2.5, 4.25, 2, 3), Row(12, 1, 2, 1, 8)};
    KitTree t;
    t.First->TakeKitFromResult(Result(rows), false);
    ASSERT_EQ(t.First->FurLines.size(), 2u);
    const TWorkLine &line = t.First->FurLines[0];
    EXPECT_EQ(line.ElemId, 11);
    EXPECT_EQ(line.Quantity, 2);
    EXPECT_EQ(line.Purchase, 2.5);
    EXPECT_EQ(line.Sale, 4.25);
    EXPECT_TRUE(line.Purpose.isEmpty());
    EXPECT_EQ(t.First->FurLineZones, (std::vector<int32_t>{3, 8}));
    EXPECT_EQ(t.First->InfoLines, (QStringList{"Деталь 11 - A-11", "Деталь 12 - A-12"}));
    EXPECT_EQ(t.First->InfoLineComponents, (QList<int32_t>{11, 12}));
    EXPECT_EQ(t.Root.FurListChanged, 1);

    const std::vector<std::pair<const char *, std::function<void(TSashHardwareRow &)>>> cases = {
        {"nothing", nullptr},
        {"the zone only", [](TSashHardwareRow &r) { r.Zone = 4; }},
        {"the count", [](TSashHardwareRow &r) { r.Cnt = 3; }},
        {"the purchase amount", [](TSashHardwareRow &r) { r.CostZkup = 2.51; }},
        {"the sale amount", [](TSashHardwareRow &r) { r.CostProd = 4.3; }},
        {"the component", [](TSashHardwareRow &r) { r.Id = 13; }},
    };
    for (const auto &[name, change] : cases) {
        SCOPED_TRACE(name);
        std::vector<TSashHardwareRow> again = rows;
        if (change)
            change(again[1]);
        again[1].Descr = QStringLiteral("другой текст"); // texts alone are no change
        t.First->TakeKitFromResult(Result(rows), false);
        t.Root.FurListChanged = 0;
        t.First->TakeKitFromResult(Result(again), false);
        EXPECT_EQ(t.Root.FurListChanged, change ? 1 : 0);
        EXPECT_EQ(t.First->InfoLines[1].startsWith(QStringLiteral("другой")), change != nullptr);
        EXPECT_EQ(t.First->FurLineZones[1], again[1].Zone);
    }

    t.Root.FurListChanged = 0;
    t.First->TakeKitFromResult(Result({}), true);
    EXPECT_TRUE(t.First->FurLines.empty());
    EXPECT_TRUE(t.First->InfoLines.isEmpty());
    EXPECT_EQ(t.Root.FurListChanged, 1);
}

// A manual kit is priced with the pairs of the price part, each line rounded to hundredths, and
// shown as made by hand; the root's price takes them whether it is in a window or not.
TEST(MainFrameFurniture, AManualKitIsPricedAndShown)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        KitTree t;
        if (shown)
            t.Show();
        t.Hardware.Pairs = {1.5, 0.004, 0.5, 1};
        t.First->TakeKitFromResult(Result({Row(11, 0, 10.01, 1, 0), Row(12, 0, 3.333, 2, 0)}), true);
        t.Root.Price = 100;
        t.Root.PurchaseSum = 50;

        EXPECT_FALSE(t.First->IsKitManual(true));
        EXPECT_EQ(t.Root.PurchaseSum, 50);
        t.First->FrameFlags = 1;
        EXPECT_TRUE(t.First->IsKitManual(false));
        EXPECT_EQ(t.Root.PurchaseSum, 50) << "priced in the price pass only";
        EXPECT_TRUE(t.First->IsKitManual(true));
        // 10.01 x 1.5 + 0.004 = 15.019 -> 15.02; 3.333 x 1.5 + 0.004 = 5.0035 -> 5.00.
        EXPECT_DOUBLE_EQ(t.Root.Price, 100 + 15.02 + 5.0);
        // 10.01 x 0.5 + 1 = 6.005 -> 6.00 (half to even); 3.333 x 0.5 + 1 = 2.6665 -> 2.67.
        EXPECT_NEAR(t.Root.PurchaseSum, 50 + 6.0 + 2.67, 1e-9);
        if (shown) {
            ASSERT_TRUE(t.Window.Items.count(t.First));
            EXPECT_EQ(t.Window.Items[t.First].Text, QStringLiteral("Фурнитура сформирована вручную"));
            EXPECT_FALSE(t.Window.Items[t.First].Error);
        }
    }
}

// A new hardware system reaches every frame of the tree; a sash takes the system's first common
// kit for its hardware string without sizes and loses its sub-kits. The same system again
// changes nothing.
TEST(MainFrameFurniture, ANewHardwareSystemGivesEverySashItsCommonKit)
{
    KitTree t;
    t.Hardware.CommonKit = QStringLiteral("K7");
    for (TMainFrame *sash : {t.First, t.Inner, t.Second}) {
        sash->KitText = QStringLiteral("3 4 ");
        sash->KitName = QStringLiteral("Общий комплект");
    }
    t.Inner->FurSysId = 9; // already on it: keeps its kit

    EXPECT_TRUE(t.Root.SetFurnitureSystem(9));
    for (TMainFrame *frame : {&t.Root, t.First, t.Inner, t.Second})
        EXPECT_EQ(frame->FurSysId, 9);
    EXPECT_EQ(t.First->KitName, QStringLiteral("K7"));
    EXPECT_TRUE(t.First->KitText.isEmpty());
    EXPECT_EQ(t.Inner->KitText, QStringLiteral("3 4 "));
    ASSERT_EQ(t.Hardware.KitCalls.size(), 2u);
    EXPECT_EQ(t.Hardware.KitCalls[0].first, 9);
    EXPECT_TRUE(t.Hardware.KitCalls[0].second.endsWith(QStringLiteral("WD=1500 HD=1500")))
        << t.Hardware.KitCalls[0].second.toStdString();

    EXPECT_FALSE(t.Root.SetFurnitureSystem(9));
    EXPECT_EQ(t.Hardware.KitCalls.size(), 2u);
}

// The info lines of a tree: nets with the copy count, or each sub-kit with the copy count and
// the handle's line, every one with its sash; none without a window. The sash list takes every
// info line of every sash.
TEST(MainFrameFurniture, InfoLinesAndTheSashList)
{
    KitTree t;
    FakeAdditionalItems items;
    t.First->MosNetItemId = 40;
    t.Inner->MosNetItemId = 41;
    t.First->KitText = QStringLiteral("3 4 ");
    t.Hardware.DopKitNames = {{QStringLiteral("3"), QStringLiteral("Микровентиляция")},
                              {QStringLiteral("4"), QStringLiteral("Замок")}};
    t.Second->TakeKitFromResult(Result({Row(11, 0, 1, 1, 0), Row(12, 0, 1, 1, 0)}), true);
    t.Second->HandleId = 12;

    QList<TFurInfoLine> lines;
    t.Root.GetFurnitureInfo(1, lines, nullptr);
    EXPECT_TRUE(lines.isEmpty()) << "no window";

    t.Show();
    t.Window.Count = 2;
    t.Root.GetFurnitureInfo(0, lines, nullptr);
    EXPECT_EQ(lines, (QList<TFurInfoLine>{{"Сетка 40 2шт.", t.First}, {"Сетка 41 2шт.", t.Inner}}));
    lines.clear();
    t.Root.GetFurnitureInfo(1, lines, nullptr);
    EXPECT_EQ(lines, (QList<TFurInfoLine>{
                         {"Микровентиляция 2шт.", t.First}, {"Замок 2шт.", t.First}, {"Деталь 12 - A-12", t.Second}}));

    FakeHardwareLookup other;
    other.DopKitNames = {{QStringLiteral("3"), QStringLiteral("другой")}};
    const TDataModuleSet set{.FurDM = &other};
    lines.clear();
    t.Root.GetFurnitureInfo(1, lines, &set);
    EXPECT_EQ(lines.value(0).Text, QStringLiteral("другой 2шт."));

    t.Root.ShowFurnitureInfo();
    EXPECT_EQ(t.Window.Nets.size(), 2);
    t.Root.ListSashes();
    EXPECT_EQ(t.Window.SashList, (QList<TFurInfoLine>{{"Деталь 11 - A-11", t.Second}, {"Деталь 12 - A-12", t.Second}}));
}
