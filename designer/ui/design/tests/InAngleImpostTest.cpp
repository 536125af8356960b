// The inner-angle impost tool on a window with the shared canvas: picking the bar's points and
// the openings' corners through presses on the canvas, the handles' colours in the tool's
// picture, and the apply with its undo entry.
#include "designer/ui/design/commands/InAngleImpost.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLayout>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr QRgb Red = 0xFF0000, Black = 0x000000, Yellow = 0xFFFF00, Blue = 0x0000FF;

// A position window with the shared canvas and one frame of 600 x 500 at (50, 50), 1 mm per
// drawing unit, its bars white, 80 wide with W2 10: their drawn width is 60.
struct InAngleTest : testing::Test {
    InAngleTest()
    {
        // The undo stack reads its depth from a registry file of the test's own.
        qputenv("ORV_REGISTRY_FILE", Dir.filePath("registry.ini").toLocal8Bit());
        UseWhiteProfile(Lookup, 'T');
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        Main.NoFirst = true;
        Main.Draw = &Draw;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 1));
        Window->resize(1200, 800);
        Window->layout()->activate();
        auto frame = TMainFrame::CreateFromContour(600, 500, 1, 50, 50, 1, Window.get(), 1, 1, TGlassDescr{}, 1);
        Frame = frame.get();
        Window->BlockManager->AddFrame(std::move(frame));
        const FrameSides sides = SidesOf(*Frame);
        Top = sides.Top;
        Bottom = sides.Bottom;
        Left = sides.Left;
        Tool = Window->InAngleTool.get();
    }
    ~InAngleTest() override
    {
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
        qunsetenv("ORV_REGISTRY_FILE");
    }
    TImpost *Mullion(Extended x)
    {
        TImpost *bar = AddImpostBetween(*Frame, Top, Bottom, {x, Top->b.Y}, {x, Bottom->b.Y});
        Frame->RebuildPlanes();
        return bar;
    }
    // The context menu's command on the bar, with the window drawn on the canvas first.
    void StartOn(TImpost *bar)
    {
        Window->RedrawConstruction();
        ASSERT_GE(Draw.Back().width(), 700);
        ASSERT_GE(Draw.Back().height(), 600);
        Window->PopupMenu1().Tag = bar;
        Window->N56Click();
    }
    // A left press on the canvas at the point.
    void Press(const TGeoPoint *p) { Draw.CanvasMouseDown(0, {}, int(p->X), int(p->Y)); }
    TIAImpPnt *ImpostHandle(const TGeoPoint *p) const
    {
        for (const auto &handle : Tool->ImpostPoints)
            if (handle->Point == p)
                return handle.get();
        return nullptr;
    }
    TIAPlnPnt *PlaneHandle(const TGeoPoint *p) const
    {
        for (const auto &handle : Tool->PlanePoints)
            if (handle->Point == p)
                return handle.get();
        return nullptr;
    }
    // The corner of the opening next to corner along its boundary, on the side away from other.
    static TGeoPoint *NextCorner(const TPlane *plane, const TGeoPoint *corner, const TGeoPoint *other)
    {
        const qsizetype n = plane->Vertices.size();
        for (qsizetype i = 0; i < n; ++i)
            if (plane->Vertices[i].Corner == corner) {
                TGeoPoint *before = plane->Vertices[(i + n - 1) % n].Corner;
                return before == other ? plane->Vertices[(i + 1) % n].Corner : before;
            }
        return nullptr;
    }
    // The colour of most of the handle's square at the point in the tool's picture (a line drawn
    // from the point may cross it).
    QRgb PixelAt(const QImage &image, const TGeoPoint *p) const
    {
        const QRect box = TIAPnt(const_cast<TGeoPoint *>(p), nullptr).Rect();
        std::map<QRgb, int> counts;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ++counts[image.pixel(x, y) & 0xFFFFFF];
        return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })
            ->first;
    }
    // The colours of the close button's square in the tool's picture.
    bool CloseButtonHas(QRgb color) const
    {
        const QRect box = Tool->CloseButton->Rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((Tool->Picture.pixel(x, y) & 0xFFFFFF) == color)
                    return true;
        return false;
    }

    QTemporaryDir Dir;
    DesignMainWindow Main;
    vh::ui::ScriptedUi Ui;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    TDirectDraw Draw;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    TImpost *Top = nullptr, *Bottom = nullptr, *Left = nullptr;
    TInAngleImpost *Tool = nullptr;
};

} // namespace

TEST_F(InAngleTest, ABarWithAnOpeningOnOneSideOnlyGetsNoCornersAndTheCrossEndsTheTool)
{
    Mullion(350);
    StartOn(Left);

    ASSERT_TRUE(Tool->Active);
    EXPECT_EQ(Tool->ImpostPoints.size(), 6u);
    EXPECT_TRUE(Tool->PlanePoints.empty());
    ASSERT_TRUE(Tool->CloseButton->Visible);
    EXPECT_EQ(Tool->CloseButton->Cross, 1);
    // The picture shown is the tool's: the blue handles and the red cross over the canvas's one.
    EXPECT_EQ(Draw.Shown(), Tool->Picture);
    for (const auto &handle : Tool->ImpostPoints)
        EXPECT_EQ(PixelAt(Tool->Picture, handle->Point), Blue);
    EXPECT_TRUE(CloseButtonHas(Red));
    EXPECT_FALSE(CloseButtonHas(Blue));

    Press(&Left->b1);
    Press(&Left->Mid);

    EXPECT_FALSE(Tool->Active);
    EXPECT_TRUE(Tool->ImpostPoints.empty());
    EXPECT_FALSE(Tool->CloseButton->Visible);
    EXPECT_EQ(Draw.Shown(), Draw.Back());
    EXPECT_TRUE(Window->UndoStack->Entries.empty());
}

TEST_F(InAngleTest, ImpostHandlesAreSelectedOncePivotedAndTakeTheSelectionFromThePivot)
{
    TImpost *bar = Mullion(350);
    StartOn(bar);
    ASSERT_EQ(Tool->PlanePoints.size(), 4u);

    // A second press on the selected handle keeps it selected.
    Press(&bar->b1);
    Press(&bar->b1);
    EXPECT_EQ(ImpostHandle(&bar->b1)->Selected, 1);
    EXPECT_EQ(Tool->CurrentImpost, ImpostHandle(&bar->b1));
    EXPECT_EQ(Tool->FixedPoint, &bar->e2);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->b1), Red);

    // Another handle becomes the pivot, painted black; the selected one stays red.
    Press(&bar->e1);
    EXPECT_EQ(ImpostHandle(&bar->e1)->Pivot, 1);
    EXPECT_EQ(ImpostHandle(&bar->e1)->Selected, 0);
    EXPECT_EQ(Tool->PivotPoint, &bar->e1);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->e1), Black);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->b1), Red);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->b2), Blue);

    // A press on the pivot makes it the selected handle and the pivot goes.
    Press(&bar->e1);
    EXPECT_EQ(ImpostHandle(&bar->e1)->Pivot, 0);
    EXPECT_EQ(ImpostHandle(&bar->e1)->Selected, 1);
    EXPECT_EQ(ImpostHandle(&bar->b1)->Selected, 0);
    EXPECT_EQ(Tool->CurrentImpost, ImpostHandle(&bar->e1));
    EXPECT_EQ(Tool->FixedPoint, &bar->b2);
    EXPECT_EQ(Tool->PivotPoint, nullptr);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->e1), Red);
    EXPECT_EQ(PixelAt(Tool->Picture, &bar->b1), Blue);
}

TEST_F(InAngleTest, TheCheckMarkShowsOnlyWhileABarPointAndACornerAreChosen)
{
    TImpost *bar = Mullion(350);
    StartOn(bar);
    TGeoPoint *corner1 = nullptr;
    for (const TPlaneVertex &v : Tool->Plane1->Vertices)
        if (v.Corner != &bar->b1 && v.Corner != &bar->e2 && NextCorner(Tool->Plane1, &bar->e2, &bar->b1) != v.Corner)
            corner1 = v.Corner;
    ASSERT_TRUE(corner1);
    const struct {
        const char *step;
        TGeoPoint *press;
        bool check;
    } steps[] = {
        {"a corner alone", corner1, false},
        {"then a bar point", &bar->b1, true},
        {"the corner pressed again lets it go", corner1, false},
        {"the corner once more", corner1, true},
        {"a pivot leaves the choice", &bar->b2, true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        Press(s.press);
        EXPECT_EQ(Tool->CloseButton->Check, s.check ? 1 : 0);
        EXPECT_EQ(Tool->CloseButton->Cross, s.check ? 0 : 1);
        EXPECT_EQ(CloseButtonHas(Blue), s.check);
        EXPECT_EQ(CloseButtonHas(Red), !s.check);
    }
    // The chosen corner is red; the hovered one yellow.
    EXPECT_EQ(PixelAt(Tool->Picture, corner1), Red);
    TIAPlnPnt *other = nullptr;
    for (const auto &handle : Tool->PlanePoints)
        if (handle->Visible && handle.get() != Tool->CurrentPlane)
            other = handle.get();
    ASSERT_TRUE(other);
    Draw.CanvasMouseMove({}, int(other->Point->X), int(other->Point->Y));
    EXPECT_EQ(other->Hovered, 1);
    EXPECT_EQ(PixelAt(Tool->Picture, other->Point), Yellow);
    EXPECT_EQ(Draw.CursorNumber(), -21);
    Draw.CanvasMouseMove({}, 5, 5);
    EXPECT_EQ(other->Hovered, 0);
    EXPECT_EQ(PixelAt(Tool->Picture, other->Point), Blue);
}

TEST_F(InAngleTest, ThePickedEndsFixedNeighbourIsHiddenAndCannotBeChosen)
{
    TImpost *bar = Mullion(350);
    StartOn(bar);
    Press(&bar->b1);

    TGeoPoint *hidden1 = NextCorner(Tool->Plane1, &bar->e2, &bar->b1);
    TGeoPoint *hidden2 = NextCorner(Tool->Plane2, &bar->e1, &bar->b2);
    ASSERT_TRUE(hidden1 && hidden2);
    for (TGeoPoint *corner : {hidden1, hidden2}) {
        ASSERT_TRUE(PlaneHandle(corner));
        EXPECT_FALSE(PlaneHandle(corner)->Visible);
        EXPECT_NE(PixelAt(Tool->Picture, corner), Blue);
        Press(corner);
        EXPECT_EQ(Tool->CurrentPlane, nullptr);
        EXPECT_EQ(Tool->CloseButton->Check, 0);
    }
    // The far corners stay to be chosen; the other end's pick shows the hidden ones again.
    EXPECT_EQ(
        std::count_if(Tool->PlanePoints.begin(), Tool->PlanePoints.end(), [](const auto &h) { return h->Visible; }), 2);
    Press(&bar->b1);
    Press(&bar->e2);
    Press(&bar->e2);
    EXPECT_EQ(Tool->CurrentImpost, ImpostHandle(&bar->e2));
    EXPECT_TRUE(PlaneHandle(hidden1)->Visible);
    EXPECT_FALSE(PlaneHandle(NextCorner(Tool->Plane1, &bar->b1, &bar->e2))->Visible);
}

TEST_F(InAngleTest, ACornerAppliedTurnsTheEdgeAboutItsFixedEndAndOneUndoTakesItBack)
{
    TImpost *bar = Mullion(350);
    StartOn(bar);
    Press(&bar->b1);
    TPlane *plane1 = Tool->Plane1;
    TGeoPoint *v = nullptr;
    for (const auto &handle : Tool->PlanePoints)
        if (handle->Visible && plane1->IndexOfVertex(handle->Point) >= 0)
            v = handle->Point;
    ASSERT_TRUE(v);
    const TGeoPoint target = *v, fixed = bar->e2, oldB = bar->b, oldE = bar->e;
    Press(v);
    ASSERT_EQ(Tool->CloseButton->Check, 1);
    // The dash-dot line runs from the corner to the fixed point.
    int onLine = 0;
    for (int i = 10; i < 90; ++i) {
        const TGeoPoint at = PntAdd(target, PntScale(PntSub(fixed, target), i / 100.0L));
        onLine +=
            (Tool->Picture.pixel(int(std::lround(double(at.X))), int(std::lround(double(at.Y)))) & 0xFFFFFF) == Blue;
    }
    EXPECT_GT(onLine, 20);
    Window->Modified = 0;
    Frame->Modified = 0;

    Press(&bar->Mid);

    // The b1-e2 edge runs through the corner and the old e2; the axis lies half the width beside it.
    const TGeoLine edge = LineByPoints(target, fixed);
    for (const TGeoPoint *p : {&bar->b1, &bar->e2})
        EXPECT_NEAR(double(LineValueAt(*p, edge)), 0, 1e-6);
    EXPECT_NEAR(double(bar->b1.X), double(target.X), 1e-6);
    EXPECT_NEAR(double(bar->b1.Y), double(target.Y), 1e-6);
    EXPECT_NEAR(std::fabs(double(LineValueAt(bar->b, edge))), 30, 1e-6);
    EXPECT_NEAR(std::fabs(double(LineValueAt(bar->e, edge))), 30, 1e-6);
    EXPECT_EQ(SideOfLine(target, fixed, bar->Mid), SideOfLine(target, fixed, PntMidpoint(oldB, oldE)));
    EXPECT_EQ(Window->Modified, 1);
    EXPECT_EQ(Frame->Modified, 1);
    ASSERT_EQ(Window->UndoStack->Entries.size(), 1u);
    // The tool starts again on the bar with the cross; no corner handle sits on one of the bar's.
    EXPECT_TRUE(Tool->Active);
    EXPECT_EQ(Tool->Bar, bar);
    EXPECT_EQ(Tool->CloseButton->Cross, 1);
    for (const auto &plane : Tool->PlanePoints)
        for (const auto &handle : Tool->ImpostPoints)
            EXPECT_FALSE(PntEqual(plane->Point, handle->Point));

    Window->Undo();

    EXPECT_FALSE(Tool->Active);
    TMainFrame *restored = Window->BlockFrames().value(0);
    ASSERT_TRUE(restored);
    const auto moved = std::find_if(restored->Bars.begin(), restored->Bars.end(),
                                    [](const TImpost *b) { return b->Kind == TBarKind::Impost; });
    ASSERT_NE(moved, restored->Bars.end());
    EXPECT_NEAR(double((*moved)->b.X), double(oldB.X), 1e-6);
    EXPECT_NEAR(double((*moved)->e.X), double(oldE.X), 1e-6);
    EXPECT_TRUE(Window->UndoStack->Entries.empty());
}

TEST_F(InAngleTest, ACornerNearerToThePivotThanTheWidthIsRefusedAndThePicksStay)
{
    TImpost *bar = Mullion(300);
    TImpost *next = Mullion(370); // its near side 10 beyond the first one's
    StartOn(bar);
    // The bar's point at its b end on the side away from the next bar, the pivot on the near side.
    const bool nearB2 = SideOfLine(bar->b, bar->e, next->Mid) == SideOfLine(bar->b, bar->e, bar->b2);
    TGeoPoint *picked = nearB2 ? &bar->b1 : &bar->b2;
    TGeoPoint *pivot = nearB2 ? &bar->b2 : &bar->b1;
    Press(picked);
    Press(pivot);
    TIAPlnPnt *v = nullptr;
    for (const auto &handle : Tool->PlanePoints)
        if (handle->Visible && PntDistance(*handle->Point, *pivot) < 20)
            v = handle.get();
    ASSERT_TRUE(v);
    Press(v->Point);
    ASSERT_EQ(Tool->CloseButton->Check, 1);
    const TGeoPoint b = bar->b, e = bar->e, b1 = bar->b1, e2 = bar->e2;
    Window->Modified = 0;

    Press(&bar->Mid);

    for (const auto &[now, before] : {std::pair{bar->b, b}, {bar->e, e}, {bar->b1, b1}, {bar->e2, e2}}) {
        EXPECT_EQ(now.X, before.X);
        EXPECT_EQ(now.Y, before.Y);
    }
    EXPECT_EQ(Tool->CloseButton->Check, 1);
    EXPECT_EQ(Tool->CurrentImpost, ImpostHandle(picked));
    EXPECT_EQ(Tool->PivotPoint, pivot);
    EXPECT_EQ(Tool->CurrentPlane, v);
    EXPECT_TRUE(Window->UndoStack->Entries.empty());
    EXPECT_EQ(Window->Modified, 0);
}

TEST_F(InAngleTest, WithAPivotOnAnAxisEndTheOtherEndGoesIntoTheCornerAndThePivotStays)
{
    TImpost *bar = Mullion(350);
    StartOn(bar);
    Press(&bar->b);
    Press(&bar->e);
    ASSERT_EQ(Tool->PivotPoint, &bar->e);
    TIAPlnPnt *v = nullptr;
    for (const auto &handle : Tool->PlanePoints)
        if (handle->Visible && Tool->Plane1->IndexOfVertex(handle->Point) >= 0)
            v = handle.get();
    ASSERT_TRUE(v);
    Press(v->Point);
    const TGeoPoint target = *v->Point, e = bar->e;

    Press(&bar->Mid);

    // The axis runs through the corner, its end refitted onto the top bar's axis; the pivot stays.
    EXPECT_NEAR(double(LineValueAt(target, LineByPoints(bar->b, bar->e))), 0, 1e-6);
    EXPECT_LT(PntDistance(bar->b, target), PntDistance(bar->e, target));
    EXPECT_NEAR(double(bar->e.X), double(e.X), 1e-6);
    EXPECT_NEAR(double(bar->e.Y), double(e.Y), 1e-6);
    EXPECT_EQ(Window->UndoStack->Entries.size(), 1u);
}
