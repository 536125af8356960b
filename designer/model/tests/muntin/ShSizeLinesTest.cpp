/*
 * Pins down the size lines, drawing and binary picture of a bar layout by comparing them with
 * literal coordinates, colours and bytes. EditedLayout ties a layout to an opening of a test
 * frame, and its Bars method adds segments and then rebuilds the size lines, so the tests read
 * lines that match the bars. From there a test turns the lines into text, clicks on them, draws
 * into a recording context or writes into a memory buffer. The frame's mode fields must be set
 * before a rebuild, and a draw parameter block lent to the frame must be taken back before it goes
 * out of scope.
 */
#include "designer/model/muntin/ShSizeLines.h"

#include "designer/model/DrawParams.h"
#include "designer/model/MouseButton.h"
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

using vh::gdi::RGB;

namespace {

// A layout bound to an opening of a frame at scale 1 with its glass box set to 0..1000 both
// ways, the frame's window carrying a fake properties form.
struct EditedLayout {
    // The window and its form are wired up and the layout attached before the glass box is set.
    // The rebuild comes last because the lines depend on both the frame's modes and the box
    // limits.
    explicit EditedLayout(uint8_t sizeLineMode = 0, uint8_t reverse = 0)
    {
        f.Frame.SizeLineMode = sizeLineMode;
        f.Frame.SizeLineReverse = reverse;
        Window.Form = &Form;
        f.Frame.OwnerForm = &Window;
        Plane = Shapes::Rectangle(f);
        Layout.Attach(Plane);
        Layout.GlassMin = {0, 0};
        Layout.GlassMax = {1000, 1000};
        Layout.RebuildSizeLines();
    }
    // Adds straight bars from pairs of end points. The lines are rebuilt once after the last bar,
    // since a rebuild inside the loop would only measure a partial layout. Bars added this way
    // start out selected, which the click and draw tests rely on.
    void Bars(const std::vector<std::pair<TGeoPoint, TGeoPoint>> &bars)
    {
        for (const auto &[a, b] : bars)
            Layout.Segms->AddStraightAt(a, b);
        Layout.RebuildSizeLines();
    }
    // Members are destroyed in reverse order, so the layout goes first, while its opening, the
    // frame and the window still exist, and the form outlives the window that points to it.
    FakeShPropsForm Form;
    MuntinWindow Window;
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TShpros Layout;
};

// "kind (x1,y1)-(x2,y2) position index =value".
QStringList Describe(const TOwnedList<TShSizeLine> &lines)
{
    // One string per line, in list order, so a comparison checks the geometry, the order and the
    // number of lines together. In the expected texts kind 0 is a vertical line and 1 a horizontal
    // one, with 16 added for the overall line.
    QStringList out;
    for (const TShSizeLine *l : lines)
        out << QStringLiteral("%1 (%2,%3)-(%4,%5) p%6 i%7 =%8")
                   .arg(l->Kind)
                   .arg(double(l->P1.X))
                   .arg(double(l->P1.Y))
                   .arg(double(l->P2.X))
                   .arg(double(l->P2.Y))
                   .arg(l->Position)
                   .arg(l->Index)
                   .arg(l->Value);
    return out;
}

} // namespace

TEST(ShSizeLines, InsertSortedUniqueKeepsOrderAndSkipsNearValues)
{
    const struct {
        std::vector<double> Values;
        double Value;
        std::vector<double> Expected;
    } cases[] = {
        {{}, 5, {5}},
        {{1, 3}, 2, {1, 2, 3}},
        {{1, 3}, 0, {0, 1, 3}},
        {{1, 3}, 4, {1, 3, 4}},
        {{1, 3}, 3.0005, {1, 3}},
        {{1, 3}, 0.9995, {1, 3}},
        {{1, 3}, 3.002, {1, 3, 3.002}},
    };
    for (const auto &c : cases) {
        std::vector<double> values = c.Values;
        // The result is the size of the list after the call, whether or not the value went in.
        EXPECT_EQ(InsertSortedUnique(values, c.Value), int32_t(c.Expected.size()));
        EXPECT_EQ(values, c.Expected) << c.Value;
    }
}

// The bar's ends add 400 to the glass-box values 0 and 1000 along y, giving parts of 400 and 600
// and an overall line one step of 30 further out. Along x the ends fall on 0 and 1000 themselves,
// so nothing divides that direction and it gets no lines, not even an overall one.
TEST(ShSizeLines, OneBarGivesTwoPartialLinesAndTheOverallLineAlongY)
{
    EditedLayout e;
    EXPECT_TRUE(e.Layout.SizeLines->VertLines.isEmpty()) << "no junctions, no lines";
    e.Bars({{{0, 400}, {1000, 400}}});
    EXPECT_EQ(Describe(e.Layout.SizeLines->VertLines),
              QStringList({"0 (-30,0)-(-30,400) p1 i0 =400", "0 (-30,400)-(-30,1000) p2 i1 =600",
                           "16 (-60,0)-(-60,1000) p0 i2 =1000"}));
    EXPECT_TRUE(e.Layout.SizeLines->HorzLines.isEmpty()) << "only the two glass-box values along x";
    EXPECT_EQ(e.Layout.SizeLines->Mode, 0);
}

// Bars at y 400 and 700 and at x 250 are measured in three ways. Mode 0 puts the parts end to end
// in one row; modes 1 and 2 measure each bar from the minimum or to the maximum, a row for each,
// with the shortest line nearest the glass. The overall line lies one step beyond the last row, so
// it moves from -60 to -90 when the parts take two rows.
TEST(ShSizeLines, RowsFollowTheRootFramesMode)
{
    // The first case sets the reverse flag and still expects mode 0: the flag only chooses between
    // modes 1 and 2. The position is 1 for the first vertical part and 2 for the last, 3 and 4 for
    // horizontal ones, and 0 for middle parts and overall lines.
    const struct {
        const char *Name;
        uint8_t SizeLineMode, Reverse;
        int32_t Mode;
        QStringList Vert, Horz;
    } cases[] = {
        {"two rows",
         0,
         1,
         0,
         {"0 (-30,0)-(-30,400) p1 i0 =400", "0 (-30,400)-(-30,700) p0 i1 =300", "0 (-30,700)-(-30,1000) p2 i2 =300",
          "16 (-60,0)-(-60,1000) p0 i3 =1000"},
         {"1 (0,1030)-(250,1030) p3 i0 =250", "1 (250,1030)-(1000,1030) p4 i1 =750",
          "17 (0,1060)-(1000,1060) p0 i2 =1000"}},
        {"from the minimum",
         1,
         0,
         1,
         {"0 (-30,0)-(-30,400) p1 i0 =400", "0 (-60,0)-(-60,700) p2 i1 =700", "16 (-90,0)-(-90,1000) p0 i2 =1000"},
         {"1 (0,1030)-(250,1030) p3 i0 =250", "17 (0,1060)-(1000,1060) p0 i1 =1000"}},
        {"to the maximum",
         1,
         1,
         2,
         {"0 (-60,400)-(-60,1000) p1 i0 =600", "0 (-30,700)-(-30,1000) p2 i1 =300",
          "16 (-90,0)-(-90,1000) p0 i2 =1000"},
         {"1 (250,1030)-(1000,1030) p3 i0 =750", "17 (0,1060)-(1000,1060) p0 i1 =1000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EditedLayout e(c.SizeLineMode, c.Reverse);
        e.Bars({{{0, 400}, {1000, 400}}, {{0, 700}, {1000, 700}}, {{250, 0}, {250, 1000}}});
        EXPECT_EQ(e.Layout.SizeLines->Mode, c.Mode);
        EXPECT_EQ(Describe(e.Layout.SizeLines->VertLines), c.Vert);
        EXPECT_EQ(Describe(e.Layout.SizeLines->HorzLines), c.Horz);
    }
}

// The sensitive strip lies on the text side of a line. For the vertical lines at x -30, clicks at
// -40 and -49 hit, while -25 on the glass side and -51 beyond the strip miss. A click level with
// the shared end at y 400 belongs to neither part, and the overall line can't be selected.
TEST(ShSizeLines, ClickInTheStripBesideAPartialLineSelectsIt)
{
    const struct {
        int32_t X, Y;
        int Hit; // vertical line index, 10 + horizontal line index, -1 none
    } cases[] = {
        {-40, 200, 0},  {-49, 600, 1},  {-25, 200, -1}, {-51, 200, -1}, {-40, 400, -1},
        {-70, 500, -1}, // beside the overall line
        {100, 1020, 10}, {100, 1040, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        // Each case gets its own layout, because a hit changes both the line selection and the bar
        // selection.
        EditedLayout e;
        e.Bars({{{0, 400}, {1000, 400}}, {{250, 0}, {250, 1000}}});
        TShSizeLines &lines = *e.Layout.SizeLines;
        ASSERT_EQ(e.Layout.SelectedCount(), 2) << "new bars come selected";
        EXPECT_EQ(lines.HitTest(MouseButton::Left, Qt::NoModifier, c.X, c.Y), c.Hit >= 0);
        // A miss must have no side effects: the bars stay selected and the form keeps its mode.
        if (c.Hit < 0) {
            EXPECT_EQ(lines.Current, nullptr);
            EXPECT_EQ(e.Form.Mode, TShPropsMode::None);
            EXPECT_EQ(e.Layout.SelectedCount(), 2);
            continue;
        }
        const TShSizeLine *hit = c.Hit < 10 ? lines.VertLines[c.Hit] : lines.HorzLines[c.Hit - 10];
        EXPECT_EQ(lines.Current, hit);
        EXPECT_EQ(hit->Selected, 1);
        EXPECT_EQ(e.Layout.SelectedCount(), 0) << "the bar selection goes";
        EXPECT_EQ(e.Form.Mode, TShPropsMode::SizeLine);
        EXPECT_EQ(e.Form.Size, hit->Value);
        EXPECT_EQ(e.Form.SizeSelected, 1);

        // Another hit moves the selection.
        ASSERT_TRUE(lines.HitTest(MouseButton::Left, Qt::NoModifier, -40, 700));
        EXPECT_EQ(lines.Current, lines.VertLines[1]);
        // The second click lands on the part from 400 to 1000. A line hit earlier loses its mark,
        // even when it is in the horizontal list, unless it was that same part, which stays
        // selected.
        EXPECT_EQ(hit == lines.VertLines[1] ? 1 : 0, hit->Selected);
    }
}

TEST(ShSizeLines, BackgroundDrawsTheLinesAndPutsEverythingBack)
{
    EditedLayout e;
    e.Bars({{{0, 400}, {1000, 400}}});
    // Only this line is selected, so its text alone comes out black below, while the other two are
    // grey.
    e.Layout.SizeLines->VertLines[1]->Selected = 1;
    vh::gdi::RecordingDeviceContext dc;
    const vh::gdi::DcState before = dc.State();
    e.Layout.DrawBackground(dc);
    vh::gdi::DcState after = dc.State();
    after.position = before.position; // lines move it
    EXPECT_EQ(after, before);

    const auto texts = dc.callsNamed("TextOut");
    ASSERT_EQ(texts.size(), 3u);
    // Vertical text at x − 20, centred by half its width (characters 10 wide at height 20).
    EXPECT_EQ(texts[0]->toString(), "TextOut(-50, 215, \"400\")");
    // Text turned by 90 degrees runs upwards from its start, so half its width is added to the
    // midpoint: 700 + 30 / 2 = 715 for three digits, and 500 + 40 / 2 = 520 for the four digits of
    // the overall line.
    EXPECT_EQ(texts[1]->toString(), "TextOut(-50, 715, \"600\")");
    EXPECT_EQ(texts[2]->toString(), "TextOut(-80, 520, \"1000\")");
    const struct {
        size_t Call;
        vh::gdi::Color Colour;
    } colours[] = {{0, RGB(64, 64, 64)}, {1, RGB(0, 0, 0)}, {2, RGB(64, 64, 64)}};
    for (const auto &c : colours) {
        EXPECT_EQ(texts[c.Call]->state.textColor, c.Colour) << c.Call;
        EXPECT_EQ(texts[c.Call]->state.font.escapement, 900);
        EXPECT_EQ(texts[c.Call]->state.font.name, "Times New Roman");
        EXPECT_EQ(texts[c.Call]->state.font.height, 20);
        EXPECT_EQ(texts[c.Call]->state.font.weight, 700);
        EXPECT_EQ(texts[c.Call]->state.bkMode, vh::gdi::BkMode::Transparent);
    }
    // The line and its two ticks of length 10.
    const QStringList calls = dc.callTexts();
    // The tick strokes reach 5 to each side of the line, from -35 to -25. The index is checked
    // before use because a missing call would give -1.
    const qsizetype first = calls.indexOf("MoveTo(-30, 0)");
    ASSERT_GE(first, 0);
    EXPECT_EQ(calls.mid(first, 6), QStringList({"MoveTo(-30, 0)", "LineTo(-30, 400)", "MoveTo(-35, 0)", "LineTo(-25, 0)",
                                                "MoveTo(-35, 400)", "LineTo(-25, 400)"}));
    EXPECT_EQ(dc.callsNamed("FillRgn").size(), 1u);
    EXPECT_EQ(dc.callsNamed("FrameRgn").size(), 2u);
}

TEST(ShSizeLines, HorizontalTextSitsAboveTheLineCentred)
{
    EditedLayout e;
    e.Bars({{{250, 0}, {250, 1000}}});
    vh::gdi::RecordingDeviceContext dc;
    vh::gdi::Font font;
    // The height decides both text offsets: digits are then 10 wide, which makes "250" 30 wide,
    // and the text starts 20 before the line.
    font.height = 20;
    e.Layout.SizeLines->HorzLines[0]->Draw(dc, {}, font);
    // (0 + 250) / 2 − 15, 1030 − 20; ticks are vertical strokes at both ends.
    EXPECT_EQ(dc.callTexts(), QStringList({"MoveTo(0, 1030)", "LineTo(250, 1030)", "MoveTo(0, 1025)", "LineTo(0, 1035)",
                                           "MoveTo(250, 1025)", "LineTo(250, 1035)", "TextOut(110, 1010, \"250\")"}));
}

namespace {

// The layout's drawing calls with the pens they were drawn with.
QStringList DrawnWithPens(const vh::gdi::RecordingDeviceContext &dc)
{
    // Colours are printed as six hex digits with blue in the high byte and red in the low one, so
    // ff0000 is blue, not red.
    QStringList out;
    for (const vh::gdi::RecordedCall &c : dc.calls())
        out << QStringLiteral("%1 w%2 %3").arg(c.name).arg(c.state.pen.width).arg(c.state.pen.color, 6, 16, QChar('0'));
    return out;
}

} // namespace

// Two bars sharing the point (300, 100) have three junctions, which are drawn after both bars. The
// selected bar keeps its wide blue pen under every parameter set; only the junctions change.
// Numbering needs the glass mode, otherwise the green markers remain, and NoJunctions wins over
// NumberedJunctions.
TEST(ShprosDraw, BarsThenJunctionsWithTheirPens)
{
    const struct {
        const char *Name;
        std::optional<TDrawParams> Params;
        QStringList Expected;
    } cases[] = {
        {"designer", std::nullopt,
         // Bar 0 selected (blue), bar 1 not; junctions 3 pixels green.
         {"Polygon w3 ff0000", "Polygon w1 404040", "Polygon w3 00aa00", "Polygon w3 00aa00", "Polygon w3 00aa00"}},
        {"print style", TDrawParams{.Mode = TDrawParams::GlassMode, .Flags = 0},
         {"Polygon w3 ff0000", "Polygon w1 404040", "Polygon w1 404040", "Polygon w1 404040", "Polygon w1 404040"}},
        {"numbered", TDrawParams{.Mode = TDrawParams::GlassMode, .Flags = TDrawParams::NumberedJunctions},
         {"Polygon w3 ff0000", "Polygon w1 404040", "Ellipse w1 404040", "TextOut w1 404040", "Ellipse w1 404040",
          "TextOut w1 404040", "Ellipse w1 404040", "TextOut w1 404040"}},
        {"numbered but left out",
         TDrawParams{.Mode = TDrawParams::GlassMode, .Flags = TDrawParams::NumberedJunctions | TDrawParams::NoJunctions},
         {"Polygon w3 ff0000", "Polygon w1 404040"}},
        {"numbered outside the glass picture", TDrawParams{.Mode = 0, .Flags = TDrawParams::NumberedJunctions},
         {"Polygon w3 ff0000", "Polygon w1 404040", "Polygon w3 00aa00", "Polygon w3 00aa00", "Polygon w3 00aa00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EditedLayout e;
        e.Bars({{{100, 100}, {300, 100}}, {{300, 100}, {300, 400}}});
        e.Layout.Segms->Items[1].Selected = 0;
        // The frame keeps only a pointer, so the block needs a local that lives through the draw.
        // It is destroyed before the layout and its frame, hence the reset to null at the end of
        // the loop body.
        TDrawParams params = c.Params.value_or(TDrawParams{});
        if (c.Params)
            e.f.Frame.DrawParams = &params;
        vh::gdi::RecordingDeviceContext dc;
        const vh::gdi::DcState before = dc.State();
        e.Layout.Draw(dc);
        EXPECT_EQ(DrawnWithPens(dc), c.Expected);
        EXPECT_EQ(dc.State(), before);
        e.f.Frame.DrawParams = nullptr;
    }
}

// The centre is rounded, (100.6, 99.5) becoming (101, 100), and the radius of 9 gives a box from
// 92 to 110 across. The number shown is the index plus one.
TEST(ShprosDraw, NumberedJunctionIsACircleWithItsNumber)
{
    EditedLayout e;
    e.Bars({{{100.6, 99.5}, {300, 100}}});
    TDrawParams params{.Mode = TDrawParams::GlassMode, .Flags = TDrawParams::NumberedJunctions, .FontSize = 15};
    e.f.Frame.DrawParams = &params;
    vh::gdi::RecordingDeviceContext dc;
    e.Layout.Juncs->DrawJunction(dc, 0);
    e.f.Frame.DrawParams = nullptr;
    // Radius 0.6 × 15 (the height of "12" in a 15 font) truncated; centred on (101, 100).
    EXPECT_EQ(dc.callTexts(), QStringList({"Ellipse(92, 91, 110, 109)", "TextOut(101, 92, \"1\")"}));
    // The text is centred by the alignment, so its x is the circle's centre without measuring its
    // width. The context must get its former alignment back afterwards.
    EXPECT_EQ(dc.calls()[1].state.textAlign, vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    EXPECT_EQ(dc.State().textAlign, vh::gdi::TA_LEFT | vh::gdi::TA_TOP);
}

// Corners are cut to whole pixels after the half width is applied, so 100.7 gives 100 here,
// whereas the numbered circle rounds its centre.
TEST(ShprosDraw, StraightBarAndMarkerAreTruncatedOutlines)
{
    EditedLayout e;
    e.Bars({{{100.7, 100}, {300, 100}}});
    vh::gdi::RecordingDeviceContext dc;
    e.Layout.Segms->DrawSegment(dc, 0);
    // Half width 5: begin + n·h, end + n·h, end − n·h, begin − n·h.
    EXPECT_EQ(dc.callTexts(), QStringList({"Polygon(100, 105, 300, 105, 300, 95, 100, 95)"}));
    // Entries 0 and 2 are opposite corners, 5 to each side of the junction: 95.7 and 105.7 along x
    // are cut to 95 and 105.
    const auto marker = e.Layout.Juncs->GetMarker(0);
    EXPECT_EQ(marker[0], (vh::gdi::TPoint{95, 95}));
    EXPECT_EQ(marker[2], (vh::gdi::TPoint{105, 105}));
}

// The transform subtracts its origin and divides by 5, so x 300 becomes (300 - 100) / 5 = 40 and
// the half width 5 becomes 1. Each item is a 4-byte tag, 0 for bars and 2 for junctions, and four
// corners as pairs of floats, 36 bytes in all. Five items and the 4-byte count make the length
// 184.
TEST(ShprosPicture, TwoStraightBarsAndThreeJunctionsGoldenBytes)
{
    EditedLayout e;
    e.Bars({{{100, 100}, {300, 100}}, {{300, 100}, {300, 400}}});
    vh::bin::BinaryWriter out;
    e.Layout.WritePicture(out, TPictureTransform{{100, 100}, 5});
    // Floats: 0 00000000, 1 0000803f, -1 000080bf, 39 00001c42, 40 00002042, 41 00002442,
    // 59 00006c42, 60 00007042, 61 00007442.
    const QByteArray expected = QByteArray::fromHex(
        "0c000000"
        "b8000000" // 184
        "05000000"
        "00000000"
        "00000000 0000803f 00002042 0000803f 00002042 000080bf 00000000 000080bf"
        "00000000"
        "00001c42 00000000 00001c42 00007042 00002442 00007042 00002442 00000000"
        "02000000"
        "000080bf 000080bf 0000803f 000080bf 0000803f 0000803f 000080bf 0000803f"
        "02000000"
        "00001c42 000080bf 00002442 000080bf 00002442 0000803f 00001c42 0000803f"
        "02000000"
        "00001c42 00006c42 00002442 00006c42 00002442 00007442 00001c42 00007442");
    EXPECT_EQ(out.buffer().toHex(), expected.toHex());
}

// The arc shares both ends with the straight bar, so there are two junctions in both cases. A
// middle point at (200, 100) lies on the chord and defines no circle; that bar must be missing
// from the count as well as the length, which drops to 4 + 36 + 72 = 112.
TEST(ShprosPicture, LengthAndCountCoverTheItemsWritten)
{
    const struct {
        const char *Name;
        TGeoPoint Middle;
        int32_t Count, Length;
    } cases[] = {
        {"arc band", {200, 150}, 4, 4 + (4 + 1616) + (4 + 32) + 2 * (4 + 32)},
        {"collinear arc left out", {200, 100}, 3, 4 + (4 + 32) + 2 * (4 + 32)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EditedLayout e;
        e.Bars({{{100, 100}, {300, 100}}});
        e.Layout.Segms->AddArcAt({100, 100}, {300, 100}, 0, {}, c.Middle);
        vh::bin::BinaryWriter out;
        e.Layout.WritePicture(out, TPictureTransform{{0, 0}, 1});
        vh::bin::BinaryReader in(out.buffer());
        EXPECT_EQ(in.i32(), 12);
        EXPECT_EQ(in.i32(), c.Length);
        EXPECT_EQ(in.i32(), c.Count);
        // The length leaves out the two leading integers, hence the 8, but includes the count. The
        // equality also shows that nothing follows the last item.
        EXPECT_EQ(out.size(), 8 + c.Length);
    }
}
