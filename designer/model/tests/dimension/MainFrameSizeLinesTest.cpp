#include "designer/geometry/GeoStore.h"
#include "designer/model/DrawParams.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using TDimPointCollect = TMainFrame::TDimPointCollect;

// A new window from the frame constructor: 1000 x 600 mm at (10, 20), 1 mm per unit, its frame
// profile 80 wide with W2 10 and the section letter given. The bars run top, right, bottom, left;
// the outer edge lies at x 10 and 1010, y 20 and 620, the frame bars' axes 35 further in.
struct NewWindow {
    GlobalProfiles Profiles;
    std::unique_ptr<TMainFrame> Frame;

    explicit NewWindow(char zt = 'L', TDesignWindow *owner = nullptr)
    {
        Profiles.Lookup.CompatRows = {Profile(101, 80, 10, zt)};
        Frame = TMainFrame::CreateFromContour(1000, 600, 1, 10, 20, 0, owner, 1, 0, TGlassDescr{}, 1);
    }
    TImpost *Top() const { return Frame->Bars[0]; }
    TImpost *Bottom() const { return Frame->Bars[2]; }
    TImpost *Left() const { return Frame->Bars[3]; }

    // An impost from one bar to another, its axis from b to e.
    TImpost *AddImpost(TImpost *from, TImpost *to, TGeoPoint b, TGeoPoint e)
    {
        TImpost *bar = Frame->Bars.append(TImpost::CreateByProfile(Frame.get(), 4, 1, 0));
        bar->Kind = TBarKind::Impost;
        bar->Links.NeighbourB = from;
        bar->Links.NeighbourE = to;
        from->Links.Abutting.append(bar);
        to->Links.Abutting.append(bar);
        bar->SetAxis(b, e);
        return bar;
    }
    TImpost *AddMullion(Extended x) { return AddImpost(Top(), Bottom(), {x, 55}, {x, 585}); }
    // From the left frame bar to the bar whose axis runs at x.
    TImpost *AddTransom(Extended y, TImpost *to, Extended x) { return AddImpost(Left(), to, {45, y}, {x, y}); }
};

// Lines as "h 10-510 at 640": h and v for the partial lines of the rows, H and V for the overall
// ones, a trailing "fixed" for a line with a fixed point.
QStringList SizeLinesText(const TSizeLineList &lines)
{
    QStringList out;
    for (const TSizeLine *line : lines) {
        QString row = line->IsHorizontal() ? QStringLiteral("h") : QStringLiteral("v");
        if (line->IsOverall())
            row = row.toUpper();
        out << QStringLiteral("%1 %2-%3 at %4%5")
                   .arg(row)
                   .arg(line->X1)
                   .arg(line->X2)
                   .arg(line->Offset)
                   .arg(line->HasFixedRef ? QStringLiteral(" fixed") : QString());
    }
    return out;
}

std::vector<TSizeRef> CollectDimPoints(TMainFrame &frame, TDimPointCollect fill, TDimPointCollect count)
{
    std::vector<TSizeRef> points;
    int32_t filled = 0, counted = 0;
    frame.CountElements(points, filled, fill);
    frame.CountElements(points, counted, count);
    EXPECT_EQ(filled, int32_t(points.size()));
    EXPECT_EQ(counted, filled) << "the counting call sizes what the filling call gives";
    return points;
}

std::vector<int32_t> KindsOf(const std::vector<TSizeRef> &points)
{
    std::vector<int32_t> kinds;
    for (const TSizeRef &point : points)
        kinds.push_back(point.Kind);
    return kinds;
}

TEST(MainFrameSizeLines, ARectangleGetsOneChainedAndOneOverallLinePerRow)
{
    struct Case {
        const char *name;
        std::optional<bool> wideSpacing; // none: no main window
        int spacing;                     // asked for; 0 the default
        int expected;
    } cases[] = {
        {"without a main window", std::nullopt, 0, 20},
        {"the main window's wide spacing", true, 0, 40},
        {"the main window's narrow spacing", false, 0, 20},
        {"a spacing asked for", true, 30, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<FakeMainWindow> mainWindow;
        if (c.wideSpacing) {
            mainWindow.emplace();
            mainWindow->WideSpacing = *c.wideSpacing;
        }
        NewWindow w;
        w.Frame->HorzSizesKnown = 1;
        w.Frame->BuildSizeLines(c.spacing);

        const int s = c.expected;
        // Below the largest y and left of the smallest x; the overall line one spacing further out.
        EXPECT_EQ(SizeLinesText(w.Frame->SizeLines), QStringList({QStringLiteral("h 10-1010 at %1").arg(620 + s),
                                                                  QStringLiteral("H 10-1010 at %1").arg(620 + 2 * s),
                                                                  QStringLiteral("v 20-620 at %1").arg(10 - s),
                                                                  QStringLiteral("V 20-620 at %1").arg(10 - 2 * s)}));
        ASSERT_EQ(w.Frame->SizeLines.size(), 4);
        for (const TSizeLine *line : w.Frame->SizeLines) {
            EXPECT_DOUBLE_EQ(line->Value, line->IsHorizontal() ? 1000 : 600);
            EXPECT_EQ(line->HasValue, line->IsHorizontal() ? 1 : 0) << "each row shows values as its byte says";
            EXPECT_EQ(line->Frame, w.Frame.get());
        }
    }
}

TEST(MainFrameSizeLines, ImpostsSplitTheRowsAndAPointHalfAMillimetreOffJoinsTheLineOfThatEnd)
{
    NewWindow w;
    TImpost *mullion = w.AddMullion(510);
    TImpost *left = w.AddTransom(320, mullion, 510);
    // Right of the mullion half a millimetre lower: no line of half a millimetre.
    TImpost *right = w.AddImpost(mullion, w.Frame->Bars[1], {510, 320.5}, {975, 320.5});
    w.Frame->BuildSizeLines(0);

    EXPECT_EQ(SizeLinesText(w.Frame->SizeLines),
              QStringList({"h 10-510 at 640", "h 510-1010 at 640", "H 10-1010 at 660", "v 20-320.5 at -10",
                           "v 320-620 at -10", "V 20-620 at -30"}));
    ASSERT_EQ(w.Frame->SizeLines.size(), 6);
    QList<TImpost *> ending;
    for (const TSizeRef &ref : w.Frame->SizeLines[3]->Refs)
        ending << ref.Bar;
    EXPECT_TRUE(ending.contains(left));
    EXPECT_TRUE(ending.contains(right));
}

TEST(MainFrameSizeLines, CumulativeLinesAllStartAtTheFirstPointOfTheRow)
{
    struct Case {
        uint8_t reverse;
        QStringList lines;
    } cases[] = {
        {0, {"h 10-340 at 640", "h 10-680 at 660", "H 10-1010 at 680", "V 20-620 at -10"}},
        {1, {"h 1010-680 at 640", "h 1010-340 at 660", "H 10-1010 at 680", "V 20-620 at -10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reverse);
        NewWindow w;
        w.AddMullion(340);
        w.AddMullion(680);
        w.Frame->SizeLineReverse = c.reverse;
        w.Frame->SetSizeLineMode(1);

        EXPECT_EQ(w.Frame->GetSizeLineMode(), 1);
        // The far point of a row gets no line of its own: the vertical row has only its overall line.
        EXPECT_EQ(SizeLinesText(w.Frame->SizeLines), c.lines);
    }
}

// The overall width typed over three parts without value: each takes a third and the mullions
// go there; the transom that ends on the first mullion, listed before it, is cut at its new side.
TEST(MainFrameSizeLines, TypedOverallWidthIsSharedByThePartsWithoutValueAndMovesTheMullions)
{
    FakeDesignWindow window;
    NewWindow w('L', &window);
    TImpost *first = w.AddMullion(340);
    TImpost *second = w.AddMullion(680);
    TImpost *transom = w.AddTransom(320, first, 340);
    w.Frame->Bars.insert(0, w.Frame->Bars.take(transom));
    w.Frame->VertSizesKnown = 1;
    w.Frame->BuildSizeLines(0);
    ASSERT_EQ(SizeLinesText(w.Frame->SizeLines).mid(0, 4),
              QStringList({"h 10-340 at 640", "h 340-680 at 640", "h 680-1010 at 640", "H 10-1010 at 660"}));
    TSizeLine *overall = w.Frame->SizeLines[3];
    overall->Value = 1200;
    overall->HasValue = 1;
    w.Frame->DisplayFlags &= ~2;

    w.Frame->ApplyDimensionChange(TSizeLine::Horizontal);

    EXPECT_NEAR(double(first->b.X), 410, 1e-9);
    EXPECT_NEAR(double(first->e.X), 410, 1e-9);
    EXPECT_NEAR(double(second->b.X), 810, 1e-9);
    EXPECT_NEAR(double(first->b1.X), 410 - first->Width / 2, 1e-9) << "the mullion is set again from its ends";
    EXPECT_NEAR(double(transom->e1.X), 410 - first->Width / 2, 1e-9);
    EXPECT_EQ(w.Frame->HorzSizesKnown, 1);
    // The lines are laid out again through the moved bars, the right frame bar among them, their
    // values shown.
    EXPECT_EQ(SizeLinesText(w.Frame->SizeLines).mid(0, 4),
              QStringList({"h 10-410 at 640", "h 410-810 at 640", "h 810-1210 at 640", "H 10-1210 at 660"}));
    EXPECT_EQ(w.Frame->SizeLines[0]->HasValue, 1);
    EXPECT_TRUE(w.Frame->DisplayFlags & 2);
    EXPECT_EQ(window.Fits, 1);
    EXPECT_EQ(window.Redraws, 1);
}

TEST(MainFrameSizeLines, AMarkedLineStaysMarkedWhileItsRowKeepsItsNumberOfLines)
{
    NewWindow w;
    w.AddMullion(510);
    w.Frame->BuildSizeLines(0);
    const auto marks = [&](uint8_t row) {
        std::vector<int> out;
        for (const TSizeLine *line : w.Frame->SizeLines)
            if ((line->Flags & row) && !line->IsOverall())
                out.push_back(line->Typed);
        return out;
    };
    ASSERT_EQ(marks(TSizeLine::Horizontal), (std::vector<int>{0, 0}));
    w.Frame->SizeLines[1]->Typed = 1;

    w.Frame->BuildSizeLines(0);
    EXPECT_EQ(marks(TSizeLine::Horizontal), (std::vector<int>{0, 1}));
    EXPECT_EQ(marks(TSizeLine::Vertical), (std::vector<int>{0}));

    // A third part: the row no longer has the lines the marks belonged to.
    w.AddMullion(800);
    w.Frame->BuildSizeLines(0);
    EXPECT_EQ(marks(TSizeLine::Horizontal), (std::vector<int>{0, 0, 0}));
}

TEST(MainFrameSizeLines, WithoutDimensionPointsTheLinesStayAsTheyWere)
{
    TMainFrame frame;
    frame.Scale = 1;
    TGeoPoint p{100, 0};
    TSizeLine *line =
        frame.SizeLines.append(std::make_unique<TSizeLine>(0, 20, TSizeLine::Horizontal, 1, &frame, nullptr));
    const TSizeRef ref{&p, nullptr, TSizeRef::Ordinary};
    line->AddRefPoint(&ref, false);

    frame.BuildSizeLines(0);
    ASSERT_EQ(frame.SizeLines.size(), 1);
    EXPECT_EQ(frame.SizeLines[0]->Active, 1);
    EXPECT_EQ(frame.SizeLines[0]->Refs.size(), 1u);

    TSizeLineList automation;
    EXPECT_FALSE(frame.BuildAutomationSizeLines(automation)) << "no drawing parameters";
    TDrawParams params;
    frame.DrawParams = &params;
    EXPECT_FALSE(frame.BuildAutomationSizeLines(automation)) << "no points";
    EXPECT_TRUE(automation.isEmpty());
}

TEST(MainFrameSizeLines, TAndZFrameBarsAddTheFixedEndsOfTheirOverlapStrip)
{
    for (const char zt : {'T', 'Z'}) {
        SCOPED_TRACE(zt);
        NewWindow w(zt);
        const std::vector<TSizeRef> points =
            CollectDimPoints(*w.Frame, TDimPointCollect::Fill, TDimPointCollect::Count);
        EXPECT_EQ(KindsOf(points), (std::vector<int32_t>{0, 0, 3, 3, 0, 0, 3, 3, 0, 0, 3, 3, 0, 0, 3, 3}));

        // The strips of W2 beyond the outer edge cannot be typed; the overall line spans them.
        EXPECT_EQ(SizeLinesText(w.Frame->SizeLines),
                  QStringList({"h 0-10 at 650 fixed", "h 10-1010 at 650", "h 1010-1020 at 650 fixed",
                               "H 0-1020 at 670 fixed", "v 10-20 at -20 fixed", "v 20-620 at -20",
                               "v 620-630 at -20 fixed", "V 10-630 at -40 fixed"}));
        for (const TSizeLine *line : w.Frame->SizeLines)
            EXPECT_EQ(line->Editable, !line->HasFixedRef || line->IsOverall());
    }
}

TEST(MainFrameSizeLines, AnArchedFrameBarAddsItsBulge)
{
    GlobalProfiles profiles;
    profiles.Lookup.CompatRows = {Profile(101, 80, 10, 'L')};
    const std::unique_ptr<TMainFrame> f = TMainFrame::CreateFromPoints(ArchOverSillContour(), 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);

    const std::vector<TSizeRef> points = CollectDimPoints(*f, TDimPointCollect::Fill, TDimPointCollect::Count);
    EXPECT_EQ(KindsOf(points), (std::vector<int32_t>{0, 0, TSizeRef::ArcPoint, 0, 0}));
    const double top = 700 - std::hypot(500.0, 400.0);
    EXPECT_NEAR(double(points[2].Pnt->Y), top, 0.5) << "the top of the arch";
    // The vertical row runs from the top of the arch to the sill.
    ASSERT_FALSE(f->SizeLines.isEmpty());
    EXPECT_NEAR(f->SizeLines.last()->Value, 300 - top, 0.5);
}

// The new window with a sash from the sash constructor in its opening, its sash profile 70 wide
// with W2 8: the sash bars' overlap line runs from (85, 95) to (935, 545).
struct WindowWithSash : NewWindow {
    TMainFrame *Sash;
    TDrawParams Params;
    WindowWithSash()
    {
        Profiles.Lookup.Profiles[0] = Profile(0, 70, 8, 'L');
        Sash = Frame->Sashes.append(TMainFrame::CreateSash(TFrameKind::TurnL, Frame->Planes[0], nullptr, Frame.get(), 1,
                                                           1, 0, TOpeningType::WindowSash, QString()));
        Params.SizeWidth = 30;
    }
};

TEST(MainFrameSizeLines, SashBarsAreDimensionedOnlyInTheAutomationPictureThatAsksForThem)
{
    struct Case {
        const char *name;
        std::optional<int32_t> mode; // of the drawing parameters; none without them
        TDimPointCollect fill, count;
        size_t points;
    } cases[] = {
        {"the frame's lines", std::nullopt, TDimPointCollect::Fill, TDimPointCollect::Count, 8},
        {"sash bars asked for", std::nullopt, TDimPointCollect::FillWithSashBars, TDimPointCollect::CountWithSashBars,
         16},
        {"an outline picture leaves the sashes out", 2, TDimPointCollect::FillWithSashBars,
         TDimPointCollect::CountWithSashBars, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithSash w;
        if (c.mode) {
            w.Params.Mode = *c.mode;
            w.Frame->DrawParams = &w.Params;
        }
        EXPECT_EQ(CollectDimPoints(*w.Frame, c.fill, c.count).size(), c.points);
    }

    WindowWithSash w;
    w.Frame->BuildSizeLines(0);
    EXPECT_EQ(w.Frame->SizeLines.size(), 4) << "the frame's own lines leave the sash out";
}

TEST(MainFrameSizeLines, AutomationLinesTakeTheirLayoutFromTheDrawingParameters)
{
    struct Case {
        const char *name;
        int32_t mode, sizeMode;
        QStringList lines;
    } cases[] = {
        // A part as long as its overall line merges with it.
        {"frame bars only", 0, 0, {"H 10-1010 at 650", "V 20-620 at -20"}},
        {"with sash bars",
         1,
         0,
         {"h 10-85 at 650", "h 85-935 at 650", "h 935-1010 at 650", "H 10-1010 at 680", "v 20-95 at -20",
          "v 95-545 at -20", "v 545-620 at -20", "V 20-620 at -50"}},
        {"cumulative from the far end",
         1,
         0x10001,
         {"h 1010-935 at 650", "h 1010-85 at 680", "H 10-1010 at 710", "v 620-545 at -20", "v 620-95 at -50",
          "V 20-620 at -80"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithSash w;
        w.Params.Mode = c.mode;
        w.Params.SizeMode = c.sizeMode;
        w.Frame->DrawParams = &w.Params;
        TSizeLineList lines;
        ASSERT_TRUE(w.Frame->BuildAutomationSizeLines(lines));
        EXPECT_EQ(SizeLinesText(lines), c.lines);
        for (const TSizeLine *line : lines) {
            EXPECT_EQ(line->HasValue, 1);
            EXPECT_DOUBLE_EQ(line->Value, std::fabs(line->X2 - line->X1));
            EXPECT_EQ(line->Form, nullptr);
        }
    }
}

} // namespace

// A half-round or flatter arch over a straight bottom, as the shape module gives it for the width
// and height typed: the frame's outline lies on that contour, so its dimension rows show those
// sizes beside the overlap strip of a Z profile, as a rectangular frame's rows do.
TEST(MainFrameSizeLines, AnArchOverItsBottomIsDimensionedAtItsOwnSizes)
{
    const struct {
        double w, h;
    } cases[] = {{1300, 650}, {1400, 700}, {1000, 300}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        GlobalProfiles profiles;
        profiles.Lookup.CompatRows = {Profile(101, 64, 8, 'Z')};
        const double r = (c.h * c.h + c.w * c.w / 4) / (2 * c.h);
        TShapeContour contour;
        vh::bin::BinaryWriter out(&contour.Points);
        writeGeoPoint(out, {0, c.h});
        writeGeoPoint(out, {c.w / 2, r});
        writeGeoPoint(out, {c.w / 2, 0});
        out.f64(r);
        out.i32(1);
        writeGeoPoint(out, {c.w, c.h});
        contour.Flags = {0, 1, 0};
        const std::unique_ptr<TMainFrame> f = TMainFrame::CreateFromPoints(contour, 1, 0, nullptr, 1, 0);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetOuterWidth(), c.w);
        EXPECT_EQ(f->GetOuterHeight(), c.h);
        QList<double> rows;
        for (const auto &line : f->SizeLines)
            if (!line->IsOverall() && line->Value > 100)
                rows << std::round(line->Value * 100) / 100;
        EXPECT_EQ(rows, (QList<double>{c.w, c.h}));
    }
}
