/*
 * Runs the commands of the bar menu and the tool buttons on a position window and checks what they
 * change, ask and record. A test builds a construction, puts the clicked element into the popup
 * menu's Tag or fills Selection, scripts the dialogs and message boxes, and calls the handler
 * directly. Effects show in the bars, in Modified, the undo stack, the main window's log and the
 * calls noted by the fakes. Many tests loop over cases with a new window for each, while the main
 * window, dialogs and lookups live on, so what these recorded has to be cleared by hand.
 */
#include "designer/model/DataModules.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/wood/WImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vh::ui::IdNo;
using vh::ui::IdYes;

// The dialogs of the bar commands: "Выбор профиля" leaves the compatibility list on its row and
// answers it; the sash builder answers as told.
class BarDialogs final : public TDesignDialogs {
public:
    // An empty Row stands for a cancelled dialog and leaves the lookup untouched. Otherwise Row
    // must be a valid index into CompatRows; 1, for example, gives profile 102. The role and the
    // width come from the fields below and not from the row.
    std::optional<TProfileChoice> ChooseProfile(QWidget *, TImpost &) override
    {
        if (!Row)
            return std::nullopt;
        Lookup->Current = *Row;
        const TProfileRecord &row = Lookup->CompatRows[*Row];
        return TProfileChoice{row.ID, Type, row.COLOR_ID, QStringLiteral("Описание %1").arg(row.ID), UseWidth, Width};
    }
    // Merely counts the call. It answers false and leaves the sash pointer as it was, so the
    // construction stays unchanged.
    bool BuildSash(QWidget *, TMainFrame &, std::unique_ptr<TMainFrame> &) override
    {
        ++SashBuilds;
        return false;
    }

    // The bar is noted before the answer is given, so a cancelled dialog shows up in the list as
    // well.
    bool EditManualOperations(QWidget *, TImpost &bar) override
    {
        OperationBars.push_back(&bar);
        return OperationsOk;
    }

    // Has to be set before a profile is chosen; the fixture's constructor does it.
    FakeProfileLookup *Lookup = nullptr;
    std::optional<size_t> Row; // none: cancelled
    int32_t Type = 0;
    bool UseWidth = false; // the wooden bar's "использовать ширину" and its width
    double Width = 0;
    int SashBuilds = 0;
    // Borrowed pointers, meant for comparing while their window lives.
    std::vector<TImpost *> OperationBars;
    bool OperationsOk = true;
};

// Looks through the frame's own bars, not those of its sashes, and keeps their order. Index 0 of
// the result therefore means some bar of that kind, not a particular side.
QList<TImpost *> BarsOfKind(const TMainFrame *frame, TBarKind kind)
{
    QList<TImpost *> bars;
    for (TImpost *bar : frame->Bars)
        if (bar->Kind == kind)
            bars.append(bar);
    return bars;
}

// The frame must have at least one bar, as the result is dereferenced unchecked. Passing a
// "greater" comparison turns the search into one for the largest.
TImpost *ByMid(const TMainFrame *frame, bool (*less)(const TImpost *, const TImpost *))
{
    return *std::min_element(frame->Bars.begin(), frame->Bars.end(), less);
}

// A PVC position window over the fake reference data; the tests add its constructions.
struct BarCommandsTest : testing::Test {
    BarCommandsTest()
    {
        // 101 and 102 have the same visible width (60), 103 a wider one.
        Profiles.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1), Profile(102, 80, 10, 'T', 1),
                                      Profile(103, 100, 10, 'T', 1)};
        Profiles.Lookup.Colors[1] = {QStringLiteral("белый"), 0xFFFFFF};
        // Set before the window is made, so that the window finds the hardware data from the
        // start.
        GlobalDataModules.FurDM = &Hardware;
        Dialogs.Lookup = &Profiles.Lookup;
        NewWindow();
    }
    ~BarCommandsTest() override
    {
        // Taken down before the hardware pointer is cleared, so the window does not outlive the
        // data it may ask for.
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    // Each case of a table starts from a window of its own.
    void NewWindow()
    {
        // Destroys the old window before the new one is made; the assignment alone would let both
        // exist for a moment. Pointers to bars, openings and frames of the old window are invalid
        // from here on. Dialogs is shared and keeps its settings.
        Window.reset();
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
    }
    // The window owns the new frame, which is read back as the last of the list. The x offset puts
    // a second construction beside the first: 1200 clears a frame 1000 wide.
    TMainFrame *AddRectangle(double width, double height, Extended x = 0)
    {
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(width, height, 1, x, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        return Window->BlockFrames().back();
    }
    TImpost *Mullion(TMainFrame *frame, Extended x)
    {
        // Y grows downwards, so the smallest middle belongs to the top bar. A mullion added
        // earlier has its middle halfway down and is not mistaken for either, so several can be
        // added in turn.
        TImpost *top = ByMid(frame, [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
        TImpost *bottom = ByMid(frame, [](const TImpost *a, const TImpost *b) { return a->Mid.Y > b->Mid.Y; });
        TImpost *bar = AddImpostBetween(*frame, top, bottom, {x, top->b.Y}, {x, bottom->b.Y});
        // Openings fetched before this call may be gone.
        frame->RebuildPlanes();
        return bar;
    }
    // A left turn sash in the opening right of the mullion.
    TMainFrame *AddSashRightOf(TMainFrame *frame, Extended x)
    {
        // An opening is marked when none of its corners lies left of x. With a mullion at 500 the
        // left opening has corners near the frame side and fails, while the right one passes.
        for (TPlane *plane : frame->Planes) {
            const bool right = std::all_of(plane->Vertices.begin(), plane->Vertices.end(),
                                           [x](const TPlaneVertex &v) { return v.Corner->X >= x; });
            plane->Selected = right ? 1 : 0;
        }
        // Works on the opening just marked. The marks are removed afterwards so that they do not
        // influence the command under test. The result may be null, which the tests check first.
        TMainFrame *sash = frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
        frame->DeselectPlanesExcept(nullptr);
        return sash;
    }
    // Stands in for a right click: the menu commands take their element from here.
    void Tag(TMenuTag element) { Window->FPopupMenu1->Tag = element; }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    BarDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
};

} // namespace

TEST_F(BarCommandsTest, TheToolButtonsSetEveryConstructionsTool)
{
    const struct {
        const char *name;
        QAction *TForm2::*button;
        void (TForm2::*command)();
        bool down;
        TToolMode expected;
    } cases[] = {
        // The deletion tool whatever the button's state.
        {"deletion, button up", &TForm2::ToolButton9, &TForm2::ToolButton9Click, false, TToolMode::Delete},
        {"deletion, button down", &TForm2::ToolButton9, &TForm2::ToolButton9Click, true, TToolMode::Delete},
        {"joint type, button down", &TForm2::ToolButton15, &TForm2::ToolButton15Click, true, TToolMode::JointType},
        {"joint type, button up", &TForm2::ToolButton15, &TForm2::ToolButton15Click, false, TToolMode::None},
    };
    TMainFrame *first = AddRectangle(1000, 800);
    TMainFrame *second = AddRectangle(600, 800, 1200);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both start from Move, a tool that no case expects, so a command that did nothing would
        // be noticed.
        for (TMainFrame *frame : {first, second})
            frame->SetEditMode(TToolMode::Move);
        ((*Window).*c.button)->setChecked(c.down);

        ((*Window).*c.command)();

        // Two constructions are needed to see that the command reaches beyond the first one.
        EXPECT_EQ(first->EditMode, c.expected);
        EXPECT_EQ(second->EditMode, c.expected);
    }
}

TEST_F(BarCommandsTest, AChosenCoverStripIsGivenToAnImpostWithTheRoleOfAPlainOne)
{
    // The profile keeps role 6 only where the reference data knows its strip article.
    Profiles.Lookup.Irons[{102, QStringLiteral("CRCK"), QString()}] = 7;
    TMainFrame *frame = AddRectangle(1000, 800);
    TImpost *mullion = Mullion(frame, 500);
    // Noted in advance to show that the frame sides keep their profile.
    const int32_t frameProfile = frame->Bars[0]->ProfId;
    Dialogs.Row = 1;
    // The dialog hands back role 12, but the impost is expected to end with 6.
    Dialogs.Type = 12;
    Tag(mullion);

    Window->N1Click();

    EXPECT_EQ(mullion->ProfId, 102);
    EXPECT_EQ(mullion->ProfType, 6);
    for (TImpost *side : BarsOfKind(frame, TBarKind::FrameBar))
        EXPECT_EQ(side->ProfId, frameProfile);
    EXPECT_EQ(Main.Log.count(QStringLiteral("Произошло изменение профиля")), 1);
    EXPECT_EQ(Window->Modified, 1);
}

// A wooden bar takes the chosen profile and the width typed when "использовать ширину" is set;
// without it the bar's size is no longer fixed and the profile's (100 less twice 10) counts.
TEST_F(BarCommandsTest, AWoodenBarKeepsTheWidthTypedInTheProfileChoice)
{
    const struct {
        const char *name;
        bool useWidth;
        uint8_t sizeFixed;
        double baseSize;
    } cases[] = {{"use width 60", true, 1, 60}, {"width not used", false, 0, 80}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        // The wooden bar is appended by hand, and its axis and outline are set directly. It is 60
        // wide, from 470 to 530.
        TImpost *bar = frame->Bars.append(TWImpost::CreateByProfile(frame, 4, 1, 0));
        SetStraight(*bar, {500, 100}, {500, 700}, {470, 100}, {530, 100}, {530, 700}, {470, 700});
        TWImpost &wood = *AsWooden(bar);
        // Starting values that make both cases visible: 77 is neither the typed 60 nor the 100 - 2
        // * 10 = 80 of the profile, and the fixed flag has to be dropped in the second case.
        wood.SizeFixed = 1;
        wood.BaseSize = 77;
        // Index 2 is profile 103, the one that is 100 wide.
        Dialogs.Row = 2;
        Dialogs.Type = 4;
        Dialogs.UseWidth = c.useWidth;
        Dialogs.Width = 60;
        Tag(bar);
        // The log belongs to the main window, which outlives the cases; without this the second
        // count would include the first change.
        Main.Log.clear();

        Window->N1Click();

        EXPECT_EQ(wood.ProfId, 103);
        EXPECT_EQ(wood.SizeFixed, c.sizeFixed);
        EXPECT_EQ(wood.BaseSize, c.baseSize);
        EXPECT_EQ(Main.Log.count(QStringLiteral("Произошло изменение профиля")), 1);
    }
}

TEST_F(BarCommandsTest, ProfileReplacementIsRefusedOrCancelledWithoutChanges)
{
    const struct {
        const char *name;
        bool valve;
        std::optional<size_t> row;
        // Also decides whether an answer is queued: the cancelled dialog has to pass without a
        // message box.
        int messages;
    } cases[] = {
        {"a vent valve in the construction", true, 1, 1},
        {"the dialog cancelled", false, std::nullopt, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        TImpost *mullion = Mullion(frame, 500);
        if (c.valve)
            frame->VentValves.append(std::make_unique<TVentValve>(BarsOfKind(frame, TBarKind::FrameBar)[0],
                                                                  vh::gdi::TRect{}));
        // In the valve case the dialog would offer profile 102, so the unchanged 101 below is owed
        // to the refusal and not to an empty choice.
        Dialogs.Row = c.row;
        Tag(mullion);
        Main.Log.clear();
        Window->Modified = 0;
        vh::ui::ScriptedUi ui;
        if (c.messages)
            ui.answer(vh::ui::IdOk);

        Window->N1Click();

        EXPECT_EQ(ui.messages().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui.messages()[0].text,
                      QStringLiteral("Невозможно заменить профиль на совместимый т.к. присутствует вентиляционный клапан"));
            EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbOk | vh::ui::MbIconInformation);
        }
        EXPECT_EQ(mullion->ProfId, 101);
        EXPECT_EQ(Main.Log.count(QStringLiteral("Произошло изменение профиля")), 0);
        EXPECT_EQ(Window->Modified, 0);
    }
}

// Profile 102 has the arch's visible width of 60 and is given to the arch alone. Profile 103 shows
// 100 - 20 = 80, which could not join its neighbours, so the whole contour is offered: Yes changes
// every bar and No none.
TEST_F(BarCommandsTest, AnArchTakesAProfileOfItsWidthAloneAndAsksBeforeAnotherWidth)
{
    const struct {
        const char *name;
        size_t row;
        int answer;       // to the width question; 0 when none is asked
        bool archChanged; // the arch has the chosen profile
        bool restChanged; // so have the other bars of the contour
    } cases[] = {
        {"equal visible width", 1, 0, true, false},
        {"another width, whole contour", 2, IdYes, true, true},
        {"another width, declined", 2, IdNo, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        // The dialog of the case before left Current on the row it chose. Back on row 0 the new
        // contour starts with profile 101, as asserted below.
        Profiles.Lookup.Current = 0;
        Window->BlockManager->AddFrame(TMainFrame::CreateFromPoints(ArchOverSillContour(), 1, 0, Window.get(), 1, 1));
        TMainFrame *frame = Window->BlockFrames().back();
        ASSERT_TRUE(frame);
        // The contour has other bars beside the arch; it is recognised by its curved axis and not
        // by its index.
        const auto arch = std::find_if(frame->Bars.begin(), frame->Bars.end(),
                                       [](const TImpost *bar) { return HasAxisArc(*bar); });
        ASSERT_NE(arch, frame->Bars.end());
        ASSERT_EQ((*arch)->ProfId, 101);
        Dialogs.Row = c.row;
        Dialogs.Type = 1;
        Tag(*arch);
        Main.Log.clear();
        Window->Modified = 0;
        // The construction has no T section sash: "Обратный" follows it even when declined.
        Window->chNoDrenag->setChecked(false);
        Window->chReverseDrenag->setChecked(true);
        vh::ui::ScriptedUi ui;
        if (c.answer)
            ui.answer(c.answer);

        Window->N1Click();

        ASSERT_EQ(ui.messages().size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(ui.messages()[0].text,
                      QStringLiteral("Выбранный профиль не совместим по ширине. Заменить весь профиль?"));
            EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::YesNo);
        }
        const int32_t chosen = Profiles.Lookup.CompatRows[c.row].ID;
        EXPECT_EQ((*arch)->ProfId, c.archChanged ? chosen : 101);
        for (TImpost *bar : frame->Bars)
            if (bar != *arch) {
                // The other bars follow only when the whole contour was agreed to. With an equal
                // width they keep 101 although the arch has 102.
                EXPECT_EQ(bar->ProfId, c.restChanged ? chosen : 101);
            }
        // A declined question leaves no log entry, just as it leaves no changed bar.
        EXPECT_EQ(Main.Log.count(QStringLiteral("Произошло изменение профиля")), c.archChanged ? 1 : 0);
        if (c.archChanged) {
            EXPECT_EQ(Window->Modified, 1);
        }
        EXPECT_FALSE(Window->chReverseDrenag->isChecked());
    }
}

// A valve blocks the deletion when it sits on an impost. One on a frame side does not stand in the
// way, and the impost goes.
TEST_F(BarCommandsTest, AnImpostUnderAValveOnAnImpostIsNotDeleted)
{
    const struct {
        const char *name;
        bool valveOnImpost;
        bool deleted;
    } cases[] = {
        {"valve on an impost", true, false},
        {"valve on a frame side", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        TImpost *mullion = Mullion(frame, 500);
        TImpost *valveBar = c.valveOnImpost ? mullion : BarsOfKind(frame, TBarKind::FrameBar)[0];
        frame->VentValves.append(std::make_unique<TVentValve>(valveBar, vh::gdi::TRect{}))->OnImpost =
            c.valveOnImpost ? 1 : 0;
        // Made before the command so that it can note which constructions are checked. A refused
        // deletion does not get as far as that check.
        FakeRules rules;
        Tag(mullion);
        vh::ui::ScriptedUi ui;
        if (!c.deleted)
            ui.answer(vh::ui::IdOk);

        Window->N3Click();

        EXPECT_EQ(BarsOfKind(frame, TBarKind::Impost).size(), c.deleted ? 0 : 1);
        // The undo entry is expected just for a deletion that took place; a refusal must not leave
        // an empty step.
        EXPECT_EQ(Window->UndoStack->Entries.size(), c.deleted ? 1u : 0u);
        EXPECT_EQ(rules.Checked.size(), c.deleted ? 1u : 0u);
        if (!c.deleted) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Невозможно удалить импост т.к. на одном или нескольких "
                                                            "импостах присутствует вентиляционный клапан"));
            EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbOk | vh::ui::MbIconInformation);
        }
    }
}

TEST_F(BarCommandsTest, SelectedImpostsAreDeletedTogetherAndARefusedCheckBringsThemAllBack)
{
    for (const bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "check passes" : "check refuses");
        NewWindow();
        TMainFrame *frame = AddRectangle(1200, 800);
        TImpost *first = Mullion(frame, 400);
        TImpost *second = Mullion(frame, 800);
        // Valves are not asked about when several imposts go.
        frame->VentValves.append(std::make_unique<TVentValve>(first, vh::gdi::TRect{}))->OnImpost = 1;
        // Here the elements come from the selection, not from the menu's Tag, and the two imposts
        // go in one step.
        Window->Selection = {first, second};
        FakeRules rules;
        // With false the check refuses the result after the imposts are out, so the command has to
        // bring them back.
        rules.Pass = pass;

        Window->N3Click();

        ASSERT_EQ(rules.Checked.size(), 1u);
        // Fetched again, because restoring may put another object in the place of the old frame.
        // value(0) gives null on an empty list, which the assertion catches.
        TMainFrame *now = Window->BlockFrames().value(0);
        ASSERT_TRUE(now);
        EXPECT_EQ(BarsOfKind(now, TBarKind::Impost).size(), pass ? 0 : 2);
        // One check and one undo entry cover both imposts. After a refusal the entry has to be
        // gone too, or Undo would offer a step that changes nothing.
        EXPECT_EQ(Window->UndoStack->Entries.size(), pass ? 1u : 0u);
        // The selection is emptied in both cases: it held pointers to bars that were deleted or
        // may have been replaced.
        EXPECT_TRUE(Window->Selection.isEmpty());
    }
}

TEST_F(BarCommandsTest, DeletingASashClearsReverseDrainageUnlessNoDrainageIsChecked)
{
    for (const bool noDrainage : {false, true}) {
        SCOPED_TRACE(noDrainage ? "\"Нет\" checked" : "\"Нет\" clear");
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        Mullion(frame, 500);
        TMainFrame *sash = AddSashRightOf(frame, 500);
        ASSERT_TRUE(sash);
        {
            // The boxes are set with their signals blocked, so no handler of theirs runs and the
            // later state is the work of the deletion. The blockers end with this scope.
            const QSignalBlocker a(Window->chNoDrenag), b(Window->chReverseDrenag);
            Window->chNoDrenag->setChecked(noDrainage);
            Window->chReverseDrenag->setChecked(true);
        }
        Window->Modified = 0;
        FakeRules rules;
        // A bar of the sash stands for the sash as a whole: the command removes the sash, not the
        // one bar.
        Tag(sash->Bars[0]);

        Window->N3Click();

        EXPECT_TRUE(frame->Sashes.isEmpty());
        // The two values agree by design of the cases: with "Нет" checked the reverse box is left
        // alone and stays set, without it the box is cleared.
        EXPECT_EQ(Window->chReverseDrenag->isChecked(), noDrainage);
        EXPECT_EQ(Window->UndoStack->Entries.size(), 1u);
        // The rules are asked about the outer frame that remains, not about the sash that went.
        EXPECT_EQ(rules.Checked, std::vector<TMainFrame *>{frame});
        EXPECT_EQ(Window->Modified, 1);
    }
}

TEST_F(BarCommandsTest, ASashOrItsFrameWithAValveIsNotDeleted)
{
    for (const bool onSash : {false, true}) {
        SCOPED_TRACE(onSash ? "valve in the sash" : "valve in the frame");
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        Mullion(frame, 500);
        TMainFrame *sash = AddSashRightOf(frame, 500);
        ASSERT_TRUE(sash);
        // A valve in either place blocks the deletion: in the sash itself or in the frame that
        // holds it.
        TMainFrame *holder = onSash ? sash : frame;
        holder->VentValves.append(std::make_unique<TVentValve>(holder->Bars[0], vh::gdi::TRect{}));
        Tag(sash->Bars[0]);
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);

        Window->N3Click();

        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Невозможно удалить створку т.к. присутствует вентиляционный клапан"));
        EXPECT_EQ(frame->Sashes.size(), 1);
        // Nothing is recorded for undoing, since the refusal comes before a change is made.
        EXPECT_TRUE(Window->UndoStack->Entries.empty());
    }
}

TEST_F(BarCommandsTest, DeletingAnOuterFrameSideInAPositionWindowCanBeUndone)
{
    for (const int deleted : {0, 1}) {
        SCOPED_TRACE(deleted);
        NewWindow();
        AddRectangle(1000, 800);
        AddRectangle(600, 800, 1200);
        // Bars may run either way, so the length is taken as a positive difference of the two
        // ends.
        const auto topLength = [](const TMainFrame *frame) {
            const TImpost *top = ByMid(frame, [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
            return double(top->e.X > top->b.X ? top->e.X - top->b.X : top->b.X - top->e.X);
        };
        // Measured before the deletion. The lengths have to differ, for they are the means of
        // telling the two constructions apart after Undo.
        const double lengths[] = {topLength(Window->BlockFrames()[0]), topLength(Window->BlockFrames()[1])};
        ASSERT_NE(lengths[0], lengths[1]);
        TMainFrame *gone = Window->BlockFrames()[deleted];
        Window->Modified = 0;
        Tag(BarsOfKind(gone, TBarKind::FrameBar)[0]);

        Window->N3Click();

        ASSERT_EQ(Window->BlockFrames().size(), 1);
        // The deleted frame's pointer serves for comparison alone and must not be followed here.
        EXPECT_FALSE(Window->BlockFrames().contains(gone));
        EXPECT_EQ(Window->Modified, 1);
        ASSERT_EQ(Window->UndoStack->Entries.size(), 1u);

        Window->UndoStack->Undo();

        // Undo may bring back new objects, so the frames are read again and recognised by length.
        // Comparing by index also shows that the deleted one returns to its old place, first or
        // second.
        const QList<TMainFrame *> frames = Window->BlockFrames();
        ASSERT_EQ(frames.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(topLength(frames[i]), lengths[i], 1e-6) << i;
    }
}

TEST_F(BarCommandsTest, TheSashBuilderIsRefusedForASashBesideAStulpLeaf)
{
    // The two cases differ in the role of the separating bar alone: with role 6 the sash counts as
    // standing beside a cover strip, and the builder must not open.
    for (const bool stulp : {true, false}) {
        SCOPED_TRACE(stulp ? "beside a cover strip" : "beside an impost");
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        TImpost *mullion = Mullion(frame, 500);
        TMainFrame *sash = AddSashRightOf(frame, 500);
        ASSERT_TRUE(sash);
        if (stulp)
            mullion->ProfType = 6;
        ASSERT_EQ(sash->HasCoverStripSashBar(), stulp);
        // Dialogs outlives the window, so the count of the case before is reset.
        Dialogs.SashBuilds = 0;
        Tag(sash->Bars[0]);
        vh::ui::ScriptedUi ui;
        if (stulp)
            ui.answer(vh::ui::IdOk);

        // The fake builder answers false; the test is about whether it is opened, not about its
        // result.
        Window->N46Click();

        EXPECT_EQ(Dialogs.SashBuilds, stulp ? 0 : 1);
        ASSERT_EQ(ui.messages().size(), stulp ? 1 : 0);
        if (stulp) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Для начала редактирования свойств створки, удалите "
                                                            "сопряженную с ней  штульповую створку!"));
        }
    }
}

TEST_F(BarCommandsTest, AnUnarmedArrowNeitherDrawsNorTakesPresses)
{
    AddRectangle(1000, 800);
    TDirectionArrow &arrow = *Window->DirectionArrow;
    vh::gdi::RecordingDeviceContext dc;

    arrow.Draw(dc);

    EXPECT_TRUE(dc.calls().empty());
    EXPECT_FALSE(arrow.IsOver(10, 10));
    // False means the press was not taken and is left to the block.
    EXPECT_FALSE(Window->CanvasToolPress(TForm2::TCanvasTool::DirectionArrow, 0, {}, 10, 10));
    EXPECT_EQ(Window->BlockFrames().size(), 1);
}

// The regions cover 0 to 30 and 20 to 60 in both directions. Thus (25, 25) lies in both, (50, 50)
// in the second alone and (100, 100) in neither, where the press is still swallowed while the
// arrow is armed.
TEST_F(BarCommandsTest, AnArmedArrowTakesEveryPressAndRemovesTheConstructionOnce)
{
    AddRectangle(1000, 800);
    TMainFrame *second = AddRectangle(600, 800, 1200);
    TDirectionArrow &arrow = *Window->DirectionArrow;
    // The regions overlap at (25, 25): the first one decides.
    arrow.Arm(vh::gdi::Region::rect(0, 0, 30, 30), vh::gdi::Region::rect(20, 20, 60, 60), {1, 2}, {3, 4}, 5, 6);
    vh::gdi::RecordingDeviceContext dc;
    arrow.Draw(dc);
    ASSERT_EQ(dc.callsNamed(QStringLiteral("FillRgn")).size(), 2u);
    EXPECT_EQ(dc.callsNamed(QStringLiteral("FillRgn"))[0]->brush, vh::gdi::Brush::solid(0));
    EXPECT_TRUE(arrow.IsOver(50, 50));
    // Names the construction to be removed: the one that owns this bar, here the second.
    Tag(second->Bars[0]);
    Window->Modified = 0;

    // A press beside the regions is taken and changes nothing.
    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::DirectionArrow, 0, {}, 100, 100));
    EXPECT_EQ(Window->BlockFrames().size(), 2);
    EXPECT_EQ(arrow.Armed, 1);
    EXPECT_EQ(Window->Modified, 0);

    EXPECT_TRUE(Window->CanvasToolPress(TForm2::TCanvasTool::DirectionArrow, 0, {}, 25, 25));

    EXPECT_EQ(Window->BlockFrames().size(), 1);
    EXPECT_FALSE(Window->BlockFrames().contains(second));
    EXPECT_EQ(Window->Modified, 1);
    // The first region won, and with it the first point, {1, 2}, whose X is 1.
    EXPECT_EQ(arrow.Chosen, 1);
    EXPECT_EQ(arrow.ChosenPoint.X, 1);
    EXPECT_EQ(arrow.Armed, 0);
    // Disarmed by its click: the next press goes on to the block.
    EXPECT_FALSE(Window->CanvasToolPress(TForm2::TCanvasTool::DirectionArrow, 0, {}, 25, 25));
    dc.clear();
    // A disarmed arrow must also stop drawing; the recorder is emptied first so that the earlier
    // fills do not count.
    arrow.Draw(dc);
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(BarCommandsTest, AnOuterFrameSideInABlockWindowGoesWithItsPosition)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "position deleted" : "deletion declined");
        bool released = false;
        // The component window owns the construction and the block window only links it, so the
        // component is declared here and has to outlive the block window.
        auto component = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        component->PositionButton = std::make_unique<FakeSpeedPos>(2, 1, &released);
        component->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, component.get(), 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = component->BlockFrames()[0];
        NewWindow();
        Window->BlockPosition = 1;
        Window->BlockManager->LinkFrame(frame);
        // The button is still owned by the component; the block window holds a plain pointer to
        // it.
        Window->BlockLinkButtons = {component->PositionButton.get()};
        // The main window's scripted answer to the request to delete the position.
        Main.DeleteAnswer = deleted;
        Main.PositionsDeleted.clear();
        Tag(BarsOfKind(frame, TBarKind::FrameBar)[0]);

        Window->N3Click();

        // The request reaches the main window in both cases, and it names the component window,
        // not the block. The answer then decides whether the link and its button go.
        EXPECT_EQ(Main.PositionsDeleted, std::vector<TDesignWindow *>{component.get()});
        EXPECT_EQ(Window->BlockFrames().contains(frame), !deleted);
        EXPECT_EQ(Window->BlockLinkButtons.size(), deleted ? 0 : 1);
        // Deleting a position from a block leaves no step on the block window's undo stack.
        EXPECT_TRUE(Window->UndoStack->Entries.empty());
        // The block window goes before the component window that owns the construction.
        NewWindow();
    }
}

TEST_F(BarCommandsTest, DowelOperationsOfAPvcBarMarkThePositionForRewritingOnOk)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancelled");
        NewWindow();
        TMainFrame *frame = AddRectangle(1000, 800);
        TImpost *side = BarsOfKind(frame, TBarKind::FrameBar)[0];
        Dialogs.OperationsOk = ok;
        Dialogs.OperationBars.clear();
        Window->Modified = 0;
        // Cleared so that the flag seen below comes from the command and not from building the
        // construction.
        Window->BlockManager->ChangeFlags = 0;
        Tag(side);

        Window->miSetOperationClick();

        EXPECT_EQ(Dialogs.OperationBars, std::vector<TImpost *>{side});
        // The bar becomes the selection whether the dialog is confirmed or cancelled; only the
        // marks of a change depend on OK.
        ASSERT_EQ(Window->Selection.size(), 1);
        EXPECT_EQ(Window->Selection[0], TForm2::TSelectedElement(side));
        EXPECT_EQ(Window->Modified, ok ? 1 : 0);
        // Masked, because other bits of ChangeFlags are of no interest here.
        EXPECT_EQ(Window->BlockManager->ChangeFlags & TBlockChange::Position, ok ? TBlockChange::Position : 0);
    }
    // An opening under the menu opens nothing.
    Dialogs.OperationBars.clear();
    // The window of the last case is used again, with an opening instead of a bar as the clicked
    // element.
    Tag(Window->BlockFrames()[0]->Planes[0]);
    Window->miSetOperationClick();
    EXPECT_TRUE(Dialogs.OperationBars.empty());
}
