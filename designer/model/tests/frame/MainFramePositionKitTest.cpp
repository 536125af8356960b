#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t Win = 77, Order = 500, Position = 3;
const QString NoKit = QStringLiteral("Отсутствует фурнитура на створку");

// The kit tree with a tilt-turn sash inside the first sash and a transom as the second, shown in
// a window of an order position.
struct PositionTree : KitTree {
    FakeMainWindow Main;

    PositionTree()
    {
        Inner->KindCode = TFrameKind::TiltTurnR;
        Second->KindCode = TFrameKind::Transom;
        Show();
        Window.Position = Position;
        Main.Order = Order;
    }
};

TWorkLine Line(int32_t elemId, int32_t quantity, const char *purpose = "", const char *color = "")
{
    TWorkLine line;
    line.ElemId = elemId;
    line.Quantity = quantity;
    line.Purchase = elemId * 0.5;
    line.Sale = elemId * 1.25;
    line.Purpose = QString::fromUtf8(purpose);
    line.Color = QString::fromUtf8(color);
    return line;
}

TStoredFurRow StoredFurRow(int32_t id, double count, int32_t zone)
{
    return {.ComponId = id, .Count = count, .CostZkup = id * 0.5, .CostProd = id * 1.5, .Zone = zone, .OpenType = 0};
}

} // namespace

// The frame's hardware rows go under the number the caller passes, then each sash's, depth first:
// the first sash 1, its own sash 2, the second sash 3. Every row keeps its line's values and zone.
TEST(MainFramePositionKit, HardwareRowsAreNumberedDepthFirst)
{
    PositionTree t;
    t.First->FurLines = {Line(11, 2), Line(12, 1)};
    t.First->FurLineZones = {4, 7};
    t.Inner->FurLines = {Line(21, 1)};
    t.Inner->FurLineZones = {2};
    t.Second->FurLines = {Line(31, 3)};
    t.Second->FurLineZones = {}; // a zone missing counts as 0
    int32_t number = 0;
    t.Root.SavePositionKit(Win, number);
    EXPECT_EQ(number, 3);

    struct Expected {
        int32_t SashNo, Component, Zone, OpenType;
        double Count;
    };
    const std::vector<Expected> expected = {{1, 11, 4, 65, 2}, {1, 12, 7, 65, 1}, {2, 21, 2, 3, 1}, {3, 31, 0, 2, 3}};
    ASSERT_EQ(t.Hardware.FurRows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const FakeHardwareLookup::FurRowCall &row = t.Hardware.FurRows[i];
        EXPECT_EQ(row.WinId, Win);
        EXPECT_EQ(row.SashNo, expected[i].SashNo);
        EXPECT_EQ(row.ComponentId, expected[i].Component);
        EXPECT_EQ(row.Count, expected[i].Count);
        EXPECT_EQ(row.Zone, expected[i].Zone);
        EXPECT_EQ(row.OpenType, expected[i].OpenType);
        EXPECT_EQ(row.CostZkup, expected[i].Component * 0.5);
        EXPECT_EQ(row.CostProd, expected[i].Component * 1.25);
    }
    EXPECT_TRUE(t.Main.Log.contains(QStringLiteral("Cохранено 2 элементов фурнитуры")));
    EXPECT_EQ(t.Main.Log.filter(QStringLiteral("элементов фурнитуры")).size(), 3) << "one entry per sash with lines";
}

// OPEN_TP is the kind's group, with 64 added for a sash hinged on the left.
TEST(MainFramePositionKit, OpenTypeIsTheKindGroupAndTheLeftHingeBit)
{
    const std::vector<std::pair<TFrameKind, int32_t>> cases = {
        {TFrameKind::TurnL, 65},  {TFrameKind::TurnR, 1},   {TFrameKind::TiltTurnL, 67}, {TFrameKind::TiltTurnR, 3},
        {TFrameKind::StulpL, 68}, {TFrameKind::StulpR, 4},  {TFrameKind::Transom, 2},    {TFrameKind::Sliding1, 6},
        {TFrameKind::TopHung, 5}, {TFrameKind::Unnamed, 0},
    };
    for (const auto &[kind, openType] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        PositionTree t;
        t.First->KindCode = kind;
        t.First->FurLines = {Line(11, 1)};
        int32_t number = 0;
        t.First->SavePositionKit(Win, number);
        ASSERT_EQ(t.Hardware.FurRows.size(), 1u);
        EXPECT_EQ(t.Hardware.FurRows[0].OpenType, openType);
    }
}

// The material rows of the saved slots, in slot order: bead lines carry the frame's paint
// variant for its opening side (a bead gasket none), the sash gaskets no colour, the drainage cap
// stays outside the window without a length, and the extra profiles bring their sizes and end
// profiles. The unsaved slot, and a line without an element, write nothing.
TEST(MainFramePositionKit, MaterialRowsFollowTheirSlot)
{
    PositionTree t;
    t.Root.PaintText = QStringLiteral("Белый@Дуб@Рама");
    t.Root.Workshop = 6;
    t.Root.Materials[TMainFrame::BeadSlot] = {Line(101, 1200, "SHTP"), Line(102, 1200, "UPLS")};
    t.Root.Materials[TMainFrame::BeadSlot][0].Group = 2;
    t.Root.Materials[TMainFrame::ReinforcementSlot] = {Line(201, 900, "IRON", "Серый")};
    t.Root.Materials[TMainFrame::GasketSlot] = {Line(301, 4000, "UPLT", "Чёрный")};
    TWorkLine extra = Line(401, 1001, "SHUP", "Белый@Белый@");
    extra.DecorWidth = 40.9;
    extra.Angle1 = 45;
    extra.Angle2 = 90;
    extra.ExactLength = 1000.456;
    extra.ProfilesB[0] = 7;
    extra.ProfilesB[1] = 8;
    extra.ProfilesE[0] = 9;
    extra.GlassProfile = 55;
    extra.Face = 2;
    t.Root.Materials[TMainFrame::ExtraProfileSlot] = {extra};
    t.Root.Materials[4] = {Line(501, 1)};
    t.Root.Materials[TMainFrame::DrainageSlot] = {Line(601, 2, "DRNG", "Белый"), Line(0, 2, "DRNG")};
    t.Root.Materials[TMainFrame::OtherSlot] = {Line(701, 3, "OTH1", "Синий")};
    int32_t number = 0;
    t.Root.SavePositionKit(Win, number);

    struct Expected {
        int32_t ElemId, Length, Width;
        const char *Kras;
        bool InWin;
        int32_t GlassN;
        double FLength = 0;
    };
    const std::vector<Expected> expected = {
        {101, 1200, 0, "Дуб@@", true, 2},
        {102, 1200, 0, "", true, 0},
        {201, 900, 0, "Серый", true, 0},
        {301, 4000, 0, "", true, 0},
        {401, 1001, 40, "Белый@Белый@", true, 0, 1000.456},
        {601, 0, 0, "Белый", false, 0},
        {701, 3, 0, "Синий", true, 0},
    };
    ASSERT_EQ(t.Hardware.DopRows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const FakeHardwareLookup::DopCall &row = t.Hardware.DopRows[i];
        SCOPED_TRACE(row.Item.ElemId);
        EXPECT_EQ(row.OrderId, Order);
        EXPECT_EQ(row.WinId, Win);
        EXPECT_EQ(row.Item.ElemId, expected[i].ElemId);
        EXPECT_EQ(row.Item.Cnt, t.Hardware.DopRows[i].Item.ElemId == 601 ? 2 : expected[i].Length);
        EXPECT_EQ(row.Item.Length, expected[i].Length);
        EXPECT_EQ(row.Item.Width, expected[i].Width);
        EXPECT_EQ(row.Item.Kras, QString::fromUtf8(expected[i].Kras));
        EXPECT_EQ(row.Item.InWin, expected[i].InWin);
        EXPECT_FALSE(row.Item.Hidden);
        EXPECT_EQ(row.Item.WShop, 6);
        EXPECT_EQ(row.Item.CostZkup, expected[i].ElemId * 0.5);
        EXPECT_EQ(row.Item.CostProd, expected[i].ElemId * 1.25);
        EXPECT_EQ(row.GlassN, expected[i].GlassN);
        EXPECT_EQ(row.FLength, expected[i].FLength);
        EXPECT_EQ(row.WoodMode, 0);
        EXPECT_TRUE(row.Characteristic.isEmpty());
    }
    const FakeHardwareLookup::DopCall &profile = t.Hardware.DopRows[4];
    EXPECT_EQ(profile.Item.Angle1, 45);
    EXPECT_EQ(profile.Item.Angle2, 90);
    EXPECT_EQ(profile.Place.ProfBegin1, 7);
    EXPECT_EQ(profile.Place.ProfBegin2, 8);
    EXPECT_EQ(profile.Place.ProfEnd1, 9);
    EXPECT_EQ(profile.Place.ProfEnd2, 0);
    EXPECT_EQ(profile.Place.BeadId, 55);
    EXPECT_EQ(profile.Place.BeadSide, 2);
    EXPECT_EQ(profile.Place.VentBarIndex, 0);
    EXPECT_EQ(t.Hardware.DopRows[0].Place.BeadId, 0) << "beads keep no end profiles";
    EXPECT_EQ(t.Root.Materials[TMainFrame::DrainageSlot].size(), 2u) << "the cap without element stays in its slot";
    EXPECT_EQ(t.Main.Log.count(QStringLiteral("Нет комлектации окна")), 3) << "the sashes have no reinforcement";
}

// Without a window, or in a block that keeps no materials, only the hardware rows are saved;
// a frame without reinforcement says so in the log and still saves its other lines.
TEST(MainFramePositionKit, MaterialsAreSavedOnlyForAWindowThatKeepsThem)
{
    const auto save = [](PositionTree &t) {
        t.First->FurLines = {Line(11, 1)};
        t.Root.Materials[TMainFrame::BeadSlot] = {Line(101, 1200, "SHTP")};
        t.First->Materials[TMainFrame::GasketSlot] = {Line(301, 900, "UPLT")};
        int32_t number = 0;
        t.Root.SavePositionKit(Win, number);
    };
    {
        PositionTree t;
        t.Window.State = TDesignWindow::BlockKeepsNoMaterials | 1;
        save(t);
        EXPECT_EQ(t.Hardware.FurRows.size(), 1u);
        EXPECT_TRUE(t.Hardware.DopRows.empty());
        EXPECT_EQ(t.Main.Log.count(QStringLiteral("Комлектация окна не сохранялась")), 4);
    }
    {
        PositionTree t;
        for (TMainFrame *frame : {&t.Root, t.First, t.Inner, t.Second})
            frame->OwnerForm = nullptr;
        save(t);
        EXPECT_EQ(t.Hardware.FurRows.size(), 1u);
        EXPECT_TRUE(t.Hardware.DopRows.empty());
    }
    {
        PositionTree t;
        t.Window.State = 3;
        save(t);
        ASSERT_EQ(t.Hardware.DopRows.size(), 2u);
        EXPECT_EQ(t.Hardware.DopRows[1].Item.ElemId, 301);
        EXPECT_EQ(t.Main.Log.count(QStringLiteral("Нет комлектации окна")), 4);
    }
}

// A manual kit of an order comes back from the position's rows of its running number: rows the
// user switched off stay out, each line gets its info text (the handle with its colour), and the
// root learns that the lists changed. A position without a window row keeps the lines it had.
TEST(MainFramePositionKit, AManualKitReloadsTheStoredRowsOfItsNumber)
{
    PositionTree t;
    t.Inner->FrameFlags = 1;
    t.Inner->HandleId = 12;
    t.Inner->Overrides.push_back({.Frame = t.Inner, .ElemId = 13, .Kind = 10, .Excluded = 1});
    t.Hardware.StoredFur[{Order, Position, 2}] = {StoredFurRow(11, 2, 4), StoredFurRow(12, 1, 1),
                                                  StoredFurRow(13, 1, 0)};
    t.Inner->LoadPositionKit(nullptr);

    ASSERT_EQ(t.Hardware.FurReads.size(), 1u);
    EXPECT_EQ(t.Hardware.FurReads[0], std::make_tuple(Order, Position, 2));
    ASSERT_EQ(t.Inner->FurLines.size(), 2u);
    EXPECT_EQ(t.Inner->FurLines[0].ElemId, 11);
    EXPECT_EQ(t.Inner->FurLines[0].Quantity, 2);
    EXPECT_EQ(t.Inner->FurLines[0].Purchase, 5.5);
    EXPECT_EQ(t.Inner->FurLines[0].Sale, 16.5);
    EXPECT_EQ(t.Inner->FurLines[0].Group, 0);
    EXPECT_EQ(t.Inner->FurLineZones, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(t.Inner->InfoLines, (QStringList{"Деталь 11 - A-11", "Деталь 12 (Цвет 12) - A-12"}));
    EXPECT_EQ(t.Inner->InfoLineComponents, (QList<int32_t>{11, 12}));
    EXPECT_EQ(t.Root.FurListChanged, 1);
    EXPECT_FALSE(t.Window.Items.count(t.Inner));

    // The position lost its window row: the lines stay.
    t.Hardware.StoredFur.clear();
    t.Inner->LoadPositionKit(nullptr);
    EXPECT_EQ(t.Inner->FurLines.size(), 2u);
    // Without a window nothing is read.
    t.Inner->OwnerForm = nullptr;
    t.Inner->LoadPositionKit(nullptr);
    EXPECT_EQ(t.Hardware.FurReads.size(), 2u);
}

// Inside a commercial offer a manual kit comes from key 29 of the snapshot; without the key the
// sash keeps no lines and is shown as lacking hardware. A damaged block changes nothing.
TEST(MainFramePositionKit, AManualKitOfAnOfferComesFromTheSnapshot)
{
    vh::bin::BinaryWriter out;
    out.i32(2);
    for (const auto &[id, zone] : {std::pair{11, 3}, std::pair{12, 5}}) {
        out.i32(id);
        out.f64(id * 2.0);
        out.f64(id * 1.0);
        out.i32(1);
        out.i32(zone);
    }
    const QByteArray block = out.take();
    const auto snapshot = [](const QByteArray &lines, bool withKey) {
        TSaveFrame saved;
        TBufData extras;
        if (withKey)
            extras.SetBlob(KeyFurnitureLines, lines);
        saved.Extras = extras.Serialize();
        return saved;
    };
    {
        PositionTree t;
        t.Main.CommProp = true;
        t.First->FrameFlags = 1;
        const TSaveFrame saved = snapshot(block, true);
        t.First->LoadPositionKit(&saved);
        EXPECT_TRUE(t.Hardware.FurReads.empty());
        ASSERT_EQ(t.First->FurLines.size(), 2u);
        EXPECT_EQ(t.First->FurLines[1].Sale, 24);
        EXPECT_EQ(t.First->FurLineZones, (std::vector<int32_t>{3, 5}));
        EXPECT_EQ(t.First->InfoLines, (QStringList{"Деталь 11 - A-11", "Деталь 12 - A-12"}));
        EXPECT_EQ(t.Root.FurListChanged, 1);
        EXPECT_FALSE(t.Window.Items.count(t.First));
    }
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey);
        PositionTree t;
        t.Main.CommProp = true;
        t.First->FrameFlags = 1;
        const TSaveFrame saved = snapshot(block.left(block.size() - 1), withKey); // damaged when present
        t.First->LoadPositionKit(&saved);
        EXPECT_TRUE(t.First->FurLines.empty());
        ASSERT_TRUE(t.Window.Items.count(t.First));
        EXPECT_EQ(t.Window.Items[t.First].Text, NoKit);
        EXPECT_TRUE(t.Window.Items[t.First].Error);
    }
    // Extras that are no key/value buffer at all are no lines either.
    PositionTree t;
    t.Main.CommProp = true;
    t.First->FrameFlags = 1;
    TSaveFrame garbage;
    garbage.Extras = QByteArray("\x1d\x00\x00\x00\x05\x00\x00\x00\xff\xff\xff\x7f", 12);
    t.First->LoadPositionKit(&garbage);
    EXPECT_TRUE(t.First->FurLines.empty());
    EXPECT_EQ(t.Window.Items[t.First].Text, NoKit);
}

// An automatic kit gets its stored rows and the key of its current sizes; the outer frame and an
// offer's sashes read nothing, and a sash left without lines is shown as lacking hardware.
TEST(MainFramePositionKit, AnAutomaticKitGetsItsRowsAndKey)
{
    PositionTree t;
    t.Second->HandleId = 9;
    t.Hardware.StoredFur[{Order, Position, 3}] = {StoredFurRow(31, 1, 2)};
    t.Root.LoadPositionKit(nullptr);
    EXPECT_TRUE(t.Hardware.FurReads.empty());
    EXPECT_FALSE(t.Window.Items.count(&t.Root));

    t.Second->LoadPositionKit(nullptr);
    EXPECT_EQ(t.Second->FurLines.size(), 1u);
    EXPECT_EQ(t.Second->KitKey.HandleId, 9);
    EXPECT_EQ(t.Second->KitKey.KindCode, static_cast<uint8_t>(TFrameKind::Transom));
    EXPECT_EQ(t.Root.FurListChanged, 1);

    t.First->LoadPositionKit(nullptr); // no rows stored for number 1
    EXPECT_EQ(t.Window.Items[t.First].Text, NoKit);
    EXPECT_TRUE(t.Window.Items[t.First].Error);

    t.Main.CommProp = true;
    t.Hardware.FurReads.clear();
    t.Inner->LoadPositionKit(nullptr);
    EXPECT_TRUE(t.Hardware.FurReads.empty());
    EXPECT_EQ(t.Window.Items[t.Inner].Text, NoKit);
}

// The reloaded key is the one the kit check makes, so an unchanged sash is not asked again; for
// a sash of opening shape 0 the check measures the bars that carry the markers, which the
// reloaded key does not, so a sash whose handle sits on another bar is asked again.
TEST(MainFramePositionKit, TheReloadedKeySparesTheFirstCheckUnlessTheShapeIsZero)
{
    for (const bool shapeZero : {false, true}) {
        SCOPED_TRACE(shapeZero);
        ReferenceConstruction reference(1000, 1400, {500}, false);
        TMainFrame *sash = reference.Frame->Sashes[0];
        sash->HandleId = 5;
        TImpost *bottom = nullptr;
        for (TImpost *bar : sash->Bars)
            if (bar->PosFlags & PosFlag::Bottom)
                bottom = bar;
        ASSERT_TRUE(bottom);
        ASSERT_TRUE(sash->PlaceHandleOrHinges(bottom, 0));
        if (shapeZero)
            sash->OwnPlane.reset();
        sash->LoadPositionKit(nullptr);
        sash->CheckSashKit(false, false, false);
        EXPECT_EQ(reference.Hardware.SashCalcs, shapeZero ? 1 : 0);
    }
}

namespace {

// A 1000 x 1400 outer frame with a mullion, a turn sash in each opening and a tilt-turn sash in
// the first sash: running numbers 1 (first), 2 (its own sash) and 3 (second).
struct KitConstruction {
    ReferenceConstruction Reference{1000, 1400, {500}, false};
    TMainFrame *First = nullptr;
    TMainFrame *Inner = nullptr;
    TMainFrame *Second = nullptr;

    KitConstruction()
    {
        Reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
        First = Reference.Frame->Sashes[0];
        Second = Reference.Frame->Sashes[1];
        First->DeselectPlanesExcept(nullptr);
        First->Planes[0]->Selected = 1;
        Inner = First->AddSash(TFrameKind::TiltTurnR, TOpeningType::WindowSash, QString(), 0);
        First->Planes[0]->Selected = 0;
    }
};

} // namespace

// A rebuilt tree reloads each sash's kit under the number it was saved with: the manual kit and
// the automatic ones alike, the outer frame reads nothing.
TEST(MainFramePositionKit, ARebuiltTreeReloadsEachSashUnderItsNumber)
{
    KitConstruction c;
    ASSERT_TRUE(c.Inner);
    c.Inner->FrameFlags = 1;
    TSaveFrame saved = c.Reference.Frame->SaveToSvFrame();
    FakeHardwareLookup &hardware = c.Reference.Hardware;
    hardware.StoredFur[{Order, Position, 1}] = {StoredFurRow(11, 1, 0)};
    hardware.StoredFur[{Order, Position, 2}] = {StoredFurRow(21, 1, 0), StoredFurRow(22, 2, 0)};
    hardware.StoredFur[{Order, Position, 3}] = {StoredFurRow(31, 1, 0)};

    FakeMainWindow main;
    main.Order = Order;
    // The recalculation that ends the rebuild waits for the token: the kits are seen as reloaded.
    main.TokenFree = false;
    FakeKitWindow window;
    window.Position = Position;
    vh::ui::ScriptedUi ui;
    const TDataModuleSet modules{.OVBase = &c.Reference.Lookup, .FurDM = &hardware};
    const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, &window, nullptr, 1, {}, &modules);
    ASSERT_TRUE(rebuilt);
    ASSERT_EQ(rebuilt->Sashes.size(), 2);
    ASSERT_EQ(rebuilt->Sashes[0]->Sashes.size(), 1);
    EXPECT_EQ(hardware.FurReads, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{
                                     {Order, Position, 1}, {Order, Position, 2}, {Order, Position, 3}}));
    const auto components = [](const TMainFrame *frame) {
        std::vector<int32_t> ids;
        for (const TWorkLine &line : frame->FurLines)
            ids.push_back(line.ElemId);
        return ids;
    };
    EXPECT_EQ(components(rebuilt->Sashes[0]), (std::vector<int32_t>{11}));
    EXPECT_EQ(components(rebuilt->Sashes[0]->Sashes[0]), (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(components(rebuilt->Sashes[1]), (std::vector<int32_t>{31}));
    EXPECT_TRUE(rebuilt->FurLines.empty());
    EXPECT_EQ(rebuilt->FurListChanged, 1);
}

namespace {

// A wooden outer frame whose colour set's outside colour is 44.
class KitWoodFrame final : public TMainFrame {
public:
    TWoodKind WoodKind() const override { return TWoodKind::Wood; }
    TWoodColors GetWoodColors() const override
    {
        TWoodColors colors;
        colors.Outside.ColorId = 44;
        colors.Inside.ColorId = 45;
        return colors;
    }
};

} // namespace

// In a wooden frame the painting lines among the reinforcement take the colour of the frame's
// wood colour set; its other lines, and any line of a frame that is not wooden, keep none.
TEST(MainFramePositionKit, PaintLinesOfAWoodenFrameTakeItsWoodColour)
{
    for (const bool wooden : {false, true}) {
        SCOPED_TRACE(wooden);
        FakeHardwareLookup hardware;
        FakeKitWindow window;
        std::unique_ptr<TMainFrame> frame;
        if (wooden)
            frame = std::make_unique<KitWoodFrame>();
        else
            frame = std::make_unique<TMainFrame>();
        frame->FurDM = &hardware;
        frame->OwnerForm = &window;
        frame->Materials[TMainFrame::ReinforcementSlot] = {Line(201, 900, "KRAS"), Line(202, 900, "IRON")};
        frame->Materials[TMainFrame::OtherSlot] = {Line(701, 1, "KRAS")};
        int32_t number = 0;
        frame->SavePositionKit(Win, number);
        ASSERT_EQ(hardware.DopRows.size(), 3u);
        EXPECT_EQ(hardware.DopRows[0].Item.WoodColorId, wooden ? 44 : 0);
        EXPECT_EQ(hardware.DopRows[1].Item.WoodColorId, 0);
        EXPECT_EQ(hardware.DopRows[2].Item.WoodColorId, 0);
    }
}
