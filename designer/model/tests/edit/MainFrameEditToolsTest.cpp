/*
 * Presses, moves and releases the pointer over a small two-opening construction and checks what
 * each edit tool does to the bars, openings, highlight and undo calls. EditFixture builds the
 * construction in a frame that counts some of its own calls and shows it in a window that records
 * what the tools ask for. Most tests choose a tool with SetEditMode, send a press through Press
 * and read the frame and the window afterwards. Tools with a dialog run it inside the press, so
 * the factories and the scripted answer must be in place before it.
 */
#include "designer/geometry/Points.h"
#include "designer/model/edit/EditToolDialogs.h"
#include "designer/model/MouseButton.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QObject>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using vh::ui::ScriptedUi;

// A frame that counts the layouts of its dimension lines and the presses of the insertion tool.
class ToolFrame : public TMainFrame {
public:
    // Counts and then forwards, so the dimension lines are still laid out while a test checks how
    // often that happens.
    void BuildSizeLines(int spacing) override
    {
        ++SizeLayouts;
        TMainFrame::BuildSizeLines(spacing);
    }
    // Unlike the layout counter, the two insertion hooks do not call the base: a press is counted
    // but no bar is placed or turned, which lets a test offer a bar that is already in the frame.
    void FinishImpostInsert() override { ++Placed; }
    void TurnInsertedImpost() override { ++Turned; }
    int SizeLayouts = 0;
    int Placed = 0;
    int Turned = 0;
};

// A design window that records what the edit tools ask of it.
class ToolWindow final : public FakeDesignWindow {
public:
    void SetHint(const QString &hint) override { Hints.append(hint); }
    void N39Click() override { ++SizeCommands; }
    void tbProjClick() override { ++Unprojections; }
    void ArrangeBlock() override { ++Arranged; }
    void SaveUndoState() override { ++UndoSaved; }
    void DropLastUndoState() override { ++UndoDropped; }
    // Keeps nullptr entries too: the window gets nullptr when the last mark is cleared, and tests
    // read the latest call with back().
    void UpdateSashButtons(TMainFrame *sash) override { SashButtons.push_back(sash); }

    QStringList Hints;
    int SizeCommands = 0;
    int Unprojections = 0;
    int Arranged = 0;
    int UndoSaved = 0;
    int UndoDropped = 0;
    std::vector<TMainFrame *> SashButtons;
};

// The outer frame of 1000 x 600 mm at 1 mm per unit with its mullion at x = 500, shown in a window
// whose block holds it: openings left (centre near (250, 300)) and right (near (750, 300)).
struct EditFixture {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    ToolWindow Window;
    // Keeps raw pointers to the lookups and the window declared above it, so it must be destroyed
    // before them.
    std::unique_ptr<ToolFrame> Frame = std::make_unique<ToolFrame>();
    TImpost *Top = nullptr;
    TImpost *Bottom = nullptr;
    TImpost *Left = nullptr;
    TImpost *Right = nullptr;
    TImpost *Mullion = nullptr;

    EditFixture()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'L')};
        // The globals point at members of this fixture, so they must not outlive it; the
        // destructor clears them.
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr glass;
        glass.IsSet = 1;
        // CreateFromContour makes a plain TMainFrame, which cannot count anything. Its settings
        // and bars are therefore moved into the ToolFrame, and the made frame goes at the end of
        // the constructor.
        std::unique_ptr<TMainFrame> made =
            TMainFrame::CreateFromContour(1000, 600, 1, 0, 0, 0, nullptr, 1, 0, glass, 1);
        TMainFrame &f = *Frame;
        f.Scale = made->Scale;
        f.ProfSysId = made->ProfSysId;
        f.FrameColorId = made->FrameColorId;
        f.FrameProf = made->FrameProf;
        f.OVBase = &Lookup;
        f.FurDM = &Hardware;
        // After the swap the made frame holds the ToolFrame's former list, so destroying it does
        // not take these bars along.
        f.Bars.swap(made->Bars);
        // The bars came from the made frame, which is about to go, so each is bound to the frame
        // that now holds it.
        for (TImpost *bar : f.Bars)
            bar->BindOwner(&f);
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        const auto byX = [](const TImpost *a, const TImpost *b) { return a->Mid.X < b->Mid.X; };
        // y grows downward, so the smallest Mid.Y is the top bar. The four sides are picked by
        // position, which does not depend on their order in Bars, and before the mullion that
        // needs two of them is added.
        Top = *std::min_element(f.Bars.begin(), f.Bars.end(), byY);
        Bottom = *std::max_element(f.Bars.begin(), f.Bars.end(), byY);
        Left = *std::min_element(f.Bars.begin(), f.Bars.end(), byX);
        Right = *std::max_element(f.Bars.begin(), f.Bars.end(), byX);
        Mullion = AddImpostBetween(f, Top, Bottom, {500, Top->b.Y}, {500, Bottom->b.Y});
        // The openings are found from the bars, so this must follow the mullion: with it the frame
        // has two openings, without it one.
        f.RebuildPlanes();
        f.OwnerForm = &Window;
        Window.Frames = {Frame.get()};
        // Building must not count as an edit: tests read the window's Modified as the result of a
        // press, so both flags start cleared.
        f.Modified = 0;
        Window.Modified = false;
    }
    ~EditFixture()
    {
        // The frame goes while the lookups it uses and the globals are still set; clearing them
        // first would leave it without them during its destruction.
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // The opening of the frame (or sash) whose box centre lies within 100 of the point.
    static TPlane *PlaneAround(const TMainFrame &frame, int x, int y)
    {
        for (TPlane *plane : frame.Planes) {
            const TGeoPoint c = plane->GetBoxCentre();
            // Both distances must be under 100: for the point (250, 300) a centre at (349, 300)
            // matches and one at (350, 300) does not.
            if (std::abs(double(c.X) - x) < 100 && std::abs(double(c.Y) - y) < 100)
                return plane;
        }
        return nullptr;
    }
    // Looked up at each call instead of being stored, so the answer stays right after the openings
    // have been rebuilt.
    TPlane *LeftPlane() const { return PlaneAround(*Frame, 250, 300); }
    TPlane *RightPlane() const { return PlaneAround(*Frame, 750, 300); }
    // A turn sash in each opening.
    void AddSashes()
    {
        // A copy of the list, so the loop does not depend on what AddSash does to the frame's own
        // one.
        const std::vector<TPlane *> openings(Frame->Planes.begin(), Frame->Planes.end());
        for (TPlane *plane : openings) {
            // AddSash is not told which opening to fill; it goes by the selection, so exactly one
            // opening may be marked when it is called.
            Frame->DeselectPlanesExcept(nullptr);
            plane->Selected = 1;
            // A failed ASSERT leaves only this helper and the calling test runs on, so a test that
            // relies on the sashes should check their number itself.
            ASSERT_TRUE(Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0));
            plane->Selected = 0;
        }
    }
    bool Press(int x, int y, uint8_t button = MouseButton::Left, Qt::KeyboardModifiers shift = {})
    {
        return Frame->HandleEditClick(x, y, button, shift);
    }
};

// The arc dialog as the test fills it through the modal seam.
class FakeArcDialog final : public QObject, public TSetArcDialog {
public:
    FakeArcDialog() { setObjectName(QStringLiteral("SetArcFrm")); }
    void Prepare(TImpost &bar) override { Prepared = &bar; }
    QObject *Form() override { return this; }
    TGeoPoint ArcPoint() const override { return Point; }
    bool ByHeight() const override { return Height; }
    bool ByRadius() const override { return Radius; }
    bool KeepSizes() const override { return Keep; }

    TImpost *Prepared = nullptr;
    TGeoPoint Point;
    bool Height = false;
    bool Radius = false;
    bool Keep = false;
};

// A joint dialog whose one answer is whether the joint was changed; a test sets Changed while the
// scripted modal run has the form in hand.
class FakeNodeDialog final : public QObject, public TNodeDialog {
public:
    void Prepare(TMainFrame &frame) override { Prepared = &frame; }
    QObject *Form() override { return this; }
    bool JointChanged() const override { return Changed; }
    TMainFrame *Prepared = nullptr;
    bool Changed = false;
};

// The dialog factories of a test, removed again at its end.
struct DialogFactories {
    DialogFactories()
    {
        // The factories are global and make a new dialog at each call. A test therefore cannot
        // fill the dialog beforehand; it does so in the answerModal callback, which receives the
        // form.
        SetSetArcDialogFactory([] { return std::make_unique<FakeArcDialog>(); });
        SetNodeDialogFactory([] { return std::make_unique<FakeNodeDialog>(); });
    }
    ~DialogFactories()
    {
        SetSetArcDialogFactory({});
        SetNodeDialogFactory({});
    }
};

TEST(FrameEditClick, ShiftOnABarHighlightsItOnTheRootWithoutGrabbingIt)
{
    EditFixture f;
    // With this tool a plain press at the same point grabs the mullion, so the missing grab below
    // is due to Shift.
    f.Frame->SetEditMode(TToolMode::Move);
    EXPECT_TRUE(f.Press(500, 300, MouseButton::Left, Qt::ShiftModifier));
    EXPECT_EQ(std::get<TImpost *>(f.Frame->HighlightedElement), f.Mullion);
    EXPECT_FALSE(f.Mullion->Pointer.IsGrabbed());
    EXPECT_EQ(f.Frame->Dragged, 0);

    // Shift on an opening highlights the opening and marks it.
    EXPECT_TRUE(f.Press(250, 300, MouseButton::Left, Qt::ShiftModifier));
    EXPECT_EQ(std::get<TPlane *>(f.Frame->HighlightedElement), f.LeftPlane());
}

TEST(FrameEditClick, LeftPressesSelectAnOpeningAcrossTheBlock)
{
    // No tool is set: marking an opening is what a left press does without one.
    EditFixture f;
    EditFixture other; // a second construction of the same block, with a marked opening
    f.Window.Frames.append(other.Frame.get());
    other.RightPlane()->Selected = 1;
    f.RightPlane()->Selected = 1;
    TPlane *left = f.LeftPlane();

    EXPECT_TRUE(f.Press(250, 300));
    EXPECT_EQ(left->Selected, 1);
    EXPECT_EQ(f.RightPlane()->Selected, 0);
    EXPECT_EQ(other.RightPlane()->Selected, 0) << "every frame of the block loses its marks";
    // The window's current frame follows the mark: it is set with the marked opening and goes back
    // to nullptr when a second press clears it.
    EXPECT_EQ(f.Window.CurrentFrame, f.Frame.get());
    EXPECT_EQ(f.Window.SashButtons.back(), f.Frame.get());

    EXPECT_TRUE(f.Press(250, 300));
    EXPECT_EQ(left->Selected, 0) << "a second press clears the mark";
    EXPECT_EQ(f.Window.CurrentFrame, nullptr);
    EXPECT_EQ(f.Window.SashButtons.back(), nullptr);

    EXPECT_TRUE(f.Press(250, 300));
    EXPECT_TRUE(f.Press(750, 300));
    EXPECT_EQ(left->Selected, 0) << "the mark moves";
    EXPECT_EQ(f.RightPlane()->Selected, 1);

    // Outside the frame nothing is taken and nothing changes.
    EXPECT_FALSE(f.Press(1200, 300));
    EXPECT_EQ(f.RightPlane()->Selected, 1);
}

TEST(FrameEditClick, AFrameWhoseDrawingFailedAnswersNoPointerEvent)
{
    EditFixture f;
    f.Frame->SetEditMode(TToolMode::Move);
    // Set after the tool, so the tool is ready and the flag alone stops the press from grabbing
    // the mullion. The move and the release are refused as well.
    f.Frame->DrawFailed = 1;
    EXPECT_FALSE(f.Press(500, 300));
    EXPECT_FALSE(f.Mullion->Pointer.IsGrabbed());
    EXPECT_EQ(f.Frame->MouseMoveAt(600, 300), nullptr);
    EXPECT_FALSE(f.Frame->MouseUpAt(600, 300));
    EXPECT_EQ(f.Mullion->b.X, 500);
}

TEST(FrameEditClick, TheMoveToolsGrabABarOrFlagTheConstructionDrag)
{
    for (const TToolMode mode : {TToolMode::Move, TToolMode::Rotate, TToolMode::RotateByAngle}) {
        // A new fixture for each tool, so a drag flag or press point left by one cannot satisfy
        // the checks of the next.
        EditFixture f;
        f.Frame->SetEditMode(mode);
        // Inside the frame on no grip and no opening: the window drags the construction.
        EXPECT_TRUE(f.Press(20, 300));
        EXPECT_EQ(f.Frame->Dragged, 1);
        EXPECT_EQ(f.Frame->PressX, 20);
        EXPECT_EQ(f.Frame->PressY, 300);
        EXPECT_EQ(f.Frame->MouseMoveAt(300, 300), f.Frame.get()) << "the construction drag is only flagged";
        EXPECT_EQ(f.Mullion->b.X, 500);
        f.Frame->MouseUpAt(300, 300);
        EXPECT_EQ(f.Frame->Dragged, 0);
    }
}

TEST(FrameEditClick, TheDeleteToolRemovesABarWithItsAttachedBars)
{
    EditFixture f;
    // Two transoms left of the mullion and one right of it split the openings into 3 + 2 = 5, and
    // the bars become 4 sides + 1 mullion + 3 transoms = 8. The side bars and the mullion are
    // vertical, so b.X gives the axis position at any y.
    for (const auto &[from, to, y] :
         {std::tuple{f.Left, f.Mullion, 200}, std::tuple{f.Left, f.Mullion, 400}, std::tuple{f.Mullion, f.Right, 300}})
        AddImpostBetween(*f.Frame, from, to, {from->b.X, Extended(y)}, {to->b.X, Extended(y)});
    f.Frame->RebuildPlanes();
    ASSERT_EQ(f.Frame->Planes.size(), 5);
    ASSERT_EQ(f.Mullion->Links.Abutting.size(), 3);

    f.Frame->SetEditMode(TToolMode::Delete);
    EXPECT_TRUE(f.Press(250, 300)) << "an opening takes the press as a selection";
    EXPECT_EQ(f.Frame->Bars.size(), 8) << "and no bar goes";
    // This point is on the mullion above the transom ends at y = 200. The mullion goes with its
    // three abutting transoms: 8 - 4 = 4 bars, the sides of one single opening.
    EXPECT_TRUE(f.Press(500, 100));
    EXPECT_EQ(f.Frame->Bars.size(), 4);
    EXPECT_EQ(f.Frame->Planes.size(), 1) << "the openings are found again";
    for (const TImpost *bar : f.Frame->Bars)
        EXPECT_EQ(bar->Kind, TBarKind::FrameBar);
}

TEST(FrameEditClick, TheToArcToolRunsTheArcDialog)
{
    struct Case {
        const char *name;
        int result;
        bool arc;
        int dropped;
    } cases[] = {
        {"OK makes the bar an arc", vh::ui::mrOk, true, 0},
        {"Cancel drops the undo snapshot", vh::ui::mrCancel, false, 1},
    };
    for (const Case &c : cases) {
        EditFixture f;
        DialogFactories factories;
        ScriptedUi ui;
        f.Frame->SetEditMode(TToolMode::ToArc);
        // The dialog runs inside the press, so its answer is queued first. The callback can cast
        // the form straight to FakeArcDialog because that is the dialog the factory makes for this
        // tool.
        ui.answerModal(c.result, [](QObject *form) {
            auto *dialog = static_cast<FakeArcDialog *>(form);
            dialog->Point = {540, 300};
            dialog->Height = true;
            dialog->Keep = true;
        });
        EXPECT_TRUE(f.Press(500, 300)) << c.name;
        EXPECT_EQ(ui.forms().size(), 1) << c.name;
        EXPECT_EQ(f.Mullion->IsArc(), c.arc) << c.name;
        // The snapshot is saved in both cases. On Cancel one save is matched by one drop, so no
        // undo step remains for an edit that did not happen.
        EXPECT_EQ(f.Window.UndoSaved, 1) << c.name;
        EXPECT_EQ(f.Window.UndoDropped, c.dropped) << c.name;
        EXPECT_EQ(f.Window.Unprojections, c.arc ? 1 : 0) << "an impost unprojects the position; " << c.name;
        EXPECT_EQ(f.Window.Modified, c.arc) << c.name;
        if (c.arc) {
            // The dialog answers yes by height, no by radius and yes to keeping sizes, and the
            // bar's flags come out as 1, 0, 1.
            EXPECT_EQ(f.Mullion->ArcFlag1, 1);
            EXPECT_EQ(f.Mullion->ArcFlag2, 0);
            EXPECT_EQ(f.Mullion->ArcFlag3, 1);
            EXPECT_EQ(f.Window.Arranged, 1);
        }
    }
}

TEST(FrameEditClick, TheToArcToolRefusesBarsThatMustStayStraight)
{
    enum Kind { Valve, SashSide, Elsewhere };
    struct Case {
        const char *name;
        Kind kind;
    } cases[] = {{"a bar carrying a vent valve", Valve},
                 {"a bar with a sash side on it", SashSide},
                 {"an impost outside the main mode", Elsewhere}};
    for (const Case &c : cases) {
        EditFixture f;
        DialogFactories factories;
        ScriptedUi ui; // no answer: a dialog opened fails the test
        f.Frame->SetEditMode(TToolMode::ToArc);
        // The valve covers y = 100 to 140 while the press is at y = 300: the bar is refused for
        // carrying a valve at all, not for being pressed on it.
        if (c.kind == Valve)
            f.Frame->VentValves.append(std::make_unique<TVentValve>(f.Mullion, vh::gdi::TRect{480, 100, 520, 140}));
        // Left is a side of the outer frame, not of a sash; an entry in SashBars is enough for the
        // refusal.
        if (c.kind == SashSide)
            f.Mullion->SashBars.append(f.Left);
        // This is the window's mode, which is separate from the frame's tool: the tool stays ToArc
        // and the press is still refused.
        if (c.kind == Elsewhere)
            f.Window.EditMode = TEditMode::BlockLayout;
        EXPECT_FALSE(f.Press(500, 300)) << c.name;
        EXPECT_FALSE(f.Mullion->IsArc()) << c.name;
        // The refusal comes before the snapshot, so there is nothing to drop either.
        EXPECT_EQ(f.Window.UndoSaved, 0) << c.name;
        f.Mullion->SashBars.clear();
    }
}

TEST(FrameEditClick, TheToStraightToolKeepsTheUndoSnapshot)
{
    EditFixture f;
    DialogFactories factories;
    ScriptedUi ui;
    f.Frame->SetEditMode(TToolMode::ToArc);
    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<FakeArcDialog *>(form)->Point = {540, 300}; });
    ASSERT_TRUE(f.Press(500, 300));
    ASSERT_TRUE(f.Mullion->IsArc());

    f.Frame->SetEditMode(TToolMode::ToStraight);
    EXPECT_FALSE(f.Press(20, 300)) << "no arc bar under the pointer";
    // The arc was laid through (540, 300), so the press has to be there and no longer at x = 500.
    EXPECT_TRUE(f.Press(540, 300));
    EXPECT_FALSE(f.Mullion->IsArc());
    // One snapshot for the arc and one for the straightening; the press that found no arc saved
    // none.
    EXPECT_EQ(f.Window.UndoSaved, 2);
    EXPECT_EQ(f.Window.UndoDropped, 0);
    EXPECT_EQ(f.Frame->Planes.size(), 2);
}

TEST(FrameEditClick, TheInsertionToolPlacesOrTurnsTheBarInsideTheFrame)
{
    EditFixture f;
    f.Frame->SetEditMode(TToolMode::Insert);
    f.Frame->InsertedBar = f.Mullion; // stands in for the bar being inserted
    EXPECT_TRUE(f.Press(250, 300));
    EXPECT_TRUE(f.Press(250, 300, MouseButton::Right));
    EXPECT_FALSE(f.Press(1200, 300));
    EXPECT_EQ(f.Frame->Placed, 1);
    EXPECT_EQ(f.Frame->Turned, 1);
    // The mullion still belongs to Bars, so it is released as the inserted bar before the frame is
    // destroyed.
    f.Frame->InsertedBar = nullptr;
}

TEST(FrameEditClick, TheJointToolOpensTheJointDialogForTheHighlightedJoint)
{
    for (const bool changed : {false, true}) {
        EditFixture f;
        DialogFactories factories;
        ScriptedUi ui;
        f.Frame->SetEditMode(TToolMode::JointType);
        EXPECT_FALSE(f.Press(500, 300)) << "no joint highlighted: no dialog";
        // The highlight is the address of the end point inside the bar, so it names both the bar
        // and its end. It is set directly here; the pointer move that normally sets it has its own
        // test.
        f.Frame->HighlightedJoint = &f.Mullion->b;
        ui.answerModal(vh::ui::mrOk,
                       [changed](QObject *form) { static_cast<FakeNodeDialog *>(form)->Changed = changed; });
        const int redraws = f.Window.Redraws;
        // The press reports false although the dialog ran, so the answer of HandleEditClick does
        // not tell whether this tool did anything.
        EXPECT_FALSE(f.Press(500, 300));
        EXPECT_EQ(f.Window.Redraws, redraws + 1);
        // The dialog is closed with OK both times, so the modified mark depends on JointChanged
        // and not on the modal result.
        EXPECT_EQ(f.Window.Modified, changed);
    }
}

TEST(FrameEditMove, TheJointToolHighlightsTheBarEndNearThePointer)
{
    EditFixture f;
    f.Frame->SetEditMode(TToolMode::JointType);
    const TGeoPoint b = f.Mullion->b;
    // The distance is sqrt(3 * 3 + 6 * 6) = 6.7, which is within reach, while 12 further down is
    // not.
    const int x = int(b.X) + 3, y = int(b.Y) + 6; // 6.7 from b
    EXPECT_EQ(f.Frame->MouseMoveAt(x, y), f.Frame.get());
    EXPECT_EQ(f.Frame->HighlightedJoint, &f.Mullion->b);
    EXPECT_EQ(f.Window.Redraws, 1);
    EXPECT_EQ(f.Frame->MouseMoveAt(x, y), f.Frame.get());
    EXPECT_EQ(f.Window.Redraws, 1) << "the same joint draws nothing again";

    EXPECT_EQ(f.Frame->MouseMoveAt(int(b.X), int(b.Y) + 12), nullptr) << "12 away";
    EXPECT_EQ(f.Frame->HighlightedJoint, nullptr);
    EXPECT_EQ(f.Window.Redraws, 2);
    f.Frame->MouseMoveAt(250, 300);
    EXPECT_EQ(f.Window.Redraws, 2) << "moving on redraws no more";
}

TEST(FrameEditMode, PausingAndResumingComeBackToTheToolBeforeThePause)
{
    EditFixture f;
    f.AddSashes();
    TMainFrame *sash = f.Frame->Sashes[0];
    f.Frame->SetEditMode(TToolMode::Rotate);
    f.Frame->PauseEditMode(true);
    EXPECT_EQ(f.Frame->EditMode, TToolMode::None);
    EXPECT_EQ(sash->EditMode, TToolMode::None);
    // A second pause must not store None as the tool to come back to; one resume then restores
    // Rotate in the frame and its sash.
    f.Frame->PauseEditMode(true);
    f.Frame->PauseEditMode(false);
    EXPECT_EQ(f.Frame->EditMode, TToolMode::Rotate);
    EXPECT_EQ(sash->EditMode, TToolMode::Rotate);
    EXPECT_EQ(f.Frame->ToolActive, 1);
}

TEST(FrameEditMode, OnlyTheInsertionToolKeepsTheSelectedOpening)
{
    for (const TToolMode mode : {TToolMode::Move, TToolMode::Rotate, TToolMode::ToStraight, TToolMode::ToArc,
                                 TToolMode::Delete, TToolMode::Insert, TToolMode::None, TToolMode::JointType,
                                 TToolMode::SectionHighlight, TToolMode::RotateByAngle}) {
        EditFixture f;
        // Both openings are marked by hand, a state that presses do not leave since they move the
        // mark, to show how far the clearing goes.
        f.LeftPlane()->Selected = 1;
        f.RightPlane()->Selected = 1;
        f.Frame->SetEditMode(mode);
        const bool keeps = mode == TToolMode::Insert;
        EXPECT_EQ(f.Frame->Planes[0]->Selected != 0, keeps) << int(mode);
        EXPECT_EQ(f.Frame->Planes[1]->Selected, 1) << "only the first marked opening is cleared; " << int(mode);
    }
}

TEST(FrameEditMove, TheHintNamesTheHoveredOpeningOnce)
{
    EditFixture f;
    f.Frame->MouseMoveAt(250, 300);
    EXPECT_EQ(f.Window.HoveredPlane, f.LeftPlane());
    EXPECT_EQ(f.Window.Hints.size(), 1);
    f.Frame->MouseMoveAt(251, 300);
    EXPECT_EQ(f.Window.HoveredPlane, nullptr) << "the same opening again is forgotten";
    EXPECT_EQ(f.Window.Hints.size(), 1);
    f.Frame->MouseMoveAt(750, 300);
    EXPECT_EQ(f.Window.HoveredPlane, f.RightPlane());
    EXPECT_EQ(f.Window.Hints.size(), 2);
}

// A bar's axis, dimension points, handle point and stored length as they are now.
struct BarState {
    // Held by value, so a state taken earlier stays as it was when the bar changes and the two can
    // be compared.
    TGeoPoint B, E, Mid, DimB, DimE, Handle;
    double Length;
    explicit BarState(const TImpost &bar)
        : B(bar.b), E(bar.e), Mid(bar.Mid), DimB(bar.DimPntB), DimE(bar.DimPntE), Handle(bar.HandlePnt),
          Length(bar.StoredLength)
    {}
};

void ExpectSameState(const BarState &a, const BarState &b)
{
    for (const auto &[p, q] : {std::pair{a.B, b.B}, std::pair{a.E, b.E}, std::pair{a.Mid, b.Mid},
                               std::pair{a.DimB, b.DimB}, std::pair{a.DimE, b.DimE}, std::pair{a.Handle, b.Handle}}) {
        EXPECT_NEAR(double(p.X), double(q.X), 1e-6);
        EXPECT_NEAR(double(p.Y), double(q.Y), 1e-6);
    }
    EXPECT_NEAR(a.Length, b.Length, 1e-6);
}

// Measures the axis end points of the bars, not their outer corners, so it suits comparing
// positions before and after a move. A sash without bars gives -1e9.
Extended RightmostSashPoint(const TMainFrame &sash)
{
    Extended x = -1e9;
    for (const TImpost *bar : sash.Bars)
        x = std::max({x, bar->b.X, bar->e.X});
    return x;
}

TEST(FrameEditDrag, AMullionDragRefitsTheSashesAndLaysTheDimensionLinesOncePerStep)
{
    EditFixture f;
    f.AddSashes();
    ASSERT_EQ(f.Frame->Sashes.size(), 2);
    TMainFrame *leftSash = nullptr;
    for (TMainFrame *sash : f.Frame->Sashes)
        if (RightmostSashPoint(*sash) < 500)
            leftSash = sash;
    ASSERT_NE(leftSash, nullptr);
    const Extended sashRight = RightmostSashPoint(*leftSash);
    f.Frame->DisplayFlags |= 2;
    f.Frame->SetEditMode(TToolMode::Move);

    ASSERT_TRUE(f.Press(500, 300));
    ASSERT_TRUE(f.Mullion->Pointer.IsGrabbed());
    ASSERT_EQ(f.Frame->Dragged, 0);
    // Reset after the press, so the counts below come from the moves alone: 1, 2 and 3 after the
    // three steps.
    f.Frame->SizeLayouts = 0;
    // The mullion follows the pointer in steps that stay over it.
    int step = 0;
    for (const int x : {530, 560, 600}) {
        EXPECT_EQ(f.Frame->MouseMoveAt(x, 300), f.Frame.get()) << x;
        EXPECT_EQ(f.Frame->SizeLayouts, ++step) << x;
    }
    EXPECT_NEAR(double(f.Mullion->b.X), 600, 1e-6);
    // The mullion went from 500 to 600, so the sash's right side must have moved by the same 100.
    EXPECT_NEAR(double(RightmostSashPoint(*leftSash) - sashRight), 100, 1e-3) << "the sash follows the mullion";

    EXPECT_TRUE(f.Frame->MouseUpAt(600, 300));
    EXPECT_FALSE(f.Mullion->Pointer.IsGrabbed());
    // The mullion's derived points are current: setting its axis again changes nothing.
    const BarState released(*f.Mullion);
    // The dimension point may lie off the axis, hence the wide tolerance; one left behind at the
    // old x = 500 would still fail.
    EXPECT_NEAR(double(released.DimB.X), 600, 40);
    // Setting the same axis derives the other points afresh. Had the drag left any of the compared
    // values stale, they would differ from the released state.
    f.Mullion->SetAxis(f.Mullion->b, f.Mullion->e);
    ExpectSameState(released, BarState(*f.Mullion));
}

TEST(FrameEditFinders, TheTreeFindersSeeTheSashesAndNothingElse)
{
    EditFixture f;
    // The same construction with the same coordinates, so a finder that went by position instead
    // of identity would wrongly accept its bars and openings.
    EditFixture other;
    f.AddSashes();
    TMainFrame *sash = f.Frame->Sashes[0];
    ASSERT_FALSE(sash->Planes.isEmpty());

    QList<TPlane *> free;
    f.Frame->CollectFreePlanes(free);
    // Each of the two outer openings is taken by a sash, and each sash brings one opening of its
    // own, which leaves two.
    EXPECT_EQ(free.size(), 2) << "the openings the sashes fill are taken";
    EXPECT_TRUE(free.contains(sash->Planes[0]));
    EXPECT_FALSE(free.contains(f.LeftPlane()));

    EXPECT_TRUE(f.Frame->ContainsImpost(sash->Bars[0]));
    EXPECT_FALSE(f.Frame->ContainsImpost(other.Mullion));
    EXPECT_TRUE(f.Frame->OwnsElement(sash->Planes[0]));
    EXPECT_TRUE(f.Frame->OwnsElement(sash));
    EXPECT_FALSE(f.Frame->OwnsElement(other.LeftPlane()));
    // A bar of a sash leads to the outer frame in the window's list, not to the sash that holds
    // it.
    EXPECT_EQ(f.Window.FindFrameAt(sash->Bars[0]), f.Frame.get());
    EXPECT_EQ(f.Window.FindFrameAt(other.Mullion), nullptr);

    // The opening the sash fills becomes the one selected opening.
    for (TPlane *plane : f.Frame->Planes)
        plane->Selected = 1;
    // The sash's own opening is marked too, so the checks below show that the old selection is
    // cleared in the sashes as well as in the outer frame.
    sash->Planes[0]->Selected = 1;
    f.Frame->FindSashPlane(sash);
    int selected = 0;
    for (const TPlane *plane : f.Frame->Planes)
        if (plane->Selected) {
            ++selected;
            EXPECT_TRUE(plane->SharesVertices(sash->OwnPlane.get()));
        }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(sash->Planes[0]->Selected, 0);

    // The bar gets its list row here. The lookup with nullptr below must find nothing, even though
    // bars without a row exist.
    ASSERT_TRUE(sash->Bars[0]->AddListItem());
    EXPECT_EQ(f.Frame->FindImpostById(sash->Bars[0]->ListItem), sash->Bars[0]);
    EXPECT_EQ(f.Frame->FindImpostById(nullptr), nullptr) << "bars without a row are not found by it";

    f.Frame->SetProfileSetting(QStringLiteral("RAL 9016@@"), 1);
    EXPECT_EQ(sash->PaintText, QStringLiteral("RAL 9016@@"));
    EXPECT_EQ(sash->PaintParam, 1);

    // One mark inside a sash and one on the outer frame, so a single ClearMarks on the outer frame
    // has to reach both levels.
    sash->Bars[0]->Excluded = 1;
    f.LeftPlane()->Excluded = 1;
    f.Frame->ClearMarks();
    EXPECT_EQ(sash->Bars[0]->Excluded, 0);
    EXPECT_EQ(f.LeftPlane()->Excluded, 0);
}

} // namespace
