#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The hardware module of a test: each sash is known by its handle component; the answers are
// scripted by it (refused with a message, rows, a handle height, the two sums, a stulp gearbox)
// and every request is kept.
class KitHardware : public FakeHardwareLookup {
public:
    struct Answer {
        bool Refuse = false;
        QString Message{};
        std::vector<TSashHardwareRow> Rows{};
        std::optional<int32_t> HandleHeight{};
        double Sale = 0;
        double Dealer = 0;
        int32_t StulpGearbox = 0;
    };
    std::map<int32_t, Answer> Answers;
    std::vector<TSashHardwareRequest> Requests;

    bool CalcSashFurnitura(const TSashHardwareRequest &request, TSashHardwareResult &result) override
    {
        Requests.push_back(request);
        const Answer &a = Answers[request.HandleId];
        result.Message = a.Message;
        if (a.Refuse)
            return false;
        result.Rows = a.Rows;
        if (a.HandleHeight)
            result.HandleHeight = *a.HandleHeight;
        result.SaleTotal = a.Sale;
        result.DealerTotal = a.Dealer;
        if (a.StulpGearbox)
            result.StulpGearbox = a.StulpGearbox;
        return true;
    }
    int RequestsFor(int32_t handleId) const
    {
        return int(std::count_if(Requests.begin(), Requests.end(),
                                 [handleId](const TSashHardwareRequest &r) { return r.HandleId == handleId; }));
    }
};

// A rectangular sash at 1 mm a unit made of the rectangle's four bars: inner sides 480 high and
// 880 wide; b2-e1 of the left and right bars 480 long.
struct KitSash {
    PlainRectangle Rf;
    TMainFrame &Sash() { return Rf.Frame; }

    KitSash(THardwareLookup *hardware, TFrameKind kind, int32_t handleId)
    {
        Rf.Frame.Bars.removeAt(Rf.Frame.Bars.indexOf(Rf.Mullion));
        Rf.Frame.FurDM = hardware;
        Rf.Frame.Scale = 1;
        Rf.Frame.KindCode = kind;
        Rf.Frame.HandleId = handleId;
        Rf.Frame.OpeningShape = 1;
        for (TImpost *bar : Rf.Frame.Bars) {
            bar->Kind = TBarKind::SashBar;
            bar->Scale = 1;
            bar->FurDM = hardware;
        }
        Rf.Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Rf.Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        Rf.Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        Rf.Top->PosFlags = PosFlag::Top | PosFlag::Horizontal;
    }
};

// What a bar carries: kind, anchor code and anchor point index (-1 elsewhere) of each marker.
struct Placed {
    uint8_t Kind, Code;
    int Anchor;
    bool operator==(const Placed &) const = default;
};
std::vector<Placed> MarkersOf(TImpost *bar)
{
    std::vector<Placed> out;
    for (const TFittings *m : bar->Fittings) {
        EXPECT_EQ(m->Bar, bar);
        out.push_back({m->MarkerKind, m->AnchorCode, bar->IndexOfPoint(m->Anchor)});
    }
    return out;
}

constexpr int P7 = 7, P8 = 8, Handle = 11;
const Placed HandleMarker{TFittings::Handle, TFittings::AtCentre, Handle};

} // namespace

// Every kind gets its table's markers: the hinge bar markers A at P8 and B at P7 with their kinds
// and codes, the handle on the handle bar; kinds 8 and 9 and the outer frame get none.
TEST(MainFrameKitMarkers, EachKindGetsItsLayout)
{
    using V = std::vector<Placed>;
    struct Case {
        TFrameKind Kind;
        V Left, Bottom, Right, Top;
        bool Placed;
    } cases[] = {
        {TFrameKind::TurnL, V{{1, 6, P8}, {1, 18, P7}}, {}, V{HandleMarker}, {}, true},
        {TFrameKind::TurnR, V{HandleMarker}, {}, V{{1, 17, P8}, {1, 5, P7}}, {}, true},
        {TFrameKind::TiltTurnL, V{{1, 6, P8}, {2, 18, P7}}, {}, V{HandleMarker}, {}, true},
        {TFrameKind::TiltTurnR, V{HandleMarker}, {}, V{{2, 17, P8}, {1, 5, P7}}, {}, true},
        {TFrameKind::StulpR, {}, {}, V{{1, 6, P8}, {1, 18, P7}}, {}, true},
        {TFrameKind::StulpL, V{{1, 6, P8}, {1, 18, P7}}, {}, {}, {}, true},
        {TFrameKind::Transom, {}, V{{1, 6, P8}, {1, 18, P7}}, {}, V{HandleMarker}, true},
        {TFrameKind::Sliding1, {}, {}, V{HandleMarker}, {}, true},
        {TFrameKind::Sliding2, V{HandleMarker}, {}, {}, {}, true},
        {TFrameKind::Unnamed, {}, {}, {}, {}, false},
        {TFrameKind::TopHung, {}, {}, {}, {}, false},
        {TFrameKind::Outer, {}, {}, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        FakeHardwareLookup hardware;
        KitSash s(&hardware, c.Kind, 0);
        EXPECT_EQ(s.Sash().BuildFurniture(), c.Placed);
        EXPECT_EQ(MarkersOf(s.Rf.Left), c.Left);
        EXPECT_EQ(MarkersOf(s.Rf.Bottom), c.Bottom);
        EXPECT_EQ(MarkersOf(s.Rf.Right), c.Right);
        EXPECT_EQ(MarkersOf(s.Rf.Top), c.Top);
        // A rebuild replaces the markers, it does not add to them.
        s.Sash().BuildFurniture(true);
        EXPECT_EQ(MarkersOf(s.Rf.Left), c.Left);
    }
}

// A transom's handle sits in the middle of its top bar in mode 2 whatever the default mode.
TEST(MainFrameKitMarkers, ATransomKeepsItsHandleInTheMiddle)
{
    FakeHardwareLookup hardware;
    hardware.DefaultHandle = TFittings::ModeFree;
    KitSash s(&hardware, TFrameKind::Transom, 0);
    ASSERT_TRUE(s.Sash().BuildFurniture());
    TImpost *top = s.Rf.Top;
    ASSERT_EQ(top->Fittings.size(), 1);
    EXPECT_EQ(top->Fittings.first()->PosMode, TFittings::ModeMiddle);
    EXPECT_POINT(top->HandlePnt, (TGeoPoint{500, 30}));
    EXPECT_DOUBLE_EQ(top->HandleH, 470);
    EXPECT_EQ(top->HandleMode, TFittings::ModeMiddle);
    EXPECT_EQ(s.Sash().HandleMode, TFittings::ModeMiddle);
}

// With keep, a free handle keeps its height and asks no kit height; a handle in mode 0 moves to
// the kit's height for its side. A non-rectangular sash keeps its markers on their bars; a
// rectangular one goes back to the bars its kind names.
TEST(MainFrameKitMarkers, KeepTakesTheHandleModeAndTheBarsOfANonRectangularSash)
{
    FakeHardwareLookup hardware;
    KitSash s(&hardware, TFrameKind::TurnL, 0);
    s.Sash().BuildFurniture();
    TImpost *right = s.Rf.Right;
    right->Fittings.first()->PosMode = TFittings::ModeFree;
    right->HandleH = 155;
    hardware.Calls.clear();
    s.Sash().BuildFurniture(true);
    EXPECT_DOUBLE_EQ(right->HandleH, 155);
    EXPECT_EQ(right->Fittings.first()->PosMode, TFittings::ModeFree);
    EXPECT_TRUE(hardware.Calls.empty());

    right->Fittings.first()->PosMode = TFittings::ModeFixed;
    hardware.Height = 320;
    s.Sash().BuildFurniture(true);
    ASSERT_FALSE(hardware.Calls.empty());
    EXPECT_EQ(hardware.Calls[0].second, 480);
    EXPECT_DOUBLE_EQ(right->HandleH, 320 + right->Prof.W2);

    for (const uint8_t shape : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(shape));
        s.Sash().OpeningShape = shape;
        s.Sash().BuildFurniture();
        ASSERT_TRUE(s.Sash().PlaceHandleOrHinges(s.Rf.Top, 0));
        ASSERT_TRUE(s.Sash().PlaceHandleOrHinges(s.Rf.Bottom, 1));
        s.Sash().BuildFurniture(true);
        const bool kept = shape == 0;
        EXPECT_EQ(MarkersOf(s.Rf.Top).size(), kept ? 1u : 0u);
        EXPECT_EQ(MarkersOf(s.Rf.Bottom).size(), kept ? 2u : 0u);
        EXPECT_EQ(MarkersOf(s.Rf.Right).size(), kept ? 0u : 1u);
        EXPECT_EQ(MarkersOf(s.Rf.Left).size(), kept ? 0u : 2u);
    }
}

// By hand: the clicked bar and the bars with markers of that sort lose their markers; the
// kind's hinges or handle go to the clicked bar. Kinds 5 and 6 take no handle, 8 nothing.
TEST(MainFrameKitMarkers, MovingTheHandleOrTheHingesByHand)
{
    FakeHardwareLookup hardware;
    KitSash s(&hardware, TFrameKind::TurnL, 0);
    s.Sash().BuildFurniture();
    EXPECT_TRUE(s.Sash().PlaceHandleOrHinges(s.Rf.Right, 1));
    EXPECT_TRUE(MarkersOf(s.Rf.Left).empty());
    EXPECT_EQ(MarkersOf(s.Rf.Right), (std::vector<Placed>{{1, 6, P8}, {1, 18, P7}})) << "its handle went too";

    EXPECT_TRUE(s.Sash().PlaceHandleOrHinges(s.Rf.Bottom, 0));
    EXPECT_EQ(MarkersOf(s.Rf.Bottom), std::vector<Placed>{HandleMarker});
    EXPECT_EQ(MarkersOf(s.Rf.Right).size(), 2u);

    s.Sash().KindCode = TFrameKind::StulpR;
    EXPECT_FALSE(s.Sash().PlaceHandleOrHinges(s.Rf.Top, 0));
    s.Sash().KindCode = TFrameKind::Unnamed;
    EXPECT_FALSE(s.Sash().PlaceHandleOrHinges(s.Rf.Top, 1));
}

namespace {

// An outer frame in a window with sashes of the kinds given, each known to the hardware by its
// handle component (100 + its index), and the sashes' own sashes.
struct KitConstruction {
    KitHardware Hardware;
    FakeKitWindow Window;
    FakeMainWindow Main;
    TMainFrame Root;
    std::vector<std::unique_ptr<KitSash>> Parts; // hold the sashes' bars' fixtures

    KitConstruction() { Root.OwnerForm = &Window; }
    TMainFrame *Add(TMainFrame &parent, TFrameKind kind)
    {
        auto part = std::make_unique<KitSash>(&Hardware, kind, 100 + int32_t(Parts.size()));
        TMainFrame *sash = parent.Sashes.append(std::make_unique<TMainFrame>());
        sash->ParentFrame = &parent;
        sash->OwnerForm = &Window;
        sash->FurDM = &Hardware;
        sash->Scale = 1;
        sash->KindCode = kind;
        sash->HandleId = part->Sash().HandleId;
        sash->OpeningShape = 1;
        while (!part->Sash().Bars.isEmpty()) {
            TImpost *bar = sash->Bars.append(part->Sash().Bars.takeAt(0));
            bar->BindOwner(sash);
        }
        Parts.push_back(std::move(part));
        sash->BuildFurniture();
        return sash;
    }
};

} // namespace

// With the price pass every sash is asked and priced once, a sash's own sash included; the next
// pass asks nobody and prices the stored lines once each.
TEST(MainFrameKitCheck, EverySashIsPricedOnce)
{
    KitConstruction k;
    TMainFrame *first = k.Add(k.Root, TFrameKind::TurnL);
    TMainFrame *inner = k.Add(*first, TFrameKind::TurnR);
    TMainFrame *second = k.Add(k.Root, TFrameKind::TurnR);
    k.Hardware.Answers[first->HandleId] = {.Rows = {{"a", "1", 1, 10, 1, 11, 0, false}}, .Sale = 10, .Dealer = 1};
    k.Hardware.Answers[inner->HandleId] = {.Rows = {{"b", "2", 2, 20, 1, 12, 0, false}}, .Sale = 20, .Dealer = 2};
    k.Hardware.Answers[second->HandleId] = {.Rows = {{"c", "3", 4, 40, 1, 13, 0, false}}, .Sale = 40, .Dealer = 4};

    EXPECT_TRUE(k.Root.CheckFurniture(true, false));
    for (const TMainFrame *sash : {first, inner, second})
        EXPECT_EQ(k.Hardware.RequestsFor(sash->HandleId), 1);
    EXPECT_DOUBLE_EQ(k.Root.Price, 70);
    EXPECT_DOUBLE_EQ(k.Root.PurchaseSum, 7);
    EXPECT_EQ(k.Main.Log.first(), QStringLiteral("CheckFurniture начало"));
    EXPECT_EQ(k.Main.Log.last(), QStringLiteral("CheckFurniture конец"));

    k.Root.Price = k.Root.PurchaseSum = 0;
    k.Hardware.Requests.clear();
    EXPECT_TRUE(k.Root.CheckFurniture(true, false));
    EXPECT_TRUE(k.Hardware.Requests.empty());
    EXPECT_DOUBLE_EQ(k.Root.Price, 70) << "the stored lines, at the pairs (1, 0)";
}

// Without the price pass an unchanged sash with a handle and a handle height is not asked again;
// one without a handle component is asked at every check.
TEST(MainFrameKitCheck, AnUnchangedSashWithoutHandleIsAskedEveryTime)
{
    KitConstruction k;
    TMainFrame *with = k.Add(k.Root, TFrameKind::TurnL);
    TMainFrame *without = k.Add(k.Root, TFrameKind::TurnR);
    without->HandleId = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    EXPECT_EQ(k.Hardware.RequestsFor(with->HandleId), 1);
    EXPECT_EQ(k.Hardware.RequestsFor(0), 3);
    EXPECT_EQ(k.Root.Price, 0) << "no price pass";
}

// A refusal by the first sash stops the check: the later sash keeps its lines, and the refused
// one loses its lines and shows the message as an error; the log has the refusal line. Among a
// sash's own sashes a refusal stops only that level.
TEST(MainFrameKitCheck, ARefusalStopsOneLevel)
{
    KitConstruction k;
    TMainFrame *first = k.Add(k.Root, TFrameKind::TurnL);
    TMainFrame *second = k.Add(k.Root, TFrameKind::TurnR);
    second->TakeKitFromResult({.Rows = {{"c", "3", 4, 40, 1, 13, 0, false}}}, true);
    first->TakeKitFromResult({.Rows = {{"a", "1", 1, 10, 1, 11, 0, false}}}, true);
    k.Hardware.Answers[first->HandleId] = {.Refuse = true, .Message = QStringLiteral("Размер запрещён")};

    EXPECT_FALSE(k.Root.CheckFurniture(false, false));
    EXPECT_EQ(k.Hardware.RequestsFor(second->HandleId), 0);
    EXPECT_EQ(second->FurLines.size(), 1u);
    EXPECT_TRUE(first->FurLines.empty());
    EXPECT_TRUE(first->InfoLines.isEmpty());
    EXPECT_EQ(k.Window.Items[first].Text, QStringLiteral("Размер запрещён"));
    EXPECT_TRUE(k.Window.Items[first].Error);
    EXPECT_FALSE(k.Main.Log.contains(QStringLiteral("CheckFurniture конец")));
    EXPECT_TRUE(k.Main.Log.contains(QStringLiteral("CheckFurniture комплект получить не удалось конец")));
    const QString line = k.Main.Log.last();
    EXPECT_TRUE(line.startsWith(QStringLiteral("TopID="))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("height2=480.00/n, handle_height=300, HType=0, open_type=L")))
        << line.toStdString();

    KitConstruction n;
    TMainFrame *outer = n.Add(n.Root, TFrameKind::TurnL);
    TMainFrame *nested = n.Add(*outer, TFrameKind::TurnL);
    TMainFrame *nestedLater = n.Add(*outer, TFrameKind::TurnR);
    TMainFrame *later = n.Add(n.Root, TFrameKind::TurnR);
    n.Hardware.Answers[nested->HandleId].Refuse = true;
    EXPECT_TRUE(n.Root.CheckFurniture(false, false));
    EXPECT_EQ(n.Hardware.RequestsFor(nestedLater->HandleId), 0);
    EXPECT_EQ(n.Hardware.RequestsFor(later->HandleId), 1);
}

// The stulp leaves are asked first, with handle mode 0 and no stulp id; the others after them.
TEST(MainFrameKitCheck, StulpLeavesComeFirst)
{
    KitConstruction k;
    TMainFrame *active = k.Add(k.Root, TFrameKind::TurnL);
    active->HandleMode = TFittings::ModeMiddle;
    TMainFrame *leaf = k.Add(k.Root, TFrameKind::StulpR);
    EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    ASSERT_EQ(k.Hardware.Requests.size(), 2u);
    EXPECT_EQ(k.Hardware.Requests[0].HandleId, leaf->HandleId);
    EXPECT_EQ(k.Hardware.Requests[0].HandleMode, 0);
    EXPECT_EQ(k.Hardware.Requests[0].Link, 0);
    EXPECT_EQ(k.Hardware.Requests[0].Spare, 1) << "the leaf's stulp flag of its extents";
    EXPECT_EQ(k.Hardware.Requests[1].HandleId, active->HandleId);
    EXPECT_EQ(k.Hardware.Requests[1].HandleMode, TFittings::ModeMiddle);
    EXPECT_TRUE(k.Main.Log.contains(QStringLiteral("CheckFurniture получение комплекта для штульпов")));
}

// A transom is asked with its handle-side and bottom lengths exchanged, and its hinge-side and
// top lengths.
TEST(MainFrameKitCheck, ATransomPassesItsLengthsExchanged)
{
    KitConstruction k;
    TMainFrame *transom = k.Add(k.Root, TFrameKind::Transom);
    EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    ASSERT_EQ(k.Hardware.RequestsFor(transom->HandleId), 1);
    const TSashHardwareRequest &r = k.Hardware.Requests[0];
    EXPECT_EQ(r.BottomLength, 480);
    EXPECT_EQ(r.HandleSideLength, 880);
    EXPECT_EQ(r.TopLength, 480);
    EXPECT_EQ(r.HingeSideLength, 880);
    EXPECT_EQ(r.HandleHeight, 440);
}

// A handle height the module changes moves the handle there; the measures then differ, so the
// next check asks once more, and the one after does not.
TEST(MainFrameKitCheck, ADifferentHandleHeightMovesTheHandleAndAsksOnceMore)
{
    KitConstruction k;
    TMainFrame *sash = k.Add(k.Root, TFrameKind::TurnL);
    TImpost *handleBar = sash->Bars[2]; // the right bar
    ASSERT_EQ(handleBar->Fittings.size(), 1);
    handleBar->Prof.W2 = 0;
    handleBar->Fittings.first()->PosMode = TFittings::ModeFree;
    sash->HandleMode = TFittings::ModeFree;
    handleBar->HandleH = 200;
    k.Hardware.Answers[sash->HandleId].HandleHeight = 250;

    EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    EXPECT_DOUBLE_EQ(handleBar->HandleH, 250);
    EXPECT_EQ(handleBar->HandleHFixed, 1);
    EXPECT_GE(k.Window.Redraws, 1);
    EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    EXPECT_TRUE(k.Root.CheckFurniture(false, false));
    EXPECT_EQ(k.Hardware.RequestsFor(sash->HandleId), 2);
    EXPECT_EQ(handleBar->HandleHFixed, 0) << "an unchanged height clears the set-by-hand flag";
}
