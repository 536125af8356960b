#include "designer/core/LocalSettings.h"
#include "designer/core/StartupFlags.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vh::ui::ScriptedUi;

// The sash builder and the net dialog as a test scripts them: the builder notes its calls, lets
// the test act on the prepared sash when it is shown, answers Ok and hands over Built.
class SashDialogs final : public TDesignDialogs, public TSashBuilder {
public:
    TSashBuilder *SashBuilder() override { return this; }
    std::optional<TNetChoice> ChooseMosquitoNet(QWidget *) override { return Net; }

    void ClearHandles() override { Calls << QStringLiteral("ClearHandles"); }
    void Prepare(TMainFrame *sash, uint8_t productKind, TFrameKind kind, int32_t, int32_t, uint8_t isNew) override
    {
        Prepared = sash;
        Calls << QStringLiteral("Prepare %1 %2 %3").arg(productKind).arg(int(kind)).arg(isNew);
    }
    void SetNewSashDefaults() override { Calls << QStringLiteral("Defaults"); }
    bool Execute() override
    {
        if (OnExecute)
            OnExecute(*Prepared);
        return Ok;
    }
    std::unique_ptr<TMainFrame> TakeResult() override { return std::move(Built); }
    std::optional<TExtensionBarChoice> ChooseExtensionBars(QWidget *, TImpost &bar, bool side1) override
    {
        ExtensionBarAsked = {&bar, side1};
        return Extension;
    }

    QStringList Calls;
    TMainFrame *Prepared = nullptr;
    bool Ok = true;
    std::function<void(TMainFrame &)> OnExecute;
    std::unique_ptr<TMainFrame> Built;
    std::optional<TNetChoice> Net;
    std::optional<TExtensionBarChoice> Extension; // none: "Установка доборника" cancelled
    std::pair<TImpost *, bool> ExtensionBarAsked{};
};

// A design window with a 1000 x 800 construction that a mullion at x = 500 splits into two
// openings, the left one selected and the construction the canvas's active one; profiles 80 wide
// with W2 10 known by id, so that an undo can rebuild the construction; the rules pass.
struct SashWindow {
    // A wooden window builds its construction of wooden bars on the fake wood data.
    explicit SashWindow(bool wooden = false)
    {
        if (wooden)
            GlobalDataModules.WoodDM = &Wood;
        TProfileRecord profile = Profile(101, 80, 10, 'L', 1);
        profile.NotMilled = 1;
        Profiles.Lookup.CompatRows = {profile};
        Profiles.Lookup.Profiles[101] = profile;
        Profiles.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
        GlobalDataModules.FurDM = &Hardware;
        Main.NoFirst = true;
        Main.Draw = &Draw;
        Loaded = 1;
        TDesignParams params = PvcParams(1, 1);
        params.Mat = wooden ? 2 : 1;
        Window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
        Window->Loading = 0;
        TGlassDescr glass;
        glass.IsSet = 1;
        Window->BlockManager->AddFrame(
            wooden ? TWFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, glass, 1)
                   : TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, glass, 1));
        TMainFrame *root = Root();
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        TImpost *top = *std::min_element(root->Bars.begin(), root->Bars.end(), byY);
        TImpost *bottom = *std::max_element(root->Bars.begin(), root->Bars.end(), byY);
        Mullion = AddImpostBetween(*root, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
        root->RebuildPlanes();
        Select(root, true);
        Window->Modified = 0;
        root->Modified = 0;
    }
    ~SashWindow()
    {
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
        GlobalDataModules.WoodDM = nullptr;
        Loaded = 0;
    }

    TMainFrame *Root() const { return Window->BlockFrames().first(); }
    // The left or right opening of the construction.
    TPlane *Opening(bool left) const
    {
        for (TPlane *plane : Root()->Planes)
            if ((plane->CornerAt(0).X < 500) == left)
                return plane;
        return nullptr;
    }
    // The opening alone selected, its frame the active construction.
    void Select(TMainFrame *frame, bool left)
    {
        frame->DeselectPlanesExcept(nullptr);
        (frame->ParentFrame ? frame->Planes.first() : Opening(left))->Selected = 1;
        Draw.ActiveFrame = frame;
    }
    QToolButton *Button(int number) const
    {
        auto *button = Window->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(number));
        button->setEnabled(true);
        return button;
    }
    // A press on an add-on-press button; the sash made active, or none.
    TMainFrame *Press(int number, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        QTest::mousePress(Button(number), Qt::LeftButton, shift);
        QTest::mouseRelease(Button(number), Qt::LeftButton, shift);
        return Draw.ActiveFrame && Draw.ActiveFrame->ParentFrame ? Draw.ActiveFrame : nullptr;
    }
    void Click(int number) { Button(number)->click(); }
    // The direct sash of the construction in the opening; none.
    TMainFrame *SashIn(bool left) const
    {
        for (TMainFrame *sash : Root()->Sashes)
            if (sash->OwnPlane && Opening(left)->SharesVertices(sash->OwnPlane.get()))
                return sash;
        return nullptr;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &message : Ui.messages())
            texts << message.text;
        return texts;
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    FakeWoodLookup Wood;
    FakeRules Rules;
    ScriptedUi Ui;
    SashDialogs Dialogs;
    TDirectDraw Draw;
    std::unique_ptr<TForm2> Window;
    TImpost *Mullion = nullptr;
};

// A turn sash in the left opening with its handle on its bar along the mullion, and a stulp leaf
// of the stulp button in the right opening paired with it.
struct StulpPair : SashWindow {
    StulpPair()
    {
        Turn = Press(1);
        for (TImpost *bar : Turn->Bars) {
            bar->Fittings.clear();
            if (bar->ParentBars.contains(Mullion))
                Turn->PlaceHandleMarker(bar, 0, std::nullopt, false, 0);
        }
        Select(Root(), false);
        Leaf = Press(7);
        Window->Modified = 0;
        Root()->Modified = 0;
    }
    TMainFrame *Turn = nullptr;
    TMainFrame *Leaf = nullptr;
};

} // namespace

// Each button that adds on the press puts its kind into the selected opening of the outer frame,
// makes it the active construction with its opening selected, marks the construction and the
// window modified and can be undone; the stulp buttons too.
TEST(Form2Sash, PressButtonsAddTheirKinds)
{
    const std::pair<int, TFrameKind> rows[] = {
        {1, TFrameKind::TurnL},     {3, TFrameKind::TurnR},   {4, TFrameKind::TiltTurnL},
        {5, TFrameKind::TiltTurnR}, {8, TFrameKind::Transom}, {20, TFrameKind::Sliding2},
        {22, TFrameKind::Sliding1}, {6, TFrameKind::StulpL},  {7, TFrameKind::StulpR},
    };
    for (const auto &[number, kind] : rows) {
        SCOPED_TRACE(number);
        SashWindow w;
        TMainFrame *sash = w.Press(number);
        ASSERT_TRUE(sash);
        EXPECT_EQ(sash->KindCode, kind);
        EXPECT_EQ(w.SashIn(true), sash);
        EXPECT_EQ(w.Root()->Sashes.size(), 1);
        EXPECT_TRUE(sash->Planes.first()->Selected);
        EXPECT_TRUE(w.Root()->Modified);
        EXPECT_TRUE(w.Window->Modified);
        EXPECT_EQ(w.Window->UndoStack->Entries.size(), 1u);
        EXPECT_EQ(w.Rules.Checked, (std::vector<TMainFrame *>{w.Root()}));
    }
}

// In a wooden window the sash button adds a wooden sash, the vertical impost tool starts a wooden
// impost of role 4, and the pointer over the free opening highlights its nearest side.
TEST(Form2Sash, WoodenWindowAddsWoodenSashesImpostsAndHighlightsSides)
{
    SashWindow w(true);
    TWFrame *root = AsWoodenFrame(w.Root());
    ASSERT_NE(root, nullptr);
    ASSERT_NE(AsWooden(w.Mullion), nullptr);
    TMainFrame *sash = w.Press(1);
    ASSERT_TRUE(sash);
    EXPECT_NE(AsWoodenFrame(sash), nullptr);
    for (const TImpost *bar : sash->Bars)
        EXPECT_NE(AsWooden(bar), nullptr);

    w.Select(w.Root(), false);
    w.Window->VertImpTBClick();
    const TImpost *inserted = w.Root()->InsertedBar;
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(AsWooden(inserted), nullptr);
    EXPECT_EQ(inserted->ProfType, 4);
    w.Root()->SetEditMode(TToolMode::None);
    w.Root()->DeselectPlanesExcept(nullptr);

    w.Draw.BoundControl = w.Window.get();
    const TImpost *right = nullptr;
    for (const TImpost *bar : w.Root()->Bars)
        if (bar->PosFlags == (PosFlag::Right | PosFlag::Vertical))
            right = bar;
    w.Draw.CanvasMouseMove(Qt::NoModifier, 900, 400);
    EXPECT_EQ(root->HoverPlane, w.Opening(false));
    ASSERT_NE(root->HoverPlane, nullptr);
    EXPECT_EQ(root->HoverPlane->BarAt(root->HoverSide), right);
}

// A split mullion parts two frames: the sash beside it offers no stulp pair across it.
TEST(Form2Sash, NoStulpPairAcrossASplitImpost)
{
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        SashWindow w(true);
        ASSERT_TRUE(w.Press(1));
        if (split) {
            ASSERT_NE(AsWoodenFrame(w.Root())->SplitImpost(w.Mullion), nullptr);
        }
        w.Select(w.Root(), false);
        w.Window->UpdateSashButtons(true);
        for (const int number : {7, 14})
            EXPECT_EQ(w.Window->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(number))->isEnabled(),
                      !split)
                << number;
    }
}

// With Shift the left sash goes into the active sash's selected opening; without, it takes the
// active sash's place in the same opening of the outer frame.
TEST(Form2Sash, ShiftAddsInsideTheActiveSashOtherwiseReplacesIt)
{
    for (const bool shift : {true, false}) {
        SCOPED_TRACE(shift);
        SashWindow w;
        TMainFrame *right = w.Press(3);
        ASSERT_TRUE(right);
        w.Press(1, shift ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(w.Root()->Sashes.size(), 1);
        TMainFrame *outer = w.SashIn(true);
        ASSERT_TRUE(outer);
        if (shift) {
            EXPECT_EQ(outer->KindCode, TFrameKind::TurnR);
            ASSERT_EQ(outer->Sashes.size(), 1);
            EXPECT_EQ(outer->Sashes[0]->KindCode, TFrameKind::TurnL);
        } else {
            EXPECT_EQ(outer->KindCode, TFrameKind::TurnL);
            EXPECT_TRUE(outer->Sashes.isEmpty());
            EXPECT_EQ(w.Draw.ActiveFrame, outer);
        }
    }
}

// A vent valve in the active construction refuses the sash buttons with their message and no
// snapshot; the stulp buttons do not look for one.
TEST(Form2Sash, VentValveRefusesTheSashButtonsButNotTheStulpButtons)
{
    for (const int number : {1, 22, 6, 7}) {
        SCOPED_TRACE(number);
        const bool stulp = number == 6 || number == 7;
        SashWindow w;
        w.Root()->VentValves.append(std::make_unique<TVentValve>(w.Root()->Bars[0], vh::gdi::TRect{}));
        if (!stulp)
            w.Ui.answer(vh::ui::IdOk);
        w.Press(number);
        EXPECT_EQ(w.Messages(), stulp ? QStringList()
                                      : QStringList{QStringLiteral("Невозможна операция со створкой т.к. присутствует "
                                                                   "вентиляционный клапан")});
        EXPECT_EQ(w.Root()->Sashes.size(), stulp ? 1 : 0);
        EXPECT_EQ(w.Window->UndoStack->Entries.size(), stulp ? 1u : 0u);
    }
}

// The builder on an existing sash: Cancel leaves it as it was; OK without a sash of the builder's
// keeps the new sash of the button's kind; OK with one puts that one in the opening.
TEST(Form2Sash, BuilderOnAnExistingSash)
{
    enum Answer { Cancel, OkNothingBuilt, OkBuilt };
    const std::pair<Answer, TFrameKind> rows[] = {
        {Cancel, TFrameKind::TurnL}, {OkNothingBuilt, TFrameKind::TurnR}, {OkBuilt, TFrameKind::TiltTurnL}};
    for (const auto &[answer, kind] : rows) {
        SCOPED_TRACE(answer);
        SashWindow w;
        ASSERT_TRUE(w.Press(1));
        w.Window->Modified = 0;
        w.Dialogs.Ok = answer != Cancel;
        if (answer == OkBuilt)
            w.Dialogs.OnExecute = [&w](TMainFrame &sash) {
                w.Dialogs.Built =
                    TMainFrame::CreateSash(TFrameKind::TiltTurnL, w.Opening(true), w.Window.get(), sash.ParentFrame,
                                           sash.Scale, 1, 1, TOpeningType::WindowSash, QString());
            };
        w.Click(10);
        EXPECT_TRUE(w.Dialogs.Calls.contains(QStringLiteral("Prepare 1 2 1")));
        ASSERT_EQ(w.Root()->Sashes.size(), 1);
        TMainFrame *sash = w.SashIn(true);
        ASSERT_TRUE(sash);
        EXPECT_EQ(sash->KindCode, kind);
        if (answer != Cancel) {
            EXPECT_EQ(w.Draw.ActiveFrame, sash);
            EXPECT_TRUE(w.Window->Modified);
        }
    }
}

// The builder is given the new-sash defaults only for an opening of the outer frame and kinds
// other than the stulp kinds; it runs only once the program has loaded.
TEST(Form2Sash, BuilderDefaultsOnlyForTheOuterFrameAndNoStulp)
{
    struct Row {
        int Button;
        bool InSash;
        bool Loaded;
        QStringList Calls;
    } rows[] = {
        {11, false, true, {"ClearHandles", "Prepare 1 1 1", "Defaults"}},
        {16, false, true, {"ClearHandles", "Prepare 1 7 1", "Defaults"}},
        {21, false, true, {"ClearHandles", "Prepare 1 10 1", "Defaults"}},
        {14, false, true, {"ClearHandles", "Prepare 1 5 1"}},
        {15, false, true, {"ClearHandles", "Prepare 1 6 1"}},
        {11, true, true, {"ClearHandles", "Prepare 1 1 1"}},
        {11, false, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Button);
        SCOPED_TRACE(row.InSash);
        SashWindow w;
        if (row.InSash) {
            TMainFrame *outer = w.Press(1);
            ASSERT_TRUE(outer);
            w.Press(3, Qt::ShiftModifier);
            ASSERT_EQ(outer->Sashes.size(), 1);
            w.Select(outer->Sashes[0], true);
            w.Window->UndoStack->Entries.clear();
        }
        Loaded = row.Loaded ? 1 : 0;
        w.Dialogs.Ok = false;
        w.Click(row.Button);
        EXPECT_EQ(w.Dialogs.Calls, row.Calls);
        EXPECT_EQ(w.Window->UndoStack->Entries.size(), 0u); // Cancel has used it up, or none was taken
    }
}

// A door sash from the builder clears "Подставочный профиль" and its row; a window sash keeps it.
TEST(Form2Sash, DoorSashFromTheBuilderClearsTheSubProfile)
{
    for (const TOpeningType type : {TOpeningType::LightDoor, TOpeningType::WindowSash}) {
        SCOPED_TRACE(int(type));
        SashWindow w;
        FakeSelDops dops;
        w.Window->UsePodstav->setChecked(true);
        ASSERT_NE(w.Root()->SubProfItemId, -1);
        w.Dialogs.OnExecute = [type](TMainFrame &sash) { sash.OpeningType = type; };
        w.Click(11);
        ASSERT_TRUE(w.SashIn(true));
        const bool door = type == TOpeningType::LightDoor;
        EXPECT_EQ(w.Window->UsePodstav->isChecked(), !door);
        EXPECT_EQ(w.Root()->SubProfItemId == -1, door);
        EXPECT_EQ(dops.Rows.empty(), door);
    }
}

// "на себя" and "от себя" change the signs only from the other side (0 counts as the side asked
// for), then ask whether to turn the drawing and mark the construction and the window modified.
TEST(Form2Sash, OpeningSideChangesOnlyFromTheOtherSide)
{
    struct Row {
        bool Toward;
        int32_t Sash, Parent;
        int32_t SashAfter, ParentAfter;
    } rows[] = {
        {true, 1, 1, 1, 1},      {true, 0, 1, 0, 1},    {true, -1, 1, 1, -1},  {true, -1, -1, 1, -1},
        {false, -1, -1, -1, -1}, {false, 0, -1, 0, -1}, {false, 1, -1, -1, 1}, {false, 1, 1, -1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Toward);
        SCOPED_TRACE(row.Sash);
        SashWindow w;
        TMainFrame *sash = w.Press(1);
        ASSERT_TRUE(sash);
        sash->HingeSign = row.Sash;
        w.Root()->HingeSign = row.Parent;
        w.Root()->Modified = 0;
        w.Window->Modified = 0;
        w.Window->FPopupMenu1->Tag = sash->Bars[0];
        const bool changed = row.Sash != row.SashAfter;
        if (changed)
            w.Ui.answer(vh::ui::IdNo);
        row.Toward ? w.Window->N19Click() : w.Window->N20Click();
        EXPECT_EQ(sash->HingeSign, row.SashAfter);
        EXPECT_EQ(w.Root()->HingeSign, row.ParentAfter);
        EXPECT_EQ(w.Messages(), changed ? QStringList{QStringLiteral("Развернуть на 180 град ?")} : QStringList());
        EXPECT_EQ(bool(w.Root()->Modified), changed);
        EXPECT_EQ(bool(w.Window->Modified), changed);
    }
}

// Deleting the active sash is refused for a vent valve in its parent, not for one in the sash
// itself; a net row in production refuses it too. A deletion makes the parent active.
TEST(Form2Sash, DeletingTheActiveSash)
{
    enum Setup { Plain, ValveInParent, ValveInSash, NetInProduction };
    const std::pair<Setup, QString> rows[] = {
        {Plain, {}},
        {ValveInParent, QStringLiteral("Невозможно удалить створку т.к. присутствует вентиляционный клапан")},
        {ValveInSash, {}},
        {NetInProduction,
         QStringLiteral("У Вас нет прав на изменение/удаление элемента находящегося в задании на изготовление.")},
    };
    for (const auto &[setup, message] : rows) {
        SCOPED_TRACE(setup);
        SashWindow w;
        FakeSelDops dops;
        TMainFrame *sash = w.Press(1);
        ASSERT_TRUE(sash);
        TMainFrame *owner = setup == ValveInParent ? w.Root() : sash;
        if (setup == ValveInParent || setup == ValveInSash)
            owner->VentValves.append(std::make_unique<TVentValve>(owner->Bars[0], vh::gdi::TRect{}));
        if (setup == NetInProduction) {
            dops.Rows[100] = {7, QStringLiteral("MSKP"), 1};
            sash->MosNetItemId = 100;
            dops.Refuse = true;
        }
        if (!message.isEmpty())
            w.Ui.answer(vh::ui::IdOk);
        w.Window->Modified = 0;
        w.Click(2);
        const bool deleted = message.isEmpty();
        EXPECT_EQ(w.Messages(), deleted ? QStringList() : QStringList{message});
        EXPECT_EQ(w.Root()->Sashes.size(), deleted ? 0 : 1);
        EXPECT_EQ(w.Draw.ActiveFrame, deleted ? w.Root() : sash);
        EXPECT_EQ(bool(w.Window->Modified), deleted);
    }
}

// The net dialog on the active sash: a new net row with the RAL colour when chosen, an old row
// deleted first; a row in production is refused with its message and nothing changes.
TEST(Form2Sash, NetOfTheActiveSash)
{
    struct Row {
        bool HadNet;
        bool Refuse;
        bool Ral;
    } rows[] = {{false, false, false}, {false, false, true}, {true, false, false}, {true, true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.HadNet);
        SCOPED_TRACE(row.Refuse);
        SashWindow w;
        FakeSelDops dops;
        TMainFrame *sash = w.Press(1);
        ASSERT_TRUE(sash);
        if (row.HadNet) {
            dops.Rows[50] = {3, QStringLiteral("MSKP"), 1};
            sash->MosNetItemId = 50;
            sash->MosNetType = 3;
        }
        dops.Refuse = row.Refuse;
        w.Dialogs.Net = TNetChoice{9, row.Ral, QStringLiteral("RAL 9016")};
        w.Window->Modified = 0;
        w.Root()->Modified = 0;
        if (row.Refuse)
            w.Ui.answer(vh::ui::IdOk);
        w.Click(18);
        if (row.Refuse) {
            EXPECT_EQ(w.Messages(), QStringList{QStringLiteral("У Вас нет права на изменение/удаление москитной сетки "
                                                               "находящейся в задании на изготовление!")});
            EXPECT_EQ(sash->MosNetItemId, 50);
            EXPECT_EQ(sash->MosNetType, 3);
            EXPECT_EQ(dops.Rows.size(), 1u);
            EXPECT_FALSE(w.Window->Modified);
            EXPECT_FALSE(w.Root()->Modified);
            continue;
        }
        ASSERT_EQ(dops.Rows.size(), 1u);
        const auto &[locId, added] = *dops.Rows.begin();
        EXPECT_EQ(sash->MosNetItemId, locId);
        EXPECT_EQ(sash->MosNetType, 9);
        EXPECT_EQ(added.Article, 9);
        EXPECT_EQ(added.Purpose, QStringLiteral("MSKP"));
        EXPECT_EQ(added.ColorText, row.Ral ? QStringLiteral("RAL 9016") : QString());
        EXPECT_TRUE(w.Window->BlockManager->ChangeFlags & TBlockChange::AdditionalItems);
        EXPECT_TRUE(w.Main.Log.contains(QStringLiteral("Произошло изменение москитки")));
        EXPECT_TRUE(w.Window->Modified);
        EXPECT_TRUE(w.Root()->Modified);
    }
}

// The stulp button beside a turn sash whose handle lies on the mullion makes a pair. "Москитную
// сетку на весь проем" on a pair whose net already covers the whole opening only redraws; the
// main-sash switch and back change both leaves.
TEST(Form2Sash, StulpPairNetCoverage)
{
    struct Row {
        bool MainOnly;
        bool WholeCommand;
        bool MainOnlyAfter;
    } rows[] = {{false, true, false}, {false, false, true}, {true, true, false}, {true, false, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.MainOnly);
        SCOPED_TRACE(row.WholeCommand);
        StulpPair p;
        ASSERT_TRUE(p.Leaf);
        ASSERT_EQ(p.Leaf->KindCode, TFrameKind::StulpR);
        ASSERT_EQ(p.Leaf->GetStulpPartner(), p.Turn);
        EXPECT_TRUE(p.Mullion->IsCoverStrip());
        p.Turn->MosNetItemId = p.Leaf->MosNetItemId = 100;
        p.Turn->OwnNet = p.Leaf->OwnNet = row.MainOnly;
        p.Window->resize(1200, 800);
        p.Draw.Bind(p.Window.get(), false);
        p.Draw.ResizeSurfaces();
        const int32_t renders = p.Window->RenderCount;
        p.Window->FPopupMenu1->Tag = p.Leaf->Planes.first();
        row.WholeCommand ? p.Window->N71Click() : p.Window->N72Click();
        EXPECT_EQ(bool(p.Leaf->OwnNet), row.MainOnlyAfter);
        EXPECT_EQ(bool(p.Turn->OwnNet), row.MainOnlyAfter);
        EXPECT_EQ(bool(p.Window->Modified), row.MainOnly != row.MainOnlyAfter);
        EXPECT_GT(p.Window->RenderCount, renders);
    }
}

// A net carried over to a sash of the position is listed; the net button then removes it, a
// refused deletion keeping net and line with its message; pressed again it adds a net anew.
// Outside the main mode, or for a sash number the tree lacks, nothing is carried over.
TEST(Form2Sash, CarriedNetAndTheNetButton)
{
    TLocalSettings settings(QStringLiteral("b88nets"));
    settings.NewSettingsDocument();
    settings.SetDefsInt(QStringLiteral("mnet_id"), 7);
    LocalSettings = &settings;
    SashWindow w;
    FakeSelDops dops;
    TMainFrame *sash = w.Press(1);
    ASSERT_TRUE(sash);
    dops.Rows[40] = {6, QStringLiteral("MSKP"), 1};

    EXPECT_FALSE(w.Window->SetPlaneMosquitoNet(sash->SashNumber + 1, 40, 6));
    w.Window->EditMode = TEditMode::BlockLayout;
    EXPECT_FALSE(w.Window->SetPlaneMosquitoNet(sash->SashNumber, 40, 6));
    w.Window->EditMode = TEditMode::Main;
    EXPECT_EQ(sash->MosNetItemId, -1);
    ASSERT_TRUE(w.Window->SetPlaneMosquitoNet(sash->SashNumber, 40, 6));
    EXPECT_EQ(sash->MosNetItemId, 40);
    EXPECT_EQ(sash->MosNetType, 6);
    ASSERT_EQ(w.Window->LstMoskNet->count(), 1);
    EXPECT_EQ(w.Window->LstMoskNet->item(0)->text(), QStringLiteral("Сетка 40"));

    dops.Refuse = true;
    w.Ui.answer(vh::ui::IdOk);
    w.Click(9);
    EXPECT_EQ(w.Messages(),
              QStringList{QStringLiteral("У Вас нет прав на изменение/удаление элемента находящегося в задании на "
                                         "изготовление.")});
    EXPECT_EQ(sash->MosNetItemId, 40);
    EXPECT_EQ(w.Window->LstMoskNet->count(), 1);
    EXPECT_EQ(dops.Rows.size(), 1u);

    dops.Refuse = false;
    w.Click(9);
    EXPECT_EQ(sash->MosNetItemId, -1);
    EXPECT_EQ(w.Window->LstMoskNet->count(), 0);
    EXPECT_TRUE(dops.Rows.empty());

    w.Click(9);
    ASSERT_EQ(dops.Rows.size(), 1u);
    EXPECT_EQ(sash->MosNetItemId, dops.Rows.begin()->first);
    EXPECT_EQ(dops.Rows.begin()->second.Article, 7);
    LocalSettings = nullptr;
}

namespace {

// A window and a turn sash of its own, outside the block, with one straight bar from b to e and
// a handle marker on it in the mode given, at the bar's middle: the bar 60 wide with W2 10 at
// 1 mm per unit, its outline 800 long; the hardware gives a handle height of 300 mm.
struct HandleBar {
    HandleBar(TGeoPoint b, TGeoPoint e, uint8_t flags, uint8_t mode)
    {
        Main.NoFirst = true;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 1));
        Window->Loading = 0;
        Sash->KindCode = TFrameKind::TurnL;
        Sash->Scale = 1;
        Sash->FurDM = &Hardware;
        Bar = Sash->Bars.append(std::make_unique<PlainBar>(Sash.get(), 3));
        const TGeoPoint across = PntScale(VecTurnedCw(UnitVector(b, e)), 30);
        SetStraight(*Bar, b, e, PntSub(b, across), PntAdd(b, across), PntAdd(e, across), PntSub(e, across));
        Bar->PosFlags = flags;
        Bar->Width = 60;
        Bar->W2 = 10;
        Bar->Prof.W2 = 10;
        Bar->Scale = 1;
        Marker = Bar->Fittings.append(std::make_unique<TFittings>(Bar));
        Marker->PosMode = Bar->HandleMode = Sash->HandleMode = mode;
        Bar->HandlePnt = Bar->Mid;
        Marker->Setup(TFittings::Handle, UnitVector(b, e), &Bar->HandlePnt, TFittings::AtCentre, 1);
        Window->FPopupMenu1->Tag = Marker;
        Window->Modified = 0;
    }
    // The handle mode of the kit block last looked up.
    QString KitMode() const { return Sash->SettingsBlock.Condition.section(QLatin1Char(' '), 3, 3); }
    bool ModesAre(uint8_t mode) const
    {
        return Marker->PosMode == mode && Bar->HandleMode == mode && Sash->HandleMode == mode;
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    ScriptedUi Ui;
    std::unique_ptr<TForm2> Window;
    std::unique_ptr<TMainFrame> Sash = TMainFrame::CreateEmpty();
    TImpost *Bar = nullptr;
    TFittings *Marker = nullptr;
};

// The ends of a vertical and of a horizontal handle bar.
const TGeoPoint BarTop{0, 100}, BarBottom{0, 900}, BarLeft{100, 0}, BarRight{900, 0};

} // namespace

// "Среднее" on the middle mode and "Постоянное" on the constant mode do nothing; otherwise the
// mode goes to the marker, the bar and the sash, the kit is looked up for it and the window is
// marked modified.
TEST(Form2Handle, ModeCommandsActOnlyOnAnotherMode)
{
    struct Row {
        uint8_t From;
        bool Middle;
        bool Acts;
    } rows[] = {{2, true, false}, {0, false, false}, {0, true, true},
                {2, false, true}, {1, true, true},   {3, false, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.From);
        SCOPED_TRACE(row.Middle);
        HandleBar h(BarTop, BarBottom, PosFlag::Vertical, row.From);
        h.Bar->HandlePnt = {0, 200};
        row.Middle ? h.Window->N5Click() : h.Window->N6Click();
        const uint8_t mode = row.Middle ? TFittings::ModeMiddle : TFittings::ModeFixed;
        EXPECT_TRUE(h.ModesAre(row.Acts ? mode : row.From));
        EXPECT_EQ(h.KitMode(), row.Acts ? QString::number(mode) : QString());
        EXPECT_EQ(bool(h.Window->Modified), row.Acts);
        EXPECT_EQ(h.Bar->HandlePnt.Y == 200, !row.Acts);
    }
}

// The constant height is measured from the lower end: of a vertical bar the end with the greater
// y, of another the end with the greater x, the begin on a tie; the middle lies half way.
TEST(Form2Handle, HandleHeightFromTheLowerEnd)
{
    struct Row {
        TGeoPoint B, E;
        uint8_t Flags;
        TGeoPoint Handle;
    } rows[] = {
        {BarTop, BarBottom, PosFlag::Vertical, {0, 630}},
        {BarBottom, BarTop, PosFlag::Vertical, {0, 630}},
        {BarLeft, BarRight, PosFlag::Horizontal, {630, 0}},
        {BarRight, BarLeft, PosFlag::Horizontal, {630, 0}},
        {BarTop, BarBottom, 0, {0, 370}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << double(row.B.X) << ',' << double(row.B.Y) << ' ' << int(row.Flags));
        HandleBar h(row.B, row.E, row.Flags, TFittings::ModeMiddle);
        h.Window->N6Click();
        EXPECT_DOUBLE_EQ(h.Bar->HandleH, 310);
        EXPECT_NEAR(double(h.Bar->HandlePnt.X), double(row.Handle.X), 1e-9);
        EXPECT_NEAR(double(h.Bar->HandlePnt.Y), double(row.Handle.Y), 1e-9);
        EXPECT_EQ(h.Hardware.Calls.back().second, 800);
        h.Window->N5Click();
        EXPECT_NEAR(double(h.Bar->HandlePnt.X), double(h.Bar->Mid.X), 1e-9);
        EXPECT_NEAR(double(h.Bar->HandlePnt.Y), double(h.Bar->Mid.Y), 1e-9);
        EXPECT_DOUBLE_EQ(h.Bar->HandleH, 440);
    }
}

// "Произвольное" shows the height in millimetres; OK with a number places the handle that high
// in mode 1 (the same number leaves it where it was); a text that is no number, or Cancel,
// changes nothing.
TEST(Form2Handle, ArbitraryHeight)
{
    struct Row {
        int Result;
        const char *Text;
        bool Taken;
        double Y;
    } rows[] = {{vh::ui::mrOk, "310", true, 630},
                {vh::ui::mrOk, "400", true, 540},
                {vh::ui::mrOk, "abc", false, 630},
                {vh::ui::mrCancel, "400", false, 630}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Text);
        SCOPED_TRACE(row.Result);
        HandleBar h(BarTop, BarBottom, PosFlag::Vertical, TFittings::ModeMiddle);
        h.Window->N6Click();
        h.Window->Modified = 0;
        QString shown;
        h.Ui.answerModal(row.Result, [&](QObject *form) {
            auto *edit = form->findChild<QLineEdit *>();
            shown = edit->text();
            edit->setText(QString::fromLatin1(row.Text));
        });
        h.Window->N33Click();
        EXPECT_EQ(shown, QStringLiteral("310"));
        EXPECT_TRUE(h.ModesAre(row.Taken ? TFittings::ModeFree : TFittings::ModeFixed));
        EXPECT_NEAR(double(h.Bar->HandlePnt.Y), row.Y, 1e-9);
        EXPECT_EQ(bool(h.Window->Modified), row.Taken);
        if (row.Taken) {
            EXPECT_EQ(h.KitMode(), QStringLiteral("1"));
        }
    }
}

// "Балконая ручка" where the hardware gives no handle height shows its message and leaves the
// kit, the mode and the handle as they were; with a height it places the handle in mode 3.
TEST(Form2Handle, BalconyHandleNeedsAHeight)
{
    for (const Extended height : {Extended(0), Extended(500)}) {
        SCOPED_TRACE(double(height));
        HandleBar h(BarTop, BarBottom, PosFlag::Vertical, TFittings::ModeMiddle);
        h.Window->N6Click();
        const TFurGrpHE kit = h.Sash->SettingsBlock;
        h.Window->Modified = 0;
        h.Hardware.Height = height;
        if (height == 0)
            h.Ui.answer(vh::ui::IdOk);
        h.Window->N43Click();
        if (height == 0) {
            ASSERT_EQ(h.Ui.messages().size(), 1);
            EXPECT_EQ(h.Ui.messages()[0].text,
                      QStringLiteral("В створку с такой высотой установить балконную ручку нельзя!"));
            EXPECT_TRUE(h.Sash->SettingsBlock == kit);
            EXPECT_TRUE(h.ModesAre(TFittings::ModeFixed));
            EXPECT_NEAR(double(h.Bar->HandlePnt.Y), 630, 1e-9);
            EXPECT_FALSE(h.Window->Modified);
        } else {
            EXPECT_TRUE(h.ModesAre(TFittings::ModeBalcony));
            EXPECT_EQ(h.KitMode(), QStringLiteral("3"));
            EXPECT_NEAR(double(h.Bar->HandlePnt.Y), 430, 1e-9);
            EXPECT_TRUE(h.Window->Modified);
        }
    }
}

// "Установить петли" and "Установить ручку" on a bar of a sash put the markers on that bar and
// mark the construction and the window modified.
TEST(Form2Handle, HingesAndHandleMovedToTheMenusBar)
{
    for (const bool hinges : {true, false}) {
        SCOPED_TRACE(hinges);
        SashWindow w;
        TMainFrame *sash = w.Press(1);
        ASSERT_TRUE(sash);
        TImpost *bar = nullptr;
        for (TImpost *candidate : sash->Bars)
            if (std::none_of(candidate->Fittings.begin(), candidate->Fittings.end(),
                             [](const TFittings *m) { return m->IsHinge() || m->MarkerKind == TFittings::Handle; }))
                bar = candidate;
        ASSERT_TRUE(bar);
        w.Window->Modified = 0;
        w.Root()->Modified = 0;
        w.Window->FPopupMenu1->Tag = bar;
        hinges ? w.Window->miSetHingeClick() : w.Window->miSetHandleClick();
        EXPECT_TRUE(std::any_of(bar->Fittings.begin(), bar->Fittings.end(), [hinges](const TFittings *m) {
            return hinges ? m->IsHinge() : m->MarkerKind == TFittings::Handle;
        }));
        EXPECT_TRUE(w.Window->Modified);
        EXPECT_TRUE(w.Root()->Modified);
    }
}

namespace {

// The extension bars of a construction, in list order.
QList<TImpost *> ExtensionBarsOf(const TMainFrame &frame)
{
    QList<TImpost *> bars;
    for (TImpost *bar : frame.Bars)
        if (bar->ExtensionBar)
            bars.append(bar);
    return bars;
}

// The profiles of extension bars the wood data offers the wooden window: one 1000 mm wide.
void OfferExtensionProfile(SashWindow &w)
{
    w.Wood.Profiles[{w.Root()->ProfSysId, int32_t(w.Root()->OpeningType), 18}] = {{181, 1000}};
}

} // namespace

// The button gives every wooden impost of the single construction the button's state and builds
// its dimension lines again; a plastic construction is left alone.
TEST(Form2Sash, SizesOutsideTheAxesFollowTheButton)
{
    for (const bool wooden : {true, false}) {
        SCOPED_TRACE(wooden ? "wooden" : "plastic");
        SashWindow w(wooden);
        w.Root()->DisplayFlags |= 2;
        for (const bool down : {true, false}) {
            w.Root()->SizeLines.clear();
            w.Window->tbSizeOutAxes->setChecked(down);
            w.Window->tbSizeOutAxesClick();
            if (!wooden) {
                EXPECT_TRUE(w.Root()->SizeLines.isEmpty());
                continue;
            }
            EXPECT_EQ(AsWooden(w.Mullion)->SizeOutAxes, down ? 1 : 0);
            EXPECT_FALSE(w.Root()->SizeLines.isEmpty());
        }
    }
}

// "Доборник" with one piece height: pieces filling the depth behind the side go in, after an undo
// step and with the extension bars marked as set by hand; a millimetre more is refused.
TEST(Form2Sash, ExtensionBarsOfThePieceHeightMustFitBehindTheSide)
{
    for (const double extra : {0.0, 1.0}) {
        SCOPED_TRACE(extra);
        SashWindow w(true);
        OfferExtensionProfile(w);
        TPlane *left = w.Opening(true);
        ASSERT_NE(left, nullptr);
        const vh::gdi::TPoint near{250, 70};
        int32_t side = 0;
        double depth = 0;
        TImpost *top = left->EdgeBarAt(near.X, near.Y, side, depth);
        ASSERT_NE(top, nullptr);
        ASSERT_GT(depth, 100);
        w.Dialogs.Extension = TExtensionBarChoice{TExtensionBarChoice::TMode::Pieces, (depth + extra) / 2, true, 2, 0};
        if (extra > 0)
            w.Ui.answer(vh::ui::IdOk);
        w.Window->FPopupMenu1->Tag = left;
        w.Window->FPopupMenu1->PopupScreen = w.Window->mapToGlobal(QPoint(near.X, near.Y));
        const size_t undo = w.Window->UndoStack->Entries.size();

        w.Window->N59Click();

        EXPECT_EQ(w.Dialogs.ExtensionBarAsked.first, top);
        EXPECT_EQ(w.Dialogs.ExtensionBarAsked.second, side == 1);
        TWFrame *root = AsWoodenFrame(w.Root());
        if (extra > 0) {
            EXPECT_EQ(w.Messages(), QStringList{QStringLiteral("Введено не правильное значение высоты доборников!")});
            EXPECT_TRUE(ExtensionBarsOf(*root).isEmpty());
            EXPECT_EQ(w.Window->UndoStack->Entries.size(), undo);
            continue;
        }
        EXPECT_EQ(ExtensionBarsOf(*root).size(), 2);
        EXPECT_EQ(root->GetManualFlags() & TWFrame::ManualExtensionBars, TWFrame::ManualExtensionBars);
        EXPECT_EQ(w.Window->UndoStack->Entries.size(), undo + 1);
    }
}

// "Выровнять доборником по створке" with a sash in the left opening and the fixed right one: the
// frame bars under both lay one extension bar each along the fixed opening, as wide as brings it
// flush with the sash bar; nothing lies along the sash. Two openings of outer frames do nothing.
TEST(Form2Sash, FixedOpeningAlignedToTheSashByExtensionBars)
{
    SashWindow w(true);
    OfferExtensionProfile(w);
    TMainFrame *sash = w.Press(1);
    ASSERT_NE(sash, nullptr);
    TPlane *fixed = w.Opening(false);
    w.Window->Selection = {w.Opening(true), fixed};
    w.Window->N65Click();
    EXPECT_TRUE(ExtensionBarsOf(*w.Root()).isEmpty()) << "both openings are the frame's";

    w.Window->Selection = {sash->Planes.first(), fixed};
    w.Window->N65Click();
    const QList<TImpost *> made = ExtensionBarsOf(*w.Root());
    ASSERT_EQ(made.size(), 2);
    for (TImpost *bar : made) {
        const TWImpost *wood = AsWooden(bar);
        ASSERT_NE(wood, nullptr);
        ASSERT_NE(wood->LinkedBar, nullptr);
        EXPECT_EQ(wood->LinkedBar->Kind, TBarKind::FrameBar);
        EXPECT_GE(std::min(bar->b.X, bar->e.X), 500) << "along the fixed opening only";
        TImpost *sashBar = nullptr;
        for (TImpost *s : sash->Bars)
            if (s->ParentBars.contains(wood->LinkedBar))
                sashBar = s;
        ASSERT_NE(sashBar, nullptr);
        // The fixed opening's edge comes flush with the sash bar's inner edge.
        const bool atTop = wood->LinkedBar->Mid.Y < 400;
        const Extended sashEdge =
            atTop ? std::max(sashBar->b1.Y, sashBar->b2.Y) : std::min(sashBar->b1.Y, sashBar->b2.Y);
        const Extended extEdge = atTop ? std::max(bar->b1.Y, bar->b2.Y) : std::min(bar->b1.Y, bar->b2.Y);
        EXPECT_NEAR(double(extEdge), double(sashEdge), 1e-6);
    }
}

// The undo of an edit in a wooden window rebuilds the construction as a wooden one.
TEST(Form2Sash, TheUndoOfAWoodenEditRebuildsAWoodenFrame)
{
    SashWindow w(true);
    const qsizetype bars = w.Root()->Bars.size();
    ASSERT_TRUE(w.Press(1));
    ASSERT_EQ(w.Window->UndoStack->Entries.size(), 1u);
    w.Window->UndoStack->Undo();
    TMainFrame *root = w.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(AsWoodenFrame(root), nullptr);
    EXPECT_TRUE(root->Sashes.isEmpty());
    ASSERT_EQ(root->Bars.size(), bars);
    for (TImpost *bar : root->Bars)
        EXPECT_NE(AsWooden(bar), nullptr);
}
