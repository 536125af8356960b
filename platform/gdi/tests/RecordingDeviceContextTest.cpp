/*
 * Drives a recording device context through pens, brushes, text, regions and save/restore, then
 * reads back what it kept. A recorded call carries its name, its arguments and the state in force
 * when it was made, so the tests compare the call texts as well as the state of single calls.
 * Selecting an object or setting a mode changes that state without adding an entry, so the indices
 * into calls() count only calls such as MoveTo, Polygon or TextOut. The last test needs no context
 * and checks UnionRect from a table.
 */
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <array>

using namespace vh::gdi;

TEST(RecordingDeviceContext, KeepsCallsWithTheStateTheyWereDrawnIn)
{
    RecordingDeviceContext dc;
    const Pen red = Pen::solid(RGB(255, 0, 0), 2);
    const Pen old = dc.SelectPen(red);
    EXPECT_EQ(old, Pen::solid(RGB(0, 0, 0)));

    // Starts away from the origin, so reading back (0, 0) proves that MoveTo wrote the old
    // position.
    TPoint previous{-1, -1};
    dc.MoveTo(1, 2, &previous);
    EXPECT_EQ(previous, (TPoint{0, 0}));
    dc.LineTo(3, 4);
    EXPECT_EQ(dc.CurrentPosition(), (TPoint{3, 4}));
    // The black pen returns before the polygon is drawn: call 1 must still show red and call 2
    // black, which fails if the state is shared between calls instead of kept for each.
    dc.SelectPen(old);

    dc.SelectBrush(Brush::hatched(HatchStyle::DiagCross, RGB(255, 0, 0)));
    dc.SetPolyFillMode(FillMode::Winding);
    const std::array<TPoint, 3> triangle{TPoint{0, 0}, TPoint{10, 0}, TPoint{0, 10}};
    dc.Polygon(triangle);

    Font vertical;
    vertical.name = QStringLiteral("Times New Roman");
    vertical.height = 20;
    vertical.weight = 700;
    vertical.escapement = 900;
    dc.SelectFont(vertical);
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(5, 6, QStringLiteral("R=1200"));

    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(1, 2)", "LineTo(3, 4)", "Polygon(0, 0, 10, 0, 0, 10)",
                                           "TextOut(5, 6, \"R=1200\")"}));
    const auto &calls = dc.calls();
    EXPECT_EQ(calls[1].state.pen, red);
    EXPECT_EQ(calls[2].state.pen, Pen::solid(RGB(0, 0, 0)));
    EXPECT_EQ(calls[2].state.brush, Brush::hatched(HatchStyle::DiagCross, RGB(255, 0, 0)));
    EXPECT_EQ(calls[2].state.polyFillMode, FillMode::Winding);
    EXPECT_EQ(calls[3].state.font, vertical);
    EXPECT_EQ(calls[3].state.textAlign, TA_BOTTOM | TA_CENTER);
    EXPECT_EQ(calls[3].state.bkMode, BkMode::Transparent);
    EXPECT_EQ(calls[3].state.textColor, RGB(255, 0, 0));
    EXPECT_EQ(calls[3].text, QStringLiteral("R=1200"));
}

TEST(RecordingDeviceContext, RegionCallsKeepTheRegionAndTheirBrush)
{
    RecordingDeviceContext dc;
    const Region lever = Region::rect(0, 0, 4, 20).united(Region::ellipse(-2, -2, 6, 6));
    dc.FillRgn(lever, Brush::solid(RGB(255, 255, 255)));
    dc.FrameRgn(lever, Brush::solid(RGB(200, 200, 200)), 1, 1);
    dc.FillRect({1, 2, 3, 4}, Brush::solid(RGB(0, 0, 0)));

    // The text of FillRgn shows no arguments and that of FrameRgn just the frame size, so region
    // and brush are compared separately below.
    EXPECT_EQ(dc.callTexts(), (QStringList{"FillRgn()", "FrameRgn(1, 1)", "FillRect(1, 2, 3, 4)"}));
    EXPECT_EQ(dc.calls()[0].region, lever);
    EXPECT_EQ(dc.calls()[1].brush, Brush::solid(RGB(200, 200, 200)));
    EXPECT_EQ(dc.calls()[2].brush, Brush::solid(RGB(0, 0, 0)));
    // The current brush is not touched by the fills.
    EXPECT_EQ(dc.CurrentBrush(), Brush::solid(RGB(255, 255, 255)));
}

TEST(RecordingDeviceContext, SaveAndRestoreBringBackTheWholeState)
{
    RecordingDeviceContext dc;
    // Held by value, so the changes below cannot reach it.
    const DcState initial = dc.State();
    dc.SaveDC();
    dc.SelectPen(Pen::dashed(RGB(0, 0, 255)));
    dc.SelectBrush(Brush::null());
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.SetBkColor(RGB(1, 2, 3));
    dc.MoveTo(7, 8);
    EXPECT_TRUE(dc.RestoreDC());
    EXPECT_EQ(dc.State(), initial);
    // The single save was used up by the first restore.
    EXPECT_FALSE(dc.RestoreDC());
}

TEST(RecordingDeviceContext, RefusesDegenerateCallsAndMeasuresTextWithFixedMetrics)
{
    RecordingDeviceContext dc;
    const std::array<TPoint, 1> one{TPoint{1, 1}};
    EXPECT_FALSE(dc.Polyline(one));
    EXPECT_FALSE(dc.Polygon(one));
    EXPECT_FALSE(dc.DrawImage(0, 0, QImage()));
    // One zero dimension is enough for a refusal, even though the other is 1.
    EXPECT_FALSE(dc.FrameRgn(Region::rect(0, 0, 5, 5), Brush::solid(0), 0, 1));
    EXPECT_TRUE(dc.calls().empty());

    Font font;
    font.height = -20;
    dc.SelectFont(font);
    // Four characters give 40, ten each or half the height of 20; the minus sign of the height
    // does not reach the result.
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("1234")), (TSize{40, 20}));
}

TEST(RecordingDeviceContext, ArcAndFrameRectKeepTheirArgumentsAndDirection)
{
    RecordingDeviceContext dc;
    dc.SetArcDirection(ArcDirection::Clockwise);
    dc.Arc(0, 0, 10, 10, 10, 5, 5, 0);
    dc.SelectPen(Pen::dotted(RGB(1, 2, 3)));
    dc.FrameRect({1, 2, 3, 4}, Brush::solid(RGB(0, 0, 0)));
    EXPECT_EQ(dc.callTexts(), (QStringList{"Arc(0, 0, 10, 10, 10, 5, 5, 0)", "FrameRect(1, 2, 3, 4)"}));
    // The call text has no direction in it, so the state is the place to find it.
    EXPECT_EQ(dc.calls()[0].state.arcDirection, ArcDirection::Clockwise);
    EXPECT_EQ(dc.calls()[1].state.pen, (Pen{PenStyle::Dot, 1, RGB(1, 2, 3)}));
}

TEST(GdiTypes, UnionRectLeavesEmptyRectanglesOut)
{
    struct Case {
        TRect a, b, expected;
    };
    // In order: two real rectangles, an empty first, an empty second, both empty. In the second
    // row a plain minimum and maximum would give {0, 0, 3, 5}; the zero-width rectangle must not
    // stretch the result.
    const Case cases[] = {
        {{0, 0, 2, 2}, {5, -1, 6, 1}, {0, -1, 6, 2}},
        {{0, 0, 0, 5}, {1, 1, 3, 3}, {1, 1, 3, 3}},
        {{1, 1, 3, 3}, {4, 4, 4, 4}, {1, 1, 3, 3}},
        {{1, 1, 1, 3}, {4, 4, 4, 4}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnionRect(c.a, c.b), c.expected);
}
