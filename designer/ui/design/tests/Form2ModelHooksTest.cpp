// What the design window does when the construction model asks it: the decor tool bar follows
// decor editing, a component's overall dimension lines take no typed size, and the frame's drawing
// draws the window's direction arrow.
#include "designer/model/MouseButton.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {


// A window whose size entry command only counts.
class CountingSizeWindow final : public TForm2 {
public:
    using TForm2::TForm2;
    void N39Click() override { ++SizeEntries; }
    int SizeEntries = 0;
};

// A PVC position window, active in the main window, with one 1000 x 800 construction.
struct ModelHooksTest : testing::Test {
    ModelHooksTest()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1), Profile(190, 40, 5, 'D', 1)};
        Window = std::make_unique<CountingSizeWindow>(nullptr, PvcParams(1, 0));
        Frame = AddRectangle(*Window);
        Main.Active = Window.get();
        Main.Draw = &Draw;
    }
    ~ModelHooksTest() override
    {
        Main.Draw = nullptr;
        Window.reset();
    }

    // A vertical decorative bar across the middle of the opening: it has a decor layout.
    void AddDecorBar()
    {
        auto bar = TDImpost::Create(Frame, TDImpost::DecorRole, 1, 1, TDecorSide::Both);
        bar->IsDecor = 1;
        bar->Bound = 1;
        bar->SetAxis({500, 100}, {500, 700});
        Frame->Bars.append(std::move(bar));
    }

    DesignMainWindow Main;
    DecorProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlobalModules Globals{Lookup, Hardware};
    TDirectDraw Draw;
    std::unique_ptr<CountingSizeWindow> Window;
    TMainFrame *Frame = nullptr;
};

} // namespace

// "Установить размеры декора" shows the decor tool bar, the decor button that ends the editing
// hides it, and the next editing shows it again; a window busy with a muntin layout keeps the bar
// as it was.
TEST_F(ModelHooksTest, TheDecorToolBarShowsOnlyWhileAnOpeningsDecorIsEdited)
{
    AddDecorBar();
    TPlane *plane = Frame->Planes[0];
    Window->PanDek->hide();
    const struct {
        const char *name;
        TEditMode mode;
        bool editing;
    } cases[] = {
        {"main mode", TEditMode::Main, true},
        {"again after an end", TEditMode::Main, true},
        {"muntin layout under edit", TEditMode::MuntinEditing, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->EditMode = c.mode;
        Window->FPopupMenu1->Tag = plane;

        Window->FPopupMenu1->Item(QStringLiteral("N62"))->trigger();

        EXPECT_EQ(Window->EditMode == TEditMode::DecorLayout, c.editing);
        EXPECT_EQ(!Window->PanDek->isHidden(), c.editing);
        if (!c.editing) {
            plane->SetDecorEditing(false);
            continue;
        }
        ASSERT_EQ(Window->DecorPlane, plane);
        Window->ToolButton14->trigger();
        EXPECT_EQ(Window->EditMode, TEditMode::Main);
        EXPECT_EQ(Window->DecorPlane, nullptr);
        EXPECT_TRUE(Window->PanDek->isHidden());
        plane = Frame->Planes[0];
    }
}

// A click on the value of an overall dimension line starts the entry of new sizes, unless the
// window is a component of a block, whose overall sizes come from the block window.
TEST_F(ModelHooksTest, AComponentsOverallLineTakesNoTypedSize)
{
    Frame->BuildSizeLines(0);
    TSizeLine *overall = nullptr;
    for (TSizeLine *line : Frame->SizeLines)
        if (line->IsOverall() && line->Active && line->Editable && line->Edit)
            overall = line;
    ASSERT_TRUE(overall);
    // Its value where no other line has one.
    for (TSizeLine *line : Frame->SizeLines)
        line->TextRect = {};
    overall->TextRect = {2000, 2000, 2040, 2020};
    FakeSpeedPos block(7, 1, nullptr);
    const struct {
        const char *name;
        bool component;
        int entries;
    } cases[] = {
        {"a plain position", false, 1},
        {"a block component", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->BlockLinkButtons = c.component ? QList<TSpeedPos *>{&block} : QList<TSpeedPos *>{};
        Window->SizeEntries = 0;

        Frame->HandleEditClick(2005, 2005, MouseButton::Left, {});

        EXPECT_EQ(Window->SizeEntries, c.entries);
    }
    Window->BlockLinkButtons.clear();
}

// The construction's drawing fills the two regions of the armed direction arrow in black; an
// unarmed arrow, or one of a window closing without a question, draws nothing.
TEST_F(ModelHooksTest, TheConstructionsDrawingDrawsTheArmedDirectionArrow)
{
    const vh::gdi::Region first = vh::gdi::Region::rect(100, 100, 140, 140);
    const vh::gdi::Region second = vh::gdi::Region::rect(300, 100, 340, 140);
    const struct {
        const char *name;
        bool armed;
        bool closing;
        int fills;
    } cases[] = {
        {"armed", true, false, 2},
        {"unarmed", false, false, 0},
        {"closing without a question", true, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->DirectionArrow->Reset();
        if (c.armed)
            Window->DirectionArrow->Arm(first, second, {120, 120}, {320, 120}, 1, 2);
        Window->CloseWithoutAsking = c.closing ? 1 : 0;
        vh::gdi::RecordingDeviceContext dc;

        ASSERT_TRUE(Frame->Draw(&dc, Window.get(), 1000, 800));

        int fills = 0;
        for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("FillRgn")))
            if (call->brush == vh::gdi::Brush::solid(0) && (call->region->boundingBox() == first.boundingBox() ||
                                                            call->region->boundingBox() == second.boundingBox()))
                ++fills;
        EXPECT_EQ(fills, c.fills);
    }
    Window->CloseWithoutAsking = 0;
    Window->DirectionArrow->Reset();
}
