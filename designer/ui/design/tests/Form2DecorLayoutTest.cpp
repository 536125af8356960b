/*
 * Runs the decor layout of an opening through the window's actions and menu items: laying a grid
 * of bars, replacing an old layout, the erase tool, decor editing and turning the side. The
 * fixture ties window, canvas and main window together, and the grid-size picker is replaced by
 * one with a preset answer. The layout tests prepare an opening, trigger the action, compare bars,
 * undo entries and marks, then call Reset so that the next row starts clean.
 */
#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString LayoutQuestion = QStringLiteral("Существующая раскладка будет удалена. Удалить?");
const QString OldBarMark = QStringLiteral("old layout");

// The decorative row: an overlay 40 mm wide with 5 mm laps, so 30 mm drawn at scale 1, narrower
// than the frame bars.
constexpr double DecorW = 30;

// The grid-size picker answers as told and counts how often it was shown.
class GridDialogs : public TDesignDialogs {
public:
    std::optional<TGridSize> PickGridSize(QPoint) override
    {
        ++Picks;
        // An empty Answer stands for a cancelled picker. The answer isn't used up, so a test that
        // changes it between rows has to set it for each one.
        return Answer;
    }
    std::optional<TGridSize> Answer;
    int Picks = 0;
};

// A PVC position window, active in the main window, with one 1000 x 800 construction.
struct DecorLayoutTest : testing::Test {
    DecorLayoutTest()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1), Profile(190, 40, 5, 'D', 1)};
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Frame = AddRectangle(*Window);
        Plane = Frame->Planes[0];
        Main.Active = Window.get();
        Main.Draw = &Draw;
        Frame->Modified = 0;
        Window->Modified = 0;
    }
    ~DecorLayoutTest() override
    {
        // The canvas is unhooked from Main before the window goes, so nothing run by the window's
        // destruction can reach Draw through Main.
        Main.Draw = nullptr;
        Window.reset();
    }

    // The opening as the decor layout edits it.
    void Decorate()
    {
        Window->EditMode = TEditMode::DecorLayout;
        Window->DecorPlane = Plane;
        // Makes the optional list present but empty; an opening that isn't being decorated has no
        // list at all.
        Plane->DecorBars.emplace();
    }
    // The opening as the canvas's construction has it selected.
    void SelectOnCanvas()
    {
        Draw.ActiveFrame = Frame;
        Plane->Selected = 1;
    }
    // Back to the main mode without decor, selection, snapshots or marks.
    void Reset()
    {
        Window->EditMode = TEditMode::Main;
        Window->DecorPlane = nullptr;
        // The opening is fetched again before it is touched, since a command may have replaced the
        // one held here. The marks are cleared last, after the bars are deleted, so that the
        // clean-up itself can't leave one set.
        Plane = Frame->Planes[0];
        Plane->DeleteInnerBars();
        Plane->DecorBars.reset();
        Plane->Selected = 0;
        Draw.ActiveFrame = nullptr;
        Window->UndoStack->Entries.clear();
        Frame->Modified = 0;
        Window->Modified = 0;
    }
    // A vertical decorative bar across the middle of the opening, told apart from new bars by
    // its colour text (a new bar may take a freed bar's address).
    void AddOldBar()
    {
        auto bar = TDImpost::Create(Frame, TDImpost::DecorRole, 1, 1, TDecorSide::Both);
        bar->ColorText = OldBarMark;
        // DecorBars() finds bars by this flag, so without it the old bar would not be counted.
        bar->IsDecor = 1;
        bar->Bound = 1;
        bar->SetAxis({500, 100}, {500, 700});
        Frame->Bars.append(std::move(bar));
    }
    QList<TImpost *> DecorBars() const
    {
        QList<TImpost *> bars;
        for (TImpost *bar : Frame->Bars)
            if (bar->IsDecor)
                bars.append(bar);
        return bars;
    }

    DesignMainWindow Main;
    DecorProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlobalModules Globals{Lookup, Hardware};
    GridDialogs Dialogs;
    TDirectDraw Draw;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    TPlane *Plane = nullptr;
};

} // namespace

TEST_F(DecorLayoutTest, ThreeByTwoLayoutPlacesItsBarsByTheCellsOfTheLight)
{
    TGeoPoint min, max;
    ContourSegmentsBounds(Plane->LightContour(0), min, max);
    const double x0 = min.X, y0 = min.Y;
    // Three columns are parted by two bars and two rows by one, and the rest is shared out evenly.
    // For a light of 900 x 700 starting at 0, cw is (900 - 60) / 3 = 280 and ch is (700 - 30) / 2
    // = 335; the bar axes then lie at X = 280 + 15 = 295 and 560 + 45 = 605, and at Y = 335 + 15 =
    // 350.
    const double cw = ((max.X - min.X) - 2 * DecorW) / 3;
    const double ch = ((max.Y - min.Y) - DecorW) / 2;
    const double rowY = y0 + ch + 0.5 * DecorW;

    const struct {
        const char *name;
        bool decorated; // else selected on the canvas
    } cases[] = {{"decorated opening", true}, {"canvas selection", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs.Answer = TGridSize{3, 2};
        if (c.decorated)
            Decorate();
        else
            SelectOnCanvas();

        Window->GluxFalh->trigger();

        std::vector<double> columns, rowMiddles;
        for (const TImpost *bar : DecorBars()) {
            // Holds for a vertical bar (true, true) and a horizontal one (false, false). A slanted
            // bar or one of zero length gives unequal sides and fails.
            ASSERT_EQ(bar->b.X == bar->e.X, bar->b.Y != bar->e.Y) << "along an axis";
            if (bar->b.X == bar->e.X) {
                columns.push_back(double(bar->b.X));
            } else {
                EXPECT_NEAR(double(bar->b.Y), rowY, 1e-6);
                rowMiddles.push_back(double(bar->b.X + bar->e.X) / 2);
            }
        }
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), 2u);
        EXPECT_NEAR(columns[0], x0 + cw + 0.5 * DecorW, 1e-6);
        EXPECT_NEAR(columns[1], x0 + 2 * cw + 1.5 * DecorW, 1e-6);
        // One bar along the row boundary in each column, not three on one another.
        std::sort(rowMiddles.begin(), rowMiddles.end());
        ASSERT_EQ(rowMiddles.size(), 3u);
        for (size_t col = 0; col < 3; ++col) {
            // In the 900 wide example the columns start at 0, 310 and 620, so the middles must
            // fall within 0 to 280, 310 to 590 and 620 to 900.
            const double left = x0 + double(col) * (cw + DecorW);
            EXPECT_GT(rowMiddles[col], left) << "column " << col;
            EXPECT_LT(rowMiddles[col], left + cw) << "column " << col;
        }
        EXPECT_NE(Frame->Modified, 0);
        EXPECT_NE(Window->Modified, 0);
        // The whole layout is one undo step, though it adds five bars: two columns and three row
        // pieces.
        EXPECT_EQ(Window->UndoStack->Entries.size(), 1u);
        if (c.decorated) {
            ASSERT_TRUE(Window->DecorPlane && Window->DecorPlane->DecorBars);
            EXPECT_EQ(Window->DecorPlane->DecorBars->size(), 5) << "the edited opening lists the new bars";
        }

        Reset();
    }
}

TEST_F(DecorLayoutTest, AnOldLayoutGoesOnlyOnRequestAndNothingIsLaidWithoutAPick)
{
    // The command passes three gates: an opening, consent to delete an old layout, and a picked
    // size. Answering No ends it before the picker, with the old bar kept. Yes followed by a
    // cancelled picker still loses the old bar and sets the marks, but takes no snapshot. A 2 x 1
    // grid needs a single bar, hence 1 in the last row.
    const struct {
        const char *name;
        bool opening; // an opening is being decorated
        bool oldLayout;
        int answer; // 0: no question
        std::optional<TGridSize> pick;
        int picks;
        int bars;     // decorative bars afterwards
        bool oldKept; // the old bar among them
        size_t snapshots;
        bool changed;
    } cases[] = {
        {"no opening", false, false, 0, TGridSize{2, 1}, 0, 0, false, 0, false},
        {"picker cancelled", true, false, 0, std::nullopt, 1, 0, false, 0, false},
        {"old layout kept", true, true, vh::ui::IdNo, TGridSize{2, 1}, 0, 1, true, 0, false},
        {"old layout deleted, picker cancelled", true, true, vh::ui::IdYes, std::nullopt, 1, 0, false, 0, true},
        {"old layout replaced", true, true, vh::ui::IdYes, TGridSize{2, 1}, 1, 1, false, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oldLayout)
            AddOldBar();
        if (c.opening)
            Decorate();
        // Cleared after the old bar and the opening are set up, so that the marks checked below
        // come from the action.
        Frame->Modified = 0;
        Window->Modified = 0;
        Dialogs.Answer = c.pick;
        Dialogs.Picks = 0;
        vh::ui::ScriptedUi ui;
        if (c.answer)
            ui.answer(c.answer);

        Window->GluxFalh->trigger();

        ASSERT_EQ(ui.messages().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(ui.messages()[0].text, LayoutQuestion);
            EXPECT_TRUE(ui.messages()[0].caption.isEmpty());
        }
        EXPECT_EQ(Dialogs.Picks, c.picks);
        const QList<TImpost *> bars = DecorBars();
        EXPECT_EQ(bars.size(), c.bars);
        EXPECT_EQ(std::any_of(bars.begin(), bars.end(), [](const TImpost *b) { return b->ColorText == OldBarMark; }),
                  c.oldKept);
        EXPECT_EQ(Window->UndoStack->Entries.size(), c.snapshots);
        EXPECT_EQ(Frame->Modified != 0, c.changed);
        EXPECT_EQ(Window->Modified != 0, c.changed);

        Reset();
    }
}

TEST_F(DecorLayoutTest, TheEraseButtonSetsTheToolOfTheOnlyConstruction)
{
    const struct {
        const char *name;
        bool two;
        bool down;
        TToolMode tool;
    } cases[] = {
        {"down", false, true, TToolMode::SectionHighlight},
        {"up", false, false, TToolMode::None},
        {"two constructions", true, true, TToolMode::Move},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The added construction stays in the window, so this row has to be the last.
        if (c.two)
            AddRectangle(*Window, 600, 800, 1500);
        // Move is neither of the tools the button sets, so finding it afterwards shows that the
        // command left the construction alone.
        for (TMainFrame *frame : Window->BlockFrames())
            frame->SetEditMode(TToolMode::Move);
        // trigger() toggles a checkable action first, so the button starts in the opposite state
        // to reach c.down when its handler runs.
        Window->DekEraseTB->setChecked(!c.down);

        Window->DekEraseTB->trigger();

        EXPECT_EQ(Frame->EditMode, c.tool);
        // With one construction back() is Frame itself; with two it is the added one, which must
        // keep its tool as well.
        EXPECT_EQ(Window->BlockFrames().back()->EditMode, c.two ? TToolMode::Move : c.tool);
    }
}

TEST_F(DecorLayoutTest, TheDecorSizeItemOpensDecorEditingOfTheMenuOpening)
{
    AddOldBar();
    Window->FPopupMenu1->Tag = Plane;

    Window->FPopupMenu1->Item(QStringLiteral("N62"))->trigger();

    EXPECT_TRUE(Plane->IsDecorOpen());
    EXPECT_EQ(Window->EditMode, TEditMode::DecorLayout);
    EXPECT_EQ(Window->DecorPlane, Plane);
    // Decor editing was opened by the menu item and is closed again before the fixture is torn
    // down.
    Plane->SetDecorEditing(false);
}

TEST_F(DecorLayoutTest, TheSideItemTurnsTheConstructionOver)
{
    QAction *item = Window->FPopupMenu1->Item(QStringLiteral("N64"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Инвертировать сторону")) << "the side menu shows it by its caption";
    const uint8_t side = Frame->SideFlag;
    vh::ui::ScriptedUi ui;
    // No declines the colour swap alone; the side still turns and the window is still marked.
    ui.answer(vh::ui::IdNo);

    item->trigger();

    EXPECT_EQ(Frame->SideFlag, side == 1 ? 0 : 1);
    EXPECT_NE(Window->Modified, 0);
}
