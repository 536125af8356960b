/*
 * Checks how connector blocks between the constructions of a design window are found, made,
 * merged, listed, picked by handles and deleted. The tests start from the window built by
 * ConnectorTest and act mostly through Block(), its block manager, while fakes stand for the
 * reference data, the additional items and the user's rights. What a block writes is read back
 * from Dops.Rows, and what the user sees from ListedConnectors and the messages caught by
 * ScriptedUi. Tests that need new connectors lay their constructions first, then call
 * OfferConnector and ConnectNewFrame.
 */
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "designer/ui/design/block/SoedPnts.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "designer/util/ShapeContour.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

using vh::ui::ScriptedUi;

// A polygonal construction of the window, its corners in the order given, 1 mm per drawing unit.
TMainFrame *AddPolygon(TForm2 &window, std::initializer_list<TGeoPoint> corners)
{
    TShapeContour contour;
    // The writer fills contour.Points directly; each corner adds one point there and one flag, so
    // the two stay in step.
    vh::bin::BinaryWriter out(&contour.Points);
    for (const TGeoPoint &p : corners) {
        writeGeoPoint(out, p);
        contour.Flags.push_back(0);
    }
    window.BlockManager->AddFrame(TMainFrame::CreateFromPoints(contour, 1, 1, &window, 1, 1));
    // The construction just added is read back as the last one of the block.
    return window.BlockFrames().back();
}

// The least and the greatest x of the construction's outline.
std::pair<double, double> OutlineX(const TMainFrame &frame)
{
    std::vector<double> xs;
    for (const TImpost *bar : frame.Bars)
        for (const TGeoPoint &p : {bar->b1, bar->b2, bar->e1, bar->e2})
            xs.push_back(double(p.X));
    // The dereference below needs at least one value, so the construction must have a bar.
    const auto [min, max] = std::minmax_element(xs.begin(), xs.end());
    return {*min, *max};
}

// A design window of position 1 with three items and an empty block at 1 mm per drawing unit; the
// connector profile of the reference data is 780, 20 mm wide.
struct ConnectorTest : testing::Test {
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    // Modules takes references to the profile lookup and the hardware fake, so both have to be
    // declared before it.
    GlobalModules Modules{Profiles.Lookup, Hardware};
    FakeSelDops Dops;
    bool Released = false;
    std::unique_ptr<TForm2> Window;

    void SetUp() override
    {
        Main.NoFirst = true;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 1));
        // The 3 is the position's item count, the factor in the expected counts of written items:
        // a block with one piece gives a row with count 3.
        Window->PositionButton = std::make_unique<FakeSpeedPos>(1, 3, &Released);
        Block().Scale = 1;
    }
    // The window goes first, while the fakes and modules of the fixture still exist.
    void TearDown() override { Window.reset(); }

    TBlockManager &Block() { return *Window->BlockManager; }
    // The reference data answers the connector profile from now on (the constructions are made).
    void OfferConnector()
    {
        // The record is put both among the compatible rows and under its number in the profiles.
        // Clearing CompatRows alone is enough to keep a connector from being made, which a later
        // test relies on.
        TProfileRecord connector = Profile(780, 20, 0, 'T', 1);
        Profiles.Lookup.CompatRows = {connector};
        Profiles.Lookup.Profiles[780] = connector;
    }
    TSoedBlock &AddBlock(std::vector<TDescrSoedBlock> pieces, TGeoPoint start, TGeoPoint end)
    {
        // The list owns the block from here on. The reference is good until the block is taken out
        // or deleted; the cast holds because the element appended is a TSoedBlock.
        return *static_cast<TSoedBlock *>(Block().Connectors.append(
            std::make_unique<TSoedBlock>(pieces, &Block(), start, end, TGeoPoint{}, 0, Block().Scale)));
    }
    QStringList ListedConnectors() const
    {
        // The texts keep the order of the list, so a comparison with them checks the order too.
        QStringList items;
        for (int i = 0; i < Window->LstBlkSoed->count(); ++i)
            items << Window->LstBlkSoed->item(i)->text();
        return items;
    }
    void AddSizeLine(uint8_t flags, double start, double end)
    {
        auto line = std::make_unique<TBlockSizeLine>(start, -40, flags, Block().Scale, &Block());
        line->End = end;
        Block().SizeLines.append(std::move(line));
    }
};

} // namespace

// A shared edge needs sides that touch and run in opposite directions. The points follow the side
// that is taken: with heights 800 and 800 it is the first construction's, from y 0 to 800; with
// 800 and 400 it is the second's, from y 400 to 0.
TEST_F(ConnectorTest, FindSharedEdgeTakesFacingSidesThatTouch)
{
    struct Case {
        const char *name;
        double width, height, x, y; // the second construction; the first is 1000 × 800 at (0, 0)
        bool shared;
        double firstY, secondY; // of the points given, at x 1000
    } cases[] = {
        {"side by side, equal sides: the first's, downwards", 600, 800, 1000, 0, true, 0, 800},
        {"the second's shorter side, upwards", 600, 400, 1000, 0, true, 400, 0},
        {"apart", 600, 800, 1100, 0, false, 0, 0},
        {"the same place: every touching pair runs the same way", 1000, 800, 0, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainFrame *a = AddRectangle(*Window, 1000, 800);
        TMainFrame *b = AddRectangle(*Window, c.width, c.height, c.x, c.y);
        // No expected point has these values, so a point left unwritten fails the checks.
        TGeoPoint first{-1, -1}, second{-1, -1};
        // Any non-null address will do, as it is never followed: the test only wants to see
        // FindSharedEdge set it to null, whether an edge is found or not.
        TSoedBlock *existing = reinterpret_cast<TSoedBlock *>(this);
        EXPECT_EQ(Block().FindSharedEdge(a, b, first, second, existing), c.shared);
        EXPECT_EQ(existing, nullptr);
        if (c.shared) {
            EXPECT_NEAR(double(first.X), 1000, 1e-9);
            EXPECT_NEAR(double(second.X), 1000, 1e-9);
            EXPECT_NEAR(double(first.Y), c.firstY, 1e-9);
            EXPECT_NEAR(double(second.Y), c.secondY, 1e-9);
        }
        // Both constructions go before the next case, whose sides could otherwise touch the ones
        // left over.
        Block().DestroyFrame(a);
        Block().DestroyFrame(b);
    }
}

// The segment runs from a = (0, 0) to b = (0, 100). A point beyond b replaces b, so 150 gives 0 to
// 150, and a point inside changes nothing. Beyond a the result starts at b, so -30 gives 100 to
// -30 and the direction turns round.
TEST_F(ConnectorTest, ExtendSegmentCoversThePoint)
{
    struct Case {
        TGeoPoint q, first, second;
    } cases[] = {
        {{0, 150}, {0, 0}, {0, 150}},   // beyond b
        {{0, 50}, {0, 0}, {0, 100}},    // inside
        {{0, 100}, {0, 0}, {0, 100}},   // on b
        {{0, -30}, {0, 100}, {0, -30}}, // beyond a: from b
    };
    for (const Case &c : cases) {
        const auto [first, second] = ExtendSegment({0, 0}, {0, 100}, c.q);
        // All the points have x 0, so Y alone is compared; the label names the point of the
        // failing case.
        EXPECT_EQ(first.Y, c.first.Y) << double(c.q.Y);
        EXPECT_EQ(second.Y, c.second.Y) << double(c.q.Y);
    }
}

// The two constructions on the left stand one above the other and offer the new one two touching
// sides, y 0 to 400 and 400 to 800. One connector has to cover both instead of one for each.
TEST_F(ConnectorTest, ANewConstructionBesideTwoCollinearSidesGetsOneConnector)
{
    AddRectangle(*Window, 1000, 400, 0, 0);
    AddRectangle(*Window, 1000, 400, 0, 400);
    TMainFrame *added = AddRectangle(*Window, 600, 800, 1000, 0);
    OfferConnector();
    Block().ConnectNewFrame(added);

    const QList<TSoedBlock *> blocks = Block().JointBlocks();
    ASSERT_EQ(blocks.size(), 1);
    TSoedBlock &block = *blocks.first();
    // The middle between the two corners lies on the shared line x 1000, so the block is centred
    // on it and not set to one side.
    EXPECT_NEAR(double(block.CornerA1.X + block.CornerB1.X) / 2, 1000, 1e-9);
    // Taking the least and the greatest leaves open which end is the start; only the span from 0
    // to 800 matters.
    EXPECT_NEAR(double(std::min(block.StartPoint()->Y, block.EndPoint()->Y)), 0, 1e-9);
    EXPECT_NEAR(double(std::max(block.StartPoint()->Y, block.EndPoint()->Y)), 800, 1e-9);
    ASSERT_EQ(block.Pieces.size(), 1u);
    EXPECT_EQ(block.Pieces[0].ProfId, 780);
    EXPECT_EQ(block.Pieces[0].Width, 20);
    EXPECT_EQ(block.Pieces[0].Count, 1);
    EXPECT_EQ(block.Pieces[0].Descr, "Описание 780");
    EXPECT_EQ(block.OffsetDist, 0);
    EXPECT_EQ(block.OffsetDir.X, 0);
    EXPECT_EQ(block.OffsetDir.Y, 0);
    // Profile system and colour of the window, type 16 for windows, no message.
    ASSERT_FALSE(Profiles.Lookup.CompatCalls.empty());
    const auto &call = Profiles.Lookup.CompatCalls.back();
    EXPECT_EQ(call.ProfSys, 1);
    EXPECT_EQ(call.ProfType, 16);
    EXPECT_FALSE(call.Report);
    EXPECT_EQ(call.WinType, 1);
    // Its items are written: 1 piece for each of the position's 3 items, 800 mm long.
    ASSERT_EQ(Dops.Rows.size(), 1u);
    EXPECT_EQ(Dops.Rows.begin()->second.Article, 780);
    EXPECT_EQ(Dops.Rows.begin()->second.Count, 3);
    EXPECT_EQ(Dops.Rows.begin()->second.Length, 800);
    EXPECT_EQ(ListedConnectors(), QStringList{"Описание 780"});
}

// The new construction at x 3000 touches nothing, but ConnectNewFrame still has to link the blocks
// already there: the level one begins on the axis of the upright one, x 1010, and gets it as its
// StartBlock.
TEST_F(ConnectorTest, ANewConstructionApartGetsNoConnectorButTheBlocksAreRelinked)
{
    AddRectangle(*Window, 1000, 800);
    TSoedBlock &upright = AddBlock({SoedPiece("С", 780, 20, 1)}, {1010, 0}, {1010, 800});
    TSoedBlock &level = AddBlock({SoedPiece("С", 780, 20, 1)}, {1010, 400}, {1500, 400});
    TMainFrame *added = AddRectangle(*Window, 600, 800, 3000, 0);
    OfferConnector();
    Block().ConnectNewFrame(added);
    EXPECT_EQ(Block().JointBlocks().size(), 2);
    EXPECT_EQ(level.StartBlock, &upright);
    // The upright block is 20 wide about x 1010, so its right side is at 1010 + 10 = 1020.
    EXPECT_EQ(level.CornerA1.X, 1020) << "trimmed at the upright's side";

    // Without a compatible profile no connector is made either.
    TMainFrame *touching = AddRectangle(*Window, 600, 800, 3600, 0);
    // The construction at x 3600 touches the one that spans 3000 to 3600, so a shared side exists
    // and only the emptied profile rows can prevent a connector.
    Profiles.Lookup.CompatRows.clear();
    Block().ConnectNewFrame(touching);
    EXPECT_EQ(Block().JointBlocks().size(), 2);
}

// The shared side runs from (600, 0) to (1000, 800). A connector on it is made like any other, but
// no point of either construction may shift to make room for its width.
TEST_F(ConnectorTest, ASlantedSharedSideGetsAConnectorButNothingMoves)
{
    AddPolygon(*Window, {{0, 0}, {600, 0}, {1000, 800}, {0, 800}});
    TMainFrame *added = AddPolygon(*Window, {{600, 0}, {1600, 0}, {1600, 800}, {1000, 800}});
    ASSERT_TRUE(added);
    AddSizeLine(TBlockSizeLine::AlongX, 0, 1000);
    AddSizeLine(TBlockSizeLine::AlongY, 0, 800);
    // Arranging comes before the points are stored, so that a move it makes by itself is not taken
    // for one caused by the connector.
    Block().Arrange();
    // The points are copied by value; stored pointers would show the new positions after the
    // connection and the comparison could not fail.
    std::vector<TGeoPoint> before;
    for (TMainFrame *frame : Window->BlockFrames())
        for (const TSizeRef &ref : PointsOf(*frame))
            before.push_back(*ref.Pnt);
    OfferConnector();
    Block().ConnectNewFrame(added);

    ASSERT_EQ(Block().JointBlocks().size(), 1);
    TSoedBlock &block = *Block().JointBlocks().first();
    EXPECT_EQ(block.Orientation(), 2);
    // The ends of the shared side are 400 apart in x, so a difference above 100 is enough to show
    // that the block follows the slant.
    EXPECT_GT(std::fabs(double(block.StartPoint()->X - block.EndPoint()->X)), 100);
    std::vector<TGeoPoint> after;
    for (TMainFrame *frame : Window->BlockFrames())
        for (const TSizeRef &ref : PointsOf(*frame))
            after.push_back(*ref.Pnt);
    // The loop reads both lists by one index, so equal sizes have to be certain first.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(PntCompare(after[i], before[i])) << i;
}

// Stored piece counts are any int32: multiplied by the position's 3 items and added up, the sums
// are held in the range instead of overflowing.
TEST_F(ConnectorTest, MergedPieceCountsBeyondTheRangeAreHeldInIt)
{
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    // The two halves add up to 2147483646, still in range, and only the factor 3 takes them past
    // it. The opposite ends show when the limit is applied: (Most + Least) × 3 = -1 × 3 = -3.
    // Limiting each product before adding would give Most + Least = -1 instead.
    const struct {
        const char *name;
        std::vector<int32_t> counts;
        int32_t merged;
    } cases[] = {{"largest count", {Most}, Most},
                 {"smallest count", {Least}, Least},
                 {"two halves added", {Most / 2, Most / 2}, Most},
                 {"opposite ends", {Most, Least}, -3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TDescrSoedBlock> pieces;
        for (const int32_t count : c.counts)
            pieces.push_back(SoedPiece("Соединитель 20", 780, 20, count));
        TSoedBlock &block = AddBlock(pieces, {0, 0}, {0, 1000});
        const std::vector<TDescrSoedBlock> merged = block.MergedPieces();
        // The pieces of a case differ only in their count, so they merge into one.
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].Count, c.merged);
        // take hands the block back to the test and reset destroys it, so the next case starts
        // without it.
        Block().Connectors.take(&block).reset();
    }
}

// Pieces of one profile merge even when another stands between them: 780 comes first and third
// here. The merged pieces keep the order in which their profiles first appear, and 780 keeps the
// flag given with its first piece.
TEST_F(ConnectorTest, MergedPiecesAndTheirItemsCountThePositionsItems)
{
    TSoedBlock &block = AddBlock({SoedPiece("Соединитель 20", 780, 20, 2, 1), SoedPiece("Доборник 40", 782, 40, 1),
                                  SoedPiece("Соединитель 20", 780, 20, 1)},
                                 {0, 0}, {0, 1000});
    const std::vector<TDescrSoedBlock> merged = block.MergedPieces();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].ProfId, 780);
    EXPECT_EQ(merged[0].Count, 9) << "(2 + 1) × 3 items";
    EXPECT_EQ(merged[0].ConstrFlag, 1);
    EXPECT_EQ(merged[1].ProfId, 782);
    EXPECT_EQ(merged[1].Count, 3);
    // 20 × 2 + 40 × 1 + 20 × 1 = 100: each piece adds its width times its count, and the
    // position's 3 items play no part.
    EXPECT_EQ(block.TotalWidth, 100);

    const int32_t length = block.CalcLength();
    // Writing takes two calls in this order: UpdateAdditionalItems takes out the block's earlier
    // items and reports whether the change may go on, then AddToAdditionalItems writes the present
    // ones. After the pair both marks of the block are 0.
    ASSERT_TRUE(block.UpdateAdditionalItems(true));
    block.AddToAdditionalItems();
    EXPECT_EQ(block.LengthChanged, 0);
    EXPECT_EQ(block.ItemsPending, 0);
    ASSERT_EQ(Dops.Rows.size(), 2u);
    auto row = Dops.Rows.begin();
    EXPECT_EQ(row->second.Article, 780);
    EXPECT_EQ(row->second.Count, 9);
    EXPECT_EQ(row->second.Length, length);
    EXPECT_TRUE(row->second.Construct);
    ++row;
    EXPECT_EQ(row->second.Article, 782);
    EXPECT_EQ(row->second.Count, 3);
    EXPECT_FALSE(row->second.Construct);
    EXPECT_EQ(Dops.Accessories, (QList<int32_t>{780, 782}));

    // A longer block takes its old items out by the length they were written for.
    block.EndPoint()->Y = 1500;
    // The end point was moved through its pointer, so the block has to be rebuilt before it marks
    // its length as changed.
    block.Rebuild();
    EXPECT_EQ(block.LengthChanged, 1);
    ASSERT_TRUE(block.UpdateAdditionalItems(true));
    EXPECT_TRUE(Dops.Rows.empty());
    block.AddToAdditionalItems();
    ASSERT_EQ(Dops.Rows.size(), 2u);
    EXPECT_EQ(Dops.Rows.begin()->second.Length, block.CalcLength());
    // Shows that the length really differs; otherwise the check above would also pass with the old
    // one.
    EXPECT_NE(block.CalcLength(), length);
}

// When lines of the block's profile and length are in production, relinking first asks the user
// and, only after Yes, asks for right 57. If either is refused, the rows and the block's two marks
// stay as they were.
TEST_F(ConnectorTest, DecliningTheProductionQuestionOrTheRightChangesNothing)
{
    struct Case {
        const char *name;
        int answer;
        bool grant;
        bool changed;
    } cases[] = {
        {"answered No", vh::ui::IdNo, false, false},
        {"right 57 refused", vh::ui::IdYes, false, false},
        {"right 57 granted", vh::ui::IdYes, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fakes, so the rows and the rights asked for in the previous case
        // have to go first.
        Dops.Rows.clear();
        Main.RightsAsked.clear();
        Main.GrantRight = c.grant;
        TSoedBlock &block = AddBlock({SoedPiece("С", 780, 20, 1)}, {0, 0}, {0, 1000});
        // The position's lines of the profile and length are in production.
        Dops.Rows[1] = {780, "SOED", 1, {}, block.CalcLength(), 0, 3, false};
        ScriptedUi ui;
        // The answer is set before RelinkConnectors, which opens the question and waits for it.
        ui.answer(c.answer);
        Block().RelinkConnectors(true);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Изменяемые элементы находятся в производстве! Продолжить?");
        EXPECT_EQ(ui.messages()[0].caption, "Предупреждение");
        EXPECT_EQ(Main.RightsAsked, c.answer == vh::ui::IdYes ? std::vector<int32_t>{57} : std::vector<int32_t>{});
        EXPECT_EQ(Dops.Rows.size(), c.changed ? 2u : 1u) << "the block's own items written";
        // After a refusal both marks stay at 1: the block's items are still to be written.
        EXPECT_EQ(block.ItemsPending, c.changed ? 0 : 1);
        EXPECT_EQ(block.LengthChanged, c.changed ? 0 : 1);
        Block().Connectors.take(&block).reset();
    }
}

// A block with one piece is listed by that piece's description, one with more pieces by "Сборка"
// and the description of the first. A block without pieces gets no row, so the three blocks here
// give two.
TEST_F(ConnectorTest, TheConnectorListNamesAssembliesAndFollowsTheBlocks)
{
    TSoedBlock &single = AddBlock({SoedPiece("Соединитель 20", 780, 20, 1)}, {0, 0}, {0, 100});
    TSoedBlock &assembly = AddBlock({SoedPiece("Соединитель 20", 780, 20, 1), SoedPiece("Доборник 40", 782, 40, 1),
                                     SoedPiece("Доборник 40", 782, 40, 2)},
                                    {100, 0}, {100, 100});
    AddBlock({}, {200, 0}, {200, 100});
    EXPECT_EQ(ListedConnectors(), (QStringList{"Соединитель 20", "Сборка Соединитель 20"}));
    EXPECT_EQ(Window->findChild<QListWidget *>("LstBlkSoed"), Window->LstBlkSoed);

    // A click highlights the item's block alone; the list's deletion removes it.
    Window->LstBlkSoed->setCurrentRow(1);
    // Set by hand so that the click on the other row has a selection to clear.
    single.Selected = 1;
    Window->LstBlkSoedClick();
    EXPECT_EQ(single.Selected, 0);
    EXPECT_EQ(assembly.Selected, 1);
    // With a single piece left the block is no longer an assembly, and its row has to change in
    // place without the test refreshing the list.
    assembly.Assign({SoedPiece("Доборник 40", 782, 40, 1)}, *assembly.StartPoint(), *assembly.EndPoint(), {}, 0,
                    Block().Scale);
    EXPECT_EQ(ListedConnectors(), (QStringList{"Соединитель 20", "Доборник 40"}));
    Window->LstBlkSoed->setCurrentRow(0);
    Window->miDelBlkSoedClick();
    // Two blocks remain but only one row, since the block without pieces is not listed: a row
    // number is not the number of a block.
    EXPECT_EQ(Block().JointBlocks().size(), 2);
    EXPECT_EQ(ListedConnectors(), QStringList{"Доборник 40"});
}

// The handles stand where the ends of the x lines cross the ends of the y lines, both from the
// greatest value to the least, with y changing faster. In the second case x gives 1000, 400 and 0
// and y gives 800 and 0, so there are 3 × 2 = 6 handles, and the end shared by two lines counts
// once.
TEST_F(ConnectorTest, TheToolPutsHandlesOnTheLayoutGrid)
{
    struct Line {
        uint8_t flags;
        double start, end;
    };
    struct Case {
        const char *name;
        std::vector<Line> lines;
        std::vector<std::pair<double, double>> handles;
    } cases[] = {
        {"one line each way",
         {{TBlockSizeLine::AlongX, 0, 1000}, {TBlockSizeLine::AlongY, 0, 800}},
         {{1000, 800}, {1000, 0}, {0, 800}, {0, 0}}},
        {"an overall line skipped beside two",
         {{TBlockSizeLine::AlongX, 0, 400},
          {TBlockSizeLine::AlongX | TBlockSizeLine::Overall, 0, 1000},
          {TBlockSizeLine::AlongX, 400, 1000},
          {TBlockSizeLine::AlongY, 0, 800}},
         {{1000, 800}, {1000, 0}, {400, 800}, {400, 0}, {0, 800}, {0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The lines of the previous case would add their ends to this grid.
        Block().SizeLines.clear();
        for (const Line &line : c.lines)
            AddSizeLine(line.flags, line.start, line.end);
        Block().StartConnectorTool();
        std::vector<std::pair<double, double>> handles;
        for (const auto &handle : Block().Handles) {
            handles.emplace_back(double(handle->Point->X), double(handle->Point->Y));
            EXPECT_FALSE(handle->Visible) << "hidden until shown";
        }
        EXPECT_EQ(handles, c.handles);
        Block().ShowConnectorHandles();
        EXPECT_TRUE(std::all_of(Block().Handles.begin(), Block().Handles.end(),
                                [](const auto &handle) { return handle->Visible; }));
        Block().StopConnectorTool();
        EXPECT_TRUE(Block().Handles.empty());
    }
}

TEST_F(ConnectorTest, PickingHandles)
{
    AddSizeLine(TBlockSizeLine::AlongX, 0, 1000);
    AddSizeLine(TBlockSizeLine::AlongY, 0, 800);
    Block().StartConnectorTool();
    // Two ends along x and two along y give four handles; the references below rely on their
    // number and on the order checked in the test before.
    ASSERT_EQ(Block().Handles.size(), 4u);
    TSoedPnts &top = *Block().Handles[0];    // (1000, 800)
    TSoedPnts &bottom = *Block().Handles[1]; // (1000, 0)
    ScriptedUi ui;

    // The same handle twice: selected, then not, and still the first pick; no dialog.
    top.MouseDown();
    EXPECT_EQ(top.Selected, 1);
    top.MouseDown();
    EXPECT_EQ(top.Selected, 0);
    EXPECT_EQ(Block().FirstHandle, &top);
    EXPECT_EQ(Block().SecondHandle, nullptr);
    EXPECT_TRUE(ui.forms().isEmpty());

    // A range along a connector is refused and both picks go.
    AddBlock({SoedPiece("С", 780, 20, 1)}, {1000, 100}, {1000, 700});
    // The handle is still the first pick but no longer selected, so this press selects it again.
    // The press on the other one then completes the range at x 1000 from y 0 to 800, which
    // contains the connector from 100 to 700.
    top.MouseDown();
    // The answer has to be ready before the press that opens the message.
    ui.answer(vh::ui::IdOk);
    bottom.MouseDown();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Выбранный диапазон уже содержит соединители!");
    EXPECT_EQ(bottom.Selected, 0);
    EXPECT_EQ(top.Selected, 0);
    EXPECT_EQ(Block().FirstHandle, nullptr);
    EXPECT_EQ(Block().SecondHandle, nullptr);
}

// The constructions leave a gap from x 1000 to 1020, just the width of the connector, whose axis
// is in its middle at 1010.
TEST_F(ConnectorTest, DeletingAConnectorClosesTheGapAndTakesItsItems)
{
    TMainFrame *left = AddRectangle(*Window, 1000, 800, 0, 0);
    TMainFrame *right = AddRectangle(*Window, 600, 800, 1020, 0);
    TSoedBlock &block = AddBlock({SoedPiece("С", 780, 20, 1)}, {1010, 0}, {1010, 800});
    // Relinking ties the block to points of the constructions and writes its item. The two
    // assertions below make sure that there is something to move and something to take out when
    // the block is deleted.
    Block().RelinkConnectors(true);
    Block().Arrange();
    ASSERT_FALSE(block.LinkedPoints.empty());
    ASSERT_EQ(Dops.Rows.size(), 1u);
    // The gap is still open after arranging, so the later meeting at 1010 can only come from the
    // deletion.
    EXPECT_NEAR(OutlineX(*left).second, 1000, 1e-9);
    EXPECT_NEAR(OutlineX(*right).first, 1020, 1e-9);

    Window->DeleteConnector(&block);
    EXPECT_TRUE(Block().JointBlocks().isEmpty());
    EXPECT_TRUE(Dops.Rows.empty());
    EXPECT_TRUE(ListedConnectors().isEmpty());
    // Both constructions meet on the deleted block's axis.
    EXPECT_NEAR(OutlineX(*left).second, 1010, 1e-9);
    EXPECT_NEAR(OutlineX(*right).first, 1010, 1e-9);
    // The outer sides stay at 0 and 1020 + 600 = 1620: each construction grows by 10 towards the
    // axis instead of being shifted as a whole.
    EXPECT_NEAR(OutlineX(*left).first, 0, 1e-9);
    EXPECT_NEAR(OutlineX(*right).second, 1620, 1e-9);
}
