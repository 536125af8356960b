/*
 * Exercises the block manager, which holds constructions, the connectors between them and the
 * dimension lines around them, and the lines' own geometry, drawing and typing. A test fills a
 * manager directly or through a window; Arrange then links points to lines and connectors,
 * BuildLayoutCells turns lines into cells, and mouse calls and painting work on both. Fakes and
 * recording contexts note what the manager does. NoOrder on the main window switches many of its
 * operations off. A local construction linked to a manager that outlives it is taken out with
 * ForgetFrame before it dies.
 */
#include "designer/ui/design/block/BlockManager.h"
#include "designer/model/DesignMenu.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/LineSizeEdit.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A connector with its ends and outline, noting what the block asks of it.
class FakeConnector final : public TBlockConnector {
public:
    // The outline is passed in rather than derived from the ends, so a test can place corners
    // independently of Start and End, or pass {} where the outline plays no part.
    FakeConnector(TGeoPoint start, TGeoPoint end, std::array<TGeoPoint, 4> corners)
        : Start(start), End(end), Corners(corners)
    {
    }
    ~FakeConnector() override
    {
        // An empty std::function throws when called, and a throw out of a destructor ends the
        // program, so connectors without a hook must skip the call.
        if (OnDestroy)
            OnDestroy();
    }
    // Hands out the address of its own field. The links that Arrange records can therefore be
    // compared by address with &c->Start and &c->End, but such an entry is good just as long as
    // the connector lives.
    TGeoPoint *StartPoint() override { return &Start; }
    TGeoPoint *EndPoint() override { return &End; }
    TGeoPoint Corner(int i) const override { return Corners[size_t(i)]; }
    // Links reflects the latest Arrange because the block clears before it links. The corner cases
    // below rely on this: a link made in one pass has to be gone in the next.
    void ClearLinks() override { Links.clear(); }
    void LinkPoint(const TBlockPointEntry &entry) override { Links.push_back(entry); }
    void RemoveLinksTo(TMainFrame *) override {}
    void Move(TGeoPoint v) override
    {
        // Shifts the two ends and leaves Corners where the test put them. The vector is noted as
        // well, so a test can tell one move by (30, -20) from several that add up to it.
        Start = {Start.X + v.X, Start.Y + v.Y};
        End = {End.X + v.X, End.Y + v.Y};
        Moved.push_back(v);
    }
    void Rescale(TGeoPoint, double) override {}
    void Mirror(const TGeoLine &, TGeoPoint) override {}
    void Draw(vh::gdi::DeviceContext *) override { ++Draws; }
    // Takes a press at one exact pixel and ignores the third argument. With Takes unset it refuses
    // all presses, so a connector stays out of the mouse handling unless a test asks for it.
    bool HitTest(int x, int y, int) override { return Takes && x == Takes->X && y == Takes->Y; }

    TGeoPoint Start, End;
    int Draws = 0;
    std::optional<TGeoPoint> Takes; // the one press it takes
    std::array<TGeoPoint, 4> Corners;
    std::vector<TBlockPointEntry> Links;
    std::vector<TGeoPoint> Moved;
    // Runs while the connector is being destroyed, which lets a test look at the state of other
    // objects at that moment and so check the order of destruction.
    std::function<void()> OnDestroy;
};

std::unique_ptr<TMainFrame> Rectangle(double w = 1000, double h = 800)
{
    // The caller owns the construction. LinkFrame leaves it that way, while AddFrame takes the
    // ownership over. Tests that need a known size, such as the points of two different frames,
    // pass their own width and height.
    return TMainFrame::CreateFromContour(w, h, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
}

TBlockSizeLine *AddLine(TBlockManager &block, uint8_t flags, double start, double end, double cross)
{
    // The line takes the block's scale at this moment, so a test that wants another scale sets
    // Block.Scale first. The constructor has no parameter for the end, which is filled in
    // afterwards. The returned pointer is borrowed: SizeLines owns the line, and clearing the list
    // destroys it.
    auto line = std::make_unique<TBlockSizeLine>(start, cross, flags, block.Scale, &block);
    line->End = end;
    return block.SizeLines.append(std::move(line));
}

struct BlockTest : testing::Test {
    // Members are built from top to bottom and destroyed in reverse, so the main window and the
    // profiles exist before Block and outlive it. Tests set Main.NoOrder to act as if no order
    // were open.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    // Has no window of its own. Tests that need a block window build a TForm2 and use its
    // BlockManager instead.
    TBlockManager Block{nullptr};
};

// Neighbouring string literals are joined by the compiler before the call, so the tests can split
// the text at field borders for reading.
QByteArray Hex(const char *text) { return QByteArray::fromHex(text); }

} // namespace

TEST_F(BlockTest, SizeLineStreamGoldenBytesAndRoundTrip)
{
    // With no lines the stream is the header alone: a 32-bit count of 0, then the scale as a
    // double. The bytes 0000000000000440 are 2.5 in little-endian order, the scale a new manager
    // starts with.
    EXPECT_EQ(Block.SaveSizeLines(), Hex("00000000" "0000000000000440"));

    Block.Scale = 2.5;
    TBlockSizeLine *a = AddLine(Block, 1, 0, 100, 10);
    a->Value = 250;
    TBlockSizeLine *b = AddLine(Block, 6, 400, 1000, -30);
    b->Value = 600;
    // After the header come records of 33 bytes: one byte of flags, then Cross, Value, Start and
    // End as little-endian doubles. The first record reads 1, 10, 250, 0, 100. Stored data depends
    // on this order, which differs from the order of AddLine's arguments.
    const QByteArray expected = Hex("02000000" "0000000000000440"
                                    "01" "0000000000002440" "0000000000406f40" "0000000000000000" "0000000000005940"
                                    "06" "0000000000003ec0" "0000000000c08240" "0000000000007940" "0000000000408f40");
    const QByteArray bytes = Block.SaveSizeLines();
    // 4 bytes of count, 8 of scale and two records of 33 make 78. The size is asserted first so
    // that a wrong length shows up plainly instead of as a long byte difference.
    ASSERT_EQ(bytes.size(), 78);
    EXPECT_EQ(bytes, expected);

    TBlockManager copy(nullptr);
    // Set away from the starting 2.5, so that finding 2.5 afterwards proves the scale came from
    // the stream.
    copy.Scale = 1;
    copy.LoadSizeLines(bytes);
    EXPECT_EQ(copy.Scale, 2.5);
    ASSERT_EQ(copy.SizeLines.size(), 2);
    EXPECT_EQ(copy.SizeLines[1]->Flags, 6);
    EXPECT_EQ(copy.SizeLines[1]->Start, 400);
    EXPECT_EQ(copy.SizeLines[1]->End, 1000);
    EXPECT_EQ(copy.SizeLines[1]->Cross, -30);
    EXPECT_EQ(copy.SizeLines[1]->Value, 600);
    // The record has no field for HasValue. Loading a line whose stored value is 250 turns it on,
    // although the saved line never had it set here.
    EXPECT_EQ(copy.SizeLines[0]->HasValue, 1);
    EXPECT_EQ(copy.SaveSizeLines(), bytes);

    // An empty stream removes the lines and still takes the scale.
    copy.LoadSizeLines(Hex("00000000" "0000000000002440"));
    EXPECT_TRUE(copy.SizeLines.isEmpty());
    EXPECT_EQ(copy.Scale, 10);
}

TEST_F(BlockTest, DamagedSizeLineStreamIsRefusedAndTheBlockKeepsItsState)
{
    // A valid record to damage: flags 1, Cross 10, Value 250, Start 0, End 100. The cases below
    // cut it at its field borders: flags at byte 0, Cross at 1, Value at 9, Start at 17 and End at
    // 25.
    const QByteArray record = Hex("01" "0000000000002440" "0000000000406f40" "0000000000000000" "0000000000005940");
    const QByteArray scale10 = Hex("0000000000002440");
    // Each case spoils one thing and leaves the rest valid, so a failure points at a single check.
    // For instance, left(32) drops the last byte of a 33-byte record, and e9030000 is a count of
    // 1001 backed by 1001 good records, so it is the number of lines that is refused, not a
    // shortage of bytes.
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
        {"more lines than a block holds", Hex("e9030000") + scale10 + record.repeated(1001)},
        {"scale not a number", Hex("00000000" "000000000000f87f")},
        {"scale zero", Hex("00000000" "0000000000000000")},
        {"negative scale", Hex("00000000" "00000000000024c0")},
        {"infinite cross", Hex("01000000") + scale10 + Hex("01" "000000000000f07f") + record.mid(9)},
        {"start far beyond the int range",
         Hex("01000000") + scale10 + record.left(17) + Hex("0000000000a0f443") + record.mid(25)},
        {"end not a number", Hex("01000000") + scale10 + record.left(25) + Hex("000000000000f8ff")},
        {"value not a number", Hex("01000000") + scale10 + record.left(9) + Hex("000000000000f87f") + record.mid(17)},
    };
    std::unique_ptr<TMainFrame> frame = Rectangle();
    TGeoPoint base{0, 0};
    Block.LinkFrame(frame.get());
    // Gives the block a placement whose base point lies elsewhere, at (0, 0) against (50, 60). If
    // a refused load restored placements or rewrote them from the base points, one of the two
    // would change.
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{&base, {50, 60}, {}, frame.get()}));
    AddLine(Block, 2, 5, 7, 9)->Value = 3;
    // The state is compared in its saved form, which covers the scale, the number of lines and the
    // stored fields of each line in one go.
    const QByteArray before = Block.SaveSizeLines();
    for (const Case &c : cases) {
        // The stream has to be checked in full before the block is changed. Replacing lines while
        // still reading would lose the old ones when a later record proves bad.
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
    // A line along X takes the points whose X equals its End, so 0 to 100 links both ends of c1
    // and 100 to 300 both ends of c2. A line along Y goes by its Start: 50 to 90 links the two
    // points at Y 50. The line ending at 200 finds no point.
    TBlockSizeLine *h1 = AddLine(Block, 1, 0, 100, -40);
    TBlockSizeLine *h2 = AddLine(Block, 5, 0, 100, -80);
    TBlockSizeLine *hOther = AddLine(Block, 1, 100, 300, -40);
    TBlockSizeLine *v = AddLine(Block, 2, 50, 90, -40);
    TBlockSizeLine *none = AddLine(Block, 1, 0, 200, -40);
    // A stale entry, put in to show that Arrange empties the links before filling them. Left in
    // place, it would make three entries where two are expected.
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
    // Both lists are sorted by address before the comparison, because the order in which Arrange
    // links points of equal coordinate is not part of the rule being tested.
    for (const Expect &e : expects) {
        std::vector<const TGeoPoint *> got;
        for (const TBlockPointEntry &entry : e.line->LinkedPoints)
            got.push_back(entry.Pnt);
        std::vector<const TGeoPoint *> want = e.points;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << int(e.line->Flags) << " " << e.line->Start;
    }
    // Two connectors with two ends each give four points. The Y index has to be in ascending order
    // of Y; points of equal Y, such as the two at 50, may stand either way round.
    ASSERT_EQ(Block.XIndex.size(), 4u);
    EXPECT_TRUE(std::is_sorted(Block.YIndex.begin(), Block.YIndex.end(),
                               [](const auto &a, const auto &b) { return a.Pnt->Y < b.Pnt->Y; }));
    // Connectors link no connector ends.
    EXPECT_TRUE(c1->Links.empty());

    // Without constructions and connectors both indexes go and the placements stay.
    TGeoPoint base{1, 2};
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{&base, {7, 8}, {3, 3}, nullptr}));
    // Destroys the connectors whose ends the indexes and lines still point at. The Arrange that
    // follows is what drops those pointers, so it has to come before anything reads the links
    // again.
    Block.Connectors.clear();
    Block.Arrange();
    EXPECT_TRUE(Block.XIndex.empty());
    EXPECT_TRUE(Block.YIndex.empty());
    // A line's links are cleared even when there are no points left to search.
    EXPECT_TRUE(h1->LinkedPoints.isEmpty());
    EXPECT_EQ(Block.Placements[0]->Placement.X, 7);
    EXPECT_EQ(Block.Placements[0]->Offset.X, 3);

    // With no order open nothing is touched.
    h1->LinkedPoints.append(TBlockPointEntry{});
    Main.NoOrder = true;
    Block.Arrange();
    // The extra entry surviving shows that Arrange returns before its clearing step when no order
    // is open.
    EXPECT_EQ(h1->LinkedPoints.size(), 1);
}

TEST_F(BlockTest, ConnectorLinksOnlyConstructionsThatTouchItBetweenItsCorners)
{
    std::unique_ptr<TMainFrame> left = Rectangle();
    std::unique_ptr<TMainFrame> far = Rectangle();
    std::vector<TSizeRef> leftPoints = PointsOf(*left);
    ASSERT_FALSE(leftPoints.empty());
    // Starts from the first point and widens over all of them, so the test works from the real
    // extent of the construction and not from the width and height it was made with.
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
    // The connector is 20 wide and stands against the right side of the first construction: its
    // left side lies on X = right, and its axis, where the ends are, is 10 further out.
    auto *c = static_cast<FakeConnector *>(Block.Connectors.append(std::make_unique<FakeConnector>(
        TGeoPoint{right + w / 2, top}, TGeoPoint{right + w / 2, bottom},
        std::array<TGeoPoint, 4>{TGeoPoint{right, top}, TGeoPoint{right + w, top}, TGeoPoint{right + w, bottom},
                                 TGeoPoint{right, bottom}})));
    Block.Arrange();

    size_t onRight = 0;
    // The expected number is counted from the points themselves, with a small tolerance because
    // the coordinates are floating point.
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
        // The distance from the connector's nearest corners to the top of the construction. Both
        // sides now lie wholly above it, so no point falls between the corners and just the
        // closeness of a corner can make a link: 0.000005 is within 0.00001, 0.0001 is not.
        double gap;
        bool linked;
    } corners[] = {{0.000005, true}, {0.0001, false}};
    for (const CornerCase &cc : corners) {
        c->Corners = {TGeoPoint{right, top - cc.gap}, TGeoPoint{right + w, top - cc.gap},
                      TGeoPoint{right + w, top - 1}, TGeoPoint{right, top - 1}};
        // Runs again on the same connector. In the second case the links of the first have to be
        // cleared for the list to be empty.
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
    // Copied by value, since the pointer leads to the point that MoveBlock is about to shift.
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
    // Dimension lines keep their position when the contents move; a caller that wants them to
    // follow has to move them itself.
    EXPECT_EQ(line->Start, 0);
    EXPECT_EQ(line->Cross, 5);
    Block.ForgetFrame(frame.get());
}

TEST_F(BlockTest, RestorePlacementsPutsBasePointsOnTheirPlacements)
{
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle(600, 600);
    // Differs from the scale a new manager starts with, so that the frames' Scale of 5 below can
    // be traced to the block handing its own scale on.
    Block.Scale = 5;
    TGeoPoint *baseA = PointsOf(*a).front().Pnt;
    TGeoPoint *baseB = PointsOf(*b).front().Pnt;
    Block.LinkFrame(a.get());
    Block.LinkFrame(b.get());
    // Each placement ties a base point inside a construction to the position it should have.
    // RestorePlacements shifts the whole construction until the two agree, so the pointer must
    // belong to the frame named in the same entry.
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{baseA, {100, 200}, {}, a.get()}));
    Block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{baseB, {400, 200}, {}, b.get()}));
    Block.RestorePlacements();
    EXPECT_NEAR(double(baseA->X), 100, 1e-9);
    EXPECT_NEAR(double(baseA->Y), 200, 1e-9);
    EXPECT_NEAR(double(baseB->X), 400, 1e-9);
    EXPECT_EQ(a->Scale, 5);
    EXPECT_EQ(b->Scale, 5);
    // Besides moving the constructions, the call marks them as shown in the block's window and
    // turns on the lowest view bit.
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
    // An element is traced to the construction that contains it. With neither an element nor a
    // selected opening there is nothing to go by, and the answer is null.
    EXPECT_EQ(Block.FindFrameAt(b->Bars[0]), b.get());
    EXPECT_EQ(Block.FindFrameAt(nullptr), nullptr);
    // Without an element: the first construction with a selected opening.
    ASSERT_FALSE(b->Planes.isEmpty());
    b->Planes[0]->Selected = 1;
    EXPECT_EQ(Block.FindFrameAt(nullptr), b.get());
    Main.NoOrder = true;
    EXPECT_EQ(Block.FindFrameAt(b->Bars[0]), nullptr);
    // Put back before the next check, so that the 0 from GetBlockKind is not simply the effect of
    // a closed order.
    Main.NoOrder = false;
    // A position window has no block kind.
    b->OpeningType = TOpeningType::BalconyDoor;
    EXPECT_EQ(Block.GetBlockKind(), 0);
    Block.ForgetFrame(a.get());
    Block.ForgetFrame(b.get());
}

TEST(BlockSizeLine, DrawingEditingAndGeometry)
{
    // Arguments are start, cross position, flags, scale and owning block. A null block is enough
    // here because drawing, key filtering and geometry need no window.
    TBlockSizeLine line(10, 50, TBlockSizeLine::AlongX, 2.5, nullptr);
    line.End = 110;
    vh::gdi::RecordingDeviceContext dc;
    const vh::gdi::Font vertical{QStringLiteral("Times New Roman"), 20, 700, 900};
    const vh::gdi::Font horizontal{QStringLiteral("Times New Roman"), 20, 700};
    line.Draw(&dc, vertical, horizontal);
    ASSERT_FALSE(dc.calls().empty());
    // The last recorded call is the text. A line without a value shows dashes, and a line along X
    // uses the horizontal font, not the one turned by 90 degrees (escapement 900).
    EXPECT_EQ(dc.calls().back().text, QStringLiteral("---"));
    EXPECT_EQ(dc.calls().back().state.font, horizontal);
    line.HasValue = 1;
    line.Value = 1234.4;
    dc.clear();
    line.Draw(&dc, vertical, horizontal);
    // The text is in whole millimetres, while Value keeps its fraction.
    EXPECT_EQ(dc.calls().back().text, QStringLiteral("1234"));

    // A refused key is set to 0 through the reference and an accepted one is left as it is. Digits
    // pass, and so do 8 and 13, which are Backspace and Enter. The point is refused, so sizes are
    // typed as whole numbers.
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
    // The ends of a line along Y are Y coordinates, which a mirror about a vertical axis leaves
    // alone.
    EXPECT_EQ(vline.Start, 10);
    EXPECT_EQ(vline.End, 110);

    // From 2.5 to 5 mm per unit about (0, 0): the ends come to half the distance.
    vline.Rescale({0, 0}, 5);
    EXPECT_DOUBLE_EQ(vline.Start, 5);
    EXPECT_DOUBLE_EQ(vline.End, 55);
    EXPECT_DOUBLE_EQ(vline.Cross, 25);
    EXPECT_EQ(vline.Scale, 5);
    // For a line along Y the Y shift goes to Start and End and the X shift to Cross: 5 + 4 = 9 and
    // 25 + 3 = 28.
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
    // Kept for comparing addresses after the manager has destroyed the construction; it must not
    // be dereferenced by then.
    TMainFrame *ownFrame = own.get();
    size_t removedBeforeConnectors = 0;
    {
        // Lives in an inner scope, so that its destructor runs before the checks while both the
        // fake window and the linked construction still exist.
        TBlockManager manager(nullptr);
        manager.AddFrame(std::move(own));
        manager.LinkFrame(linked.get());
        // The connectors hold points of the constructions and go after them.
        auto connector = std::make_unique<FakeConnector>(TGeoPoint{}, TGeoPoint{}, std::array<TGeoPoint, 4>{});
        // Notes how many constructions had reported their removal when the connector went. The
        // value 1 shows that the owned construction was already gone.
        connector->OnDestroy = [&] { removedBeforeConnectors = position.RemovedFrames.size(); };
        manager.Connectors.append(std::move(connector));
    }
    EXPECT_EQ(position.RemovedFrames, std::vector<TMainFrame *>{ownFrame});
    EXPECT_EQ(removedBeforeConnectors, 1u);
    // The linked construction survived the manager, and reports to its window when its real owner
    // lets go of it. That makes two reports, one from each way of ownership.
    linked.reset();
    EXPECT_EQ(position.RemovedFrames.size(), 2u);
}

TEST_F(BlockTest, BlockKindOfABlockWindow)
{
    TDesignParams params;
    params.Mat = 1;
    // Makes this a block window, which is what gives the block a kind; the manager without a
    // window in the test above answers 0.
    params.BlockPosition = 1;
    TForm2 window(nullptr, params);
    TBlockManager &block = *window.BlockManager;
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle();
    block.LinkFrame(a.get());
    block.LinkFrame(b.get());
    using T = TOpeningType;
    // The kind depends on the pair of opening types. Sashes alone give 1, a balcony door with a
    // sash or nothing gives 2, and a light or entrance door with a sash or nothing gives 3. A
    // balcony door together with one of the other doors gives 0, as does a pair without any type.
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
    // The window takes ownership of the button below, so this pointer is the way to read its count
    // of presses afterwards.
    FakeSpeedPos *pressed = button.get();
    position.PositionButton = std::move(button);
    params.BlockPosition = 1;
    TForm2 block(nullptr, params);
    std::unique_ptr<TMainFrame> frame = Rectangle();
    frame->OwnerForm = &position;

    // The menu's tag holds the element that was clicked. The command goes from this bar to its
    // construction and on to OwnerForm, whose button it presses. The construction is not even
    // linked to this block, so it is the tag that decides.
    block.PopupMenu1().Tag = frame->Bars[0];
    block.miGoToPosClick();
    EXPECT_EQ(pressed->Presses, 1);
    // An empty tag means that no element was under the pointer; the command then does nothing and
    // the count stays at 1.
    block.PopupMenu1().Tag = std::monostate{};
    block.miGoToPosClick();
    EXPECT_EQ(pressed->Presses, 1);
    // Destroying a construction reports to its OwnerForm, as the test of ownership shows, so the
    // tie is cut before the window and the frame go out of scope.
    frame->OwnerForm = nullptr;
}

namespace {

// A row of the element list that a test hands to a bar.
class FakeListItem final : public TListItem {
public:
    void SetCaption(const QString &) override {}
    QStringList SubItems() const override { return {}; }
    void SetSubItems(const QStringList &) override {}
    void Delete() override {}
};

// A block window with two constructions of other positions.
struct BlockWindowTest : BlockTest {
    // A and B are initialised before this body runs, so they can be linked as soon as the window
    // exists. LinkFrame leaves their ownership with the fixture.
    BlockWindowTest()
    {
        TDesignParams params;
        params.Mat = 1;
        params.BlockPosition = 1;
        Window = std::make_unique<TForm2>(nullptr, params);
        Window->BlockManager->LinkFrame(A.get());
        Window->BlockManager->LinkFrame(B.get());
    }
    ~BlockWindowTest() override
    {
        // Takes both constructions out of the block while the window is still alive; the members
        // are destroyed after this body.
        Window->BlockManager->ForgetFrame(A.get());
        Window->BlockManager->ForgetFrame(B.get());
    }

    // Declared ahead of Window, so both constructions outlive it: members are destroyed from the
    // last to the first.
    std::unique_ptr<TMainFrame> A = Rectangle();
    std::unique_ptr<TMainFrame> B = Rectangle();
    std::unique_ptr<TForm2> Window;
};

} // namespace

TEST_F(BlockWindowTest, QueriesAnswerNothingWhileNoOrderIsOpen)
{
    TBlockManager &block = *Window->BlockManager;
    ASSERT_FALSE(A->Planes.isEmpty());
    ASSERT_FALSE(B->Planes.isEmpty());
    FakeListItem item;
    // Ties a bar to a list row that lives on the test's stack. The tie has to be removed at the
    // end, because the bar belongs to the fixture and outlives the row.
    B->Bars[1]->ListItem = &item;
    for (const bool noOrder : {false, true}) {
        SCOPED_TRACE(noOrder ? "no order" : "order open");
        Main.NoOrder = noOrder;

        // At most the given opening stays selected in the whole block.
        A->Planes[0]->Selected = 1;
        B->Planes[0]->Selected = 1;
        block.SelectPlaneAll(B->Planes[0]);
        EXPECT_EQ(A->Planes[0]->Selected, noOrder ? 1 : 0);
        EXPECT_EQ(B->Planes[0]->Selected, 1);

        EXPECT_EQ(block.FindBarByItem(&item), noOrder ? nullptr : B->Bars[1]);
        FakeListItem unknown;
        EXPECT_EQ(block.FindBarByItem(&unknown), nullptr);
        // The construction of a bar is found with or without an order.
        EXPECT_EQ(block.FindFrameOfImpost(B->Bars[0]), B.get());
        EXPECT_EQ(block.FindFrameOfImpost(nullptr), nullptr);

        // The window's selection decides before the selected openings: its first entry, a bar
        // or an opening, names the construction.
        struct SelectionCase {
            const char *name;
            QList<TForm2::TSelectedElement> selection;
            TMainFrame *expected;
        } selections[] = {
            {"no selection: the selected opening", {}, B.get()},
            {"a bar first", {A->Bars[0], B->Bars[0]}, A.get()},
            {"an opening first", {A->Planes[0], B->Bars[0]}, A.get()},
            {"an element of no construction", {std::monostate{}}, nullptr},
        };
        for (const SelectionCase &c : selections) {
            Window->Selection = c.selection;
            EXPECT_EQ(block.FindFrameAt(nullptr), noOrder ? nullptr : c.expected) << c.name;
        }
        // Emptied so that the next pass, and the glass list check below, start without the entries
        // of the last case.
        Window->Selection.clear();

        // The glass list loses its generated entries and lists the units again; the window's own
        // entries stay.
        Window->GlassItems.clear();
        // Two entries to tell apart: this one carries the Own mark and has to survive a refresh,
        // while the next one has no mark and counts as generated.
        auto own = std::make_unique<TGlassItemRecord>();
        own->Own = 1;
        Window->AddGlassItem(QStringLiteral("своё"), 1, 1, std::move(own));
        Window->AddGlassItem(QStringLiteral("старое"), 1, 1, std::make_unique<TGlassItemRecord>());
        block.RefreshGlassList();
        QStringList captions;
        for (const auto &glass : Window->GlassItems)
            captions << glass->Caption;
        if (noOrder) {
            EXPECT_EQ(captions, (QStringList{QStringLiteral("своё"), QStringLiteral("старое")}));
        } else {
            ASSERT_EQ(captions.size(), 2);
            EXPECT_EQ(captions[0], QStringLiteral("своё"));
            // The two constructions have the same unit, so it is listed once with the openings of
            // both, not as two entries.
            EXPECT_EQ(Window->GlassItems[1]->Record->Planes, (QList<TPlane *>{A->Planes[0], B->Planes[0]}));
        }
    }
    B->Bars[1]->ListItem = nullptr;
}

TEST_F(BlockWindowTest, TheFrameModelReachesTheBlockThroughItsWindow)
{
    TBlockManager &block = *Window->BlockManager;
    // The same window through its base type, which is how the model sees it. Calls made here check
    // that they are passed on to the block manager.
    TDesignWindow &window = *Window;
    // The block shows A: the model asks the block window for what it needs of the block.
    A->OwnerWindow = Window.get();
    A->ShownInOwnerWindow = 1;
    // Moved far away so that no point of B shares the X of A's right side; the points linked to
    // the line can then come from A alone.
    B->Move({5000, 0});
    Extended right = PointsOf(*A).front().Pnt->X;
    for (const TSizeRef &r : PointsOf(*A))
        right = std::max(right, r.Pnt->X);
    // Ends at A's right side, since a line along X links the points that lie at its End.
    TBlockSizeLine *column = AddLine(block, TBlockSizeLine::AlongX, 0, double(right), -50);

    // What a construction that changed its shape asks of its window.
    window.ArrangeBlock();
    EXPECT_FALSE(column->LinkedPoints.isEmpty());
    for (const TBlockPointEntry &e : column->LinkedPoints)
        EXPECT_EQ(GetRootFrame(e.Bar->Owner), A.get());
    // Emptied by hand, so that an Arrange wrongly run without an order would be seen to fill it
    // again.
    column->LinkedPoints.clear();
    Main.NoOrder = true;
    window.ArrangeBlock();
    EXPECT_TRUE(column->LinkedPoints.isEmpty());
    EXPECT_EQ(window.FindFrameAt(B->Bars[0]), nullptr);
    Main.NoOrder = false;
    EXPECT_EQ(window.FindFrameAt(B->Bars[0]), B.get());

    // The change bits: the model's marks gather in the block's flags, which the save reads.
    block.ChangeFlags = 0;
    A->SetModified(true);
    EXPECT_EQ(block.ChangeFlags, TBlockChange::Position);
    window.SetBlockFlags(TBlockChange::HardwareOnly);
    // New bits are added to those already set. Overwriting them would lose the earlier mark, and
    // the save would not learn of the change of position.
    EXPECT_EQ(block.ChangeFlags, TBlockChange::Position | TBlockChange::HardwareOnly);
    EXPECT_TRUE(window.BlockState() & TDesignWindow::BlockKeepsNoMaterials);

    EXPECT_EQ(window.SaveSizeLines(), block.SaveSizeLines());
    // Without a placement entry for the construction there is no position to report, which is told
    // apart from a position of (0, 0).
    EXPECT_EQ(window.BlockItemPosition(A.get()), std::nullopt);
    TGeoPoint base{0, 0};
    block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{&base, {12, 34}, {}, A.get()}));
    EXPECT_EQ(window.BlockItemPosition(A.get()), QPointF(12, 34));
    // Undoes the ties to the block window, which the fixture destroys before the construction.
    A->OwnerWindow = nullptr;
    A->ShownInOwnerWindow = 0;
}

TEST_F(BlockTest, NotAvailableIsAPlainMessage)
{
    vh::ui::ScriptedUi ui;
    // The answer is prepared before the call, so the message finds it waiting and no real dialog
    // has to be closed.
    ui.answer(vh::ui::IdOk);
    Block.ShowNotAvailable();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Функция не доступна!!!"));
    EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::Ok);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
}

TEST_F(BlockTest, LayoutCellsLieBetweenTheLinesLessTheConnectors)
{
    // A cell is left, top, right, bottom. The comparison includes the order: the column from 500
    // comes before the one from 150, and within a column the row from 400 before the one from 100.
    const std::vector<TLayoutCell> whole{{150, 100, 1000, 700}};
    const std::vector<TLayoutCell> twoColumns{{500, 100, 1000, 700}, {150, 100, 500, 700}};
    const std::vector<TLayoutCell> fourCells{
        {500, 400, 1000, 700}, {500, 100, 1000, 400}, {150, 400, 500, 700}, {150, 100, 500, 400}};
    struct Line {
        // Flags 1 and 2 are a part of the columns and of the rows; 5 and 6 are the overall lines
        // in the same two directions. The overall line of a direction sets the cells just while
        // that direction is undivided.
        uint8_t flags;
        double start, end;
    };
    struct Case {
        const char *name;
        std::vector<Line> lines;
        // The connector reaches from 490 to 510, so the columns 150 to 500 and 500 to 1000 shrink
        // to 150 to 490 and 510 to 1000, 10 off each neighbour.
        bool connector; // a vertical connector 20 wide on x = 500
        std::vector<TLayoutCell> cells;
    } cases[] = {
        {"no lines", {}, false, {}},
        {"the two overall lines", {{5, 150, 1000}, {6, 100, 700}}, false, whole},
        {"a column split", {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}}, false, twoColumns},
        {"columns and rows",
         {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {2, 400, 700}, {2, 100, 400}, {6, 100, 700}},
         false,
         fourCells},
        {"a connector between the columns",
         {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}},
         true,
         {{510, 100, 1000, 700}, {150, 100, 490, 700}}},
        {"a connector across no cell", {{5, 150, 1000}, {6, 100, 700}}, true, whole},
    };
    for (const Case &c : cases) {
        TBlockManager block(nullptr);
        for (const Line &l : c.lines)
            AddLine(block, l.flags, l.start, l.end, 0);
        if (c.connector) {
            // At 1200 the connector lies right of all the lines, and the cells keep their full
            // size.
            const double x = std::string_view(c.name) == "a connector across no cell" ? 1200 : 500;
            block.Connectors.append(std::make_unique<FakeConnector>(
                TGeoPoint{x, 50}, TGeoPoint{x, 750},
                std::array<TGeoPoint, 4>{TGeoPoint{x - 10, 50}, TGeoPoint{x + 10, 50}, TGeoPoint{x + 10, 750},
                                         TGeoPoint{x - 10, 750}}));
        }
        block.BuildLayoutCells();
        EXPECT_EQ(block.Cells, c.cells) << c.name;
    }

    // Loading the lines builds the cells.
    AddLine(Block, 5, 150, 1000, 0);
    AddLine(Block, 6, 100, 700, 0);
    TBlockManager loaded(nullptr);
    loaded.LoadSizeLines(Block.SaveSizeLines());
    EXPECT_EQ(loaded.Cells, whole);
}

TEST_F(BlockWindowTest, BlockLineEditorHandsItsEventsToTheLine)
{
    TBlockManager &block = *Window->BlockManager;
    TBlockSizeLine *line = AddLine(block, TBlockSizeLine::AlongX, 150, 1000, 600);
    // The block has a window, so the line got an editor that is a child of that window. It starts
    // hidden and without a frame, ready to lie over the value text.
    auto *edit = dynamic_cast<TLineSizeEdit *>(line->Editor.get());
    ASSERT_NE(edit, nullptr);
    QLineEdit *editor = edit->Editor();
    EXPECT_EQ(editor->parentWidget(), Window.get());
    EXPECT_TRUE(editor->isHidden());
    EXPECT_FALSE(editor->hasFrame());

    // Drawn with the block's fonts, the value text is where the editor opens.
    EXPECT_EQ(block.VertFont.escapement, 900);
    EXPECT_EQ(block.CellBrush.color, vh::gdi::Color(0xFFCCCC));
    vh::gdi::RecordingDeviceContext dc;
    // Drawing comes first because it sets TextRect, which HitTest goes by.
    line->Draw(&dc, block.VertFont, block.HorzFont);
    // The rectangle takes in its left and top edges but not the right and bottom ones, so the
    // corner at Right, Bottom is a miss and the one at Left, Top a hit.
    EXPECT_FALSE(line->HitTest(line->TextRect.Right, line->TextRect.Bottom));
    EXPECT_EQ(Window->SizeEntryPending, 0);
    ASSERT_TRUE(line->HitTest(line->TextRect.Left, line->TextRect.Top));
    EXPECT_FALSE(editor->isHidden());
    EXPECT_TRUE(editor->text().isEmpty()) << "a line without a value opens empty";
    // Opening the editor marks a size entry as pending in the window; while that mark is set, the
    // tool buttons of the block do not switch the view.
    EXPECT_EQ(Window->SizeEntryPending, 1);

    struct Case {
        const char *name;
        // While the line is active it filters the keys: "1a2-" leaves "12", and Enter and Escape
        // add no text. With 0 the line stays out of it and the letter remains, giving "1a".
        uint8_t active;
        QString typed;
        QString shown;
    } cases[] = {
        {"letters are swallowed", 1, QStringLiteral("1a2-"), QStringLiteral("12")},
        {"Enter and Escape go to the size entry", 1, QStringLiteral("\r\x1b"), QString()},
        {"an inactive line takes nothing", 0, QStringLiteral("1a\r"), QStringLiteral("1a")},
    };
    for (const Case &c : cases) {
        line->Active = c.active;
        editor->clear();
        for (const QChar ch : c.typed) {
            if (ch == u'\r')
                QTest::keyClick(editor, Qt::Key_Return);
            else if (ch == u'\x1b')
                QTest::keyClick(editor, Qt::Key_Escape);
            else
                QTest::keyClick(editor, ch.toLatin1());
        }
        EXPECT_EQ(editor->text(), c.shown) << c.name;
    }

    // Leaving the editor goes to the size entry, which hides it, while the line is active.
    QFocusEvent out(QEvent::FocusOut);
    for (const uint8_t active : {0, 1}) {
        line->Active = active;
        editor->show();
        QApplication::sendEvent(editor, &out);
        EXPECT_EQ(editor->isHidden(), active == 1) << int(active);
    }
}

namespace {

struct LineSpan {
    uint8_t flags;
    double start, end;
    // Lets whole lists of spans be compared in one expectation; the comparison of doubles is
    // exact, so it suits boundaries on whole units.
    friend bool operator==(const LineSpan &, const LineSpan &) = default;
};

std::vector<LineSpan> Spans(const TBlockManager &block)
{
    // Copies the flags and ends in list order, because the order of the lines is itself under
    // test.
    std::vector<LineSpan> spans;
    for (const TBlockSizeLine *line : block.SizeLines)
        spans.push_back({line->Flags, line->Start, line->End});
    return spans;
}

// Notes each run of the new-product wizard.
struct FakeSetUnit final : TDesignDialogs {
    void RunSetUnit(TBlockManager &block, double l, double t, double r, double b) override
    {
        Runs.push_back({l, t, r, b});
        // Taken during the run, since the manager drops the pick afterwards. It lets a test see
        // both states.
        Picked = block.FirstCellPicked;
    }
    std::vector<TLayoutCell> Runs;
    uint8_t Picked = 0;
};

} // namespace

TEST_F(BlockTest, LayoutLinesSplitColumnsAndRowsInTheOrderTheSizeEntryWalks)
{
    // A drawing area of 1000 by 800 gives a column line from 150 to 1000 and a row line from 100
    // to 700. Each lies 50 outside the layout: at Y 750 and at X 100.
    Block.InitLayout(1000, 800);
    EXPECT_EQ(Spans(Block), (std::vector<LineSpan>{{5, 150, 1000}, {6, 100, 700}}));
    EXPECT_EQ(Block.SizeLines[0]->Cross, 750);
    EXPECT_EQ(Block.SizeLines[1]->Cross, 100);
    Block.BuildLayoutCells();
    EXPECT_EQ(Block.Cells, (std::vector<TLayoutCell>{{150, 100, 1000, 700}}));
    // A second layout for a block that has lines changes nothing.
    Block.InitLayout(2000, 2000);
    EXPECT_EQ(Block.SizeLines.size(), 2);

    // The steps build on one another, so each list is the previous one after a single click.
    // Columns come from left to right and are followed by their overall line; then come the rows,
    // the one with the larger coordinates first, and their overall line. The cells are columns
    // times rows: 3 x 2 = 6, then 3 x 3 = 9.
    struct Step {
        const char *name;
        int32_t tool;
        int at;
        std::vector<LineSpan> lines;
        size_t cells;
    } steps[] = {
        {"first vertical line", TBlockManager::VertCentreLineTool, 500,
         {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}}, 2},
        {"on an existing boundary", TBlockManager::VertCentreLineTool, 500,
         {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}}, 2},
        {"outside every column", TBlockManager::VertCentreLineTool, 1100,
         {{1, 150, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}}, 2},
        {"a column split", TBlockManager::VertCentreLineTool, 300,
         {{1, 150, 300}, {1, 300, 500}, {1, 500, 1000}, {5, 150, 1000}, {6, 100, 700}}, 3},
        {"first horizontal line", TBlockManager::HorCentreLineTool, 400,
         {{1, 150, 300}, {1, 300, 500}, {1, 500, 1000}, {5, 150, 1000}, {2, 400, 700}, {2, 100, 400}, {6, 100, 700}},
         6},
        {"a row split", TBlockManager::HorCentreLineTool, 200,
         {{1, 150, 300},
          {1, 300, 500},
          {1, 500, 1000},
          {5, 150, 1000},
          {2, 400, 700},
          {2, 200, 400},
          {2, 100, 200},
          {6, 100, 700}},
         9},
    };
    for (const Step &step : steps) {
        Block.ViewMode = step.tool;
        // Gives both coordinates the same value; the tool decides which one counts, X for a
        // vertical line and Y for a horizontal one.
        Block.MouseMove(step.at, step.at);
        Block.AddLayoutLine();
        EXPECT_EQ(Spans(Block), step.lines) << step.name;
        EXPECT_EQ(Block.Cells.size(), step.cells) << step.name;
    }
    // The overall lines moved out once each, by 40.
    EXPECT_EQ(Block.SizeLines[3]->Cross, 790);
    EXPECT_EQ(Block.SizeLines[7]->Cross, 60);
    // The divided overall lines give no cells: every cell lies inside one column and one row.
    for (const TLayoutCell &cell : Block.Cells)
        EXPECT_LT(cell.Right - cell.Left, 850) << cell.Left;
}

TEST_F(BlockTest, LayoutLineFallsOnATenthOfAMillimetre)
{
    Block.Scale = 2.46912; // 500 units are 1234.56 mm
    Block.InitLayout(1000, 800);
    TBlockSizeLine *overall = Block.SizeLines[0];
    overall->HasValue = 1;
    // Gives the overall line a known size of 2098.752 mm for 850 units, from which the parts can
    // take theirs.
    overall->Value = 850 * Block.Scale;
    Block.ViewMode = TBlockManager::VertCentreLineTool;
    // X 650 is 500 units from the start at 150, or 1234.56 mm, which goes to 1234.6. The boundary
    // is then placed to match the rounded size, at about 650.016 and not under the pointer, so
    // that drawing and numbers agree.
    Block.MouseMove(650, 300);
    Block.AddLayoutLine();
    ASSERT_EQ(Block.SizeLines.size(), 4);
    const TBlockSizeLine *left = Block.SizeLines[0];
    const TBlockSizeLine *right = Block.SizeLines[1];
    EXPECT_NEAR(left->End, 150 + 1234.6 / 2.46912, 1e-9);
    EXPECT_EQ(right->Start, left->End);
    EXPECT_EQ(left->HasValue, 1);
    EXPECT_NEAR(left->Value, 1234.6, 1e-9);
    EXPECT_EQ(right->HasValue, 1);
    // The second part gets what is left of the overall size, 2098.752 - 1234.6 = 864.152. It is
    // not rounded by itself, so the parts still add up to the whole.
    EXPECT_NEAR(right->Value, 850 * 2.46912 - 1234.6, 1e-9);
    EXPECT_EQ(overall->Value, 850 * Block.Scale);

    // A part split again takes its new values as well.
    Block.MouseMove(400, 300);
    Block.AddLayoutLine();
    ASSERT_EQ(Block.SizeLines.size(), 5);
    EXPECT_NEAR(Block.SizeLines[0]->Value + Block.SizeLines[1]->Value, 1234.6, 1e-9);
    EXPECT_NEAR(Block.SizeLines[0]->Value, 617.3, 1e-9); // 250 units of 2.46912 mm: 617.28
}

TEST_F(BlockWindowTest, RightClickSwapsTheLayoutLineToolWithoutAddingALine)
{
    TBlockManager &block = *Window->BlockManager;
    // InitLayout leaves a block that has lines as it is, so the list is emptied to be sure of the
    // known layout.
    block.SizeLines.clear();
    block.InitLayout(1000, 800);
    block.ViewMode = TBlockManager::FramesShown | TBlockManager::HorCentreLineTool;
    Window->HorCentLineTB->setChecked(true);
    using Tool = TForm2::TCanvasTool;
    // The window hands a move on to the block just for the block tools. The second call also
    // leaves the pointer at (500, 400), which a later click relies on.
    EXPECT_FALSE(Window->CanvasToolMove(Tool::InnerAngle, 500, 400));
    EXPECT_TRUE(Window->CanvasToolMove(Tool::BlockTools, 500, 400));
    // Button 1 is the right one. Starting from the horizontal tool, the first press changes to the
    // vertical and the second changes back. The two buttons have to follow the view bits, and no
    // line is added.
    for (const bool horizontal : {false, true}) {
        EXPECT_TRUE(Window->CanvasToolPress(Tool::BlockTools, 1, {}, 500, 400));
        EXPECT_EQ(block.ViewMode, TBlockManager::FramesShown | (horizontal ? TBlockManager::HorCentreLineTool
                                                                           : TBlockManager::VertCentreLineTool));
        EXPECT_EQ(Window->HorCentLineTB->isChecked(), horizontal);
        EXPECT_EQ(Window->VerCentLineTB->isChecked(), !horizontal);
        EXPECT_EQ(block.SizeLines.size(), 2);
    }
    // A press a connector takes goes no further.
    auto connector = std::make_unique<FakeConnector>(TGeoPoint{0, 0}, TGeoPoint{0, 10}, std::array<TGeoPoint, 4>{});
    // The connector takes the press at this pixel, so a right click there leaves the tool as it
    // was and a left click adds no line.
    connector->Takes = TGeoPoint{500, 400};
    block.Connectors.append(std::move(connector));
    EXPECT_TRUE(block.HitTest(1, 0, 500, 400));
    EXPECT_EQ(block.ViewMode & TBlockManager::HorCentreLineTool, TBlockManager::HorCentreLineTool);
    EXPECT_TRUE(block.HitTest(0, 0, 500, 400));
    EXPECT_EQ(block.SizeLines.size(), 2);
    // Without a line tool the right button is not the block's; the left adds the line.
    block.ViewMode = TBlockManager::FramesShown;
    EXPECT_FALSE(block.HitTest(1, 0, 10, 10));
    block.ViewMode = TBlockManager::VertCentreLineTool;
    // The new line falls where the pointer last moved to, not where this press is: X 10 lies left
    // of the column 150 to 1000 and would split nothing, yet two lines are added.
    EXPECT_TRUE(block.HitTest(0, 0, 10, 10));
    EXPECT_EQ(block.SizeLines.size(), 4);
    // While no order is open the block takes every press and does nothing.
    Main.NoOrder = true;
    // True tells the window that the press is dealt with, so no other handler acts on it.
    EXPECT_TRUE(block.HitTest(0, 0, 10, 10));
    EXPECT_EQ(block.SizeLines.size(), 4);
}

TEST_F(BlockWindowTest, FrameInstallationHandsTheWizardBothPickedCells)
{
    TBlockManager &block = *Window->BlockManager;
    FakeSetUnit wizard;
    Window->Dialogs = &wizard;
    ASSERT_FALSE(A->OuterPlanes.isEmpty());
    const vh::gdi::TRect box = A->OuterPlanes.first()->GetVertexRegion().boundingBox();
    // A point in the middle of the construction, used for clicks that have to be refused because
    // the place is taken.
    const int onFrameX = (box.Left + box.Right) / 2, onFrameY = (box.Top + box.Bottom) / 2;
    const double x0 = box.Right + 100;
    // Two by two free cells right of the constructions, and one cell under the first of them.
    block.Cells = {{x0, 0, x0 + 100, 100},
                   {x0 + 100, 0, x0 + 200, 100},
                   {x0, 100, x0 + 100, 200},
                   {x0 + 100, 100, x0 + 200, 200},
                   {double(box.Left) - 10, double(box.Top) - 10, double(box.Right) + 10, double(box.Bottom) + 10}};
    block.ViewMode = TBlockManager::FramesShown | TBlockManager::PlaceFrameTool;
    const int inFirst = int(x0) + 50, inLast = int(x0) + 150;
    // Follows the state from click to click. Misses change nothing, before the first pick as well
    // as after it, so a user can try again without losing the first cell. The second good click
    // runs the wizard once and returns picked to 0.
    struct Click {
        const char *name;
        int x, y;
        uint8_t picked;
        size_t runs;
    } clicks[] = {
        {"first click outside every cell", int(x0) + 500, 50, 0, 0},
        {"first click on a construction", onFrameX, onFrameY, 0, 0},
        {"first cell", inFirst, 50, 1, 0},
        {"second click on a construction", onFrameX, onFrameY, 1, 0},
        {"second click outside every cell", int(x0) + 500, 50, 1, 0},
        {"second cell", inLast, 150, 0, 1},
    };
    for (const Click &click : clicks) {
        EXPECT_TRUE(Window->CanvasToolMove(TForm2::TCanvasTool::BlockTools, click.x, click.y)) << click.name;
        EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::BlockTools, 0, {}, click.x, click.y)) << click.name;
        EXPECT_EQ(block.FirstCellPicked, click.picked) << click.name;
        EXPECT_EQ(wizard.Runs.size(), click.runs) << click.name;
    }
    ASSERT_EQ(wizard.Runs.size(), 1u);
    // The area is the smallest rectangle around both cells: x0 to x0 + 100 at 0 to 100 and x0 +
    // 100 to x0 + 200 at 100 to 200 give a square of 200.
    EXPECT_EQ(wizard.Runs[0], (TLayoutCell{x0, 0, x0 + 200, 200}));
    EXPECT_EQ(wizard.Picked, 1); // the pick is dropped once the wizard is done
    // The window belongs to the fixture and outlives the wizard on this stack, so the pointer is
    // taken back.
    Window->Dialogs = nullptr;
}

TEST_F(BlockTest, BlockViewDrawsTheLayoutGuidesAndThePickedArea)
{
    std::unique_ptr<TMainFrame> a = Rectangle();
    std::unique_ptr<TMainFrame> b = Rectangle();
    Block.InitLayout(1000, 800);
    for (TBlockSizeLine *line : Block.SizeLines)
        line->Active = 0; // the lines' own drawing has its tests
    // Paints once with the given view bits into a fresh recorder, so the returned calls come from
    // that mode alone. Modes without FramesShown keep the constructions out of the list.
    const auto drawn = [this](int32_t mode) {
        vh::gdi::RecordingDeviceContext dc;
        Block.ViewMode = mode;
        EXPECT_TRUE(Block.Paint(&dc, 1200, 900));
        return dc.callTexts();
    };
    // The dimension lines of a block of one construction are left out even with bit 2.
    Block.LinkFrame(a.get());
    for (TBlockSizeLine *line : Block.SizeLines)
        line->Active = 1;
    EXPECT_TRUE(drawn(TBlockManager::SizeLinesShown).isEmpty());
    Block.LinkFrame(b.get());
    EXPECT_FALSE(drawn(TBlockManager::SizeLinesShown).isEmpty());
    for (TBlockSizeLine *line : Block.SizeLines)
        line->Active = 0;

    // The pointer's position sets the guides of the line tools: the horizontal one runs at Y 200
    // over the full width of 1200, the vertical one at X 300 over the full height of 900.
    Block.MouseMove(300, 200);
    EXPECT_EQ(drawn(TBlockManager::LayoutShown),
              (QStringList{"MoveTo(1000, 100)", "LineTo(1000, 700)", "MoveTo(150, 100)", "LineTo(150, 700)",
                           "MoveTo(150, 700)", "LineTo(1000, 700)", "MoveTo(150, 100)", "LineTo(1000, 100)"}));
    EXPECT_EQ(drawn(TBlockManager::HorCentreLineTool | TBlockManager::VertCentreLineTool),
              (QStringList{"MoveTo(0, 200)", "LineTo(1200, 200)", "MoveTo(300, 0)", "LineTo(300, 900)"}));

    // The cell under the pointer, or the area from the first pick to it; truncated.
    Block.Cells = {{10.7, 20.2, 100.9, 200.5}, {300.9, 20.2, 400.5, 200.5}};
    vh::gdi::RecordingDeviceContext dc;
    Block.ViewMode = TBlockManager::PlaceFrameTool;
    Block.MouseMove(50, 50);
    Block.Paint(&dc, 1200, 900);
    // Sets the first pick directly to the right cell while the pointer is over the left one, so
    // the area has to grow towards the left: 10 to 400.
    Block.FirstCell = Block.Cells[1];
    Block.FirstCellPicked = 1;
    Block.Paint(&dc, 1200, 900);
    Block.MouseMove(200, 50);
    Block.Paint(&dc, 1200, 900);
    // Three paints but two calls: at X 200 the pointer is in no cell, and nothing is marked even
    // though a first cell is picked.
    ASSERT_EQ(dc.calls().size(), 2u);
    EXPECT_EQ(dc.calls()[0].args, (std::vector<int>{10, 20, 100, 200}));
    EXPECT_EQ(dc.calls()[1].args, (std::vector<int>{10, 20, 400, 200}));
    ASSERT_TRUE(dc.calls()[0].brush);
    EXPECT_EQ(*dc.calls()[0].brush, Block.CellBrush);
    Block.ForgetFrame(a.get());
    Block.ForgetFrame(b.get());
}

TEST_F(BlockTest, BlockPictureWithoutOverallSizesHoldsTheRestoredPlacementsOnly)
{
    // The picture needs the sizes of both overall lines to find its scale. The two passes cover
    // lines that exist but have no value, and lines that do not exist.
    for (const bool withLines : {true, false}) {
        SCOPED_TRACE(withLines ? "overall lines without values" : "no overall lines");
        TBlockManager block(nullptr);
        std::unique_ptr<TMainFrame> a = Rectangle();
        std::unique_ptr<TMainFrame> b = Rectangle();
        TGeoPoint *base = PointsOf(*a).front().Pnt;
        block.LinkFrame(a.get());
        block.LinkFrame(b.get());
        block.Placements.append(std::make_unique<TBasePntDescr>(TBasePntDescr{base, {100, 200}, {}, a.get()}));
        if (withLines)
            block.InitLayout(1000, 800);
        const double scale = block.Scale;
        vh::gdi::RecordingDeviceContext dc;
        block.DrawBlock(&dc, 600, 400);
        // Without sizes nothing is drawn and the scale stays, but the placements are still
        // restored and the constructions marked as shown, so the block is left in its normal
        // arrangement.
        EXPECT_TRUE(dc.calls().empty());
        EXPECT_EQ(block.ViewMode & TBlockManager::FramesShown, TBlockManager::FramesShown);
        EXPECT_NEAR(double(base->X), 100, 1e-9);
        EXPECT_NEAR(double(base->Y), 200, 1e-9);
        EXPECT_EQ(block.Scale, scale);
        block.ForgetFrame(a.get());
        block.ForgetFrame(b.get());
    }
}

TEST_F(BlockTest, BlockPictureFitsTheBlockIntoThePicture)
{
    std::unique_ptr<TMainFrame> a = Rectangle();
    Block.LinkFrame(a.get());
    Block.InitLayout(1000, 800); // 850 x 600 units
    for (TBlockSizeLine *line : Block.SizeLines) {
        line->HasValue = 1;
        // Values that fit the drawing: 850 x 2.5 = 2125 mm and 600 x 2.5 = 1500 mm. The lines are
        // inactive so that the recorded calls come from the construction.
        line->Value = (line->End - line->Start) * Block.Scale;
        line->Active = 0;
    }
    vh::gdi::RecordingDeviceContext dc;
    Block.DrawBlock(&dc, 525, 400);
    // 850 x 600 units into 425 x 300: half the units, twice the millimetres per unit.
    EXPECT_NEAR(Block.Scale, 5, 1e-9);
    const TBlockSizeLine *h = Block.SizeLines[0];
    // 525 / 2 is an integer division and gives 262, so the centre is expected at 302: the middle
    // of the picture moved right by 40.
    EXPECT_NEAR((h->Start + h->End) / 2, 525 / 2 + 40, 1e-9);
    EXPECT_NEAR(h->End - h->Start, 425, 1e-9);
    EXPECT_FALSE(dc.calls().empty()); // the construction
    Block.ForgetFrame(a.get());
}

TEST_F(BlockWindowTest, BlockToolButtonsSwitchTheViewBits)
{
    TBlockManager &block = *Window->BlockManager;
    // Starts without lines, so that the overall lines found at the end are those laid out by the
    // button.
    block.SizeLines.clear();
    block.ViewMode = TBlockManager::FramesShown;
    Window->BuildChertTB->setChecked(false);
    using B = TBlockManager;
    // One press of a button and the complete view mode after it. The presses build on one another:
    // a tool button removes the bit of the tool before it and brings the constructions back, a
    // second press releases the tool, and turning the connector tool off takes the dimension lines
    // with it.
    struct Press {
        const char *name;
        QAction *TForm2::*button;
        uint8_t sizeEntry;
        int32_t mode;
    } presses[] = {
        {"layout shown", &TForm2::BuildChertTB, 0, B::LayoutShown | B::SizeLinesShown},
        {"frame installation", &TForm2::WinBlockTB, 0, B::LayoutShown | B::SizeLinesShown | B::PlaceFrameTool | B::FramesShown},
        {"horizontal lines end it", &TForm2::HorCentLineTB, 0, B::LayoutShown | B::SizeLinesShown | B::HorCentreLineTool | B::FramesShown},
        {"vertical lines end those", &TForm2::VerCentLineTB, 0, B::LayoutShown | B::SizeLinesShown | B::VertCentreLineTool | B::FramesShown},
        {"released", &TForm2::VerCentLineTB, 0, B::LayoutShown | B::SizeLinesShown | B::FramesShown},
        {"not while a size is typed", &TForm2::VerCentLineTB, 1, B::LayoutShown | B::SizeLinesShown | B::FramesShown},
        {"connector tool", &TForm2::GabarTB, 0, B::LayoutShown | B::SizeLinesShown | B::ConnectorTool | B::FramesShown},
        {"connector tool off", &TForm2::GabarTB, 0, B::LayoutShown | B::FramesShown},
        {"layout hidden", &TForm2::BuildChertTB, 0, B::FramesShown},
    };
    for (const Press &press : presses) {
        // Set anew before each press. With 1 in it, a size is still being typed and the mode has
        // to stay as the previous row left it.
        Window->SizeEntryPending = press.sizeEntry;
        (Window.get()->*press.button)->trigger();
        EXPECT_EQ(block.ViewMode, press.mode) << press.name;
    }
    Window->SizeEntryPending = 0;
    EXPECT_FALSE(Window->WinBlockTB->isChecked());
    // The overall lines were laid out once, for the drawing area.
    EXPECT_EQ(Spans(block),
              (std::vector<LineSpan>{{5, 150, double(Window->width() - Window->Panel4->width() - Window->pnProps->width())},
                                     {6, 100, block.SizeLines[1]->End}}));
    EXPECT_TRUE(Window->ToolBar7->isHidden());
    EXPECT_TRUE(Window->ToolBar8->isHidden());
}
