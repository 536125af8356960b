/*
 * Checks how the design canvas draws and how it answers the pointer. The base fixture builds a
 * laid-out window and binds the drawing object to it, and the mouse fixture then shows that window
 * so that Qt events reach the canvas. Drawing tests pass callbacks into a render or overlay call
 * and read pixels back from the back image and the shown image. Caption tests draw into a
 * recording context and compare the recorded calls. Mouse tests click or drag at points computed
 * from a construction's own regions, then look at the selection, modes, geometry and debug labels.
 */
#include "designer/core/SystemParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <climits>
#include <gtest/gtest.h>

namespace {

using vh::gdi::Region;

// qRgb sets alpha to 255, as QImage::pixel does for an RGB32 image, so pixels can be compared with
// these values directly.
const QRgb CanvasWhite = qRgb(255, 255, 255);
const QRgb CanvasBlack = qRgb(0, 0, 0);
const QRgb CanvasGreen = qRgb(0, 255, 0);
const QRgb CanvasRed = qRgb(255, 0, 0);

TDesignParams CanvasWindowParams()
{
    TDesignParams p;
    p.Mat = 1;
    return p;
}

// The caller owns the construction until it hands it to the block manager. Tests that need it
// later keep a raw pointer or fetch it from BlockFrames.
std::unique_ptr<TMainFrame> CanvasFrame(double width = 1000, double height = 800)
{
    return TMainFrame::CreateFromContour(width, height, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
}

// A design window laid out at 1200 x 800 without constructions, and the canvas bound to it.
struct CanvasTest : testing::Test {
    CanvasTest()
    {
        // Set before the window is constructed, so the window's constructor already finds it.
        Main.NoFirst = true;
        window = std::make_unique<TForm2>(nullptr, CanvasWindowParams());
        window->resize(1200, 800);
        // A window that has not been shown has no pending layout applied yet. Activating the
        // layout by hand gives the canvas its geometry, which has to be there before the images
        // are sized below.
        window->layout()->activate();
        Draw.Bind(window.get(), false);
        Draw.ResizeSurfaces();
    }

    // The texts drawn by the caption, in order.
    QStringList CaptionTexts()
    {
        // Each call records into a fresh context, so the result holds the texts of one DrawCaption
        // and nothing from an earlier one.
        vh::gdi::RecordingDeviceContext dc;
        Draw.DrawCaption(dc);
        QStringList texts;
        for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("TextOut")))
            texts.append(call->text);
        return texts;
    }

    // Members are destroyed in reverse order: Draw goes before the window it is bound to, and the
    // window before the main window, profiles and scripted answers it was built with. Keep this
    // order when adding members.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
    std::unique_ptr<TForm2> window;
    TDirectDraw Draw;
};

// The area must lie inside the image. QRect's right and bottom are inclusive, hence the <= in both
// loops: QRect(70, 20, 200, 31) covers x 70 to 269 and y 20 to 50.
bool CanvasAnyPixelOtherThan(const QImage &image, QRect area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != colour)
                return true;
    return false;
}

} // namespace

// Follows one presented pass from clearing to the screen, then a second one that is not presented,
// to tell apart what belongs to Back, to Shown and to the pass counter.
TEST_F(CanvasTest, PassClearsDrawsCaptionsPresentsAndCountsItself)
{
    window->Edit2->setText(QStringLiteral("М1"));
    // Blue is used nowhere else here, so white seen inside the callback can come just from the
    // pass clearing the image first.
    Draw.Back().fill(Qt::blue);
    bool clearedFirst = false;
    Draw.RenderPass(true, true, [&](vh::gdi::DeviceContext &dc, QImage &surface, int width, int height) {
        // Two far corners are sampled, which also shows that the width and height given to the
        // callback fit the surface.
        clearedFirst = surface.pixel(5, 5) == CanvasWhite && surface.pixel(width - 1, height - 1) == CanvasWhite;
        dc.FillRect({0, 0, width, height}, vh::gdi::Brush::solid(vh::gdi::RGB(0, 255, 0)));
    });
    EXPECT_TRUE(clearedFirst);
    // The caption lies over the drawing, and it is what the canvas shows.
    EXPECT_TRUE(CanvasAnyPixelOtherThan(Draw.Shown(), QRect(70, 20, 200, 31), CanvasGreen));
    // This point lies left of and above the caption area, so it keeps the callback's green.
    EXPECT_EQ(Draw.Shown().pixel(5, 5), CanvasGreen);
    EXPECT_EQ(window->RenderCount, 1);
    EXPECT_EQ(window->Label26->text(), QStringLiteral("1"));

    // A presented pass is what a grab of the canvas shows.
    const QImage grabbed = window->Canvas->grab().toImage();
    EXPECT_EQ(grabbed.pixel(5, 5), CanvasGreen);

    // Without present the picture stays in Back; the pass still counts.
    Draw.RenderPass(true, false, [](vh::gdi::DeviceContext &dc, QImage &, int, int) {
        // The square covers x and y 0 to 9, so (5, 5) turns red in Back while Shown still holds
        // the green of the first pass.
        dc.FillRect({0, 0, 10, 10}, vh::gdi::Brush::solid(vh::gdi::RGB(255, 0, 0)));
    });
    EXPECT_EQ(Draw.Back().pixel(5, 5), CanvasRed);
    EXPECT_EQ(Draw.Shown().pixel(5, 5), CanvasGreen);
    EXPECT_EQ(window->Label26->text(), QStringLiteral("2"));
}

TEST_F(CanvasTest, NothingIsDrawnWithoutAnOpenOrderOrWithoutImages)
{
    // The same counting callback serves render passes and overlays, so one number covers both ways
    // of drawing.
    int calls = 0;
    const auto count = [&calls](vh::gdi::DeviceContext &, QImage &, int, int) { ++calls; };
    Main.NoOrder = true;
    Draw.RenderPass(true, true, count);
    Draw.DDrawFrameToWindow(1, count);
    Main.NoOrder = false;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(window->RenderCount, 0);

    // An image that cannot be made: the error, no images, and no drawing until they are made again.
    Ui.answer(vh::ui::IdOk);
    // QImage yields a null image when the size cannot be allocated, which is how the failure is
    // brought about without faking anything.
    Draw.Setup(window.get(), INT_MAX, INT_MAX);
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Ошибка DDraw № 14"));
    EXPECT_FALSE(Draw.HasSurfaces());
    Draw.RenderPass(true, true, count);
    Draw.DDrawFrameToWindow(1, count);
    Draw.ResizeSurfaces();
    EXPECT_EQ(calls, 0);
    // Recreate brings the images back. The count of exactly 1 afterwards shows that none of the
    // earlier refused calls was kept and replayed.
    Draw.Recreate();
    EXPECT_TRUE(Draw.HasSurfaces());
    Draw.RenderPass(true, true, count);
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasTest, OverlaysStartFromTheRenderedPictureAndLeaveBackAlone)
{
    Draw.RenderPass(true, true, nullptr);
    // copy() gives the reference picture its own pixels, so it stays as it was whatever is painted
    // later.
    const QImage back = Draw.Back().copy();
    // For an overlay the callback's third argument is the value given to DDrawFrameToWindow and
    // the fourth is 0, not a surface size. With 100 the square covers x 100 to 109, with 200 it
    // covers 200 to 209.
    const auto mark = [](vh::gdi::DeviceContext &dc, QImage &, int value, int height) {
        EXPECT_EQ(height, 0);
        dc.FillRect({value, 300, value + 10, 310}, vh::gdi::Brush::solid(0));
    };
    Draw.DDrawFrameToWindow(100, mark);
    EXPECT_EQ(Draw.Shown().pixel(105, 305), CanvasBlack);
    Draw.DDrawFrameToWindow(200, mark);
    EXPECT_EQ(Draw.Shown().pixel(205, 305), CanvasBlack);
    // The first square is gone because the second overlay began again from the rendered picture
    // instead of from what was shown.
    EXPECT_EQ(Draw.Shown().pixel(105, 305), CanvasWhite);
    EXPECT_EQ(Draw.Back(), back);
}

TEST_F(CanvasTest, InsetLandsLeftOfThePropertyPanel)
{
    const QPoint origin = window->GetInsetOrigin(200);
    const QRect props = window->PropsRectOnCanvas();
    // The inset's right edge meets the panel's left edge and their tops are level: a panel at x
    // 900 would put a 200 wide inset at 700.
    EXPECT_EQ(origin, QPoint(props.left() - 200, props.top()));
    EXPECT_GT(origin.x(), 0);
    QSize insetSize;
    // The inset callback gets the inset's own size and draws from (0, 0); the origin is applied
    // when the result is placed. The last argument, the main picture's callback, may be null,
    // which leaves that picture white.
    Draw.RenderWithInset(200, 200, true, true, origin.x(), origin.y(),
                         [&](vh::gdi::DeviceContext &dc, QImage &, int width, int height) {
                             insetSize = QSize(width, height);
                             dc.FillRect({0, 0, width, height},
                                         vh::gdi::Brush::solid(vh::gdi::RGB(255, 0, 0)));
                         },
                         nullptr);
    EXPECT_EQ(insetSize, QSize(200, 200));
    const QImage &shown = Draw.Shown();
    // The first and last inset pixels, offsets 0 and 199, are red. Offsets -1 and 200 must still
    // be white, so a placement wrong by a single pixel fails here.
    EXPECT_EQ(shown.pixel(origin), CanvasRed);
    EXPECT_EQ(shown.pixel(origin + QPoint(199, 199)), CanvasRed);
    EXPECT_EQ(shown.pixel(origin - QPoint(1, 0)), CanvasWhite);
    EXPECT_EQ(shown.pixel(origin + QPoint(200, 0)), CanvasWhite);
    EXPECT_EQ(shown.pixel(origin + QPoint(0, 200)), CanvasWhite);
    EXPECT_EQ(window->RenderCount, 1);
}

TEST_F(CanvasTest, CaptionItemsFollowTheEditMode)
{
    Main.Order = QStringLiteral("125");
    window->Edit2->setText(QStringLiteral("М1"));
    window->PosNumber = 4;
    bool released = false;
    window->PositionButton = std::make_unique<FakeSpeedPos>(4, 3, &released);
    // The three buttons' first numbers, 3, 5 and 7, come out as "(3,5,7)" in the block layout,
    // where the position's own number and count are left out.
    FakeSpeedPos first(3, 1, &released), second(5, 1, &released), third(7, 1, &released);
    window->BlockLinkButtons = {&first, &second, &third};

    struct Case {
        TEditMode mode;
        QStringList texts;
    };
    // Each row is the full ordered list of texts, so an extra or swapped caption item fails as
    // well. The two modes with an empty list draw no caption items at all.
    const Case cases[] = {
        {TEditMode::Main, {"Заказ №", "125", "поз.", "М1 (4)", "кол-во:", "3"}},
        {TEditMode::BlockLayout, {"Заказ №", "125", "поз.", "М1 (3,5,7)"}},
        {TEditMode::DecorLayout, {}},
        {TEditMode::Measuring, {}},
    };
    for (const Case &c : cases) {
        window->EditMode = c.mode;
        EXPECT_EQ(CaptionTexts(), c.texts) << int(c.mode);
    }
    window->EditMode = TEditMode::Main;
    // The button was handed the address of a local variable, so it is destroyed while that
    // variable still exists. The label and value checked below do not need it.
    window->PositionButton.reset();

    // Labels in the 19 font, values in the 20 one, advancing by extent and gap from x 70 of the
    // canvas wherever the window stands.
    window->move(900, 400);
    // Recorded after the window has moved, so coordinates that wrongly included the window's
    // screen position would not be 70 and 50.
    vh::gdi::RecordingDeviceContext dc;
    Draw.DrawCaption(dc);
    const auto calls = dc.callsNamed(QStringLiteral("TextOut"));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0]->args, (std::vector<int>{70, 50}));
    EXPECT_EQ(calls[0]->state.font, Draw.Font19);
    EXPECT_EQ(calls[1]->state.font, Draw.Font20);
    EXPECT_EQ(calls[0]->state.textAlign, vh::gdi::TA_LEFT | vh::gdi::TA_BOTTOM);
    vh::gdi::RecordingDeviceContext measure;
    measure.SelectFont(Draw.Font19);
    // The second item starts at 70 plus the label's width plus a gap of 5. The width is measured
    // with the label's font, since the value's font would give another number.
    EXPECT_EQ(calls[1]->args[0], 70 + measure.GetTextExtent(QStringLiteral("Заказ №")).cx + 5);
    // Escapement counts tenths of a degree, so 900 is a quarter turn; a weight of 700 is bold.
    EXPECT_EQ(Draw.Font20Vertical.escapement, 900);
    EXPECT_EQ(Draw.Font19.height, 19);
    EXPECT_EQ(Draw.Font20.weight, 700);
}

TEST_F(CanvasTest, MarkAndSideTextsStandAgainstThePropertyPanel)
{
    // This mode draws no ordinary caption items, so each text recorded below is a mark or a side
    // text.
    window->EditMode = TEditMode::DecorLayout;
    const QRect props = window->PropsRectOnCanvas();

    window->SetUnprojected(true);
    vh::gdi::RecordingDeviceContext dc;
    Draw.DrawCaption(dc);
    ASSERT_EQ(dc.callsNamed(QStringLiteral("TextOut")).size(), 1u);
    const vh::gdi::RecordedCall *mark = dc.callsNamed(QStringLiteral("TextOut"))[0];
    EXPECT_EQ(mark->text, QStringLiteral("НЕПРОЕКТИРУЕМАЯ позиция   "));
    EXPECT_EQ(mark->args, (std::vector<int>{props.left() - 10, props.top() + 10}));
    window->SetUnprojected(false);

    window->BlockManager->AddFrame(CanvasFrame());
    EXPECT_EQ(CaptionTexts(), QStringList());
    // With a construction but no side flag nothing is drawn. Setting the flag brings the outside
    // text, and InsideView then switches its wording.
    window->BlockFrames()[0]->DecorSideFlags = 1;
    EXPECT_EQ(CaptionTexts(), QStringList{QStringLiteral("Сторона : НАРУЖНАЯ")});
    window->BlockFrames()[0]->InsideView = 1;
    // Clearing drops the calls recorded for the mark, so index 0 is the side text; the earlier
    // mark pointer must not be used after this.
    dc.clear();
    Draw.DrawCaption(dc);
    const vh::gdi::RecordedCall *side = dc.callsNamed(QStringLiteral("TextOut"))[0];
    EXPECT_EQ(side->text, QStringLiteral("Сторона : ВНУТРЕННЯЯ"));
    // With right and bottom alignment the point is the text's lower right corner: the text ends at
    // the panel's left edge and stands on the line just below its last row.
    EXPECT_EQ(side->args, (std::vector<int>{props.left(), props.top() + props.height()}));
    EXPECT_EQ(side->state.textAlign, vh::gdi::TA_RIGHT | vh::gdi::TA_BOTTOM);

    window->tbSizeOutAxes->setChecked(true);
    EXPECT_EQ(CaptionTexts().first(), QStringLiteral("Размеры: ось импоста наружная"));
}

TEST(RegionArea, CountsThePixelsOfRegionsBelowTheOrigin)
{
    struct Case {
        const char *name;
        Region region;
        long long area;
    };
    // Right and bottom edges are exclusive, so the two rectangles give 10 x 20 + 5 x 2 = 210. A
    // region wholly above zero counts as 0, but one crossing the top is counted whole: 10 x 10 =
    // 100, not the 50 pixels below the edge.
    const Case cases[] = {
        {"empty", Region(), 0},
        {"10 x 20", Region::rect(0, 0, 10, 20), 200},
        {"two rectangles", Region::rect(0, 0, 10, 20).united(Region::rect(20, 0, 25, 2)), 210},
        {"wholly above the origin", Region::rect(0, -30, 10, -10), 0},
        {"crossing the top", Region::rect(5, -5, 15, 5), 100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDirectDraw::RegionArea(c.region), c.area) << c.name;
}

TEST(DDrawFrameRgn, SetsTheBandAroundTheRegionToBlackClippedToTheImage)
{
    struct Case {
        const char *name;
        Region region;
        Region band; // what must turn black, before clipping
    };
    // The band is the region grown by 2 sideways and 3 up and down, minus the region itself: x 10
    // to 30 and y 10 to 20 grow to 8 to 32 and 7 to 23. The L shape grows each of its rectangles
    // before subtracting, so its inner corner is covered too.
    const Case cases[] = {
        {"inside", Region::rect(10, 10, 30, 20), Region::rect(8, 7, 32, 23).subtracted(Region::rect(10, 10, 30, 20))},
        {"crossing left and top", Region::rect(-5, -5, 5, 5),
         Region::rect(-7, -8, 7, 8).subtracted(Region::rect(-5, -5, 5, 5))},
        {"crossing right and bottom", Region::rect(35, 25, 50, 40),
         Region::rect(33, 22, 52, 43).subtracted(Region::rect(35, 25, 50, 40))},
        {"L shape", Region::rect(10, 10, 20, 20).united(Region::rect(10, 20, 30, 25)),
         Region::rect(8, 7, 22, 23).united(Region::rect(8, 17, 32, 28))
             .subtracted(Region::rect(10, 10, 20, 20).united(Region::rect(10, 20, 30, 25)))},
        {"wholly outside", Region::rect(-100, -100, -50, -50), Region()},
    };
    for (const Case &c : cases) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        vh::gdi::RecordingDeviceContext dc;
        // The brush is red on purpose: with a surface the band comes out black whatever the brush,
        // and the pixels are written without a single call on the context.
        TDirectDraw::DDrawFrameRgn(dc, c.region, vh::gdi::Brush::solid(vh::gdi::RGB(255, 0, 0)), 2, 3, &image);
        EXPECT_TRUE(dc.calls().empty()) << c.name;
        // Looping over the 40 x 30 image does the clipping for the expected band, whose parts
        // beyond it are never asked for. ASSERT stops at the first wrong pixel instead of
        // reporting up to 1200.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), c.band.contains(x, y) ? CanvasBlack : CanvasWhite) << c.name << " " << x << "," << y;
    }
    // Without a surface the context frames the region.
    vh::gdi::RecordingDeviceContext dc;
    TDirectDraw::DDrawFrameRgn(dc, Region::rect(0, 0, 5, 5), vh::gdi::Brush{}, 1, 1, nullptr);
    ASSERT_EQ(dc.callsNamed(QStringLiteral("FrameRgn")).size(), 1u);
}

TEST_F(CanvasTest, TheSameWindowKeepsItsImagesAnotherGetsNewOnes)
{
    Draw.Bind(window.get(), true);
    const int generation = Draw.SurfaceGeneration();
    // A red pixel marks the present image: it survives binding the same window again, and white in
    // its place shows that the second window got a new image.
    Draw.Back().setPixel(3, 3, CanvasRed);
    Draw.Bind(window.get(), true);
    EXPECT_EQ(Draw.SurfaceGeneration(), generation);
    EXPECT_EQ(Draw.Back().pixel(3, 3), CanvasRed);

    TForm2 other(nullptr, CanvasWindowParams());
    Draw.Bind(&other, true);
    EXPECT_NE(Draw.SurfaceGeneration(), generation);
    EXPECT_EQ(Draw.Primary(), other.Canvas);
    EXPECT_EQ(Draw.Back().pixel(3, 3), CanvasWhite);
    EXPECT_TRUE(Draw.HasSurfaces());
}

// Pointer events through the event loop on the shown window.
struct CanvasMouseTest : CanvasTest {
    // The base constructor has already built and bound the window. EXPECT is used because ASSERT
    // returns from the function, which a constructor does not allow.
    CanvasMouseTest()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Two rows with the second selected: an emptied selection then shows that a click was
        // handled as a plain one, and one selected row that it was not. The tree owns the items.
        new QTreeWidgetItem(window->ListView1, {QStringLiteral("a")});
        (new QTreeWidgetItem(window->ListView1, {QStringLiteral("b")}))->setSelected(true);
    }
};

TEST_F(CanvasMouseTest, ClicksInModeZero)
{
    window->BlockManager->AddFrame(CanvasFrame());
    // A right click with Shift leaves the row selected and opens no menu; the plain left click
    // further down clears the row.
    QTest::mouseClick(window->Canvas, Qt::RightButton, Qt::ShiftModifier, QPoint(600, 400));
    EXPECT_EQ(window->ListView1->selectedItems().size(), 1);
    EXPECT_FALSE(window->FPopupMenu1->isVisible());

    QTest::mouseClick(window->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(600, 400));
    EXPECT_TRUE(window->ListView1->selectedItems().isEmpty());

    // A move the canvas gets shows the pointer in the debug labels.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), window->Canvas->mapToGlobal(QPointF(20, 30)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->Canvas, &move);
    EXPECT_EQ(window->Label6->text(), QStringLiteral("20"));
    EXPECT_EQ(window->Label11->text(), QStringLiteral("30"));
}

TEST_F(CanvasMouseTest, ClickInTheSideAreaOpensTheSideMenu)
{
    window->BlockManager->AddFrame(CanvasFrame());
    // The click area belongs to the side text, which needs this flag to be drawn.
    window->BlockFrames()[0]->DecorSideFlags = 1;
    QAction *separator = window->FPopupMenu1->addSeparator();
    QAction *invert = window->PopupMenu1().Item(QStringLiteral("N64"));
    ASSERT_TRUE(invert);
    const QRect props = window->PropsRectOnCanvas();

    // The side text ends at the panel's left edge and bottom, so a point 3 pixels inside that
    // corner falls on it.
    QTest::mouseClick(window->Canvas, Qt::LeftButton, Qt::NoModifier,
                      QPoint(props.left() - 3, props.top() + props.height() - 3));
    EXPECT_TRUE(window->FPopupMenu1->isVisible());
    EXPECT_TRUE(invert->isVisible());
    EXPECT_TRUE(separator->isVisible());
    for (const char *name : {"N2", "VentValveMI", "DXF1"})
        EXPECT_FALSE(window->PopupMenu1().Item(name)->isVisible()) << name;
    // The side menu is all the click did.
    EXPECT_EQ(window->ListView1->selectedItems().size(), 1);
    // An open popup grabs the mouse and keyboard, so it is closed before the window is torn down.
    window->FPopupMenu1->close();
}

TEST_F(CanvasMouseTest, ToolsThatAreNotThereTakeNothing)
{
    struct Case {
        TEditMode mode;
        int cursor;
    };
    // Measuring and distance tools set the cross only while they are there.
    for (const Case &c : {Case{TEditMode::Measuring, 0}, Case{TEditMode::DistanceMeasuring, 0},
                          Case{TEditMode::DecorLayout, 0}}) {
        window->EditMode = c.mode;
        QMouseEvent move(QEvent::MouseMove, QPointF(700, 300), window->Canvas->mapToGlobal(QPointF(700, 300)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->Canvas, &move);
        EXPECT_EQ(Draw.CursorNumber(), c.cursor) << int(c.mode);
        EXPECT_EQ(window->Label33->text(), QString::number(c.cursor)) << int(c.mode);
    }
    // A window being deleted ignores the pointer.
    window->CloseWithoutAsking = 1;
    Draw.CanvasMouseMove(Qt::NoModifier, 5, 6);
    EXPECT_EQ(window->Label6->text(), QStringLiteral("700"));
}

namespace {

// Where a frame's elements lie on the canvas: a point on its bottom frame bar a fifth along it,
// away from the bar's move grip in the middle, and the middle of its first opening.
struct FramePoints {
    TImpost *bar = nullptr;
    QPoint onBar;
    TPlane *plane = nullptr;
    QPoint inPlane;
};

// Counts in fifths from the left top corner, with integer division: 0 is the near edge and 5 the
// far one. For x from 100 to 400, one fifth gives 100 + 300 * 1 / 5 = 160.
QPoint BoxPoint(const vh::gdi::TRect &box, int xFifths, int yFifths)
{
    return {box.Left + (box.Right - box.Left) * xFifths / 5, box.Top + (box.Bottom - box.Top) * yFifths / 5};
}

// The frame needs at least one bar and one opening. The pointers returned belong to the frame, and
// the points go stale once it is moved.
FramePoints PointsOn(TMainFrame &frame)
{
    FramePoints points;
    vh::gdi::TRect bottom;
    for (TImpost *bar : frame.Bars) {
        const vh::gdi::TRect box = bar->GetRegion().boundingBox();
        // Canvas y grows downwards, so the box with the largest Top is the bottom bar. The null
        // check takes the first bar unconditionally, and on equal tops the earlier bar stays.
        if (!points.bar || box.Top > bottom.Top) {
            points.bar = bar;
            bottom = box;
        }
    }
    points.onBar = QPoint(BoxPoint(bottom, 1, 0).x(), (bottom.Top + bottom.Bottom) / 2);
    points.plane = frame.Planes.first();
    // Two fifths in from each near edge plus one pixel: a box of 300 x 250 at the origin gives
    // (121, 101).
    points.inPlane = BoxPoint(points.plane->GetRegion().boundingBox(), 2, 2) + QPoint(1, 1);
    return points;
}

// A connector of the block: its two ends move with it.
class CanvasConnector final : public TBlockConnector {
public:
    TGeoPoint *StartPoint() override { return &Ends[0]; }
    TGeoPoint *EndPoint() override { return &Ends[1]; }
    // Corners 0 and 1 are the first end, 2 and 3 the second, so the connector has no width. An
    // index above 3 would run past the array.
    TGeoPoint Corner(int i) const override { return Ends[size_t(i) / 2]; }
    void ClearLinks() override {}
    void LinkPoint(const TBlockPointEntry &) override {}
    void RemoveLinksTo(TMainFrame *) override {}
    void Move(TGeoPoint v) override
    {
        for (TGeoPoint &end : Ends)
            end = {end.X + v.X, end.Y + v.Y};
    }
    void Rescale(TGeoPoint, double) override {}
    void Mirror(const TGeoLine &, TGeoPoint) override {}
    void Draw(vh::gdi::DeviceContext *) override {}
    bool HitTest(int, int, int) override { return false; }

    std::array<TGeoPoint, 2> Ends{TGeoPoint{400, 300}, TGeoPoint{400, 500}};
};

// A 300 x 250 construction added to the window's block, its corner moved to the point: clear
// of the panels over the canvas when the point lies in its middle.
TMainFrame *AddCanvasFrame(TForm2 &window, QPoint corner)
{
    std::unique_ptr<TMainFrame> frame = CanvasFrame(300, 250);
    // The raw pointer is taken before the unique_ptr is moved into the block, which owns the
    // construction from then on.
    TMainFrame *added = frame.get();
    added->Move({double(corner.x()), double(corner.y())});
    window.BlockManager->AddFrame(std::move(frame));
    return added;
}

// Every point the block's constructions hold, in order.
std::vector<TGeoPoint> BlockPoints(TForm2 &window)
{
    std::vector<TGeoPoint> points;
    for (TMainFrame *frame : window.BlockFrames()) {
        std::vector<TSizeRef> refs;
        int32_t count = 0;
        frame->CountElements(refs, count, TMainFrame::TDimPointCollect::Fill);
        // The coordinates are copied, not the pointers, so a list taken before a drag can be
        // compared with one taken after it.
        for (const TSizeRef &ref : refs)
            points.push_back(*ref.Pnt);
    }
    return points;
}

} // namespace

TEST_F(CanvasMouseTest, ShiftClicksTakeElementsInAndOutOfTheSelectionAndAPlainClickEmptiesIt)
{
    TMainFrame *frame = AddCanvasFrame(*window, {300, 200});
    const FramePoints at = PointsOn(*frame);
    // Makes sure that both points really hit the elements meant, so a failure further down is
    // about selection and not about geometry.
    ASSERT_EQ(frame->ElementAt(at.onBar.x(), at.onBar.y()), TMainFrame::TFrameElement(at.bar));
    ASSERT_EQ(frame->ElementAt(at.inPlane.x(), at.inPlane.y()), TMainFrame::TFrameElement(at.plane));
    using Selected = QList<TForm2::TSelectedElement>;
    const auto shiftClick = [this](QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window->Canvas, button, Qt::ShiftModifier, point);
    };

    shiftClick(at.onBar);
    EXPECT_EQ(window->Selection, Selected{at.bar});
    EXPECT_EQ(frame->GetHighlighted(), TMainFrame::THighlight(at.bar));
    // Another sort of element does not join a selection of bars; a right click with Shift does
    // nothing at all.
    shiftClick(at.inPlane);
    shiftClick(at.onBar, Qt::RightButton);
    EXPECT_EQ(window->Selection, Selected{at.bar});
    shiftClick(at.onBar);
    EXPECT_TRUE(window->Selection.isEmpty());

    // Openings: the first starts a fresh opening mark, a removed one loses its mark.
    QTest::mouseClick(window->Canvas, Qt::LeftButton, Qt::NoModifier, at.inPlane);
    // The mark is cleared by hand so that the 1 expected below can come just from the Shift click,
    // which starts a new mark. Taking the opening out again returns it to 0.
    at.plane->Selected = 0;
    shiftClick(at.inPlane);
    EXPECT_EQ(window->Selection, Selected{at.plane});
    EXPECT_EQ(at.plane->Selected, 1);
    shiftClick(at.inPlane);
    EXPECT_TRUE(window->Selection.isEmpty());
    EXPECT_EQ(at.plane->Selected, 0);

    // A plain click empties the selection and every frame's highlight.
    shiftClick(at.onBar);
    ASSERT_EQ(window->Selection.size(), 1);
    QTest::mouseClick(window->Canvas, Qt::LeftButton, Qt::NoModifier, at.inPlane);
    EXPECT_TRUE(window->Selection.isEmpty());
    EXPECT_EQ(frame->GetHighlighted(), TMainFrame::THighlight());
    EXPECT_TRUE(window->ListView1->selectedItems().isEmpty());
}

TEST_F(CanvasMouseTest, DraggingAConstructionMovesTheWholeBlock)
{
    AddCanvasFrame(*window, {150, 200});
    TMainFrame *right = AddCanvasFrame(*window, {450, 200});
    auto *connector =
        static_cast<CanvasConnector *>(window->BlockManager->Connectors.append(std::make_unique<CanvasConnector>()));
    for (TMainFrame *frame : window->BlockFrames())
        frame->SetEditMode(TToolMode::Move);
    const std::vector<TGeoPoint> before = BlockPoints(*window);
    const std::array<TGeoPoint, 2> connectorBefore = connector->Ends;

    // A press on the right construction's frame bar, away from its grip, that no bar takes.
    const QPoint press = PointsOn(*right).onBar;
    QTest::mousePress(window->Canvas, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_TRUE(right->Dragged);
    // Two moves in a row tell a step from a total: the block must end up shifted by (30, -20), the
    // distance from the press. Adding both distances up would give (40, -24).
    QTest::mouseMove(window->Canvas, press + QPoint(10, -4));
    QTest::mouseMove(window->Canvas, press + QPoint(30, -20));
    QTest::mouseRelease(window->Canvas, Qt::LeftButton, Qt::NoModifier, press + QPoint(30, -20));
    EXPECT_FALSE(right->Dragged);
    EXPECT_EQ(Draw.CursorNumber(), -22); // the size-all cursor of the move tool

    const std::vector<TGeoPoint> after = BlockPoints(*window);
    // The loop indexes both lists, so their sizes must agree before it starts.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(double(after[i].X - before[i].X), 30, 1e-9) << i;
        EXPECT_NEAR(double(after[i].Y - before[i].Y), -20, 1e-9) << i;
    }
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(double(connector->Ends[i].X - connectorBefore[i].X), 30, 1e-9);
        EXPECT_NEAR(double(connector->Ends[i].Y - connectorBefore[i].Y), -20, 1e-9);
    }

    // Moving without a press that no bar took moves nothing.
    QTest::mouseMove(window->Canvas, press + QPoint(60, 0));
    // The button is up, so the extra 30 pixels to the right must not reach the block. One x
    // coordinate is enough to see it, since a drag shifts every point alike.
    const std::vector<TGeoPoint> still = BlockPoints(*window);
    EXPECT_NEAR(double(still.front().X - after.front().X), 0, 1e-9);
}

TEST_F(CanvasMouseTest, ThePictureBoxIsHiddenSoTheCanvasMiddleTakesThePointer)
{
    EXPECT_TRUE(window->PicsBox->isHidden());
    const QPoint middle = window->Canvas->rect().center();
    QTest::mouseMove(window->Canvas, middle);
    EXPECT_EQ(window->Label6->text(), QString::number(middle.x()));
    EXPECT_EQ(window->Label11->text(), QString::number(middle.y()));
}

TEST_F(CanvasTest, TheArticlesOfTheFirstConstructionFollowTheCaptionWhenShown)
{
    TMainFrame *frame = AddCanvasFrame(*window, {});
    frame->BlockText = QStringLiteral("имп= 101 ств= 202");
    // SHOW_ART is global, so its value is kept here and put back at the end for the tests that run
    // later.
    const int32_t showArt = SHOW_ART;
    struct Case {
        int32_t showArt;
        TEditMode mode;
        bool shown;
    };
    // The articles need both the switch and the main mode; each of the other two cases takes one
    // of them away.
    for (const Case c :
         {Case{1, TEditMode::Main, true}, Case{0, TEditMode::Main, false}, Case{1, TEditMode::BlockLayout, false}}) {
        SHOW_ART = c.showArt;
        window->EditMode = c.mode;
        vh::gdi::RecordingDeviceContext dc;
        Draw.DrawCaption(dc);
        const auto calls = dc.callsNamed(QStringLiteral("TextOut"));
        const auto article =
            std::find_if(calls.begin(), calls.end(), [&](const auto *call) { return call->text == frame->BlockText; });
        ASSERT_EQ(article != calls.end(), c.shown) << c.showArt << " " << int(c.mode);
        if (!c.shown)
            continue;
        // 70 past where the next caption item would have stood, on the caption's line.
        const vh::gdi::RecordedCall *last = *(article - 1);
        vh::gdi::RecordingDeviceContext measure;
        measure.SelectFont(last->state.font);
        // The item before ends at its x plus its width, then come a gap of 2 and the extra 70: an
        // item at 300 that is 40 wide puts the article at 412.
        EXPECT_EQ((*article)->args,
                  (std::vector<int>{last->args[0] + measure.GetTextExtent(last->text).cx + 2 + 70, 50}));
        EXPECT_EQ((*article)->state.font, Draw.Font19);
    }
    SHOW_ART = showArt;
}

// In the glazing-bar mode the edited set takes the canvas's press and release: with the vertical
// tool a click inside the glass adds one vertical bar; a press outside it only pans.
TEST_F(CanvasMouseTest, TheEditedGlazingBarSetTakesTheCanvasClicks)
{
    TMainFrame *frame = AddCanvasFrame(*window, {300, 200});
    frame->OwnerForm = window.get();
    TShpros *set = frame->Shpros.append(std::make_unique<TShpros>());
    // Scale and link to the opening are set by hand, since the set was appended directly; the
    // region of its glass is tested further down.
    set->Scale = 1;
    set->Attach(frame->Planes.first());
    window->EditedShpros = set;
    window->SetEditMode(TEditMode::MuntinEditing);
    // The clicks below mean something just while this mode is really in force, hence the check
    // before any of them.
    ASSERT_EQ(window->GetEditMode(), TEditMode::MuntinEditing);
    const QPoint inside = PointsOn(*frame).inPlane;
    // The press has to fall on the glass, otherwise it would pan as the second press does and no
    // bar would be added.
    ASSERT_TRUE(set->Glass.Region.contains(inside.x(), inside.y()));

    set->LineMode = TShLineMode::Vertical;
    QTest::mousePress(window->Canvas, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(set->Pressed, 1);
    QTest::mouseRelease(window->Canvas, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(set->Pressed, 0);
    ASSERT_EQ(set->Segms->Count(), 1);
    EXPECT_TRUE(set->Segms->IsVertical(0));
    EXPECT_EQ(set->LineMode, TShLineMode::Select) << "one bar per choice of the tool";

    // This point is outside the glass. The tool has also gone back to Select by now, so the bar
    // count has to stay at 1.
    QTest::mousePress(window->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 700));
    EXPECT_EQ(set->Panning, 1);
    QTest::mouseRelease(window->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(20, 700));
    EXPECT_EQ(set->Panning, 0);
    EXPECT_EQ(set->Segms->Count(), 1);
    window->SetEditMode(TEditMode::Main);
}

// In the decor layout a click on the inset picture (the square left of the property panel) ends
// the opening's decor editing.
TEST_F(CanvasMouseTest, AClickOnTheDecorInsetEndsTheDecorLayout)
{
    TMainFrame *frame = AddCanvasFrame(*window, {300, 200});
    frame->OwnerForm = window.get();
    TPlane *plane = frame->Planes.first();
    window->EditMode = TEditMode::DecorLayout;
    window->DecorPlane = plane;
    // Puts an empty set of decor bars in place, so the opening counts as having decor under edit.
    plane->DecorBars.emplace();
    // The inset is 200 x 200, so adding 100 each way aims at its centre. The check after it rules
    // out that the opening itself lies under that point and takes the click.
    const QPoint inset = window->GetInsetOrigin(200) + QPoint(100, 100);
    ASSERT_FALSE(plane->GetInnerRegion().contains(inset.x(), inset.y()));

    QTest::mouseClick(window->Canvas, Qt::LeftButton, Qt::NoModifier, inset);
    EXPECT_EQ(window->GetEditMode(), TEditMode::Main);
    EXPECT_EQ(window->DecorPlane, nullptr);
}
