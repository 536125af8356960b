#include "designer/model/edit/EditToolDialogs.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/StubConnector.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// A connector that notes the axes it was mirrored about.
class MirrorConnector final : public StubConnector {
public:
    // Both points lie on x = 1000, where the first construction ends and the second begins, and
    // reach 40 beyond 0 and 800 in Y.
    MirrorConnector() : StubConnector({1000, -40}, {1000, 840}) {}
    // Only records the call and moves nothing, so a test judges the axis the connector was handed
    // and not a resulting position.
    void Mirror(const TGeoLine &axis, TGeoPoint direction) override { Mirrored.push_back({axis, direction}); }

    // One entry per call, so the size also shows that a single mirror reached the connector once.
    std::vector<std::pair<TGeoLine, TGeoPoint>> Mirrored;
};

// The arc dialog answering with its point and choices.
class ArcDialog final : public QObject, public TSetArcDialog {
public:
    // The dialog is handed over as a unique_ptr, so a test cannot ask it anything later. It writes
    // through this pointer into the factory, which has to outlive it.
    explicit ArcDialog(TImpost **prepared) : Prepared(prepared) {}
    void Prepare(TImpost &bar) override { *Prepared = &bar; }
    // The dialog object serves as its own form; whether it ends in OK or Cancel comes from the
    // test's answerModal.
    QObject *Form() override { return this; }
    // Differs from the (500, -100) the arc test gives its bar, so an applied dialog shows as Y
    // going from -100 to -150.
    TGeoPoint ArcPoint() const override { return {500, -150}; }
    bool ByHeight() const override { return true; }
    bool ByRadius() const override { return false; }
    bool KeepSizes() const override { return true; }
    TImpost **Prepared;
};

// Logs the pairs it is prepared with and the times it is run into the factory's fields, for the
// same reason of lifetime as the arc dialog.
class AngleDialog final : public TSetAngleDialog {
public:
    AngleDialog(std::vector<std::pair<TImpost *, TImpost *>> *pairs, bool supported, int *runs)
        : Pairs(pairs), Supported(supported), Runs(runs)
    {}
    bool Prepare(TImpost &first, TImpost &second) override
    {
        // The pair is logged before the answer is given, so an unsupported pair still counts as
        // prepared while the run count stays 0.
        Pairs->push_back({&first, &second});
        return Supported;
    }
    bool Execute() override
    {
        ++*Runs;
        return true;
    }
    std::vector<std::pair<TImpost *, TImpost *>> *Pairs;
    bool Supported;
    int *Runs;
};

struct TransformDialogs final : TDesignDialogs {
    std::unique_ptr<TSetArcDialog> CreateSetArc() override
    {
        // Counted at creation, so 0 proves that no dialog was even made for a straight bar.
        ++ArcDialogs;
        return std::make_unique<ArcDialog>(&ArcPrepared);
    }
    std::unique_ptr<TSetAngleDialog> CreateSetAngle() override
    {
        // AngleSupported is copied here, so a test must set it before the click that creates the
        // dialog.
        return std::make_unique<AngleDialog>(&AnglePairs, AngleSupported, &AngleRuns);
    }
    int ArcDialogs = 0;
    TImpost *ArcPrepared = nullptr;
    std::vector<std::pair<TImpost *, TImpost *>> AnglePairs;
    bool AngleSupported = true;
    int AngleRuns = 0;
};

// A position window holding a block of two constructions side by side at 1 mm per drawing unit:
// 1000 x 800 from x = 0 with a left turn sash, 600 x 800 from x = 1000 with a right tilt-and-turn
// sash; one connector between them and one block line over the first.
struct TransformTest : testing::Test {
    TransformTest()
    {
        UseWhiteProfile(Profiles.Lookup, 'T');
        GlobalDataModules.FurDM = &Hardware;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(), &Dialogs);
        First = AddFrame(1000, 0, TFrameKind::TurnL);
        Second = AddFrame(600, 1000, TFrameKind::TiltTurnR);
        auto connector = std::make_unique<MirrorConnector>();
        // Taken before the move below, after which the unique_ptr is empty; the block manager then
        // owns the connector.
        Connector = connector.get();
        Window->BlockManager->Connectors.append(std::move(connector));
        Line = Window->BlockManager->SizeLines.append(
            std::make_unique<TBlockSizeLine>(0, -50, TBlockSizeLine::AlongX, 1, Window->BlockManager.get()));
        Line->End = 1000;
        // The sizes are entered: the transform tools are enabled.
        Window->SetArcToolsEnabled(true);
    }
    ~TransformTest() override
    {
        // The window goes first, while the global hardware pointer is still valid. The pointer is
        // then cleared because the fake it refers to dies with the fixture.
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    // Appends a construction at the given x and gives its first opening a sash. The new
    // construction is picked up as the last of the block, so constructions must be added in
    // left-to-right order for First and Second to match the picture.
    TMainFrame *AddFrame(double width, Extended x, TFrameKind sash)
    {
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(width, 800, 1, x, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = Window->BlockFrames().last();
        // The sash is meant for the selected opening, so all are deselected, the first alone is
        // selected for the call, and its mark is removed afterwards so that tests start without
        // it.
        frame->DeselectPlanesExcept(nullptr);
        frame->Planes.first()->Selected = 1;
        // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(frame->AddSash(sash, TOpeningType::WindowSash, QString(), 0));
        frame->Planes.first()->Selected = 0;
        return frame;
    }
    // Lists each construction's code followed by those of its sashes, four codes for the fixture's
    // block. It goes one level deep: sashes within sashes are not visited.
    static std::vector<TToolMode> Codes(const QList<TMainFrame *> &frames)
    {
        std::vector<TToolMode> codes;
        for (const TMainFrame *frame : frames) {
            codes.push_back(frame->EditMode);
            for (const TMainFrame *sash : frame->Sashes)
                codes.push_back(sash->EditMode);
        }
        return codes;
    }
    static std::vector<TFrameKind> SashKinds(const QList<TMainFrame *> &frames)
    {
        std::vector<TFrameKind> kinds;
        for (const TMainFrame *frame : frames)
            for (const TMainFrame *sash : frame->Sashes)
                kinds.push_back(sash->KindCode);
        return kinds;
    }
    // Left and right of the construction's outer contour.
    static std::pair<double, double> Span(const TMainFrame *frame)
    {
        // Kept in a local because minmax_element returns iterators into it. The contour must have
        // at least one point, or there is nothing to dereference.
        const std::vector<vh::gdi::TPoint> points = frame->OuterContourPoints();
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.X < b.X; });
        return {low->X, high->X};
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    TransformDialogs Dialogs;
    // Declared after the profiles, hardware and dialogs, so it would be destroyed before them in
    // any case.
    std::unique_ptr<TForm2> Window;
    // This and the pointers below are borrowed from the window and are valid only while it keeps
    // the objects.
    TMainFrame *First = nullptr;
    TMainFrame *Second = nullptr;
    MirrorConnector *Connector = nullptr;
    TBlockSizeLine *Line = nullptr;
};

const QString MoveRefusal =
    QStringLiteral("Невозможно войти в режим растягивания т.к. присутствует вентиляционный клапан");
const QString RotateRefusal =
    QStringLiteral("Невозможно войти в режим поворота т.к. присутствует вентиляционный клапан");
// Not the same text as the rotate refusal: this one has a comma before "т.к.", so the two
// constants cannot be merged.
const QString AngleRefusal =
    QStringLiteral("Невозможно войти в режим поворота, т.к. присутствует вентиляционный клапан");
const QString ArcRefusal = QStringLiteral("Невозможно преобразовать т.к. присутствует вентиляционный клапан");

struct ToolCase {
    const char *name;
    // A pointer to member, since the table is built without a window; each test applies it to its
    // own.
    QAction *TForm2::*button;
    TToolMode code;
    QString refusal; // none: the tool is entered beside a valve
    // The modified mark expected after the tool is entered from 0.
    uint8_t modified;
};

std::vector<ToolCase> ToolCases()
{
    return {
        {"move", &TForm2::btMove, TToolMode::Move, MoveRefusal, 0},
        {"rotate", &TForm2::btRotate, TToolMode::Rotate, RotateRefusal, 0},
        {"rotate through an angle", &TForm2::btRotateAngle, TToolMode::RotateByAngle, AngleRefusal, 0},
        {"straight to arc", &TForm2::btLineToArc, TToolMode::ToArc, ArcRefusal, 1},
        {"arc to straight", &TForm2::btArcToLine, TToolMode::ToStraight, QString(), 1},
    };
}

} // namespace

// Down, a tool puts every construction and sash into its code; up again, into no tool. Only the
// arc tools mark the window modified.
TEST_F(TransformTest, AToolButtonSetsItsCodeOnEveryConstructionAndReleasingItClearsIt)
{
    for (const ToolCase &c : ToolCases()) {
        SCOPED_TRACE(c.name);
        QAction *button = Window.get()->*c.button;
        // The rows share one window, so the 1 left by an arc tool would otherwise carry over into
        // the next row.
        Window->Modified = 0;
        button->trigger();
        EXPECT_TRUE(button->isChecked());
        for (const TToolMode code : Codes(Window->BlockFrames()))
            EXPECT_EQ(code, c.code);
        EXPECT_EQ(Window->Modified, c.modified);

        button->trigger();
        EXPECT_FALSE(button->isChecked());
        for (const TToolMode code : Codes(Window->BlockFrames()))
            EXPECT_EQ(code, TToolMode::None);
    }
}

// At most one of the group is down, and all may be up.
TEST_F(TransformTest, PressingAToolReleasesTheOtherOfItsGroup)
{
    Window->btMove->trigger();
    Window->btRotate->trigger();
    EXPECT_FALSE(Window->btMove->isChecked());
    EXPECT_TRUE(Window->btRotate->isChecked());
    Window->ToolButton15->trigger();
    EXPECT_FALSE(Window->btRotate->isChecked());
    EXPECT_EQ(Window->TransformTools->checkedAction(), Window->ToolButton15);
    // Triggering the checked action again must release it; a strictly exclusive action group would
    // keep it down.
    Window->ToolButton15->trigger();
    EXPECT_EQ(Window->TransformTools->checkedAction(), nullptr);
}

// A vent valve in the second construction refuses the transform tools with their own text, once,
// leaving the button up and no construction in a tool; the arc-to-straight tool is entered.
TEST_F(TransformTest, AVentValveInTheSecondConstructionRefusesTheTransformTools)
{
    // The first construction has no valve, so a check that stopped there would let the tools
    // through.
    Second->VentValves.append(std::make_unique<TVentValve>(Second->Bars.first(), vh::gdi::TRect{}));
    for (const ToolCase &c : ToolCases()) {
        SCOPED_TRACE(c.name);
        QAction *button = Window.get()->*c.button;
        // A new script for each row, so its message list starts empty and a size of 1 means one
        // message from this press.
        ScriptedUi ui;
        if (!c.refusal.isEmpty())
            ui.answer(vh::ui::IdOk);
        Window->Modified = 0;
        button->trigger();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_TRUE(button->isChecked());
            for (const TToolMode code : Codes(Window->BlockFrames()))
                EXPECT_EQ(code, c.code);
            button->trigger();
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.refusal);
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information);
        EXPECT_FALSE(button->isChecked());
        // Holds for the straight-to-arc tool too, which sets the mark to 1 when it is entered.
        EXPECT_EQ(Window->Modified, 0);
        for (const TToolMode code : Codes(Window->BlockFrames()))
            EXPECT_EQ(code, TToolMode::None);
    }
}

// Each tool is pressed alone and then ended by the call and not by its button, which must come up
// along with the codes being cleared.
TEST_F(TransformTest, TheMainWindowsReleaseEndsTheMoveAndRotateTools)
{
    for (QAction *button : {Window->btMove, Window->btRotate}) {
        button->trigger();
        Window->ReleaseMoveAndRotate();
        EXPECT_FALSE(button->isChecked());
        for (const TToolMode code : Codes(Window->BlockFrames()))
            EXPECT_EQ(code, TToolMode::None);
    }
}

// Both constructions are mirrored about the one axis through the middle of their common box
// (x = 800): the narrow one goes left of the wide one, the sash kinds swap, the connector is
// mirrored about that axis and the block line over the first construction follows it.
TEST_F(TransformTest, TheMirrorTurnsTheWholeBlockAboutOneAxis)
{
    const std::vector<TFrameKind> kinds = SashKinds(Window->BlockFrames());
    Window->MirrorClick();

    EXPECT_EQ(SashKinds(Window->BlockFrames()), (std::vector<TFrameKind>{TFrameKind::TurnR, TFrameKind::TiltTurnL}));
    const auto [firstLeft, firstRight] = Span(First);
    const auto [secondLeft, secondRight] = Span(Second);
    // The mirror takes x to 1600 - x: the wide construction goes from 0..1000 to 600..1600, the
    // narrow one from 1000..1600 to 0..600, and they still meet at 600.
    EXPECT_LT(secondLeft, firstLeft);
    EXPECT_NEAR(secondRight, firstLeft, 1);
    // The ratio of the widths, about 1.667, shows that neither construction was stretched.
    EXPECT_NEAR((firstRight - firstLeft) / (secondRight - secondLeft), 1000.0 / 600, 0.01);
    ASSERT_EQ(Connector->Mirrored.size(), 1u);
    const auto &[axis, direction] = Connector->Mirrored.front();
    // With B at 0 the axis is vertical, and A * 800 + C = 0 places it at x = 800. The sign of A
    // and of the direction is left open.
    EXPECT_NEAR(double(axis.A * 800 + axis.C), 0, 1e-9);
    EXPECT_NEAR(double(axis.B), 0, 1e-9);
    EXPECT_NEAR(std::fabs(double(direction.X)), 1, 1e-9);
    // The ends are mirrored in place and not swapped: 0 becomes 1600 and 1000 becomes 600, so
    // Start now exceeds End.
    EXPECT_DOUBLE_EQ(Line->Start, 1600);
    EXPECT_DOUBLE_EQ(Line->End, 600);
    EXPECT_EQ(Window->Modified, 1);
    // One entry for the whole block, so a single undo takes back both constructions.
    EXPECT_EQ(Window->UndoStack->Entries.size(), 1u);

    Window->MirrorClick();
    EXPECT_EQ(SashKinds(Window->BlockFrames()), kinds);
}

TEST_F(TransformTest, AnUndoAfterTheMirrorRestoresBothConstructions)
{
    const std::vector<TFrameKind> kinds = SashKinds(Window->BlockFrames());
    const std::pair<double, double> spans[] = {Span(First), Span(Second)};
    Window->MirrorClick();
    Window->Undo();

    // Read from the window again and not through First and Second, so the test does not depend on
    // undo keeping the same objects.
    const QList<TMainFrame *> frames = Window->BlockFrames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(SashKinds(frames), kinds);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Compared exactly, without the tolerance of the mirror test, as undo must bring back the
        // same contour.
        EXPECT_EQ(Span(frames[i]), spans[i]);
    }
    EXPECT_TRUE(Window->UndoStack->Entries.empty());
}

TEST_F(TransformTest, TheMirrorOfABlockComponentIsRefused)
{
    // Leaves the window with a single construction; Second must not be used after this.
    Window->BlockManager->DestroyFrame(Second);
    TForm2 block(nullptr, PvcParams());
    // An owner other than the window that holds the construction is what makes it a block
    // component here.
    First->OwnerWindow = &block;
    ASSERT_TRUE(Window->IsBlockComponent());
    const std::pair<double, double> span = Span(First);
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);

    Window->MirrorClick();

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Операция недопустима для составляющей блока"));
    EXPECT_EQ(Span(First), span);
    EXPECT_EQ(First->Sashes.first()->KindCode, TFrameKind::TurnL);
    EXPECT_TRUE(Window->UndoStack->Entries.empty());
    EXPECT_EQ(Window->Modified, 0);
    // The local window ends with this test while the construction lives on until the fixture's
    // destructor, so the link is cut first.
    First->OwnerWindow = nullptr;
}

// The arc parameters act on an arched bar only: a straight one opens nothing and pushes nothing;
// Cancel leaves the bar and the stack as they were; OK takes the dialog's point and choices.
TEST_F(TransformTest, TheArcParametersActOnAnArchedBarOnly)
{
    TImpost *top = SidesOf(*First).Top;
    // The command takes the bar it acts on from the popup menu's Tag.
    Window->PopupMenu1().Tag = top;
    Window->N50Click();
    EXPECT_EQ(Dialogs.ArcDialogs, 0);
    EXPECT_TRUE(Window->UndoStack->Entries.empty());

    top->ArcMid = {500, -100};
    top->SetArcMode(1);
    ASSERT_TRUE(top->IsArc());
    // One entry is put on the stack by hand, so after Cancel a count of 1 shows both that nothing
    // was left behind and that nothing earlier was removed.
    Window->SaveUndoState();
    Window->Modified = 0;
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrCancel);
    Window->N50Click();
    EXPECT_EQ(Dialogs.ArcPrepared, top);
    EXPECT_EQ(Window->UndoStack->Entries.size(), 1u);
    EXPECT_EQ(top->ArcMid.Y, -100);
    EXPECT_EQ(Window->Modified, 0);

    ui.answerModal(vh::ui::mrOk);
    Window->N50Click();
    EXPECT_EQ(Window->UndoStack->Entries.size(), 2u);
    EXPECT_EQ(top->ArcMid.X, 500);
    EXPECT_EQ(top->ArcMid.Y, -150);
    // The dialog's answers, true, false and true, end up in the bar's three flags.
    EXPECT_EQ(std::tuple(top->ArcFlag1, top->ArcFlag2, top->ArcFlag3), std::tuple(1, 0, 1));
    EXPECT_EQ(Window->Modified, 1);
}

// The angle dialog is prepared only for exactly two selected bars, the first picked first; the
// window is marked modified only when the pair is supported and the dialog applied.
TEST_F(TransformTest, TheAngleBetweenBarsNeedsExactlyTwoSelectedBars)
{
    TImpost *a = First->Bars[0];
    TImpost *b = First->Bars[1];
    TImpost *c = First->Bars[2];
    const struct {
        const char *name;
        QList<TForm2::TSelectedElement> selection;
        bool supported;
        bool prepared;
        uint8_t modified;
    } cases[] = {
        {"one bar", {a}, true, false, 0},
        {"three bars", {a, b, c}, true, false, 0},
        {"a bar and an opening", {a, First->Planes.first()}, true, false, 0},
        {"a pair not supported", {b, a}, false, true, 0},
        {"two bars", {b, a}, true, true, 1},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        Dialogs.AnglePairs.clear();
        Dialogs.AngleRuns = 0;
        Dialogs.AngleSupported = t.supported;
        Window->Modified = 0;
        // The pairs are listed as b, a, against their order in Bars, so a command that sorted the
        // selection would prepare them the wrong way round.
        Window->Selection = t.selection;
        Window->N52Click();
        EXPECT_EQ(Dialogs.AnglePairs.size(), t.prepared ? 1u : 0u);
        // A failed size check above does not stop the test, so the list is tested again before its
        // front is read.
        if (t.prepared && !Dialogs.AnglePairs.empty()) {
            EXPECT_EQ(Dialogs.AnglePairs.front(), std::pair(b, a));
        }
        EXPECT_EQ(Dialogs.AngleRuns, t.modified);
        EXPECT_EQ(Window->Modified, t.modified);
        EXPECT_TRUE(Window->UndoStack->Entries.empty());
    }
}
