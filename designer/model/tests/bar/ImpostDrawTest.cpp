/*
 * Draws single bars of a small rectangular frame into a recording device context and checks the
 * calls that come out: fills, outline, strokes and texts. What a bar draws depends on its own
 * fields, on the frame (HingeSign, tool state, DrawParams), on the window the frame points to
 * (selection, outer axes) and on two global switches, so a test sets these first, calls Draw and
 * then reads the recording. The recording grows with each draw, which is why loops clear it before
 * the next case. One test paints into a real image instead and probes its pixels.
 */
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/ImpostDraw.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/DrawTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vh::gdi;

namespace {

// A design window with the outer-axes button.
class SelectingWindow final : public FakeDesignWindow {
public:
    bool SizeOutAxesDown() const override { return OutAxes; }
    // Off by default, so bars come out in their ordinary colours until a test presses the button
    // by setting this field.
    bool OutAxes = false;
};

struct DrawFixture : testing::Test {
    void SetUp() override
    {
        // Bars learn about the selection and the outer-axes button through this pointer, so it has
        // to be set before the first Draw of a test.
        r.Frame.OwnerForm = &window;
        DrawAxesSwitch = false;
        DrawBarsSwitch = true;
    }
    void TearDown() override
    {
        // The switches are globals shared by the whole test program. They go back to the values
        // SetUp starts from, so a test that flips one does not affect the next.
        DrawAxesSwitch = false;
        DrawBarsSwitch = true;
    }
    std::vector<const RecordedCall *> Calls(const QString &name) const { return dc.callsNamed(name); }
    // An outer opening of the frame over the square (0, 0)-(3000, 3000).
    void AddOuterPlane()
    {
        // Ownership passes to the frame's list below. The vertices are given as addresses of the
        // fixture's own corners, because the plane lives on after this helper returns.
        auto *plane = new TPlane(&r.Frame, {});
        for (TGeoPoint &p : outerCorners)
            plane->AddVertex(&p, nullptr);
        r.Frame.OuterPlanes.append(std::unique_ptr<TPlane>(plane));
    }
    std::vector<Brush> FillBrushes() const
    {
        std::vector<Brush> out;
        // Copies the brushes in drawing order, so that comparing with an expected list checks both
        // how many fills there are and which one lies on top.
        for (const RecordedCall *c : Calls("FillRgn"))
            out.push_back(*c->brush);
        return out;
    }
    // The corners of the closed outline stroke, without the closing repeat.
    std::vector<TPoint> Outline() const
    {
        const auto lines = Calls("Polyline");
        // EXPECT and not ASSERT, since a googletest ASSERT can only be used in a function
        // returning void. The empty case is therefore handled by hand below, before front() is
        // called.
        EXPECT_EQ(lines.size(), 1u);
        std::vector<TPoint> pts;
        if (lines.empty())
            return pts;
        const std::vector<int> &a = lines.front()->args;
        // The recorded arguments are a flat list x0, y0, x1, y1 and so on, so two of them make one
        // corner.
        for (size_t i = 0; i + 1 < a.size(); i += 2)
            pts.push_back({a[i], a[i + 1]});
        EXPECT_EQ(pts.front(), pts.back()) << "outline is closed";
        pts.pop_back();
        return pts;
    }

    SelectingWindow window; // outlives the frame
    // The expected numbers rest on this frame's geometry. The mullion's axis runs from (500, 30)
    // to (500, 570) and its body is 60 wide, from (470, 60) to (530, 540), between the inner edges
    // of the top and bottom bars.
    RectangleFrame r;
    RecordingDeviceContext dc;
    TDrawParams params;
    TGeoPoint outerCorners[4] = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
};

TEST_F(DrawFixture, NothingWithoutDeviceContextOrOwner)
{
    r.Mullion->Draw(nullptr);
    // Only the owner is taken away here, the device context being valid. It is put back before the
    // fixture is torn down, so the frame is whole again by then.
    TMainFrame *owner = std::exchange(r.Mullion->Owner, nullptr);
    r.Mullion->Draw(&dc);
    r.Mullion->Owner = owner;
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(DrawFixture, LineOnlyBarDrawsItsAxisOnlyWithTheAxesSwitch)
{
    r.Mullion->LineOnly = 1;
    r.Mullion->Draw(&dc);
    EXPECT_TRUE(dc.calls().empty());
    // No clear is needed in between: the first draw has just been shown to record nothing, so the
    // two calls below come from the second one alone.
    DrawAxesSwitch = true;
    r.Mullion->Draw(&dc);
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(500, 30)", "LineTo(500, 570)"}));
}

TEST_F(DrawFixture, ImpostBodyFillsBySelectionExclusionAndOuterAxes)
{
    struct Case {
        const char *name;
        bool selected, excluded, outAxes;
        std::vector<Brush> fills;
    };
    const Brush hatch = Brush::hatched(HatchStyle::DiagCross, RGB(255, 0, 0));
    // Two rules combine here. Selection adds a red cross hatch as a second fill, while exclusion
    // swaps the solid body brush for a diagonal hatch of the same colour, except that white turns
    // black. The last case applies both: the hatch in (200, 200, 255) first, then the red one.
    const Case cases[] = {
        {"plain", false, false, false, {Brush::solid(RGB(255, 255, 255))}},
        {"selected: body then hatch", true, false, false, {Brush::solid(RGB(255, 255, 255)), hatch}},
        {"excluded white becomes black hatch", false, true, false, {Brush::hatched(HatchStyle::BDiagonal, RGB(0, 0, 0))}},
        {"outer axes", false, false, true, {Brush::solid(RGB(200, 200, 255))}},
        {"excluded in outer axes keeps its colour", true, true, true,
         {Brush::hatched(HatchStyle::BDiagonal, RGB(200, 200, 255)), hatch}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dc.clear();
        // The window is shared by all the cases, so a mullion selected in an earlier one would
        // otherwise still be hatched in the next.
        window.Selected.clear();
        if (c.selected)
            window.Selected.push_back(r.Mullion);
        window.OutAxes = c.outAxes;
        r.Mullion->Excluded = c.excluded;
        r.Mullion->Draw(&dc);
        const auto fills = Calls("FillRgn");
        ASSERT_EQ(fills.size(), c.fills.size());
        for (size_t i = 0; i < fills.size(); ++i) {
            EXPECT_EQ(*fills[i]->brush, c.fills[i]);
            // Body and selection hatch must cover the same area: 30 to either side of the axis at
            // x 500, from y 60 to y 540.
            EXPECT_EQ(fills[i]->region->boundingBox(), (TRect{470, 60, 530, 540}));
            EXPECT_EQ(fills[i]->state.polyFillMode, FillMode::Alternate) << "the region carries its own rule";
        }
        EXPECT_EQ(Outline(), (std::vector<TPoint>{{470, 60}, {530, 60}, {530, 540}, {470, 540}}));
        EXPECT_EQ(dc.calls().back().name, "Polyline") << "outline after the fills";
    }
}

TEST_F(DrawFixture, ImpostWithoutNeighbourIsOnlyOutlined)
{
    // One missing neighbour is enough to drop the fills. The mullion is selected as well, to show
    // that the selection hatch goes with the body, while the outline keeps its four corners.
    r.Mullion->Links.NeighbourE = nullptr;
    window.Selected.push_back(r.Mullion);
    r.Mullion->Draw(&dc);
    EXPECT_TRUE(Calls("FillRgn").empty());
    EXPECT_EQ(Outline(), (std::vector<TPoint>{{470, 60}, {530, 60}, {530, 540}, {470, 540}}));
}

TEST_F(DrawFixture, StopPointsJoinTheFaceOfAnyButADecorativeBar)
{
    // The stop lies on the axis, 20 above the end edge at y 60, so where it counts the outline
    // gains a fifth corner between b1 and b2.
    TGeoPoint stop{500, 40};
    r.Mullion->Links.StopB = &stop;
    for (bool decor : {false, true}) {
        SCOPED_TRACE(decor);
        dc.clear();
        r.Mullion->IsDecor = decor;
        r.Mullion->Draw(&dc);
        if (decor)
            EXPECT_EQ(Outline(), (std::vector<TPoint>{{470, 60}, {530, 60}, {530, 540}, {470, 540}}));
        else
            EXPECT_EQ(Outline(), (std::vector<TPoint>{{470, 60}, {500, 40}, {530, 60}, {530, 540}, {470, 540}}));
    }
    // The link points to a local variable, while the mullion belongs to the fixture and lives
    // longer, so it is cleared before the variable goes out of scope.
    r.Mullion->Links.StopB = nullptr;
}

TEST_F(DrawFixture, ImpostFromTheOtherSideIsNarrowedByTheNeighbourOverlaps)
{
    r.Frame.HingeSign = 1;
    // The two widths differ so that their effects can be told apart: the neighbours' 10 moves the
    // ends from y 60 and 540 to 70 and 530, the bar's own 5 moves the sides from x 470 and 530 to
    // 465 and 535.
    r.Top->W2 = r.Bottom->W2 = 10;
    r.Mullion->W2 = 5;
    r.Mullion->Draw(&dc);
    // Ends pulled in by the neighbours' overlap, sides widened by the bar's own.
    EXPECT_EQ(Outline(), (std::vector<TPoint>{{465, 70}, {535, 70}, {535, 530}, {465, 530}}));
}

TEST_F(DrawFixture, WeldedEndTriangleOnlyWithJointFlags)
{
    for (uint8_t flags : {0, 1, 2, 4}) {
        SCOPED_TRACE(flags);
        dc.clear();
        r.Mullion->Ends.JointB.Flags = flags;
        r.Mullion->Draw(&dc);
        // Of the values tried only 1 and 2 give the triangle, which adds one fill and two line
        // strokes. The body is filled first, so the triangle is fill number 1.
        const bool triangle = flags == 1 || flags == 2;
        EXPECT_EQ(Calls("FillRgn").size(), triangle ? 2u : 1u);
        EXPECT_EQ(Calls("LineTo").size(), triangle ? 2u : 0u);
        if (triangle) {
            // The triangle fills the gap between the start of the axis at y 30 and the body's end
            // edge at y 60.
            EXPECT_EQ(Calls("FillRgn")[1]->region->boundingBox(), (TRect{470, 30, 529, 60}));
        }
    }
}

// Frame bars and sash bars by side sign and section letter: which corners make the polygon.
TEST_F(DrawFixture, FrameAndSashBarCornersBySideAndLetter)
{
    TImpost &bar = *r.Left; // b1 (0, 0), b2 (60, 60), e1 (60, 540), e2 (0, 600)
    // The overlap points lie 10 inside the corners, so a coordinate in the expected lists tells
    // its source: 0, 60, 540 and 600 come from the bar's corners, 10, 50, 550 and 590 from the
    // overlap points.
    bar.OverlapB2 = {50, 50};
    bar.OverlapE1 = {50, 550};
    bar.OverlapB1 = {10, 10};
    bar.OverlapE2 = {10, 590};
    struct Case {
        uint8_t kind;
        int side;
        char zt;
        std::vector<TPoint> corners;
        bool sideStroke;
    };
    // The lists fix the starting corner and the direction too, not just the shape. For the frame
    // bar, letter T on side -1 takes its outer edge from b1 and e2 and its inner edge from the
    // overlaps; on side 1 all four are overlaps. The extra side stroke comes with T on side -1 and
    // with Z on side 1.
    const Case cases[] = {
        {3, -1, 'L', {{0, 0}, {60, 60}, {60, 540}, {0, 600}}, false},
        {3, -1, 'T', {{50, 50}, {0, 0}, {0, 600}, {50, 550}}, true},
        {3, -1, 'Z', {{50, 50}, {0, 0}, {0, 600}, {50, 550}}, false},
        {3, 1, 'T', {{50, 50}, {10, 10}, {10, 590}, {50, 550}}, false},
        {3, 1, 'Z', {{50, 50}, {10, 10}, {10, 590}, {50, 550}}, true},
        {1, 1, 'T', {{0, 600}, {0, 0}, {60, 60}, {60, 540}}, false},
        {1, -1, 'T', {{50, 550}, {50, 50}, {10, 10}, {10, 590}}, false},
        {1, -1, 'Z', {{50, 50}, {0, 0}, {0, 600}, {50, 550}}, false},
    };
    for (const Case &c : cases) {
        // The kind is cast to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " side " << c.side << " " << c.zt);
        dc.clear();
        bar.Kind = static_cast<TBarKind>(c.kind);
        bar.ZT = c.zt;
        r.Frame.HingeSign = c.side;
        bar.Draw(&dc);
        EXPECT_EQ(Outline(), c.corners);
        EXPECT_EQ(Calls("LineTo").size(), c.sideStroke ? 1u : 0u);
    }
}

TEST_F(DrawFixture, FrameBarSeenFromOutsideReachesOutByTheOverlap)
{
    TImpost &bar = *r.Left;
    bar.ZT = 'L';
    bar.W2 = 10;
    r.Frame.HingeSign = 1;
    bar.Draw(&dc);
    // pb and pe lie W2 / sin 45° beyond b1 and e2 along the end edges, away from the inner side.
    const auto pts = Outline();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], (TPoint{60, 540}));
    EXPECT_EQ(pts[1], (TPoint{60, 60}));
    // The end edges run at 45 degrees, so 10 / sin 45° = 14.14 along them is 10 in x and 10 in y:
    // b1 (0, 0) goes to (-10, -10) and e2 (0, 600) to (-10, 610).
    EXPECT_EQ(pts[2], (TPoint{-10, -10}));
    EXPECT_EQ(pts[3], (TPoint{-10, 610}));
}

TEST_F(DrawFixture, SectionLetterTOfProfileType2BecomesL)
{
    r.Left->ProfType = 2;
    r.Left->ZT = 'T';
    r.Left->Draw(&dc);
    // Draw changes the bar's own letter and not a local copy, so the L is still there after the
    // drawing.
    EXPECT_EQ(r.Left->ZT, 'L');
}

TEST_F(DrawFixture, DoorFrameBarHasNoBody)
{
    r.Left->Kind = TBarKind::DoorFrameBar;
    // Selected on purpose: without a body there is no hatch either, and the axis appears only once
    // its switch is on.
    window.Selected.push_back(r.Left);
    r.Left->Draw(&dc);
    EXPECT_TRUE(dc.calls().empty());
    DrawAxesSwitch = true;
    r.Left->Draw(&dc);
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(30, 30)", "LineTo(30, 570)"}));
}

TEST_F(DrawFixture, ArcFrameBarBandAndRadiusLabel)
{
    // The label follows the program's decimal separator.
    const QChar separator = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator('.');
    // The square holds the area under the arc's top, which keeps the label on the outer side.
    // Without it the label goes inside, as
    // RadiusLabelGoesInsideWhereTheOutsideLeavesTheConstruction shows.
    AddOuterPlane();
    TImpost &bar = *r.Top;
    MakeArcFrameBar(bar, 1174.56, 1234.56, true);
    window.Selected.push_back(&bar);
    bar.Draw(&dc);
    const auto fills = Calls("FillRgn");
    ASSERT_EQ(fills.size(), 1u) << "a frame arc gets only the hatch when selected";
    EXPECT_EQ(fills[0]->brush->hatch, HatchStyle::DiagCross);
    const auto texts = Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    // The larger of the two radii is shown, rounded to one decimal: 1234.56 becomes 1234.6. A
    // whole radius has no decimals, as R=1200 in the next test.
    EXPECT_EQ(texts[0]->text, "R=1234.6");
    EXPECT_EQ(texts[0]->state.font.name, "Times New Roman");
    EXPECT_EQ(texts[0]->state.font.weight, 700);
    EXPECT_EQ(texts[0]->state.textAlign, TA_BOTTOM | TA_CENTER);
    EXPECT_EQ(texts[0]->state.bkMode, BkMode::Transparent);
    // Leader from the top of the larger arc straight up by 10, then along the text.
    EXPECT_EQ(texts[0]->args[1], 245); // 1500 - 1234.56 - 10, less half the text height
    // The label changes pen, font, alignment and background mode. Comparing with a default state
    // proves that each of these four is put back.
    const DcState after = dc.State();
    EXPECT_EQ(after.pen, DcState{}.pen);
    EXPECT_EQ(after.font, DcState{}.font);
    EXPECT_EQ(after.textAlign, DcState{}.textAlign);
    EXPECT_EQ(after.bkMode, DcState{}.bkMode);
    vh::text::setDecimalSeparator(separator);
}

TEST_F(DrawFixture, RadiusLabelPointingDownGoesInsideWithALongerLeader)
{
    TImpost &bar = *r.Bottom;
    MakeArcFrameBar(bar, 1140, 1200, false);
    bar.Draw(&dc);
    const auto texts = Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "R=1200");
    // From the arc's lowest point (y 2700) up by 10 + 60 + 6.
    const auto lines = Calls("LineTo");
    // Has to stop the test when it fails: size() is unsigned, so the subtraction below would wrap
    // around on a shorter list. The last line runs along the text, the one before it is the
    // leader.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 2]->args, (std::vector<int>{1500, 2700 - 76}));
}

TEST_F(DrawFixture, RadiusLabelGoesInsideWhereTheOutsideLeavesTheConstruction)
{
    // No outer opening holds the point between the chord's middle and the arc's top.
    TImpost &bar = *r.Top;
    MakeArcFrameBar(bar, 1174.56, 1234.56, true);
    bar.Draw(&dc);
    const auto texts = Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    // From the arc's top (y 265.44) down by 10 + 60 + 6, then half the text height below.
    EXPECT_EQ(texts[0]->args[1], 351);
}

TEST_F(DrawFixture, PictureHighlightsItsElementAndCountsTheBars)
{
    r.Frame.DrawParams = &params;
    const Brush grey = Brush::solid(RGB(127, 127, 127)), white = Brush::solid(RGB(255, 255, 255));
    // A highlighted bar has a grey body in place of the white one, and its selection hatch is
    // darkened from red 255 to 127.
    const Brush darkRed = Brush::hatched(HatchStyle::DiagCross, RGB(127, 0, 0));
    const Brush red = Brush::hatched(HatchStyle::DiagCross, RGB(255, 0, 0));
    struct Case {
        const char *name;
        int32_t hilite;
        bool selected;
        std::vector<Brush> fills;
    };
    // The mullion is the fifth bar: number 4.
    const Case cases[] = {
        {"highlighted", 4, false, {grey}},
        {"highlighted and selected", 4, true, {grey, darkRed}},
        {"another bar highlighted", 3, true, {white, red}},
        {"nothing highlighted", -1, false, {white}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dc.clear();
        window.Selected.clear();
        if (c.selected)
            window.Selected.push_back(r.Mullion);
        params.HiliteElem = c.hilite;
        // A number no bar has, so the 4 expected below must have been written by this very draw.
        params.CurrentElemNumber = -7;
        r.Mullion->Draw(&dc);
        EXPECT_EQ(params.CurrentElemNumber, 4);
        EXPECT_EQ(FillBrushes(), c.fills);
    }
    r.Left->Draw(&dc);
    // The number is the bar's place in the frame and not a count of the draws: after four draws of
    // the mullion the left bar still reports 0.
    EXPECT_EQ(params.CurrentElemNumber, 0);
}

TEST_F(DrawFixture, HighlightedArcFrameBarIsGreyWhetherSelectedOrNot)
{
    r.Frame.DrawParams = &params;
    params.HiliteElem = 3; // the top bar
    TImpost &bar = *r.Top;
    MakeArcFrameBar(bar, 1174.56, 1234.56, true);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        dc.clear();
        window.Selected.clear();
        if (selected)
            window.Selected.push_back(&bar);
        bar.Draw(&dc);
        // Unlike the straight mullion, a highlighted arc gets no hatch on top when it is selected:
        // the single grey fill is the whole result both times.
        EXPECT_EQ(FillBrushes(), (std::vector<Brush>{Brush::solid(RGB(127, 127, 127))}));
        EXPECT_TRUE(Calls("TextOut").empty()) << "no radius label without its picture flag";
    }
}

TEST_F(DrawFixture, RadiusLabelInAPictureTakesThePictureFontAndPen)
{
    AddOuterPlane();
    r.Frame.DrawParams = &params;
    params.Flags |= TDrawParams::RadiusLabels;
    params.LineWidth = 3;
    // SizeWidth sets the scale of the label: half of it, 15, is both the font height and the
    // length of the leader. LineWidth becomes the width of the leader's pen.
    params.SizeWidth = 30;
    TImpost &bar = *r.Top;
    MakeArcFrameBar(bar, 1174.56, 1234.56, true);
    bar.Draw(&dc);
    const auto texts = Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->state.font.name, "Arial");
    EXPECT_EQ(texts[0]->state.font.height, 15);
    EXPECT_EQ(texts[0]->state.font.weight, 400);
    // The leader is SizeWidth / 2 long: from y 265.44 up to 250.44, the text half its height above.
    EXPECT_EQ(texts[0]->args[1], 242);
    const auto lines = Calls("LineTo");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back()->state.pen, Pen::solid(RGB(0, 0, 0), 3));
}

TEST_F(DrawFixture, SashBarFromOutsideKeepsItsInnerSideInAPicture)
{
    TImpost &bar = *r.Left; // b1 (0, 0), b2 (60, 60), e1 (60, 540), e2 (0, 600)
    bar.Kind = TBarKind::SashBar;
    bar.ZT = 'L';
    bar.W1 = 5.5;
    bar.W2 = 10;
    r.Frame.HingeSign = 1;
    bar.Draw(&dc);
    // Outside a picture the inner side moves in by W2 - W1 and is cut by the end edges: (55.5, 55.5).
    EXPECT_EQ(Outline().front(), (TPoint{55, 55}));
    dc.clear();
    r.Frame.DrawParams = &params;
    params.Mode = 1;
    bar.Draw(&dc);
    EXPECT_EQ(Outline().front(), (TPoint{60, 60}));
}

TEST_F(DrawFixture, DetailModeHandsTheBarToItsDetailPicture)
{
    r.Frame.DrawParams = &params;
    params.Mode = TDrawParams::DetailMode;
    params.CurrentElemNumber = -7;
    r.Mullion->PosFlags = 0x10;
    r.Mullion->Draw(&dc);
    EXPECT_EQ(params.CurrentElemNumber, -7) << "no number in a detail picture";
    // This loop also passes when nothing at all is filled, so the label looked for below is what
    // proves that the detail picture was really drawn.
    for (const Brush &b : FillBrushes())
        EXPECT_EQ(b, Brush::solid(RGB(0, 0, 0))) << "only the arrow is filled";
    bool labelled = false;
    for (const RecordedCall *c : Calls("TextOut"))
        labelled = labelled || c->text == QStringLiteral("ИМПОСТ, ВЕРТ");
    EXPECT_TRUE(labelled);
}

TEST_F(DrawFixture, PaintedImpostShowsBodyHatchAndOutline)
{
    QImage image(600, 600, QImage::Format_RGB32);
    // Green is used by none of the bar's parts, so an untouched pixel cannot be mistaken for body,
    // hatch or outline.
    image.fill(QColor(0, 200, 0));
    window.Selected.push_back(r.Mullion);
    {
        PaintDeviceContext paint(&image);
        r.Mullion->Draw(&paint);
    }
    EXPECT_EQ(image.size(), QSize(600, 600));
    EXPECT_EQ(image.pixelColor(300, 300), QColor(0, 200, 0)) << "outside the bar untouched";
    EXPECT_EQ(image.pixelColor(470, 300), QColor(0, 0, 0)) << "outline";
    int red = 0, white = 0;
    // The scan stays 2 clear of the outline at x 470 and 530. It must meet both colours: a solid
    // red fill would leave no white, a missing hatch no red.
    for (int x = 472; x < 528; ++x) {
        const QColor c = image.pixelColor(x, 300);
        red += c == QColor(255, 0, 0);
        white += c == QColor(255, 255, 255);
    }
    EXPECT_GT(red, 0) << "hatch";
    EXPECT_GT(white, red) << "body under the hatch";
}

} // namespace

namespace {

TEST_F(DrawFixture, ToolMarksByToolMode)
{
    // With the bars switched off the tool marks are all that gets recorded, so the whole call list
    // can be compared.
    DrawBarsSwitch = false;
    r.Frame.ToolActive = 1;
    struct Case {
        uint8_t mode;
        QStringList marks;
    };
    // The marks are circles of radius 2 on the axis. Mode 0 puts one at the middle (500, 300),
    // mode 1 two at 10 to either side of it, and mode 14 two at y 80 and 520, 50 in from the axis
    // ends.
    const Case cases[] = {
        {0, {"Ellipse(498, 298, 502, 302)"}},
        {1, {"Ellipse(498, 288, 502, 292)", "Ellipse(498, 308, 502, 312)"}},
        {14, {"Ellipse(498, 78, 502, 82)", "Ellipse(498, 518, 502, 522)"}},
        {11, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        dc.clear();
        r.Frame.EditMode = static_cast<TToolMode>(c.mode);
        r.Mullion->Draw(&dc);
        EXPECT_EQ(dc.callTexts(), c.marks);
    }
    dc.clear();
    r.Frame.EditMode = TToolMode::Move;
    r.Left->Kind = TBarKind::SashBar;
    r.Left->Draw(&dc);
    EXPECT_TRUE(dc.callTexts().isEmpty()) << "no tool marks on sash bars";
}

TEST_F(DrawFixture, ManualOperationsAcrossTheOverlapLines)
{
    DrawBarsSwitch = false;
    TImpost &m = *r.Mullion; // b2 (530, 60), e1 (530, 540)
    // Offsets are divided by the scale. The first operation lies 200 / 2 = 100 from the b end, at
    // y 60 + 100 = 160; the second, counted from the e end, 100 / 2 = 50 before it, at y 540 - 50
    // = 490.
    m.Scale = 2;
    m.OverlapB2 = {540, 60};
    m.OverlapE1 = {540, 540};
    m.OverlapB1 = {460, 60};
    m.OverlapE2 = {460, 540};
    m.AddManualOperation({0, 200, "OP_MN_DUB1"});
    m.AddManualOperation({1, 100, "OP_X"});
    m.Draw(&dc);
    const auto lines = Calls("LineTo");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(540, 160)", "LineTo(460, 160)", "MoveTo(540, 490)", "LineTo(460, 490)"}));
    // The operation's name decides the colour: the first one is dashed red, the other dashed blue.
    EXPECT_EQ(lines[0]->state.pen, Pen::dashed(RGB(255, 0, 0)));
    EXPECT_EQ(lines[1]->state.pen, Pen::dashed(RGB(0, 0, 255)));
    EXPECT_EQ(dc.CurrentPen(), Pen{});
}

} // namespace
