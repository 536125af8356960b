/*
 * Drives the glazing-bar tools of a position window and checks what they do to the bar set under
 * edit. The fixture builds one window with one frame and opening; a test adds a set with AddSet,
 * puts the window into the glazing-bar mode with Edit, triggers a toolbar or menu command and
 * reads the bars back through Axes. Grid sizes come from a scripted picker instead of a dialog.
 * The Modified flags are zeroed before a command wherever they are checked, so a nonzero value
 * afterwards comes from that command.
 */
#include "designer/model/MouseButton.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// The grid-size picker answers as told (or fails), noting where it was opened.
struct MuntinDialogs final : TDesignDialogs {
    std::optional<TGridSize> PickGridSize(QPoint topLeft) override
    {
        // Noted before the failure branch, so a picker that throws still counts as opened; the
        // grid test expects one corner in its failing case too.
        Corners.push_back(topLeft);
        if (Fails)
            throw std::runtime_error("picker");
        return Answer;
    }

    // Empty plays the user cancelling the picker.
    std::optional<TGridSize> Answer;
    bool Fails = false;
    // Grows with each opening; a test that counts openings has to clear it between cases.
    std::vector<QPoint> Corners;
};

// The distinct axes of a set's vertical bars (x) and horizontal bars (y), rounded.
std::pair<std::set<std::string>, std::set<std::string>> Axes(const TShpros &set)
{
    // Sets of rounded texts, so collinear pieces of one bar count as a single axis and tiny
    // floating-point differences do not split it.
    std::set<std::string> xs, ys;
    for (int32_t i = 0; i < set.Segms->Count(); ++i) {
        // One end is enough: both ends of a vertical segment share X, and both ends of a
        // horizontal one share Y. Slanted segments match neither test below and are left out.
        const TGeoPoint p = set.Juncs->Items[size_t(set.Segms->Items[size_t(i)].BeginJunc)].Pos;
        if (set.Segms->IsVertical(i))
            xs.insert(Number(p.X));
        else if (set.Segms->IsHorizontal(i))
            ys.insert(Number(p.Y));
    }
    return {xs, ys};
}

// A PVC position window with one rectangular construction of 1000 x 800 mm at scale 1, with its
// glazing-bar properties form (without reference data: its lists stay empty).
struct MuntinToolsTest : testing::Test {
    MuntinToolsTest()
    {
        // The profile rows are in place before the window and its frame are built.
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Form = Window->GlazingBarProps();
        Frame = AddRectangle(*Window);
        Plane = Frame->Planes[0];
        // Cleared last, after the building steps above, so tests start from an unmodified frame
        // and window.
        Frame->Modified = 0;
        Window->Modified = 0;
    }
    // A set of the frame's opening bound to it, with the bars given (model units).
    TShpros *AddSet(TMainFrame *frame, const std::vector<Segment> &bars = {})
    {
        // The frame's list takes the set over; the returned pointer is good only until
        // Shpros.clear().
        TShpros *set = frame->Shpros.append(std::make_unique<TShpros>());
        set->Scale = 1;
        for (const auto &[a, b] : bars)
            set->Segms->AddStraightAt(a, b);
        set->Attach(frame->Planes[0]);
        return set;
    }
    // The window in the glazing-bar mode with the set under edit.
    void Edit(TShpros *set)
    {
        // The set is assigned first, so the window already has it when the mode changes.
        Window->EditedShpros = set;
        Window->SetEditMode(TEditMode::MuntinEditing);
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(Window->GetEditMode(), TEditMode::MuntinEditing);
    }
    // The bar's button of that name.
    QAction *Button(const char *name) const
    {
        // Searches the toolbar's actions by object name, so hidden buttons are found as well.
        const QList<QAction *> buttons = Window->PanShpros->actions();
        const auto found = std::find_if(buttons.begin(), buttons.end(),
                                        [name](const QAction *b) { return b->objectName() == QLatin1String(name); });
        // Null for an unknown name. The first test checks that the names exist; the later ones
        // dereference the result at once.
        return found != buttons.end() ? *found : nullptr;
    }

    // Members are destroyed in reverse order: the window goes before the dialogs, whose address it
    // was given, and before the lookups and the main window.
    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlobalModules Globals{Lookup, Hardware};
    MuntinDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    // The three plain pointers own nothing: the form comes from the window, the frame from its
    // block manager, and the opening is the frame's first plane.
    TfmShProps *Form = nullptr;
    TMainFrame *Frame = nullptr;
    TPlane *Plane = nullptr;
};

// The mode buttons with their tags and pictures; -1: none, hidden.
const struct {
    const char *name;
    // Equals the numeric value of the TShLineMode that the button sets, which is what the tool
    // test compares.
    int32_t tag;
    int image;
} ModeButtons[] = {
    {"ShModeSel", 0, 40},     {"ShModeVert", 2, 42}, {"ShModeVertSg", 12, 43}, {"ShModeHorz", 1, 44},
    {"ShModeHorzSg", 11, 45}, {"ShModeAng", 3, -1},  {"ShModeAngSg", 13, -1},  {"ShModeArc", 4, -1},
};

} // namespace

TEST_F(MuntinToolsTest, TheToolBarStartsWithItsLabelAndTheSelectionToolDown)
{
    // The label is a widget placed in the toolbar, so it is reached through the toolbar's first
    // action; the cast gives null if another kind of widget stands there.
    auto *label = qobject_cast<QLabel *>(Window->PanShpros->widgetForAction(Window->PanShpros->actions().first()));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("Шпросы "));
    for (const auto &b : ModeButtons) {
        SCOPED_TRACE(b.name);
        QAction *button = Button(b.name);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->actionGroup(), Window->ShModeGroup);
        EXPECT_EQ(button->data().toInt(), b.tag);
        // This is the action's own flag, so it can be checked although the window is never shown.
        EXPECT_EQ(button->isVisible(), b.image >= 0);
        // A property that was never set reads as an invalid QVariant, so the hidden buttons must
        // have no picture index at all rather than -1.
        EXPECT_EQ(button->property("ImageIndex"), b.image >= 0 ? QVariant(b.image) : QVariant());
        EXPECT_EQ(button->isChecked(), b.tag == 0);
    }
    EXPECT_TRUE(Window->ShModeGroup->isExclusive());
    // These buttons are not in the mode table, so only their presence is checked.
    for (const char *name : {"ShDel", "ShShowProps", "btCell", "GluxFalh"})
        EXPECT_TRUE(Button(name)) << name;
}

TEST_F(MuntinToolsTest, AModeButtonSetsTheToolOnlyInTheGlazingBarModeWithASet)
{
    TShpros *set = AddSet(Frame);
    for (const auto &b : ModeButtons) {
        // Each button is clicked in both modes. In the main mode the set is still assigned, so
        // only the mode can stop the click from changing the tool.
        for (const bool editing : {true, false}) {
            SCOPED_TRACE(testing::Message() << b.name << (editing ? " editing" : " main mode"));
            if (editing) {
                Edit(set);
            } else {
                Window->SetEditMode(TEditMode::Main);
                // Assigned after the mode change, so the set is there whatever that change does to
                // EditedShpros.
                Window->EditedShpros = set;
            }
            // A tool the click must change, or keep.
            const TShLineMode before = b.tag == 0 ? TShLineMode::Horizontal : TShLineMode::Select;
            // The starting tool differs from the button's own. For ShModeVert it is Select:
            // editing must give 2, while the main mode must leave 0.
            set->LineMode = before;

            Button(b.name)->trigger();

            EXPECT_EQ(int32_t(set->LineMode), editing ? b.tag : int32_t(before));
            // The button goes down in both modes, even when the set's tool is left alone.
            EXPECT_TRUE(Button(b.name)->isChecked());
            EXPECT_EQ(Window->ShModeGroup->checkedAction(), Button(b.name)) << "one button down";
        }
    }
    Window->SetEditMode(TEditMode::Main);
}

TEST_F(MuntinToolsTest, AReleaseAddsOneBarAndPressesTheSelectionToolAgain)
{
    TShpros *set = AddSet(Frame);
    Edit(set);
    const TGeoPoint min = set->GlassMin, max = set->GlassMax; // millimetres, model units at scale 1
    // The middle of the glass area, cut to whole units because the mouse handlers are given
    // integers.
    const int32_t x = int32_t((min.X + max.X) / 2), y = int32_t((min.Y + max.Y) / 2);
    Button("ShModeVert")->trigger();
    ASSERT_EQ(set->LineMode, TShLineMode::Vertical);

    // Press and release at the same point: no dragging is needed for a bar to appear.
    set->MouseDown(MouseButton::Left, Qt::NoModifier, x, y);
    set->MouseUp(MouseButton::Left, Qt::NoModifier, x, y);

    // Exactly one vertical axis, at the X of the click.
    EXPECT_EQ(Axes(*set).first, (std::set<std::string>{Number(x)}));
    // A tool serves for one bar; the set and the toolbar must both be back at selection.
    EXPECT_EQ(set->LineMode, TShLineMode::Select);
    EXPECT_TRUE(Window->ShModeSel->isChecked());
    EXPECT_FALSE(Button("ShModeVert")->isChecked());
    Window->SetEditMode(TEditMode::Main);
}

TEST_F(MuntinToolsTest, TheGridReplacesTheSetAndMarksTheConstruction)
{
    const struct {
        const char *name;
        std::optional<TGridSize> answer;
        bool fails;
        // Expected distinct axes afterwards. A grid of 3 x 2 cells needs 2 vertical and 1
        // horizontal bar, and 1 x 3 needs 0 and 2. The last two cases expect the starting set, a
        // single vertical bar at X 500.
        size_t verticals, horizontals;
        bool changed;
    } cases[] = {
        {"3 x 2", TGridSize{3, 2}, false, 2, 1, true},
        {"1 x 3", TGridSize{1, 3}, false, 0, 2, true},
        {"cancelled", std::nullopt, false, 1, 0, false},
        {"picker fails", TGridSize{3, 2}, true, 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh set, so the bars of the previous grid are not counted.
        Frame->Shpros.clear();
        TShpros *set = AddSet(Frame, {{{500, 300}, {500, 500}}});
        Edit(set);
        Frame->Modified = 0;
        Window->Modified = 0;
        Dialogs.Answer = c.answer;
        Dialogs.Fails = c.fails;
        Dialogs.Corners.clear();

        // The failing picker throws inside this call; the command must absorb that and leave bars
        // and flags as they were.
        Button("btCell")->trigger();

        const QWidget *button = Window->PanShpros->widgetForAction(Window->btCell);
        ASSERT_EQ(Dialogs.Corners.size(), 1u);
        // The picker opens at the button's lower left corner, in screen coordinates.
        EXPECT_EQ(Dialogs.Corners[0], button->mapToGlobal(QPoint(0, button->height())));
        const auto [xs, ys] = Axes(*set);
        EXPECT_EQ(xs.size(), c.verticals);
        EXPECT_EQ(ys.size(), c.horizontals);
        EXPECT_EQ(Frame->Modified != 0, c.changed);
        EXPECT_EQ(Window->Modified != 0, c.changed);
        // Leaves the editing before the next case clears the list that holds this set.
        Window->SetEditMode(TEditMode::Main);
    }
}

TEST_F(MuntinToolsTest, ThePropertiesFormIsShownInItsEditModeOnlyWhileASetIsEdited)
{
    TShpros *set = AddSet(Frame);
    const struct {
        const char *name;
        bool editing;
        bool withSet;
        bool shown;
    } cases[] = {
        {"editing", true, true, true},
        {"main mode", false, true, false},
        {"no set", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->SetEditMode(TEditMode::Main);
        if (c.editing)
            Edit(set);
        // Edit needs a set to enter the mode, so the case without one takes it away afterwards.
        if (!c.withSet)
            Window->EditedShpros = nullptr;
        if (!c.editing)
            Window->EditedShpros = set;
        // Hidden and in mode 0 beforehand, so a visible form in mode 1 can only come from the
        // click.
        Form->hide();
        Form->SetEditMode(0);

        Button("ShShowProps")->trigger();

        // isHidden tells whether the form itself was hidden, whatever the state of the windows
        // above it; isVisible would depend on them too.
        EXPECT_EQ(!Form->isHidden(), c.shown);
        EXPECT_EQ(Form->GetEditMode(), c.shown ? 1 : 0);
    }
    Window->SetEditMode(TEditMode::Main);
}

TEST_F(MuntinToolsTest, EditingTheMenuOpeningsSetFillsTheFormAndEntersTheGlazingBarMode)
{
    const QString notSet = QStringLiteral("Не задано"), outer = QStringLiteral("Внешняя"),
                  inner = QStringLiteral("Внутренняя");
    // The set's chamber 2 among the choices there are.
    const struct {
        const char *name;
        int32_t packType;
        QStringList choices;
        bool choosable;
        int chosen;
    } cases[] = {
        {"single glass", 0, {notSet}, false, 0},
        {"one chamber", 1, {notSet, outer}, false, 1},
        {"two chambers", 2, {notSet, outer, inner}, true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->SetEditMode(TEditMode::Main);
        // The previous case collapsed the panel; it is widened again so that the collapse checked
        // at the end is a new one.
        if (!Window->PropsPanelWide())
            Window->btSpltBtnClick();
        Frame->Shpros.clear();
        TShpros *set = AddSet(Frame, {{{500, 300}, {500, 500}}});
        set->SetProfileAndColour(31, 7);
        // Stays 2 in all cases while the list shrinks with the glass: with three choices index 2
        // is selected, with two choices index 1, and with one choice index 0.
        set->Chamber = 2;
        // Starts at 0 so that the 1 checked below must come from the command.
        set->EditMode = 0;
        TGlassDescr glass;
        glass.IsSet = 1;
        glass.PckTp = c.packType;
        Plane->SetGlassDescr(glass);
        Form->hide();
        // The menu's Tag is the opening that the command works on.
        Window->FPopupMenu1->Tag = Plane;

        Window->FPopupMenu1->Item(QStringLiteral("miShprosEdit"))->trigger();

        EXPECT_EQ(Window->EditedShpros, set);
        EXPECT_EQ(Window->GetEditMode(), TEditMode::MuntinEditing);
        // Zero because the editing began in this window; the block layout test expects 1.
        EXPECT_EQ(set->FromBlock, 0);
        EXPECT_EQ(set->Plane, Plane);
        QStringList choices;
        for (int i = 0; i < Form->cbCamera->count(); ++i)
            choices << Form->cbCamera->itemText(i);
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(Form->cbCamera->isEnabled(), c.choosable);
        EXPECT_EQ(Form->cbCamera->currentIndex(), c.chosen);
        EXPECT_EQ(Form->GetEditMode(), 1);
        EXPECT_EQ(set->EditMode, 1) << "the mode's own edit mode reached the set";
        EXPECT_FALSE(Form->isHidden());
        EXPECT_FALSE(Window->PropsPanelWide()) << "the panel collapsed";
    }
    Window->SetEditMode(TEditMode::Main);
}

TEST_F(MuntinToolsTest, FromTheBlockLayoutThePositionWindowIsActivatedAndEditsTheSet)
{
    bool released = false;
    auto button = std::make_unique<FakeSpeedPos>(1, 1, &released);
    // The window takes the button over, so a plain pointer is kept for reading the number of
    // presses.
    FakeSpeedPos *position = button.get();
    Window->PositionButton = std::move(button);
    TShpros *set = AddSet(Frame, {{{500, 300}, {500, 500}}});
    TForm2 block(nullptr, PvcParams(1, 0));
    Frame->OwnerWindow = &block;
    // Written straight to the field, so the block window is in its layout mode without going
    // through SetEditMode.
    block.EditMode = TEditMode::BlockLayout;
    block.FPopupMenu1->Tag = Plane;

    block.miShprosEditClick();

    // The block window hands the job over: the position's button is pressed once, the position
    // window gets the set, and the block window keeps its mode with no set of its own.
    EXPECT_EQ(position->Presses, 1);
    EXPECT_EQ(Window->EditedShpros, set);
    EXPECT_EQ(Window->GetEditMode(), TEditMode::MuntinEditing);
    // Marks that the editing came from a block; it is back at 0 once the editing ends.
    EXPECT_EQ(set->FromBlock, 1);
    EXPECT_EQ(block.EditedShpros, nullptr);
    EXPECT_EQ(block.GetEditMode(), TEditMode::BlockLayout);

    // Ending the editing (a press in the reserved corner) hides the form and brings the block
    // window back with its block layout.
    auto blockButton = std::make_unique<FakeSpeedPos>(2, 1, &released);
    FakeSpeedPos *blockPosition = blockButton.get();
    block.PositionButton = std::move(blockButton);
    // Moved out of the layout mode on purpose, so that finding BlockLayout at the end proves it
    // was restored.
    block.EditMode = TEditMode::Main;
    Form->show();
    set->Reset();
    EXPECT_EQ(Window->EditedShpros, nullptr);
    EXPECT_EQ(Window->GetEditMode(), TEditMode::Main);
    EXPECT_TRUE(Window->PropsPanelWide());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(blockPosition->Presses, 1);
    EXPECT_EQ(block.GetEditMode(), TEditMode::BlockLayout);
    EXPECT_EQ(set->FromBlock, 0);
    // The block window is a local and dies before the frame, so the frame must not keep its
    // address.
    Frame->OwnerWindow = nullptr;
}

TEST_F(MuntinToolsTest, EditingAnOpeningWithoutASetDoesNothing)
{
    // The opening itself is valid; it is the empty list of sets that makes the command stop.
    Window->FPopupMenu1->Tag = Plane;
    Window->miShprosEditClick();
    EXPECT_EQ(Window->EditedShpros, nullptr);
    EXPECT_EQ(Window->GetEditMode(), TEditMode::Main);
    EXPECT_TRUE(Window->PropsPanelWide());
}

TEST_F(MuntinToolsTest, AlignmentMovesTheOtherSetsSelectedBarsOntoTheReference)
{
    const struct {
        const char *name;
        TGeoPoint secondOrigin; // the second construction beside or below the first
        Segment reference, other;
        bool vertical;
        std::string expected;
    } cases[] = {
        {"level", {1500, 0}, {{200, 300}, {800, 300}}, {{1700, 500}, {2300, 500}}, false, "300"},
        {"line", {0, 1000}, {{400, 200}, {400, 600}}, {{600, 1200}, {600, 1600}}, true, "400"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new second construction for each case, so only the first frame's sets need clearing.
        TMainFrame *second = AddRectangle(*Window, 1000, 800, c.secondOrigin.X, c.secondOrigin.Y);
        Frame->Shpros.clear();
        TShpros *reference = AddSet(Frame, {c.reference});
        TShpros *other = AddSet(second, {c.other});
        // A bar just added is already selected, which the alignment relies on; no click is needed.
        ASSERT_EQ(reference->SelectedCount(), 1);
        ASSERT_EQ(other->SelectedCount(), 1);
        // The first set in the list is the reference. In the level case the other bar moves from Y
        // 500 to 300, in the line case from X 600 to 400.
        Window->ShprosSets = {reference, other};
        const auto referenceAxes = Axes(*reference);
        Window->Modified = 0;
        // In place before the command, so a message box would be recorded instead of waiting for a
        // user.
        vh::ui::ScriptedUi ui;

        Window->miShprosViravClick();

        EXPECT_TRUE(ui.messages().isEmpty());
        const auto [xs, ys] = Axes(*other);
        EXPECT_EQ(c.vertical ? xs : ys, (std::set<std::string>{c.expected}));
        // The moved bar keeps its direction, so no axis of the other kind may appear.
        EXPECT_TRUE((c.vertical ? ys : xs).empty());
        // The command uses up its input: the reference's selection and the list of sets are both
        // cleared.
        EXPECT_EQ(reference->SelectedCount(), 0);
        EXPECT_EQ(Axes(*reference), referenceAxes) << "the reference stays";
        EXPECT_TRUE(Window->ShprosSets.isEmpty());
        EXPECT_NE(Window->Modified, 0);
    }
}
