/*
 * Checks how the design window behaves in its edit modes: fitting, zooming, drawing, typed sizes,
 * the Escape key, tool and sash buttons, panels, and a drag on the canvas. Most tests use a 1200 x
 * 800 window that is laid out but not shown, and work out the expected positions from the real
 * sizes of its panels. Tests of block behaviour build a second window with block position 1.
 * Several tests lend the window an object of their own, such as a construction, a glazing bar
 * layout or a set of profile options, and must take it back before that object goes out of scope.
 */
#include "designer/geometry/Measure.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/StubConnector.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Material 1 and profile system 1, with no dialogs behind the window. A block position of 1 makes
// it a block window, and 0 a window for a single position.
TDesignParams ModeParams(uint8_t blockPosition = 0)
{
    TDesignParams p;
    p.Mat = 1;
    p.IdProfSys = 1;
    p.BlockPosition = blockPosition;
    return p;
}

// A window whose size entry command only counts.
class SizeEntryWindow final : public TForm2 {
public:
    using TForm2::TForm2;
    void N39Click() override
    {
        ++SizeEntries;
        // The pending text is noted at the moment of the call, so the list shows which digit
        // started which entry.
        Texts.append(PendingSizeText);
    }
    int SizeEntries = 0;
    QStringList Texts;
};

// A measuring tool that notes its end.
struct FakeTool final : TWindowTool {
    explicit FakeTool(bool *ended) : Ended(ended) {}
    // The end is written through the pointer, so the flag must outlive the tool.
    ~FakeTool() override { *Ended = true; }
    bool *Ended;
};

// A connector of a block that notes how the fit moves and rescales it.
class FitConnector final : public StubConnector {
public:
    // Moves and rescalings are noted separately and nothing is carried out, so a test can check
    // their number and values.
    void Move(TGeoPoint v) override { Moved.push_back(v); }
    void Rescale(TGeoPoint centre, double scale) override { Rescaled.push_back({centre, scale}); }

    std::vector<TGeoPoint> Moved;
    std::vector<std::pair<TGeoPoint, double>> Rescaled;
};

// A window of 1200 x 800 holding one rectangle of 1000 x 800 mm, with the shared canvas.
struct ModeTest : testing::Test {
    ModeTest()
    {
        // The tests that build a block window turn this off again first.
        Main.NoFirst = true;
        Main.Draw = &Draw;
        window = std::make_unique<SizeEntryWindow>(nullptr, ModeParams());
        window->resize(1200, 800);
        // The window is not shown, so the layout is run by hand; without it the panel sizes read
        // by the tests would not be settled.
        window->layout()->activate();
    }
    ~ModeTest() override
    {
        window.reset();
    }

    TMainFrame *AddRectangle(double w = 1000, double h = 800)
    {
        // The block manager takes the construction over, and the pointer returned is borrowed from
        // it.
        window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(w, h, 1, 0, 0, 1, window.get(), 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = window->BlockFrames().last();
        // The window takes the scale of its constructions.
        window->Scale = frame->Scale;
        return frame;
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
    TDirectDraw Draw;
    std::unique_ptr<SizeEntryWindow> window;
};

// Both axis ends of each bar, copied by value, so that a later move of the construction shows
// against the list.
std::vector<TGeoPoint> AxisEnds(const TMainFrame &frame)
{
    std::vector<TGeoPoint> ends;
    for (const TImpost *bar : frame.Bars) {
        ends.push_back(bar->b);
        ends.push_back(bar->e);
    }
    return ends;
}

bool SamePoints(const std::vector<TGeoPoint> &a, const std::vector<TGeoPoint> &b)
{
    // The comparison is exact, and lists of different length are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](TGeoPoint p, TGeoPoint q) { return p.X == q.X && p.Y == q.Y; });
}

} // namespace

// The fit scales the constructions into the room left by the panels and the dimension lines'
// reserve and puts the middle of their extremes at the target, the vertical reserve added to x.
TEST_F(ModeTest, FitPlacesTheExtremesMiddleAtTheTargetAndKeepsTheFittedScale)
{
    TMainFrame *frame = AddRectangle();
    frame->BuildSizeLines(0);
    // These reserves hold only while a dimension line of either kind is lacking; otherwise the
    // distances measured from the lines replace them.
    int vertReserve = 80;
    int horzReserve = 80;
    std::optional<int> horzPos, horzX, vertPos, vertY;
    for (const TSizeLine *line : frame->SizeLines)
        if ((line->Flags & 7) == 5) {
            horzPos = int(line->Offset);
            horzX = int(line->X1);
        } else if ((line->Flags & 7) == 6) {
            vertPos = int(line->Offset);
            vertY = int(line->X2);
        }
    ASSERT_TRUE(horzPos && vertPos);
    if (horzPos && vertPos) {
        vertReserve = *horzPos - *vertY;
        horzReserve = *horzX - *vertPos;
    }
    // The bounds call widens the extremes it is given, so left and top start far out and right and
    // bottom at zero.
    TGeoPoint left{1e8, 0}, right{0, 0}, top{0, 1e8}, bottom{0, 0};
    frame->OuterPlanes.first()->GetBoundsEx(left, right, top, bottom);
    // 110 is the margin of both sides together; half of it, 55, comes back in the target position
    // below.
    const int w = 1200 - window->Panel4->width() - window->pnProps->width() - horzReserve - 110;
    const int h = 800 - window->ControlBar1->height() - vertReserve - 110;
    // Worked out before the fit, which changes both the scale and the bounds it is based on.
    const double expected = FitScale(w, h, window->Scale, double(right.X - left.X), double(bottom.Y - top.Y));

    window->NormSizeTBClick();
    EXPECT_DOUBLE_EQ(window->Scale, expected);
    EXPECT_EQ(window->FittedScale, window->Scale);
    // Set back to the starting values, since the extremes from before the fit would otherwise
    // remain in the result.
    left = {1e8, 0}, right = {0, 0}, top = {0, 1e8}, bottom = {0, 0};
    frame->OuterPlanes.first()->GetBoundsEx(left, right, top, bottom);
    // The halves are whole-number divisions, so an odd width loses half a pixel, here as in the
    // fit.
    EXPECT_NEAR(double(left.X + right.X) / 2, window->Panel4->width() + w / 2 + vertReserve + 55, 1e-6);
    EXPECT_NEAR(double(top.Y + bottom.Y) / 2, window->ControlBar1->height() + h / 2 + 55, 1e-6);
    EXPECT_EQ(frame->Scale, window->Scale);
}

TEST_F(ModeTest, RedrawRendersByMode)
{
    AddRectangle();
    AddRectangle(500, 500);
    window->NormSizeTBClick();
    int marks = 0;
    int passesAtMarks = -1;
    // The hook notes how many passes had been drawn when it was called, which shows whether the
    // marks come last.
    window->InnerAngleMarks = [&](TDirectDraw &) {
        ++marks;
        passesAtMarks = window->RenderCount;
    };
    const struct {
        TEditMode mode;
        int passes;
        int marks;
    } cases[] = {
        {TEditMode::Main, 6, 1},        {TEditMode::BlockLayout, 1, 0},
        {TEditMode::Measuring, 0, 0},   {TEditMode::DistanceMeasuring, 0, 0},
        {TEditMode::DecorLayout, 0, 0}, {TEditMode::MuntinEditing, 0, 0},
    };
    for (const auto &c : cases) {
        // The field is set directly, so that the drawing depends on the mode alone and no panels
        // are switched.
        window->EditMode = c.mode;
        marks = 0;
        const int before = window->RenderCount;
        window->RedrawConstruction();
        EXPECT_EQ(window->RenderCount - before, c.passes) << int(c.mode);
        EXPECT_EQ(marks, c.marks) << int(c.mode);
        if (c.marks) {
            // The marks are drawn after the six passes and so lie on top of the constructions.
            EXPECT_EQ(passesAtMarks, before + 6);
        }
    }
    EXPECT_EQ(Draw.Primary(), window->Canvas);
    EXPECT_EQ(window->CurrentFrame, window->BlockFrames()[0]);

    // The marked joint of the second frame gets its circle of radius 10, nothing else changes.
    window->EditMode = TEditMode::Main;
    window->RedrawConstruction();
    // A deep copy, because the next drawing reuses the back buffer.
    const QImage plain = Draw.Back().copy();
    TGeoPoint joint{200, 200};
    // The frame only borrows the joint, a local variable, and the pointer is cleared again below.
    window->BlockFrames()[1]->HighlightedJoint = &joint;
    window->RedrawConstruction();
    const QImage marked = Draw.Back().copy();
    // A circle of radius 10 about (200, 200) covers the pixels 190 to 209 in both directions.
    const QRect box(190, 190, 20, 20);
    bool ring = false;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) {
                ASSERT_TRUE(box.contains(x, y)) << x << "," << y;
                ring = true;
            }
    EXPECT_TRUE(ring);
    // The middle keeps its colour: the mark is a ring and not a filled disc.
    EXPECT_EQ(marked.pixel(200, 200), plain.pixel(200, 200));
    window->BlockFrames()[1]->HighlightedJoint = nullptr;

    // An empty block draws nothing.
    window->BlockManager.reset();
    const int before = window->RenderCount;
    // The new manager holds no constructions, so the redraw has nothing to render.
    window->BlockManager = std::make_unique<TBlockManager>(window.get());
    window->RedrawConstruction();
    EXPECT_EQ(window->RenderCount, before);
}

TEST_F(ModeTest, GlazingBarModePlacesBindsAndShowsThePropertiesForm)
{
    TForm2 glazing(nullptr, ModeParams());
    glazing.resize(1200, 800);
    glazing.layout()->activate();
    TfmShProps &form = *glazing.GlazingBarProps();
    EXPECT_EQ(form.parent(), &glazing) << "the window's own, freed with it";
    EXPECT_TRUE(form.isHidden());
    form.resize(300, 200);
    // The layout belongs to the test and the window only borrows it; leaving the mode drops the
    // pointer.
    TShpros set;
    // Both flags are set beforehand to show that entering the mode ends a press or a pan left over
    // from before.
    set.Pressed = 1;
    set.Panning = 1;
    glazing.EditedShpros = &set;
    // The form gets a mode and an offset first, so that the checks for an empty form below mean
    // something.
    form.SetMode(TShPropsMode::Horizontal);
    form.SetHorzOffset(120);
    glazing.SetEditMode(TEditMode::MuntinEditing);
    EXPECT_EQ(glazing.GetEditMode(), TEditMode::MuntinEditing);
    EXPECT_EQ(set.Pressed, 0);
    EXPECT_EQ(set.Panning, 0);
    EXPECT_FALSE(glazing.PanShpros->isHidden());
    EXPECT_FALSE(glazing.Panel4->isEnabled());
    const QPoint corner =
        glazing.ControlBar1->mapToGlobal(QPoint(glazing.ControlBar1->width(), glazing.ControlBar1->height()));
    // The right edge of the form, 300 wide, stands 10 to the left of the control bar's right end,
    // and its top 205 below the bar.
    EXPECT_EQ(form.pos(), QPoint(corner.x() - 300 - 10, corner.y() + 205));
    EXPECT_FALSE(form.isHidden());
    EXPECT_EQ(form.GetEditMode(), 1);
    EXPECT_EQ(form.GetMode(), TShPropsMode::None) << "cleared";
    EXPECT_TRUE(form.edHYUp->text().isEmpty());
    EXPECT_TRUE(bool(form.OnApply));

    // A mode is set again, so that leaving has something to clear as well.
    form.SetMode(TShPropsMode::Horizontal);
    glazing.SetEditMode(TEditMode::Main);
    EXPECT_TRUE(form.isHidden());
    // The callback is removed with the mode, so the hidden form can no longer act on the layout.
    EXPECT_FALSE(bool(form.OnApply));
    EXPECT_EQ(form.GetMode(), TShPropsMode::None);
    EXPECT_EQ(glazing.EditedShpros, nullptr);
    EXPECT_TRUE(glazing.Panel4->isEnabled());
    EXPECT_TRUE(glazing.PanShpros->isHidden());
}

TEST_F(ModeTest, GlazingBarModeNeedsAnEditedSet)
{
    // No layout has been handed over for editing, so the request is refused and the panels stay as
    // they were.
    window->SetEditMode(TEditMode::MuntinEditing);
    EXPECT_EQ(window->GetEditMode(), TEditMode::Main);
    EXPECT_TRUE(window->PanShpros->isHidden());
    EXPECT_TRUE(window->Panel4->isEnabled());
}

TEST_F(ModeTest, FitLeavesEverythingWhenAFrameHasNoOuterOpening)
{
    TMainFrame *frame = AddRectangle();
    window->Scale = window->FittedScale = 1;
    // A bare frame has no outer opening to measure. The fit must then leave the other construction
    // alone too, and not fit just a part of the block.
    window->BlockManager->AddFrame(std::make_unique<TMainFrame>());
    const std::vector<TGeoPoint> before = AxisEnds(*frame);
    const int passes = window->RenderCount;
    window->NormSizeTBClick();
    EXPECT_TRUE(SamePoints(AxisEnds(*frame), before));
    EXPECT_EQ(window->Scale, 1);
    EXPECT_EQ(window->FittedScale, 1);
    // The refused fit does not even redraw.
    EXPECT_EQ(window->RenderCount, passes);
}

// A fit that fails on the way still ends the automatic fit.
TEST_F(ModeTest, AutomaticFitEndsEvenWhenTheFitThrows)
{
    // Fails while the dimension lines are built, which is in the middle of a fit.
    struct ThrowingFrame final : TMainFrame {
        void BuildSizeLines(int) override { throw std::runtime_error("sizes"); }
    };
    AddRectangle();
    // The second frame fits by an outer opening lent from a rectangle outside the block.
    std::unique_ptr<TMainFrame> lender =
        TMainFrame::CreateFromContour(500, 500, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
    auto thrower = std::make_unique<ThrowingFrame>();
    // Without an outer opening the fit would stop early and never reach the failing step, so the
    // opening is moved over from the lender.
    thrower->OuterPlanes.append(lender->OuterPlanes.takeAt(0));
    window->BlockManager->AddFrame(std::move(thrower));
    EXPECT_THROW(window->FitToWindowAuto(), std::runtime_error);
    // The mark of the automatic fit is taken back although the exception leaves the function.
    EXPECT_EQ(window->AutoFit, 0);
    // The window is destroyed here, while the lender of the opening still exists; the fixture
    // would do it only after the lender had gone.
    window.reset();
}

TEST_F(ModeTest, BlockFitStopsAtALineWithoutValueAndFitsTheOverallLines)
{
    Main.NoFirst = false;
    SizeEntryWindow block(nullptr, ModeParams(1));
    block.resize(1200, 800);
    block.layout()->activate();
    TBlockManager &manager = *block.BlockManager;
    manager.SizeLines.clear(); // the block layout's own overall lines
    // A line of kind 5 from 100 to 500 and one of kind 6 from 100 to 600, which puts their middles
    // at 300 and 350.
    manager.SizeLines.append(std::make_unique<TBlockSizeLine>(100, 700, 5, manager.Scale, &manager));
    manager.SizeLines.append(std::make_unique<TBlockSizeLine>(100, 50, 6, manager.Scale, &manager));
    manager.SizeLines[0]->End = 500;
    manager.SizeLines[1]->End = 600;
    manager.SizeLines[0]->HasValue = 1;
    manager.SizeLines[0]->Value = 1000;

    // One overall line without a value is enough to stop the fit: scale and lines stay as they
    // are.
    manager.SizeLines[1]->HasValue = 0;
    block.NormSizeTBClick();
    EXPECT_EQ(manager.Scale, 2.5);
    EXPECT_EQ(manager.SizeLines[0]->Start, 100);
    EXPECT_EQ(manager.SizeLines[1]->End, 600);

    manager.SizeLines[1]->HasValue = 1;
    manager.SizeLines[1]->Value = 1250;
    // 190 is the margin of 110 with a fixed 80 for the dimension lines.
    const int w = 1200 - block.Panel4->width() - block.pnProps->width() - 190;
    const int h = 800 - block.ControlBar1->height() - block.ControlBar2->height() - 190;
    // The values are millimetres: at scale 2.5 the lines of 1000 and 1250 take 400 and 500 units
    // of the drawing.
    const double scale = FitScale(w, h, 2.5, 1000 / 2.5, 1250 / 2.5);
    // The manager owns the connector; the pointer kept here only serves to read its records.
    auto *connector = static_cast<FitConnector *>(manager.Connectors.append(std::make_unique<FitConnector>()));
    block.NormSizeTBClick();
    EXPECT_DOUBLE_EQ(manager.Scale, scale);
    // The x target has the 80 for the dimension lines added to the half margin, 55 + 80 = 135,
    // while y has the half margin alone.
    const TGeoPoint target{Extended(block.Panel4->width() + w / 2 + 135),
                           Extended(block.ControlBar1->height() + h / 2 + 55)};
    ASSERT_EQ(connector->Moved.size(), 1u);
    // The connector is moved by the way from the old middle of the lines, (300, 350), to the
    // target and then rescaled about the target.
    EXPECT_EQ(connector->Moved[0].X, target.X - 300);
    EXPECT_EQ(connector->Moved[0].Y, target.Y - 350);
    ASSERT_EQ(connector->Rescaled.size(), 1u);
    EXPECT_EQ(connector->Rescaled[0].first.X, target.X);
    EXPECT_EQ(connector->Rescaled[0].second, scale);
    // The lines' middles come to the target.
    EXPECT_NEAR((manager.SizeLines[0]->Start + manager.SizeLines[0]->End) / 2, block.Panel4->width() + w / 2 + 135,
                1e-6);
    EXPECT_NEAR((manager.SizeLines[1]->Start + manager.SizeLines[1]->End) / 2, block.ControlBar1->height() + h / 2 + 55,
                1e-6);
}

TEST_F(ModeTest, ZoomOutStepsByHalfUpToTenOverTheFittedScale)
{
    AddRectangle();
    window->NormSizeTBClick();
    const double fitted = window->FittedScale;
    ASSERT_GT(fitted, 0);
    std::vector<double> scales;
    // A larger scale draws smaller. Twenty steps of 0.5 reach the limit of 10 over the fitted
    // scale, and the last five presses must change nothing.
    for (int i = 0; i < 25; ++i) {
        window->ZoomDownTBClick();
        scales.push_back(window->Scale);
    }
    EXPECT_EQ(scales[0], fitted + 0.5);
    EXPECT_EQ(scales[19], fitted + 10);
    EXPECT_EQ(scales[24], fitted + 10);
    EXPECT_EQ(window->FittedScale, fitted);
    EXPECT_EQ(window->BlockFrames()[0]->Scale, fitted + 10);
}

TEST_F(ModeTest, ZoomInStopsAtHalfAndNeverGoesBelowZero)
{
    AddRectangle();
    window->NormSizeTBClick();
    // From 1.0 a step leads to 0.5, and the next would reach 0 and is refused. From 0.3 the first
    // step would already give -0.2. A refused step does not redraw.
    const struct {
        double fitted;
        std::vector<double> steps;
        std::vector<bool> drawn;
    } cases[] = {
        {1.0, {0.5, 0.5}, {true, false}},
        {0.3, {0.3}, {false}},
    };
    for (const auto &c : cases) {
        window->Scale = window->FittedScale = c.fitted;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const int passes = window->RenderCount;
            window->ZoomUpTBClick();
            EXPECT_EQ(window->Scale, c.steps[i]) << c.fitted << " step " << i;
            EXPECT_EQ(window->RenderCount != passes, c.drawn[i]) << c.fitted << " step " << i;
        }
    }
}

TEST_F(ModeTest, ZoomDoesNothingOutsideTheMainAndGlazingBarModes)
{
    TMainFrame *frame = AddRectangle();
    window->Scale = window->FittedScale = 3;
    const std::vector<TGeoPoint> before = AxisEnds(*frame);
    for (const TEditMode mode :
         {TEditMode::BlockLayout, TEditMode::DecorLayout, TEditMode::Measuring, TEditMode::DistanceMeasuring}) {
        // Set directly, so that the zoom commands see the mode without the other effects of
        // entering it.
        window->EditMode = mode;
        const int passes = window->RenderCount;
        window->ZoomDownTBClick();
        window->ZoomUpTBClick();
        // The point lies inside the drawing area, so it is the mode that stops the wheel here.
        window->FormMouseWheelDown({600, 400});
        window->FormMouseWheelUp({600, 400});
        EXPECT_EQ(window->Scale, 3) << int(mode);
        EXPECT_EQ(window->RenderCount, passes) << int(mode);
        EXPECT_TRUE(SamePoints(AxisEnds(*frame), before)) << int(mode);
    }
}

// The wheel zooms about the pointer inside the drawing area, else about the area's middle.
TEST_F(ModeTest, WheelZoomsAboutThePointerOnlyInsideTheDrawingArea)
{
    TMainFrame *frame = AddRectangle();
    window->NormSizeTBClick();
    const QRect area = window->DrawingArea();
    // The drawing area is what the left panel, the properties panel at the right and the upper
    // tool bar leave free.
    EXPECT_EQ(area, QRect(window->Panel4->width(), window->ToolBar1->height(),
                          1200 - window->Panel4->width() - window->pnProps->width(), 800 - window->ToolBar1->height()));
    // A point of the construction at the zoom centre stays where it is.
    const struct {
        QPoint pointer;
        // The second pointer, at x 1150, is over the properties panel at the right, so the zoom
        // must take the middle of the area instead.
        QPoint centre;
    } cases[] = {{{500, 400}, {500, 400}}, {{1150, 400}, window->DrawingAreaCentre()}};
    for (const auto &c : cases) {
        // Fitted anew, so that both cases start from the same scale.
        window->NormSizeTBClick();
        const TGeoPoint fixed{Extended(c.centre.x()), Extended(c.centre.y())};
        const TImpost *bar = frame->Bars[0];
        const double oldScale = window->Scale;
        const TGeoPoint b = bar->b;
        window->FormMouseWheelDown(c.pointer);
        // Distances from the fixed point change by old scale over new. From 2 to 2.5 this is 0.8,
        // so a point at 100 with the centre at 500 comes to 500 - 400 * 0.8 = 180.
        const double k = oldScale / window->Scale;
        EXPECT_NEAR(double(bar->b.X), double(fixed.X + (b.X - fixed.X) * k), 1e-6) << c.pointer.x();
        EXPECT_NEAR(double(bar->b.Y), double(fixed.Y + (b.Y - fixed.Y) * k), 1e-6) << c.pointer.x();
    }
}

// A wheel turn that reaches the window (its children leave the wheel to it) zooms: down draws
// smaller, up larger.
TEST_F(ModeTest, WheelEventsOfTheWindowZoom)
{
    AddRectangle();
    window->NormSizeTBClick();
    const double fitted = window->FittedScale;
    // Down comes first: the turn up then takes the half step back and must end at the fitted
    // scale. A delta of 120 is one notch of a usual wheel.
    for (const int delta : {-120, 120}) {
        const QPointF at(500, 400);
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &wheel);
        EXPECT_EQ(window->Scale, delta < 0 ? fitted + 0.5 : fitted) << delta;
    }
}

TEST_F(ModeTest, DigitsStartASizeEntryOnlyWhileTheFirstFrameWaitsForItsSizes)
{
    TMainFrame *frame = AddRectangle();
    frame->BuildSizeLines(0);
    ASSERT_FALSE(frame->SizeLines.isEmpty());
    const struct {
        const char *name;
        uint8_t known;
        uint8_t pending;
        bool blockLinks;
        bool firstOverall;
        int entries;
        uint8_t waiting;
    } cases[] = {
        {"sizes entered", 1, 0, false, false, 0, 0},
        {"sizes not entered", 0, 0, false, false, 1, 0},
        {"an entry under way", 0, 1, false, false, 0, 0},
        {"a block component", 0, 0, true, false, 1, 0},
        {"a block component's overall line first", 0, 0, true, true, 0, 1},
    };
    // Kept so that the overall mark set in one case can be taken off again in the next.
    const uint8_t firstFlags = frame->SizeLines.first()->Flags;
    // The window only borrows the link, so the list is emptied again before the end.
    FakeSpeedPos link(3, 1, nullptr);
    for (const auto &c : cases) {
        window->SizeEntries = 0;
        window->Texts.clear();
        frame->HorzSizesKnown = frame->VertSizesKnown = c.known;
        // Reset in each round, because the last case leaves the frame waiting.
        frame->WaitingForSizes = 0;
        window->SizeEntryPending = c.pending;
        window->BlockLinkButtons = c.blockLinks ? QList<TSpeedPos *>{&link} : QList<TSpeedPos *>{};
        // In a component, an overall line in first place blocks the entry, and the frame is marked
        // as waiting instead.
        frame->SizeLines.first()->Flags = c.firstOverall ? firstFlags | TSizeLine::Overall : firstFlags;
        // Typed into a field of the window: the window sees the key first.
        QTest::keyClick(window->Edit2, Qt::Key_7);
        // A digit of the keypad has to count like one of the main row.
        QTest::keyClick(window->Edit2, Qt::Key_4, Qt::KeypadModifier);
        // Both keys start an entry, because the counting command leaves the window's pending mark
        // as it is.
        EXPECT_EQ(window->SizeEntries, c.entries ? 2 : 0) << c.name;
        if (c.entries) {
            EXPECT_EQ(window->Texts, QStringList({QStringLiteral("7"), QStringLiteral("4")})) << c.name;
        }
        EXPECT_EQ(frame->WaitingForSizes, c.waiting) << c.name;
    }
    // A waiting frame takes no digit.
    window->BlockLinkButtons.clear();
    window->SizeEntries = 0;
    frame->SizeLines.first()->Flags = firstFlags;
    frame->WaitingForSizes = 1;
    QTest::keyClick(window->Edit2, Qt::Key_1);
    EXPECT_EQ(window->SizeEntries, 0);
}

// With several windows open a key goes to the window it is typed in and to no other, also after
// the window opened first has gone; a dialog of a window keeps its keys.
TEST_F(ModeTest, KeysGoOnlyToTheWindowTheyAreTypedIn)
{
    // Gives the window a construction with unknown sizes, the state in which a digit starts an
    // entry. Without it a missing entry would prove nothing.
    const auto waitForSizes = [](SizeEntryWindow &target) {
        target.BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, &target, 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = target.BlockFrames().last();
        frame->BuildSizeLines(0);
        frame->HorzSizesKnown = frame->VertSizesKnown = 0;
        frame->WaitingForSizes = 0;
    };
    auto first = std::make_unique<SizeEntryWindow>(nullptr, ModeParams());
    waitForSizes(*window);
    QWidget owner;
    // Owned by the plain widget above and freed with it.
    auto *other = new SizeEntryWindow(&owner, ModeParams());
    waitForSizes(*other);
    // Closed before any key is typed, to show that the handling of keys does not hang on this
    // window.
    first.reset();
    // A child of the window, but a window in its own right: digits typed in it must not reach the
    // size entry.
    QDialog dialog(window.get());
    auto *dialogField = new QLineEdit(&dialog);

    const struct {
        const char *name;
        QWidget *receiver;
        int windowEntries;
        int otherEntries;
    } cases[] = {
        {"a field of the window", window->Edit2, 1, 0},
        {"a field of the other window", other->Edit2, 0, 1},
        {"the other window's canvas", other->Canvas, 0, 1},
        {"a dialog of the window", dialogField, 0, 0},
    };
    for (const auto &c : cases) {
        window->SizeEntries = other->SizeEntries = 0;
        QTest::keyClick(c.receiver, Qt::Key_5);
        EXPECT_EQ(window->SizeEntries, c.windowEntries) << c.name;
        EXPECT_EQ(other->SizeEntries, c.otherEntries) << c.name;
    }
}

TEST_F(ModeTest, DigitInABlockStartsTheEntryOfItsTwoLinesWithoutValue)
{
    Main.NoFirst = false;
    SizeEntryWindow block(nullptr, ModeParams(1));
    TBlockManager &manager = *block.BlockManager;
    manager.SizeLines.clear(); // the block layout's own overall lines
    // The two overall lines a block works with, kinds 5 and 6; the first has no value throughout
    // the test.
    manager.SizeLines.append(std::make_unique<TBlockSizeLine>(0, 0, 5, manager.Scale, &manager));
    manager.SizeLines.append(std::make_unique<TBlockSizeLine>(0, 0, 6, manager.Scale, &manager));
    // With a value on the second line the digit is left unused and the handler returns false. Only
    // with both lines empty is it taken.
    for (const uint8_t value : {1, 0}) {
        manager.SizeLines[1]->HasValue = value;
        block.SizeEntries = 0;
        EXPECT_EQ(block.FormKeyDown(Qt::Key_3, Qt::NoModifier), value == 0);
        EXPECT_EQ(block.SizeEntries, value == 0 ? 1 : 0);
    }
    EXPECT_EQ(block.PendingSizeText, QStringLiteral("3"));
}

TEST_F(ModeTest, EscapeEndsTheMeasuringToolsAndReturnsToTheMainMode)
{
    AddRectangle();
    const struct {
        TEditMode mode;
        bool production;
    } cases[] = {{TEditMode::Measuring, false}, {TEditMode::DistanceMeasuring, false}, {TEditMode::Measuring, true}};
    for (const auto &c : cases) {
        // Declared before the tool is made, since the tool writes to it when it is destroyed.
        bool ended = false;
        const bool measuring = c.mode == TEditMode::Measuring;
        (measuring ? window->MeasuringTool : window->DistanceTool) = std::make_unique<FakeTool>(&ended);
        QAction *button = measuring ? window->ToolButton1 : window->ToolButton3;
        button->setChecked(true);
        window->SetEditMode(c.mode);
        window->SetEditEnabled(false);
        // A visible label stands for an order in production: Escape ends the tool but leaves
        // editing switched off.
        window->Label7->setVisible(c.production);
        // The construction gets a tool of its own, to show that Escape resets this as well.
        window->BlockFrames()[0]->SetEditMode(TToolMode::Move);
        QTest::keyClick(window->Canvas, Qt::Key_Escape);
        EXPECT_TRUE(ended) << int(c.mode);
        EXPECT_EQ(window->GetEditMode(), TEditMode::Main) << int(c.mode);
        EXPECT_FALSE(button->isChecked()) << int(c.mode);
        EXPECT_EQ(window->EditEnabled, c.production ? 0 : 1) << int(c.mode);
        EXPECT_EQ(window->BlockFrames()[0]->EditMode, TToolMode::None) << int(c.mode);
    }
}

TEST_F(ModeTest, EscapeDropsTheBarBeingInsertedAndEndsTheBlockTools)
{
    TMainFrame *frame = AddRectangle();
    window->SetArcToolsEnabled(true);
    // The insertion needs a selected opening to work in.
    frame->Planes.first()->Selected = 1;
    ASSERT_TRUE(frame->BeginImpostInsert(window.get(), true));
    // Counted while the insertion is under way. The count is the same after Escape, so the new bar
    // had not yet joined the construction's bars.
    const qsizetype bars = frame->Bars.size();
    window->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(frame->GetInsertingImpost(), nullptr);
    EXPECT_EQ(frame->Bars.size(), bars);

    Main.NoFirst = false;
    SizeEntryWindow block(nullptr, ModeParams(1));
    // The view mode is a set of bits: Escape clears the two tool bits and keeps the 1.
    block.BlockManager->ViewMode = TBlockManager::HorCentreLineTool | TBlockManager::PlaceFrameTool | 1;
    block.HorCentLineTB->setChecked(true);
    block.WinBlockTB->setChecked(true);
    block.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(block.BlockManager->ViewMode, 1);
    EXPECT_FALSE(block.HorCentLineTB->isChecked());
    EXPECT_FALSE(block.WinBlockTB->isChecked());
}

TEST_F(ModeTest, ViewChangeIsRefusedInABlock)
{
    Main.NoFirst = false;
    SizeEntryWindow block(nullptr, ModeParams(1));
    // Checked as a press would leave it, so that the refusal has to take the check back.
    block.ChangeViewTB->setChecked(true);
    Ui.answer(vh::ui::IdOk);
    block.ChangeViewTBClick();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Для блока не работает"));
    EXPECT_EQ(Ui.messages()[0].icon(), vh::ui::Icon::Information);
    EXPECT_FALSE(block.ChangeViewTB->isChecked());

    // A position window flips its construction.
    TMainFrame *frame = AddRectangle();
    const int32_t hinge = frame->HingeSign;
    window->ChangeViewTBClick();
    // Changing the view turns the sign of the hinge side.
    EXPECT_EQ(frame->HingeSign, -hinge);
    // Still the one message from the block: a position window changes its view without asking.
    EXPECT_EQ(Ui.messages().size(), 1);
}

namespace {

// Dialogs with a sash builder behind the builder buttons; it builds nothing.
struct BuilderDialogs final : TDesignDialogs, TSashBuilder {
    // The object is its own builder, so the window finds one behind the buttons. Its Execute
    // declines, and nothing is built.
    TSashBuilder *SashBuilder() override { return this; }
    void ClearHandles() override {}
    void Prepare(TMainFrame *, uint8_t, TFrameKind, int32_t, int32_t, uint8_t) override {}
    void SetNewSashDefaults() override {}
    bool Execute() override { return false; }
    std::unique_ptr<TMainFrame> TakeResult() override { return nullptr; }
};

} // namespace

// The buttons that build through the sash builder stay off while no builder stands behind them;
// the buttons that add a sash on a press stay on.
TEST_F(ModeTest, BuilderButtonsNeedABuilder)
{
    ReferenceConstruction construction(2000, 1000, {1000}, false);
    TMainFrame *frame = construction.Frame.get();
    // Of the two sashes beside the mullion at 1000, the one whose opening has its centre farther
    // right.
    TMainFrame *right = *std::max_element(frame->Sashes.begin(), frame->Sashes.end(), [](TMainFrame *a, TMainFrame *b) {
        return a->OwnPlane->GetBoxCentre().X < b->OwnPlane->GetBoxCentre().X;
    });
    ASSERT_TRUE(frame->RemoveSash(right, false, false, false, 0));
    // Only the freed opening is selected, since the buttons add a sash to what is selected.
    for (TPlane *plane : frame->Planes)
        plane->Selected = frame->IsPlaneOccupied(plane) ? 0 : 1;
    // The construction stays the test's own. It is linked in for the time of the test and must be
    // forgotten again before it is destroyed.
    window->BlockManager->LinkFrame(frame);
    frame->SetOwnerForm(window.get());
    const auto isOn = [this](int number) {
        return window->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(number))->isEnabled();
    };
    BuilderDialogs dialogs;
    TDesignDialogs *previous = window->Dialogs;
    const QList<int> pressButtons{1, 3, 4, 5, 8};
    // The first list holds the states without a builder, the second those with one.
    QList<bool> pressStates[2];
    for (const bool builder : {false, true}) {
        SCOPED_TRACE(builder);
        window->Dialogs = builder ? &dialogs : nullptr;
        window->UpdateSashButtons(true);
        for (const int number : {10, 11, 12, 13, 16})
            EXPECT_EQ(isOn(number), builder) << number;
        for (const int number : pressButtons)
            pressStates[builder ? 1 : 0].append(isOn(number));
    }
    EXPECT_EQ(pressStates[0], pressStates[1]) << "the buttons that add on a press do not depend on the builder";
    // Guards the comparison above, which two lists of disabled buttons would pass as well.
    EXPECT_TRUE(pressStates[0].contains(true));
    window->Dialogs = previous;
    window->BlockManager->ForgetFrame(frame);
}

// The profile system's options switch their add-sash buttons off; with the stulp option no
// stulp button is on, even beside a turn sash to pair with.
TEST_F(ModeTest, SystemOptionsDisableTheirSashButtons)
{
    BuilderDialogs dialogs;
    TDesignDialogs *previousDialogs = window->Dialogs;
    // A builder is present, so that no button is off merely for want of one.
    window->Dialogs = &dialogs;
    ReferenceConstruction construction(2000, 1000, {1000}, false);
    TMainFrame *frame = construction.Frame.get();
    // The right opening is freed: the left turn sash stands beside it.
    TMainFrame *right = *std::max_element(frame->Sashes.begin(), frame->Sashes.end(), [](TMainFrame *a, TMainFrame *b) {
        return a->OwnPlane->GetBoxCentre().X < b->OwnPlane->GetBoxCentre().X;
    });
    ASSERT_TRUE(frame->RemoveSash(right, false, false, false, 0));
    TPlane *free = nullptr;
    for (TPlane *plane : frame->Planes)
        if (!frame->IsPlaneOccupied(plane))
            free = plane;
    ASSERT_NE(free, nullptr);
    window->BlockManager->LinkFrame(frame);
    frame->SetOwnerForm(window.get());
    // Returns those of the given buttons that are on, in the given order, so that a failure shows
    // which ones differ.
    const auto enabled = [this](const QList<int> &numbers) {
        QList<int> on;
        for (const int n : numbers)
            if (window->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(n))->isEnabled())
                on.append(n);
        return on;
    };
    const QList<int> stulps{6, 7, 14, 15};
    const struct {
        const char *option;
        QList<int> off;
    } cases[] = {
        {nullptr, {}},         {"TRNS_WIN_POV", {1, 3}},           {"TRNS_WIN_OTK_POV", {4, 5}},
        {"TRNS_WIN_OTK", {8}}, {"TRNS_WIN_SDV", {19, 20, 21, 22}}, {"TRNS_WIN_SHTULP", stulps},
    };
    // The rules are reached through a global pointer, which in the loop points at an object of the
    // round. It is put back as soon as the loop ends.
    TChkConds *previous = ChkConds;
    for (const auto &c : cases) {
        FakeProfSysParams params;
        // The first case sets no option and shows the state the others are measured against.
        if (c.option)
            params.Set(1, QLatin1String(c.option), {1});
        TChkConds conds(&params);
        ChkConds = &conds;
        free->Selected = 1;
        window->UpdateSashButtons(true);
        EXPECT_TRUE(enabled(c.off).isEmpty()) << (c.option ? c.option : "none");
        // Two buttons that no option here touches: they show that an option takes out its own
        // buttons and not the whole group.
        EXPECT_EQ(enabled({2, 17}).size(), 2) << (c.option ? c.option : "none");
        // The pairing finds the sash on the one side only: buttons 6 and 15 carry it but go off
        // with the other side that has none, 7 and 14 stay on.
        if (!c.option) {
            EXPECT_EQ(enabled(stulps), QList<int>({7, 14}));
            EXPECT_EQ(
                window->findChild<QToolButton *>(QStringLiteral("SpeedButton6"))->property("PairSash").value<void *>(),
                static_cast<void *>(frame->Sashes.first()));
        }
    }
    ChkConds = previous;
    window->Dialogs = previousDialogs;
    window->BlockManager->ForgetFrame(frame);
}

TEST_F(ModeTest, GeometryOptionsAndRightsDecideTheTools)
{
    FakeProfSysParams params;
    // The option takes away the rotating tool alone; the arc and move tools beside it stay on.
    params.Set(1, QStringLiteral("GEOM_OBLIQUE"), {1});
    TChkConds conds(&params);
    TChkConds *previous = std::exchange(ChkConds, &conds);
    window->SetArcToolsEnabled(true);
    EXPECT_FALSE(window->btRotate->isEnabled());
    EXPECT_TRUE(window->btLineToArc->isEnabled());
    EXPECT_TRUE(window->btMove->isEnabled());
    EXPECT_TRUE(window->ArcToolsEnabled);

    // Taking away the right to edit disables the tools and hides the menu items, independently of
    // the profile options.
    window->SetEditEnabled(false);
    for (QAction *tool : {window->HorImpTB, window->VertImpTB, window->btMove, window->UndoButt, window->Mirror})
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    EXPECT_FALSE(window->btColorsDop->isEnabled());
    for (QAction *item : window->FPopupMenu1->Items())
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    window->SetEditEnabled(true);
    EXPECT_TRUE(window->HorImpTB->isEnabled());
    // Giving the right back does not override the option: the rotating tool remains off.
    EXPECT_FALSE(window->btRotate->isEnabled());
    ChkConds = previous;
}

TEST_F(ModeTest, GeneralGroupsReopenAndThePanelKeepsItsWidth)
{
    // The window is really shown here, because the mouse clicks have to reach the headers of the
    // groups.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (TNavGroup *group : {window->nbAll, window->nbUnproj, window->nbGlass}) {
        auto *header = group->findChild<QToolButton *>();
        QTest::mouseClick(header, Qt::LeftButton);
        // One click closes the glass group, while the two general groups are open again after it.
        EXPECT_EQ(group->Expanded(), group != window->nbGlass) << group->objectName().toStdString();
    }
    window->btSpltBtnClick();
    // The panel shrinks to a strip 10 wide and comes back to 365.
    EXPECT_EQ(window->pnProps->width(), 10);
    EXPECT_FALSE(window->PropsPanelWide());
    window->btSpltBtnClick();
    EXPECT_EQ(window->pnProps->width(), 365);
}

TEST_F(ModeTest, GripsResizeTheirGroup)
{
    QWidget *grip = window->findChild<QWidget *>(QStringLiteral("pnGlsSz"));
    ASSERT_NE(grip, nullptr);
    QWidget *group = grip->parentWidget();
    group->setFixedHeight(100);
    // Pressed at y 2 and moved to 32, the grip travels 30, which takes the group from 100 to 130.
    window->pnProfSzMouseDown(grip, Qt::LeftButton, 2);
    window->pnProfSzMouseMove(grip, 32);
    EXPECT_EQ(group->height(), 130);
    // A result of 20 pixels or less is refused.
    window->pnProfSzMouseMove(grip, -200);
    EXPECT_EQ(group->height(), 130);
    window->pnProfSzMouseUp(grip, Qt::LeftButton);
    // After the release a move no longer resizes anything.
    window->pnProfSzMouseMove(grip, 50);
    EXPECT_EQ(group->height(), 130);
}

namespace {

// The column x of the image between the rows, as colours.
std::vector<QRgb> Column(const QImage &image, int x, int top, int bottom)
{
    std::vector<QRgb> column;
    for (int y = top; y <= bottom; ++y)
        column.push_back(image.pixel(x, y));
    // One colour for each row from top to bottom, both included, so columns taken over the same
    // rows can be compared directly.
    return column;
}

} // namespace

// Through the real event loop: a window in an MDI area holding a rectangle with a mullion,
// fitted, its frames in the move tool; a press on the mullion on the canvas, a move 50 pixels
// to the right and a release move the mullion, and the picture shows its body that far over.
TEST(DesignWindowDrag, MullionDraggedOnTheCanvasMovesInThePicture)
{
    DesignMainWindow main;
    main.NoFirst = true;
    GlobalProfiles profiles;
    TDirectDraw draw;
    main.Draw = &draw;
    {
        // The inner block ends the area, and with it the window, before the canvas, the profiles
        // and the main window declared outside.
        QMdiArea area;
        area.resize(1400, 950);
        auto *window = new TForm2(nullptr, ModeParams());
        QMdiSubWindow *sub = area.addSubWindow(window);
        area.show();
        sub->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

        std::unique_ptr<TMainFrame> made =
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, TGlassDescr{}, 1);
        // The height on the drawing grows downwards, so the least middle is the top bar and the
        // greatest the bottom one.
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        TImpost *top = *std::min_element(made->Bars.begin(), made->Bars.end(), byY);
        TImpost *bottom = *std::max_element(made->Bars.begin(), made->Bars.end(), byY);
        TImpost *mullion = AddImpostBetween(*made, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
        // The bars are worked out before the openings, which are formed between them.
        made->RecalcBars();
        made->RebuildPlanes();
        window->BlockManager->AddFrame(std::move(made));
        TMainFrame *frame = window->BlockFrames().first();
        window->Scale = frame->Scale;
        window->NormSizeTB->trigger();
        // The move tool is set after the fit and before the picture is taken, so that both
        // pictures show the same state apart from the drag.
        frame->SetEditMode(TToolMode::Move);
        window->RedrawConstruction();
        QApplication::processEvents();
        const QImage before = window->Canvas->grab().toImage();

        const QPoint press(int(mullion->Mid.X), int(mullion->Mid.Y));
        const QPoint to = press + QPoint(50, 0);
        const double oldX = double(mullion->Mid.X);
        QTest::mousePress(window->Canvas, Qt::LeftButton, Qt::NoModifier, press);
        // The move carries the left button as held, which is what makes it a drag and not a mere
        // passing of the pointer.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), window->Canvas->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->Canvas, &move);
        QTest::mouseRelease(window->Canvas, Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
        const QImage after = window->Canvas->grab().toImage();

        // The move tool puts the mullion's middle on the pointer.
        EXPECT_NEAR(double(mullion->Mid.X), oldX + 50, 1e-6);
        const int shift = int(double(mullion->Mid.X) - oldX);
        // Rows of the mullion's body between the frame bars, clear of the texts in the openings.
        TGeoPoint l{1e8, 0}, r{0, 0}, t{0, 1e8}, b{0, 0};
        frame->OuterPlanes.first()->GetBoundsEx(l, r, t, b);
        // The samples run from 100 below the top edge to a third of the height.
        const int rowTop = int(t.Y) + 100;
        const int rowBottom = int(t.Y) + (int(b.Y) - int(t.Y)) / 3;
        const int x = int(oldX);
        // The mullion's outline columns before the drag, along the middle row of the samples.
        const int row = (rowTop + rowBottom) / 2;
        QList<int> outline;
        // Columns within 60 of the middle whose colour differs from it in the sampled row; the
        // first and the last of them bound the mullion.
        for (int c = x - 60; c <= x + 60; ++c)
            if (before.pixel(c, row) != before.pixel(x, row))
                outline.append(c);
        ASSERT_GE(outline.size(), 2);
        // The larger of the two half widths, so that a mullion not quite even about its middle is
        // still covered. Three columns of the opening on either side are compared as well.
        const int half = std::max(x - outline.first(), outline.last() - x);
        for (int dx = -half - 3; dx <= half + 3; ++dx)
            EXPECT_EQ(Column(after, x + shift + dx, rowTop, rowBottom), Column(before, x + dx, rowTop, rowBottom))
                << "body and outline at the new place, column " << dx;
        // Where the mullion's left outline stood the opening shows, as it does left of it.
        const std::vector<QRgb> fill = Column(before, outline.first() - 10, rowTop, rowBottom);
        EXPECT_EQ(Column(after, outline.first(), rowTop, rowBottom), fill);
        // The outline did differ from the opening before the drag, so the line above proves that
        // the mullion has left its old place.
        EXPECT_NE(Column(before, outline.first(), rowTop, rowBottom), fill);
        // The two pictures are kept only after a failure, for comparing them by eye.
        if (HasFailure()) {
            before.save(QStringLiteral("/tmp/mullion_drag_before.png"));
            after.save(QStringLiteral("/tmp/mullion_drag_after.png"));
        }
    }
}

TEST_F(ModeTest, ImpostButtonsStartTheInsertionOnTheActiveFrame)
{
    // The third case has a size entry under way and the fourth no active construction; either one
    // keeps the insertion from starting.
    const struct {
        bool vertical;
        uint8_t pending;
        bool active;
        bool started;
    } cases[] = {{true, 0, true, true}, {false, 0, true, true}, {true, 1, true, false}, {true, 0, false, false}};
    for (const auto &c : cases) {
        // A new block for each round, so that neither the construction nor an insertion begun in
        // it is carried over.
        window->BlockManager = std::make_unique<TBlockManager>(window.get());
        // The current frame belonged to the block just replaced, so the pointer must not stay.
        window->CurrentFrame = nullptr;
        TMainFrame *frame = AddRectangle();
        window->SetArcToolsEnabled(true);
        frame->Planes.first()->Selected = 1;
        Draw.ActiveFrame = c.active ? frame : nullptr;
        window->SizeEntryPending = c.pending;
        window->Modified = 0;
        c.vertical ? window->VertImpTBClick() : window->HorImpTBClick();
        EXPECT_EQ(frame->GetInsertingImpost() != nullptr, c.started) << c.vertical << int(c.pending) << c.active;
        if (c.started) {
            EXPECT_EQ(frame->GetInsertingImpost()->PosFlags & PosFlag::Vertical, c.vertical ? PosFlag::Vertical : 0);
        }
        // The window counts as modified after the press even in the cases where no insertion
        // starts.
        EXPECT_EQ(window->Modified, 1);
    }
    // The canvas must not keep a pointer to a construction that goes with the window.
    Draw.ActiveFrame = nullptr;
}

TEST_F(ModeTest, BlockLayoutModeShowsTheBlockToolsAndHidesThePositionGroups)
{
    window->SetEditMode(TEditMode::BlockLayout);
    // The hidden state is asked for, because in a window that was never shown no child is visible.
    // Tool buttons are actions and have a visibility of their own.
    EXPECT_FALSE(window->PanBlk->isHidden());
    EXPECT_FALSE(window->ControlBar2->isHidden());
    EXPECT_TRUE(window->BuildChertTB->isChecked());
    EXPECT_FALSE(window->nbBlkSoed->isHidden());
    for (QWidget *hidden : std::initializer_list<QWidget *>{window->nbProf, window->nbGlass, window->nbDops,
                                                            window->nbConstr, window->nbFurn, window->FurInf})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(window->ToolButton1->isVisible());
    EXPECT_EQ(window->Label4->text(), QStringLiteral("Количество копий изделий"));

    window->SetEditMode(TEditMode::Main);
    EXPECT_TRUE(window->PanBlk->isHidden());
    EXPECT_TRUE(window->ControlBar2->isHidden());
    EXPECT_TRUE(window->nbUnproj->isHidden());
}

// An edge along a mullion whose other side carries a turn sash may take no hinges; the edges
// along the frame bars, which carry only this sash, may.
TEST(SashSides, AnEdgeAlongABarWithAnotherSashBeyondIsRefused)
{
    ReferenceConstruction construction(2000, 1000, {1000}, false);
    TMainFrame *frame = construction.Frame.get();
    // The left of the two sashes; its right edge lies along the mullion at 1000 and its left edge
    // along the frame.
    TMainFrame *left = *std::min_element(frame->Sashes.begin(), frame->Sashes.end(), [](TMainFrame *a, TMainFrame *b) {
        return a->OwnPlane->GetBoxCentre().X < b->OwnPlane->GetBoxCentre().X;
    });
    TGeoPoint l{1e8, 0}, r{0, 0}, t{0, 1e8}, b{0, 0};
    left->OwnPlane->GetBoundsEx(l, r, t, b);
    // The sashes are linked to their bars first, since the answer depends on what stands on the
    // other side of each bar.
    frame->LinkSashesToBars();
    EXPECT_FALSE(TForm2::SashSideAllowed(frame, left, {r.X, t.Y}, {r.X, b.Y}));
    EXPECT_TRUE(TForm2::SashSideAllowed(frame, left, {l.X, t.Y}, {l.X, b.Y}));
    // Three of the four side bits are set, which makes 13; the missing 2 is the edge along the
    // mullion that was refused above.
    EXPECT_EQ(TForm2::SashSideMask(frame, left, left->OwnPlane.get()), 1 | 4 | 8);
}
