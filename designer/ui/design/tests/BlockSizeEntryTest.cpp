/*
 * Checks how a size typed into one of the block's dimension lines changes the block: the lines
 * beside it, the overall lines, the bars of linked frames and the connector ends. The fixture
 * builds a design window with an open order and adds size lines straight to its block manager. A
 * test then either types into a line's editor through Enter, presses Escape, or calls
 * DistributeSizes, and compares the lines with expected spans. Tests with real frames link them to
 * the block, arrange it so that points and lines are tied together, and make the block forget the
 * frames before these are destroyed.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/StubConnector.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// A cross connector end the block may move, answering the production question as told.
class EntryConnector final : public StubConnector {
public:
    EntryConnector(TGeoPoint start, TGeoPoint end, uint8_t orientation)
        : StubConnector(start, end), Orient(orientation)
    {
    }
    uint8_t Orientation() const override { return Orient; }
    // Counts the questions as well as answering them, so a test can tell a declined change from
    // one that was never asked about.
    bool ConfirmChange() override
    {
        ++Asked;
        return Allow;
    }
    // Just counted: the number shows whether a change went through, since a declined one must add
    // nothing.
    void AddToAdditionalItems() override { ++ItemsAdded; }

    uint8_t Orient;
    bool Allow = true;
    int Asked = 0, ItemsAdded = 0;
};

struct Span {
    double start, end, value;
    uint8_t hasValue;
};

struct SizeEntryTest : testing::Test {
    // With a scale of 1 a typed size equals a distance in drawing units, so typing 500 into a line
    // starting at 0 must end it at exactly 500.
    SizeEntryTest() { Block.Scale = 1; }

    // Adds a line to the block, which owns it; the pointer returned is dead after
    // SizeLines.clear(). In the calls here flags 1 make a column, 2 a row, 5 the overall width and
    // 6 the overall height. The value is not derived from start and end, so a test can set them at
    // odds.
    TBlockSizeLine *Line(uint8_t flags, double start, double end, double value, bool hasValue = true)
    {
        auto line = std::make_unique<TBlockSizeLine>(start, -40, flags, 1.0, &Block);
        line->End = end;
        line->Value = value;
        line->HasValue = hasValue;
        return Block.SizeLines.append(std::move(line));
    }
    // Three columns 0-600-1300-2000 under an overall width of 2000.
    std::vector<TBlockSizeLine *> Columns()
    {
        // A braced list is evaluated from left to right, so the lines enter the block in this
        // order, and indexes 0 to 2 are the columns and 3 the overall width in the tests' tables.
        return {Line(1, 0, 600, 600), Line(1, 600, 1300, 700), Line(1, 1300, 2000, 700), Line(5, 0, 2000, 2000)};
    }
    Span SpanOf(const TBlockSizeLine *l) const { return {l->Start, l->End, l->Value, l->HasValue}; }
    // Types the text and presses Enter; the editor then goes like a focus change would take it.
    void Enter(TBlockSizeLine *line, const QString &text, bool leave = true)
    {
        line->Editor->SetVisible(true);
        line->Editor->SetText(text);
        // Key code 13 is Enter, and 27, used further down, is Escape.
        line->EditKeyDown(13);
        // Refused text leaves the editor visible, and then no exit is simulated. With leave false
        // the state straight after the key press can be checked.
        if (leave && !line->Editor->IsVisible())
            line->EditExit();
    }
    // Gives the first line with a visible editor, or null when none is open, which is how the end
    // of a walk is recognised.
    TBlockSizeLine *OpenLine() const
    {
        for (TBlockSizeLine *line : Block.SizeLines)
            if (line->Editor->IsVisible())
                return line;
        return nullptr;
    }
    void DrawLines()
    {
        vh::gdi::RecordingDeviceContext dc;
        for (TBlockSizeLine *line : Block.SizeLines)
            line->Draw(&dc, Block.VertFont, Block.HorzFont);
    }

    // The order of these members matters. Main installs itself as the global main window when
    // constructed and removes itself when destroyed, so it has to be built before the window and
    // outlive it. Block refers into the window and must come after it.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    std::unique_ptr<TForm2> Window = std::make_unique<TForm2>(nullptr, PvcParams());
    TBlockManager &Block = *Window->BlockManager;
};

// Uses EXPECT checks, so a wrong start does not hide a wrong value; the name tells which table row
// or line failed.
void ExpectSpan(const TBlockSizeLine *line, Span want, const char *name)
{
    EXPECT_DOUBLE_EQ(line->Start, want.start) << name;
    EXPECT_DOUBLE_EQ(line->End, want.end) << name;
    EXPECT_DOUBLE_EQ(line->Value, want.value) << name;
    EXPECT_EQ(line->HasValue, want.hasValue) << name;
}

} // namespace

// The limit is exclusive: a part of 250 is refused and one of 251 taken. For the overall width it
// is the last column that counts. That column starts at 1300, so 1550 leaves 250 and is refused,
// while 1551 leaves 251.
TEST_F(SizeEntryTest, EnterRefusesShortPartsAndTextThatIsNoNumber)
{
    struct Case {
        const char *name;
        size_t line;
        QString text;
        bool accepted;
        QString left; // the editor's text afterwards
    } cases[] = {
        {"a column of 250 is refused", 0, QStringLiteral("250"), false, QStringLiteral("250")},
        {"a column of 251 is taken", 0, QStringLiteral("251"), true, QStringLiteral("251")},
        {"no number is refused and emptied", 0, QStringLiteral("2x"), false, QString()},
        {"overall leaving 250 for the last column", 3, QStringLiteral("1550"), false, QStringLiteral("1550")},
        {"overall leaving 251 for the last column", 3, QStringLiteral("1551"), true, QStringLiteral("1551")},
    };
    for (const Case &c : cases) {
        // Deletes the previous case's lines, so every case starts from untouched columns; pointers
        // from the case before must not be used any more.
        Block.SizeLines.clear();
        TBlockSizeLine *line = Columns()[c.line];
        Enter(line, c.text, false);
        // A refused entry also loses the value the line had before: the columns are created with
        // HasValue 1, and it has to be 0 here.
        EXPECT_EQ(line->HasValue, c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(line->Editor->IsVisible(), !c.accepted) << c.name;
        EXPECT_EQ(line->Editor->Text(), c.left) << c.name;
    }

    // Leaving with text that is no number keeps the editor open and the block as it was.
    Block.SizeLines.clear();
    const std::vector<TBlockSizeLine *> lines = Columns();
    TBlockSizeLine *first = lines[0];
    // Set explicitly so that the 0 expected below can only come from leaving the editor. Start,
    // end and value must stay at 0, 600 and 600.
    first->HasValue = 1;
    first->Editor->SetText(QStringLiteral("12a"));
    first->EditExit();
    EXPECT_TRUE(first->Editor->IsVisible());
    ExpectSpan(first, {0, 600, 600, 0}, "no number at exit");
    ExpectSpan(lines[1], {600, 1300, 700, 1}, "its neighbour");
}

// TypedValue holds what the line had when its editor opened, or NoTypedValue. With 600 there,
// Escape discards the typed 45, writes 600 back and closes. Without one the typed text decides:
// "4x" is emptied and the editor stays open, "45" lets it close, but the line has no value in
// either case.
TEST_F(SizeEntryTest, EscapePutsBackTheValueTheEditorOpenedWith)
{
    struct Case {
        const char *name;
        int32_t opened; // the value taken as the editor opened
        QString text;
        uint8_t hasValue;
        bool open;
        QString left;
    } cases[] = {
        {"the opening value comes back", 600, QStringLiteral("45"), 1, false, QStringLiteral("600")},
        {"no opening value and no number", TBlockSizeLine::NoTypedValue, QStringLiteral("4x"), 0, true, QString()},
        {"no opening value: the column is left without one", TBlockSizeLine::NoTypedValue, QStringLiteral("45"), 0,
         false, QStringLiteral("45")},
    };
    for (const Case &c : cases) {
        Block.SizeLines.clear();
        TBlockSizeLine *line = Columns()[0];
        line->TypedValue = c.opened;
        line->Editor->SetVisible(true);
        line->Editor->SetText(c.text);
        // Starts at 1 so that both outcomes show: Escape clears it when there was an opening value
        // and leaves it alone otherwise.
        Window->SizeEntryPending = 1;
        line->EditKeyDown(27);
        EXPECT_EQ(line->HasValue, c.hasValue) << c.name;
        EXPECT_EQ(line->Editor->IsVisible(), c.open) << c.name;
        EXPECT_EQ(line->Editor->Text(), c.left) << c.name;
        EXPECT_EQ(Window->SizeEntryPending, c.opened == TBlockSizeLine::NoTypedValue ? 1 : 0) << c.name;
    }
}

// One boundary moves and the opposite side of the typed line stays. Typing 500 into the first
// column puts its end at 500, and the neighbour becomes 1300 - 500 = 800. The last column has no
// inner boundary on its right, so its left one goes to 2000 - 500 = 1500 and the middle column
// grows to 900. An overall width of 2400 leaves the last column 2400 - 1300 = 1100.
TEST_F(SizeEntryTest, TypedValueMovesTheBoundaryOfItsLine)
{
    struct Case {
        const char *name;
        size_t line;
        QString text;
        std::vector<Span> after;
    } cases[] = {
        {"a column moves its right side and its neighbour follows", 0, QStringLiteral("500"),
         {{0, 500, 500, 1}, {500, 1300, 800, 1}, {1300, 2000, 700, 1}, {0, 2000, 2000, 1}}},
        {"the rightmost column moves the boundary on its left", 2, QStringLiteral("500"),
         {{0, 600, 600, 1}, {600, 1500, 900, 1}, {1500, 2000, 500, 1}, {0, 2000, 2000, 1}}},
        {"the overall width takes the rightmost column with it", 3, QStringLiteral("2400"),
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 2400, 1100, 1}, {0, 2400, 2400, 1}}},
    };
    for (const Case &c : cases) {
        Block.SizeLines.clear();
        const std::vector<TBlockSizeLine *> lines = Columns();
        Window->SizeEntryPending = 1;
        Enter(lines[c.line], c.text);
        // Checks the untouched lines too, since a change must not spread beyond the neighbour.
        for (size_t i = 0; i < lines.size(); ++i)
            ExpectSpan(lines[i], c.after[i], c.name);
        EXPECT_EQ(Window->SizeEntryPending, 0) << c.name;
    }

    // The overall height moves the top of the block; the topmost row (the last) absorbs it.
    Block.SizeLines.clear();
    // Y grows downwards, so the bottom edge at 1000 stays and the top goes to 1000 - 1200 = -200.
    // The top row then measures 600 + 200 = 800. The rows are added from the bottom up, which
    // makes the topmost one the last.
    TBlockSizeLine *bottom = Line(2, 600, 1000, 400);
    TBlockSizeLine *top = Line(2, 0, 600, 600);
    TBlockSizeLine *height = Line(6, 0, 1000, 1000);
    Enter(height, QStringLiteral("1200"));
    ExpectSpan(height, {-200, 1000, 1200, 1}, "overall height");
    ExpectSpan(top, {-200, 600, 800, 1}, "topmost row");
    ExpectSpan(bottom, {600, 1000, 400, 1}, "bottom row");
}

TEST_F(SizeEntryTest, DeclinedProductionQuestionLeavesTheBlockUnchanged)
{
    const std::vector<TBlockSizeLine *> lines = Columns();
    auto *across = static_cast<EntryConnector *>(Block.Connectors.append(
        std::make_unique<EntryConnector>(TGeoPoint{600, 0}, TGeoPoint{600, 800}, TBlockSizeLine::AlongY)));
    // Ties the connector's start to the first column's boundary by hand, without a bar, so no
    // Arrange is needed. The point is held by address, and moving the boundary writes into the
    // connector itself.
    lines[0]->LinkedPoints.append(TBlockPointEntry{&across->Start, nullptr, across, 0});
    // Declined first, on the same lines: the accepted pass can start from 600 only if the declined
    // one changed nothing.
    for (const bool allow : {false, true}) {
        across->Allow = allow;
        Enter(lines[0], QStringLiteral("500"));
        // The typed text stays in the editor even after a refusal, although the boundary is still
        // at 600.
        EXPECT_EQ(lines[0]->Editor->Text(), QStringLiteral("500")) << allow;
        EXPECT_DOUBLE_EQ(lines[0]->End, allow ? 500 : 600) << allow;
        EXPECT_DOUBLE_EQ(lines[1]->Start, allow ? 500 : 600) << allow;
        EXPECT_DOUBLE_EQ(across->Start.X, allow ? 500 : 600) << "the connector end on the boundary";
        EXPECT_EQ(across->ItemsAdded, allow ? 1 : 0) << allow;
    }
    // One question for each pass. OldStart keeps the 600 from before the accepted move.
    EXPECT_EQ(across->Asked, 2);
    EXPECT_EQ(across->OldStart.X, 600);
    EXPECT_EQ(across->StartMoved, 1);
}

// Positions come from the values, not from the old geometry, which is why the lines start out 100
// long. One unsized column gets 2000 - 600 - 700 = 700, and two share 2000 - 600 = 1400 as 700
// each. With every column sized, the overall line receives 600 + 700 + 500 = 1800.
TEST_F(SizeEntryTest, DistributionFillsTheDirectionFromItsOverallLine)
{
    struct Case {
        const char *name;
        std::vector<Span> before; // three columns, then the overall line (none when absent)
        std::vector<Span> after;
    } cases[] = {
        {"the unsized column takes what is left",
         {{0, 100, 600, 1}, {100, 200, 700, 1}, {200, 300, 0, 0}, {0, 300, 2000, 1}},
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 2000, 700, 1}, {0, 2000, 2000, 1}}},
        {"all sized: the overall width is their sum",
         {{0, 100, 600, 1}, {100, 200, 700, 1}, {200, 300, 500, 1}, {0, 300, 0, 0}},
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 1800, 500, 1}, {0, 1800, 1800, 1}}},
        {"two unsized columns share equally",
         {{0, 100, 600, 1}, {100, 200, 0, 0}, {200, 300, 0, 0}, {0, 300, 2000, 1}},
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 2000, 700, 1}, {0, 2000, 2000, 1}}},
        {"no overall line: nothing changes",
         {{0, 100, 600, 1}, {100, 200, 700, 1}, {200, 300, 0, 0}},
         {{0, 100, 600, 1}, {100, 200, 700, 1}, {200, 300, 0, 0}}},
    };
    for (const Case &c : cases) {
        Block.SizeLines.clear();
        // Reset for each case because a successful distribution sets it; the case without an
        // overall line must leave it at 0.
        Block.HorzSizesSet = 0;
        std::vector<TBlockSizeLine *> lines;
        for (size_t i = 0; i < c.before.size(); ++i)
            lines.push_back(Line(i < 3 ? 1 : 5, c.before[i].start, c.before[i].end, c.before[i].value,
                                 c.before[i].hasValue));
        Block.DistributeSizes(TBlockSizeLine::AlongX);
        for (size_t i = 0; i < lines.size(); ++i)
            ExpectSpan(lines[i], c.after[i], c.name);
        EXPECT_EQ(Block.HorzSizesSet, c.before.size() > 3 ? 1 : 0) << c.name;
    }

    // Rows are laid out upwards from the bottom of the overall height.
    Block.SizeLines.clear();
    // The bottom edge of the height line, 1000, is the anchor. The bottom row takes 1000 - 300 =
    // 700 up to 1000, the unsized top row gets the remaining 700 and ends at 0, and the height
    // line's own start is corrected from 100 to 0.
    TBlockSizeLine *bottom = Line(2, 0, 0, 300);
    TBlockSizeLine *top = Line(2, 0, 0, 0, false);
    TBlockSizeLine *height = Line(6, 100, 1000, 1000);
    Block.DistributeSizes(TBlockSizeLine::AlongY);
    ExpectSpan(bottom, {700, 1000, 300, 1}, "bottom row");
    ExpectSpan(top, {0, 700, 700, 1}, "top row");
    ExpectSpan(height, {0, 1000, 1000, 1}, "overall height");

    // Nothing while no order is open.
    Main.NoOrder = true;
    // Takes the value away again, since a distribution that did run would fill it in and give the
    // flag back.
    top->HasValue = 0;
    Block.DistributeSizes(TBlockSizeLine::AlongY);
    EXPECT_EQ(top->HasValue, 0);
}

// A walk opens the next editor when one is left. In mode 2 the last column is left empty, so the
// overall width is asked for and gives it 2000 - 1300 = 700, while the rows stay unsized. In mode
// 3 the empty row gets 1000 - 300 = 700 from the height. All columns are then typed, so the
// overall width is not asked for but summed to 2000.
TEST_F(SizeEntryTest, WalksOpenTheEditorsInTurnAndEndInSingleEntry)
{
    struct Step {
        size_t line; // the line whose editor is open
        const char *text;
    };
    struct Case {
        const char *name;
        uint8_t mode;
        size_t first;
        std::vector<Step> steps;
        std::vector<Span> columns; // afterwards
        std::vector<Span> rows;
    };
    // The lines: overall width, overall height, two rows, three columns.
    const Case cases[] = {
        {"columns one by one, the last left for the overall width", 2, 4,
         {{4, "600"}, {5, "700"}, {6, ""}, {0, "2000"}},
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 2000, 700, 1}},
         {{500, 800, 0, 0}, {0, 500, 0, 0}}},
        {"all new sizes: rows, then the height, then columns", 3, 2,
         {{2, "300"}, {3, ""}, {1, "1000"}, {4, "600"}, {5, "700"}, {6, "700"}},
         {{0, 600, 600, 1}, {600, 1300, 700, 1}, {1300, 2000, 700, 1}},
         {{700, 1000, 300, 1}, {0, 700, 700, 1}}},
    };
    for (const Case &c : cases) {
        Block.SizeLines.clear();
        const std::vector<TBlockSizeLine *> lines = {
            Line(5, 0, 1500, 1500, false), Line(6, 0, 1000, 1000, false), Line(2, 500, 800, 0, false),
            Line(2, 0, 500, 0, false),     Line(1, 0, 500, 0, false),     Line(1, 500, 1000, 0, false),
            Line(1, 1000, 1500, 0, false)};
        // Draws before TextRect is read for the click below.
        DrawLines();
        Window->SizeEntryMode = c.mode;
        // Both controls start disabled, so finding them enabled afterwards shows that the walk did
        // it; that is expected in mode 3 and not in mode 2.
        Window->SetArcToolsEnabled(false);
        Window->SetSizeModeButtonEnabled(false);
        // The click, two units inside the text of the first line, opens that line's editor and so
        // starts the walk.
        ASSERT_TRUE(lines[c.first]->HitTest(lines[c.first]->TextRect.Left + 2, lines[c.first]->TextRect.Top + 2));
        for (const Step &step : c.steps) {
            TBlockSizeLine *open = OpenLine();
            // Has to be an ASSERT: open may be null, and Enter would use it. It also pins the
            // order in which the lines are visited.
            ASSERT_EQ(open, lines[step.line]) << c.name << " " << step.text;
            // The mode must hold until the last entry is done; only then does it fall back to 1.
            EXPECT_EQ(Window->SizeEntryMode, c.mode) << c.name;
            DrawLines();
            Enter(open, QString::fromUtf8(step.text));
        }
        EXPECT_EQ(OpenLine(), nullptr) << c.name;
        EXPECT_EQ(Window->SizeEntryMode, 1) << c.name;
        for (size_t i = 0; i < 3; ++i)
            ExpectSpan(lines[4 + i], c.columns[i], c.name);
        for (size_t i = 0; i < 2; ++i)
            ExpectSpan(lines[2 + i], c.rows[i], c.name);
        EXPECT_DOUBLE_EQ(lines[0]->Value, 2000) << c.name;
        EXPECT_EQ(Window->ArcToolsEnabled, c.mode == 3) << c.name;
        EXPECT_EQ(Window->SetSizeTB->isEnabled(), c.mode == 3) << c.name;
    }
}

TEST_F(SizeEntryTest, DistributionMovesBarPointsButNotConnectorEnds)
{
    RectangleFrame rf;
    Block.LinkFrame(&rf.Frame);
    // The limits start at opposite extremes so that the first point replaces both. The mullion's X
    // is taken from its own dimension points.
    double left = 1e300, right = -1e300, mullion = 0;
    for (const TSizeRef &ref : PointsOf(rf.Frame)) {
        left = std::min(left, double(ref.Pnt->X));
        right = std::max(right, double(ref.Pnt->X));
        if (ref.Bar == rf.Mullion)
            mullion = ref.Pnt->X;
    }
    TBlockSizeLine *first = Line(1, left, mullion, 0, false);
    Line(1, mullion, right, right - mullion);
    // The overall size is 100 more than the drawn width. The second column keeps its size, so the
    // unsized first one takes the whole difference and its end moves to mullion + 100.
    Line(5, left, right, right - left + 100);
    auto *end = static_cast<EntryConnector *>(Block.Connectors.append(
        std::make_unique<EntryConnector>(TGeoPoint{mullion, 0}, TGeoPoint{mullion, 50}, TBlockSizeLine::AlongX)));
    // Needed before LinkedPoints is read, because arranging ties the frame's points to the lines.
    Block.Arrange();
    // Keeps the addresses of the points, not copies, so the same entries show the new positions
    // after the distribution.
    std::vector<TGeoPoint *> barPoints;
    for (const TBlockPointEntry &entry : first->LinkedPoints)
        if (entry.Bar == rf.Mullion)
            barPoints.push_back(entry.Pnt);
    // Without this the loop over the points below would pass with nothing checked.
    ASSERT_FALSE(barPoints.empty());

    Block.DistributeSizes(TBlockSizeLine::AlongX);
    EXPECT_DOUBLE_EQ(first->End, mullion + 100);
    for (const TGeoPoint *p : barPoints)
        EXPECT_NEAR(p->X, mullion + 100, 1e-6) << "the mullion moves with the boundary";
    EXPECT_DOUBLE_EQ(end->Start.X, mullion) << "a connector end stays";
    EXPECT_EQ(end->StartMoved, 0);
    // The frame is a local and dies before the fixture's block, so the block has to let go of it
    // first.
    Block.ForgetFrame(&rf.Frame);
}

TEST_F(SizeEntryTest, TypedColumnMovesTheMullionOnItsBoundary)
{
    RectangleFrame rf;
    Block.LinkFrame(&rf.Frame);
    double left = 1e300, mullion = 0;
    for (const TSizeRef &ref : PointsOf(rf.Frame)) {
        left = std::min(left, double(ref.Pnt->X));
        if (ref.Bar == rf.Mullion)
            mullion = ref.Pnt->X;
    }
    TBlockSizeLine *first = Line(1, left, mullion, mullion - left);
    TBlockSizeLine *second = Line(1, mullion, mullion + 400, 400);
    Block.Arrange();
    // Copied before the move, as the bar's own point changes. The mullion is upright, so the X of
    // this one end serves as the reference for both.
    const TGeoPoint mullionB = rf.Mullion->b;
    // QString::number writes six significant digits by default, so the exact comparisons below
    // rely on a size that fits into them.
    Enter(first, QString::number(mullion - left - 50));
    EXPECT_DOUBLE_EQ(first->End, mullion - 50);
    EXPECT_DOUBLE_EQ(second->Start, mullion - 50);
    EXPECT_NEAR(rf.Mullion->b.X, mullionB.X - 50, 1e-6);
    EXPECT_NEAR(rf.Mullion->e.X, mullionB.X - 50, 1e-6);
    Block.ForgetFrame(&rf.Frame);
}

namespace {

// The outer edges of a construction: left, right, top, bottom.
struct Edges {
    double left, right, top, bottom;
};

// Takes the smallest and largest coordinates over the corner points at both ends of the frame's
// own bars; sashes are not visited. A frame without bars would give back the inverted starting
// limits.
Edges EdgesOf(const TMainFrame &frame)
{
    Edges edges{1e300, -1e300, 1e300, -1e300};
    for (const TImpost *bar : frame.Bars)
        for (const TGeoPoint &p : {bar->b1, bar->b2, bar->e1, bar->e2}) {
            edges.left = std::min(edges.left, double(p.X));
            edges.right = std::max(edges.right, double(p.X));
            edges.top = std::min(edges.top, double(p.Y));
            edges.bottom = std::max(edges.bottom, double(p.Y));
        }
    return edges;
}

} // namespace

// Two constructions of 1000 x 600 side by side: each column of the block is one of them, so the
// boundary between the columns is a side of each.
TEST_F(SizeEntryTest, BoundariesMoveTheOuterFrameSidesOnThem)
{
    struct Case {
        const char *name;
        int line; // typed into: 0 and 1 the columns, 2 the overall width, 3 the overall height; -1 distributes
        QString text;
        bool firstSized; // the first column has a value before
        Edges left, right;
    } cases[] = {
        {"the first column moves both sides on its right boundary", 0, QStringLiteral("800"), true,
         {0, 800, 0, 600}, {800, 2000, 0, 600}},
        {"the last column moves the boundary on its left", 1, QStringLiteral("700"), true,
         {0, 1300, 0, 600}, {1300, 2000, 0, 600}},
        {"the overall width moves the right side of the block", 2, QStringLiteral("2400"), true,
         {0, 1000, 0, 600}, {1000, 2400, 0, 600}},
        {"the overall height moves the top of the block", 3, QStringLiteral("800"), true,
         {0, 1000, -200, 600}, {1000, 2000, -200, 600}},
        {"distribution lays both columns out to the overall width", -1, QString(), false,
         {0, 1200, 0, 600}, {1200, 2200, 0, 600}},
    };
    for (const Case &c : cases) {
        Block.SizeLines.clear();
        // Built anew for each case, because the previous one moved the sides. The frames belong to
        // the test, while the block is given plain pointers.
        std::unique_ptr<TMainFrame> left =
            TMainFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        std::unique_ptr<TMainFrame> right =
            TMainFrame::CreateFromContour(1000, 600, 1, 1000, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        Block.LinkFrame(left.get());
        Block.LinkFrame(right.get());
        // For the distribution case the first column is unsized and the overall width is 2200, so
        // the column gets 2200 - 1000 = 1200 and the second frame shifts to 1200-2200 with its
        // width kept.
        TBlockSizeLine *lines[] = {Line(1, 0, 1000, 1000, c.firstSized), Line(1, 1000, 2000, 1000),
                                   Line(5, 0, 2000, c.firstSized ? 2000 : 2200), Line(6, 0, 600, 600)};
        // Comes after both the frames and the lines are in place, so that the frame sides lying on
        // a boundary are linked to it.
        Block.Arrange();
        if (c.line < 0)
            Block.DistributeSizes(TBlockSizeLine::AlongX);
        else
            Enter(lines[c.line], c.text);
        // Both frames are checked in every case, since a shared boundary must move a side of each:
        // typing 800 into the first column also brings the second frame's left side from 1000 to
        // 800.
        for (const auto &[frame, want] : {std::pair{left.get(), c.left}, std::pair{right.get(), c.right}}) {
            const Edges got = EdgesOf(*frame);
            EXPECT_NEAR(got.left, want.left, 1e-6) << c.name;
            EXPECT_NEAR(got.right, want.right, 1e-6) << c.name;
            EXPECT_NEAR(got.top, want.top, 1e-6) << c.name;
            EXPECT_NEAR(got.bottom, want.bottom, 1e-6) << c.name;
        }
        // Must happen before the iteration ends, when the frames are destroyed while the block
        // lives on.
        Block.ForgetFrame(left.get());
        Block.ForgetFrame(right.get());
    }
}
