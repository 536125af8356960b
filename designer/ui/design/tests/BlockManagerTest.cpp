#include "designer/model/MainFrame.h"
#include "designer/model/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/model/DesignMenu.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <QPointer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A connector with its ends and outline, noting what the block asks of it.
class FakeConnector final : public TBlockConnector {
public:
    FakeConnector(TGeoPoint start, TGeoPoint end, std::array<TGeoPoint, 4> corners)
        : Start(start), End(end), Corners(corners)
    {
    }
    TGeoPoint *StartPoint() override { return &Start; }
    TGeoPoint *EndPoint() override { return &End; }
    TGeoPoint Corner(int i) const override { return Corners[size_t(i)]; }
    void ClearLinks() override { Links.clear(); }
    void LinkPoint(const TBlockPointEntry &entry) override { Links.push_back(entry); }
    void RemoveLinksTo(TMainFrame *) override {}
    void Move(TGeoPoint v) override
    {
        Start = {Start.X + v.X, Start.Y + v.Y};
        End = {End.X + v.X, End.Y + v.Y};
        Moved.push_back(v);
    }

    TGeoPoint Start, End;
    std::array<TGeoPoint, 4> Corners;
    std::vector<TBlockPointEntry> Links;
    std::vector<TGeoPoint> Moved;
};

std::unique_ptr<TMainFrame> Rectangle(double w = 1000, double h = 800)
{
    return TMainFrame::CreateFromContour(w, h, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
}

TBlockSizeLine *AddLine(TBlockManager &block, uint8_t flags, double start, double end, double cross)
{
    auto line = std::make_unique<TBlockSizeLine>(start, cross, flags, block.Scale, &block);
    line->End = end;
    return block.SizeLines.append(std::move(line));
}

struct BlockTest : testing::Test {
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    TBlockManager Block{nullptr};
};

QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

} // namespace

TEST_F(BlockTest, SizeLineStreamGoldenBytesAndRoundTrip)
{
    EXPECT_EQ(Block.SaveSizeLines(), Hex("00000000" "0000000000000440"));

    Block.Scale = 2.5;
    TBlockSizeLine *a = AddLine(Block, 1, 0, 100, 10);
    a->Value = 250;
    TBlockSizeLine *b = AddLine(Block, 6, 400, 1000, -30);
    b->Value = 600;
    const QByteArray expected = Hex("02000000" "0000000000000440"
                                    "01" "0000000000002440" "0000000000406f40" "0000000000000000" "0000000000005940"
                                    "06" "0000000000003ec0" "0000000000c08240" "0000000000007940" "0000000000408f40");
    const QByteArray bytes = Block.SaveSizeLines();
    ASSERT_EQ(bytes.size(), 78);
    EXPECT_EQ(bytes, expected);

    TBlockManager copy(nullptr);
    copy.Scale = 1;
    copy.LoadSizeLines(bytes);
    EXPECT_EQ(copy.Scale, 2.5);
    ASSERT_EQ(copy.SizeLines.size(), 2);
    EXPECT_EQ(copy.SizeLines[1]->Flags, 6);
    EXPECT_EQ(copy.SizeLines[1]->Start, 400);
    EXPECT_EQ(copy.SizeLines[1]->End, 1000);
    EXPECT_EQ(copy.SizeLines[1]->Cross, -30);
    EXPECT_EQ(copy.SizeLines[1]->Value, 600);
    EXPECT_EQ(copy.SizeLines[0]->HasValue, 1);
    EXPECT_EQ(copy.SaveSizeLines(), bytes);

    // An empty stream removes the lines and still takes the scale.
    copy.LoadSizeLines(Hex("00000000" "0000000000002440"));
    EXPECT_TRUE(copy.SizeLines.isEmpty());
    EXPECT_EQ(copy.Scale, 10);
}

TEST_F(BlockTest, DamagedSizeLineStreamIsRefusedAndTheBlockKeepsItsState)
{
    const QByteArray record = Hex("01" "0000000000002440" "0000000000406f40" "0000000000000000" "0000000000005940");
    const QByteArray scale10 = Hex("0000000000002440");
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"no scale", Hex("00000000")},
        {"count beyond the records", Hex("02000000") + scale10 + record},
        {"huge count", Hex("ffffff7f") + scale10 + record},
        {"negative count", Hex("ffffffff") + scale10},
        {"record cut short", Hex("01000000") + scale10 + record.left(32)},
        {"unknown kind", Hex("01000000") + scale10 + Hex("03") + record.mid(1)},
        {"kind zero", Hex("01000000") + scale10 + Hex("00") + record.mid(1)},
    };
    std::unique_ptr<TMainFrame> frame = Rectangle();
    TGeoPoint base{0, 0};
    Block.LinkFrame(frame.get());
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{&base, {50, 60}, {}, frame.get()}));
    AddLine(Block, 2, 5, 7, 9)->Value = 3;
    const QByteArray before = Block.SaveSizeLines();
    for (const Case &c : cases) {
        EXPECT_THROW(Block.LoadSizeLines(c.bytes), vh::bin::FormatError) << c.name;
        EXPECT_EQ(Block.SaveSizeLines(), before) << c.name;
        EXPECT_EQ(Block.Placements[0]->Placement.X, 50) << c.name;
        EXPECT_EQ(base.X, 0) << c.name;
    }
    Block.ForgetFrame(frame.get());
}

TEST_F(BlockTest, ArrangeLinksLinePointsAndConnectors)
{
    // The points of the block: the ends of two connectors.
    auto *c1 = static_cast<FakeConnector *>(Block.Connectors.append(
        std::make_unique<FakeConnector>(TGeoPoint{100, 50}, TGeoPoint{100, 80}, std::array<TGeoPoint, 4>{})));
    auto *c2 = static_cast<FakeConnector *>(Block.Connectors.append(
        std::make_unique<FakeConnector>(TGeoPoint{300, 50}, TGeoPoint{300, 90}, std::array<TGeoPoint, 4>{})));
    TBlockSizeLine *h1 = AddLine(Block, 1, 0, 100, -40);
    TBlockSizeLine *h2 = AddLine(Block, 5, 0, 100, -80);
    TBlockSizeLine *hOther = AddLine(Block, 1, 100, 300, -40);
    TBlockSizeLine *v = AddLine(Block, 2, 50, 90, -40);
    TBlockSizeLine *none = AddLine(Block, 1, 0, 200, -40);
    h1->LinkedPoints.append(TBlockPointEntry{});

    Block.Arrange();
    struct Expect {
        const TBlockSizeLine *line;
        std::vector<const TGeoPoint *> points;
    } expects[] = {
        {h1, {&c1->Start, &c1->End}},
        {h2, {&c1->Start, &c1->End}},
        {hOther, {&c2->Start, &c2->End}},
        {v, {&c1->Start, &c2->Start}},
        {none, {}},
    };
    for (const Expect &e : expects) {
        std::vector<const TGeoPoint *> got;
        for (const TBlockPointEntry &entry : e.line->LinkedPoints)
            got.push_back(entry.Pnt);
        std::vector<const TGeoPoint *> want = e.points;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << int(e.line->Flags) << " " << e.line->Start;
    }
    ASSERT_EQ(Block.XIndex.size(), 4u);
    EXPECT_TRUE(std::is_sorted(Block.YIndex.begin(), Block.YIndex.end(),
                               [](const auto &a, const auto &b) { return a.Pnt->Y < b.Pnt->Y; }));
    // Connectors link no connector ends.
    EXPECT_TRUE(c1->Links.empty());

    // Without constructions and connectors both indexes go and the placements stay.
    TGeoPoint base{1, 2};
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{&base, {7, 8}, {3, 3}, nullptr}));
    Block.Connectors.clear();
    Block.Arrange();
    EXPECT_TRUE(Block.XIndex.empty());
    EXPECT_TRUE(Block.YIndex.empty());
    EXPECT_TRUE(h1->LinkedPoints.isEmpty());
    EXPECT_EQ(Block.Placements[0]->Placement.X, 7);
    EXPECT_EQ(Block.Placements[0]->Offset.X, 3);

    // With no order open nothing is touched.
    h1->LinkedPoints.append(TBlockPointEntry{});
    Main.NoOrder = true;
    Block.Arrange();
    EXPECT_EQ(h1->LinkedPoints.size(), 1);
}

TEST_F(BlockTest, ConnectorLinksOnlyConstructionsThatTouchItBetweenItsCorners)
{
    std::unique_ptr<TMainFrame> left = Rectangle();
    std::unique_ptr<TMainFrame> far = Rectangle();
    std::vector<TSizeRef> leftPoints = PointsOf(*left);
    ASSERT_FALSE(leftPoints.empty());
    Extended right = leftPoints.front().Pnt->X, top = leftPoints.front().Pnt->Y, bottom = top;
    for (const TSizeRef &r : leftPoints) {
        right = std::max(right, r.Pnt->X);
        top = std::min(top, r.Pnt->Y);
        bottom = std::max(bottom, r.Pnt->Y);
    }
    // The far construction lies on the connector's side lines but beyond its corners.
    far->Move({0, bottom - top + 500});
    Block.LinkFrame(left.get());
    Block.LinkFrame(far.get());
    const double w = 20;
    auto *c = static_cast<FakeConnector *>(Block.Connectors.append(std::make_unique<FakeConnector>(
        TGeoPoint{right + w / 2, top}, TGeoPoint{right + w / 2, bottom},
        std::array<TGeoPoint, 4>{TGeoPoint{right, top}, TGeoPoint{right + w, top}, TGeoPoint{right + w, bottom},
                                 TGeoPoint{right, bottom}})));
    Block.Arrange();

    size_t onRight = 0;
    for (const TSizeRef &r : leftPoints)
        if (std::fabs(r.Pnt->X - right) < 1e-7)
            ++onRight;
    ASSERT_GT(onRight, 0u);
    EXPECT_EQ(c->Links.size(), onRight);
    for (const TBlockPointEntry &e : c->Links) {
        EXPECT_EQ(GetRootFrame(e.Bar->Owner), left.get());
        EXPECT_NEAR(double(e.Pnt->X), double(right), 1e-7);
    }
    // Beyond the ends of both sides, a corner within 0.00001 of a point is still enough.
    struct CornerCase {
        double gap;
        bool linked;
    } corners[] = {{0.000005, true}, {0.0001, false}};
    for (const CornerCase &cc : corners) {
        c->Corners = {TGeoPoint{right, top - cc.gap}, TGeoPoint{right + w, top - cc.gap},
                      TGeoPoint{right + w, top - 1}, TGeoPoint{right, top - 1}};
        Block.Arrange();
        EXPECT_EQ(!c->Links.empty(), cc.linked) << cc.gap;
        for (const TBlockPointEntry &e : c->Links)
            EXPECT_EQ(GetRootFrame(e.Bar->Owner), left.get());
    }
    Block.ForgetFrame(left.get());
    Block.ForgetFrame(far.get());
}

TEST_F(BlockTest, MoveBlockMovesConstructionsAndConnectorsButNotTheLines)
{
    std::unique_ptr<TMainFrame> frame = Rectangle();
    const TGeoPoint before = *PointsOf(*frame).front().Pnt;
    Block.LinkFrame(frame.get());
    auto *c = static_cast<FakeConnector *>(Block.Connectors.append(
        std::make_unique<FakeConnector>(TGeoPoint{0, 0}, TGeoPoint{0, 10}, std::array<TGeoPoint, 4>{})));
    TBlockSizeLine *line = AddLine(Block, 1, 0, 100, 5);
    Block.MoveBlock(30, -20);
    const TGeoPoint after = *PointsOf(*frame).front().Pnt;
    EXPECT_NEAR(double(after.X - before.X), 30, 1e-9);
    EXPECT_NEAR(double(after.Y - before.Y), -20, 1e-9);
    ASSERT_EQ(c->Moved.size(), 1u);
    EXPECT_EQ(c->Start.X, 30);
    EXPECT_EQ(line->Start, 0);
    EXPECT_EQ(line->Cross, 5);
    Block.ForgetFrame(frame.get());
}

TEST_F(BlockTest, RestorePlacementsPutsBasePointsOnTheirPlacements)
{
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle(600, 600);
    Block.Scale = 5;
    TGeoPoint *baseA = PointsOf(*a).front().Pnt;
    TGeoPoint *baseB = PointsOf(*b).front().Pnt;
    Block.LinkFrame(a.get());
    Block.LinkFrame(b.get());
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{baseA, {100, 200}, {}, a.get()}));
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{baseB, {400, 200}, {}, b.get()}));
    Block.RestorePlacements();
    EXPECT_NEAR(double(baseA->X), 100, 1e-9);
    EXPECT_NEAR(double(baseA->Y), 200, 1e-9);
    EXPECT_NEAR(double(baseB->X), 400, 1e-9);
    EXPECT_EQ(a->Scale, 5);
    EXPECT_EQ(b->Scale, 5);
    EXPECT_EQ(a->ShownInOwnerWindow, 1);
    EXPECT_EQ(Block.ViewMode & 1, 1);
    Block.ForgetFrame(a.get());
    Block.ForgetFrame(b.get());
}

TEST_F(BlockTest, FindFrameAtAndBlockKind)
{
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle();
    Block.LinkFrame(a.get());
    Block.LinkFrame(b.get());
    EXPECT_EQ(Block.FindFrameAt(b->Bars[0]), b.get());
    EXPECT_EQ(Block.FindFrameAt(nullptr), nullptr);
    // Without an element: the first construction with a selected opening.
    ASSERT_FALSE(b->Planes.isEmpty());
    b->Planes[0]->Selected = 1;
    EXPECT_EQ(Block.FindFrameAt(nullptr), b.get());
    Main.NoOrder = true;
    EXPECT_EQ(Block.FindFrameAt(b->Bars[0]), nullptr);
    Main.NoOrder = false;
    // A position window has no block kind.
    b->OpeningType = TOpeningType::BalconyDoor;
    EXPECT_EQ(Block.GetBlockKind(), 0);
    Block.ForgetFrame(a.get());
    Block.ForgetFrame(b.get());
}

TEST(BlockSizeLine, DrawingEditingAndGeometry)
{
    TBlockSizeLine line(10, 50, TBlockSizeLine::AlongX, 2.5, nullptr);
    line.End = 110;
    vh::gdi::RecordingDeviceContext dc;
    const vh::gdi::Font vertical{QStringLiteral("Times New Roman"), 20, 700, 900};
    const vh::gdi::Font horizontal{QStringLiteral("Times New Roman"), 20, 700};
    line.Draw(&dc, vertical, horizontal);
    ASSERT_FALSE(dc.calls().empty());
    EXPECT_EQ(dc.calls().back().text, QStringLiteral("---"));
    EXPECT_EQ(dc.calls().back().state.font, horizontal);
    line.HasValue = 1;
    line.Value = 1234.4;
    dc.clear();
    line.Draw(&dc, vertical, horizontal);
    EXPECT_EQ(dc.calls().back().text, QStringLiteral("1234"));

    for (char16_t key : {u'a', u'-', u'.', u' '}) {
        char16_t k = key;
        line.EditKeyPress(k);
        EXPECT_EQ(k, 0) << int(key);
    }
    for (char16_t key : {u'0', u'9', char16_t(8), char16_t(13)}) {
        char16_t k = key;
        line.EditKeyPress(k);
        EXPECT_EQ(k, key) << int(key);
    }

    // Mirrored about the vertical x = 200, the start lands right of the end.
    const TGeoLine axis{1, 0, -200};
    line.Mirror(axis);
    EXPECT_DOUBLE_EQ(line.Start, 390);
    EXPECT_DOUBLE_EQ(line.End, 290);
    EXPECT_GT(line.Start, line.End);
    TBlockSizeLine vline(10, 50, TBlockSizeLine::AlongY, 2.5, nullptr);
    vline.End = 110;
    vline.Mirror(axis);
    EXPECT_EQ(vline.Start, 10);
    EXPECT_EQ(vline.End, 110);

    // From 2.5 to 5 mm per unit about (0, 0): the ends come to half the distance.
    vline.Rescale({0, 0}, 5);
    EXPECT_DOUBLE_EQ(vline.Start, 5);
    EXPECT_DOUBLE_EQ(vline.End, 55);
    EXPECT_DOUBLE_EQ(vline.Cross, 25);
    EXPECT_EQ(vline.Scale, 5);
    vline.Move(3, 4);
    EXPECT_DOUBLE_EQ(vline.Start, 9);
    EXPECT_DOUBLE_EQ(vline.Cross, 28);
}

TEST_F(BlockTest, OnlyAPositionWindowsManagerDestroysItsConstructions)
{
    FakeDesignWindow position;
    std::unique_ptr<TMainFrame> own = Rectangle();
    std::unique_ptr<TMainFrame> linked = Rectangle();
    own->OwnerForm = &position;
    linked->OwnerForm = &position;
    TMainFrame *ownFrame = own.get();
    {
        TBlockManager manager(nullptr);
        manager.AddFrame(std::move(own));
        manager.LinkFrame(linked.get());
    }
    EXPECT_EQ(position.RemovedFrames, std::vector<TMainFrame *>{ownFrame});
    linked.reset();
    EXPECT_EQ(position.RemovedFrames.size(), 2u);
}

TEST_F(BlockTest, BlockKindOfABlockWindow)
{
    TDesignParams params;
    params.Mat = 1;
    params.BlockPosition = 1;
    TForm2 window(nullptr, params);
    TBlockManager &block = *window.BlockManager;
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle();
    block.LinkFrame(a.get());
    block.LinkFrame(b.get());
    using T = TOpeningType;
    struct Case {
        T a, b;
        uint8_t kind;
    } cases[] = {
        {T::WindowSash, T::WindowSash, 1}, {T::WindowSash, T::None, 1},       {T::WindowSash, T::BalconyDoor, 2},
        {T::BalconyDoor, T::None, 2},      {T::LightDoor, T::WindowSash, 3},  {T::EntranceDoor, T::None, 3},
        {T::BalconyDoor, T::LightDoor, 0}, {T::BalconyDoor, T::EntranceDoor, 0}, {T::None, T::None, 0},
    };
    for (const Case &c : cases) {
        a->OpeningType = c.a;
        b->OpeningType = c.b;
        EXPECT_EQ(block.GetBlockKind(), c.kind) << int(c.a) << " " << int(c.b);
    }
    block.ForgetFrame(a.get());
    block.ForgetFrame(b.get());
}

TEST_F(BlockTest, GoToPositionPressesTheButtonOfTheConstructionsOwnWindow)
{
    TDesignParams params;
    params.Mat = 1;
    TForm2 position(nullptr, params);
    bool released = false;
    auto button = std::make_unique<FakeSpeedPos>(3, 1, &released);
    FakeSpeedPos *pressed = button.get();
    position.PositionButton = std::move(button);
    params.BlockPosition = 1;
    TForm2 block(nullptr, params);
    std::unique_ptr<TMainFrame> frame = Rectangle();
    frame->OwnerForm = &position;

    block.PopupMenu1().Tag = frame->Bars[0];
    block.miGoToPosClick();
    EXPECT_EQ(pressed->Presses, 1);
    block.PopupMenu1().Tag = std::monostate{};
    block.miGoToPosClick();
    EXPECT_EQ(pressed->Presses, 1);
    frame->OwnerForm = nullptr;
}
