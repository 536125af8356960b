/*
 * Checks how Button7Click of TForm2 carries general settings from a dialog, or from the window's
 * own fields, to constructions, component windows and the block window. SettingsDialogs hands out
 * fake dialogs that start from the values given to Setup, let the test's Choose function alter
 * them and report their release. FakeRules notes which constructions were checked and can refuse a
 * profile system, and the main window counts price recalculations. Where a command must change
 * nothing, states taken before and after it are compared.
 */
#include "designer/core/LocalSettings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ThresholdText = QStringLiteral(
    "Смена систем профилей имеющих разные конструктивные исполнения не возможна!\n"
    "Причина - различный конструктив порога!\n"
    "При необходимости смены профиля приведите конструкцию к конструкции не имеющей порогов.");

// The general settings dialog of a test: it answers OK or Cancel and, on OK, what the test chose
// in place of the values it was set up with.
struct FakeSettingsDialog final : TGeneralSettingsDialog {
    FakeSettingsDialog(bool ok, std::function<void(TGeneralSettings &)> choose, int *released)
        : Ok(ok), Choose(std::move(choose)), Released(released)
    {
    }
    // Counts through a pointer into SettingsDialogs, because the dialog itself no longer exists
    // when a test reads the number.
    ~FakeSettingsDialog() override { ++*Released; }
    // Keeping the incoming values means that whatever Choose leaves alone goes back to the window
    // unchanged.
    void Setup(TMainFrame *, const TGeneralSettings &values) override { Chosen = values; }
    bool Execute() override
    {
        ++Runs;
        return Ok;
    }
    void LockProfileSystem() override { ProfileSystemLocked = true; }
    TGeneralSettings Values() override
    {
        // Runs at every call, on the result of the call before, so a Choose function must set
        // fields outright and not add to them.
        if (Choose)
            Choose(Chosen);
        return Chosen;
    }
    bool Ok;
    std::function<void(TGeneralSettings &)> Choose;
    int *Released;
    int Runs = 0;
    bool ProfileSystemLocked = false;
    TGeneralSettings Chosen;
};

struct SettingsDialogs final : TDesignDialogs {
    std::unique_ptr<TGeneralSettingsDialog> CreateGeneralSettings(QWidget *) override
    {
        ++Created;
        // Ok and Choose are copied at this moment, so a test has to set them before the command
        // that creates the dialog.
        return std::make_unique<FakeSettingsDialog>(Ok, Choose, &Released);
    }
    bool Ok = true;
    std::function<void(TGeneralSettings &)> Choose;
    int Created = 0;
    int Released = 0;
};

// With blockPosition 1 the window is a block window, with 0 a position window. The 4 in IdFurSys
// is what the tests expect to find again wherever a choice was not taken.
TDesignParams SettingsParams(uint8_t blockPosition = 0)
{
    TDesignParams p;
    p.Mat = 1;
    p.BlockPosition = blockPosition;
    p.IdProfSys = 1;
    p.IdClr = 1;
    p.IdFurSys = 4;
    return p;
}

std::unique_ptr<TMainFrame> SettingsFrame(int32_t profSys = 1)
{
    auto frame = TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, profSys, 1, TGlassDescr{}, 1);
    // Set outright so that the construction starts on a known profile system, by default the same
    // 1 that SettingsParams gives the window.
    frame->ProfSysId = profSys;
    return frame;
}

// What Button7Click may change on a construction.
struct FrameState {
    int32_t ProfSys, Color, FurSys, BeadStyle, Sides, Extra;
    uint8_t Taken, Modified;
    QString Paint;
    // The defaulted comparison covers all the fields, so one added to the struct is compared
    // without further work here.
    bool operator==(const FrameState &) const = default;
};
FrameState StateOf(const TMainFrame &f)
{
    // The values follow the order of the struct's fields. Six of them share one type, so a swapped
    // pair would still compile and be compared under the wrong name.
    return {f.ProfSysId, f.FrameColorId, f.FurSysId, f.BeadStyleId, f.PaintedSides, f.ExtraColorId,
            f.ColorsTaken, f.Modified, f.PaintText};
}

// The window's general settings and marks.
struct WindowState {
    TGeneralSettings Values;
    uint8_t Modified;
    bool operator==(const WindowState &o) const
    {
        // Written by hand, with the wood colours going through their own Equals. A setting added
        // to TGeneralSettings is not compared until it is named here.
        const TGeneralSettings &a = Values, &b = o.Values;
        return a.IdProfSys == b.IdProfSys && a.IdClr == b.IdClr && a.Sides == b.Sides &&
               a.IdShtpStyle == b.IdShtpStyle && a.IdFurSys == b.IdFurSys && a.AllKras == b.AllKras &&
               a.PrmKras == b.PrmKras && a.DescrProfSys == b.DescrProfSys && a.ColDopUplt == b.ColDopUplt &&
               TWoodColors::Equals(a.WoodColors, b.WoodColors) && Modified == o.Modified;
    }
};
WindowState StateOf(const TForm2 &w) { return {w.CurrentGeneralSettings(1), w.Modified}; }

struct GeneralSettingsTest : testing::Test {
    // The windows get their constructions from the test.
    GeneralSettingsTest() { Main.NoFirst = true; }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeRules Rules;
    SettingsDialogs Dialogs;
    vh::ui::ScriptedUi Ui;

    // A position window of two constructions.
    std::unique_ptr<TForm2> Window(std::vector<TMainFrame *> &frames)
    {
        auto window = std::make_unique<TForm2>(nullptr, SettingsParams(), &Dialogs);
        for (int i = 0; i < 2; ++i) {
            auto frame = SettingsFrame();
            // All constructions share the fixture's lookup, so a test that fills its tables, as
            // with SysConstruct, changes what each of them sees.
            frame->OVBase = &Profiles.Lookup;
            // The raw pointer is taken before the move hands the construction to the window, so
            // the list is valid only while that window lives.
            frames.push_back(frame.get());
            window->BlockManager->AddFrame(std::move(frame));
        }
        // Cleared after the constructions are in, so that a 1 found later comes from the command
        // under test and not from this setup.
        window->Modified = 0;
        return window;
    }
};

} // namespace

// Without a sender no dialog is shown: the window's own parameters go to every construction,
// both profile-system checks still run, and the prices are recalculated.
TEST_F(GeneralSettingsTest, WithoutSenderTheCurrentParametersGoToEveryConstruction)
{
    std::vector<TMainFrame *> frames;
    auto window = Window(frames);
    window->IdFurSys = 5;
    window->IdShtpStyle = 3;
    window->Sides = 2;
    window->AllKras = QStringLiteral("RAL1@RAL2@");
    window->PrmKras = 3;
    window->Button7Click(nullptr);

    // A dialog object is still created and released once, although without a sender it is not
    // shown.
    EXPECT_EQ(Dialogs.Created, 1);
    EXPECT_EQ(Dialogs.Released, 1);
    // Compares the whole list: the two constructions, once each and in block order.
    EXPECT_EQ(Rules.Checked, frames);
    for (TMainFrame *frame : frames) {
        EXPECT_EQ(frame->FurSysId, 5);
        EXPECT_EQ(frame->BeadStyleId, 3);
        EXPECT_EQ(frame->PaintedSides, 2);
        EXPECT_EQ(frame->PaintText, QStringLiteral("RAL1@RAL2@"));
        EXPECT_EQ(frame->ColorsTaken, 1);
    }
    EXPECT_EQ(window->Modified, 1);
    EXPECT_EQ(Main.PriceRecalcs, 1);
    EXPECT_TRUE(Ui.messages().isEmpty());
}

// The choice of the dialog is taken only on OK; a cancelled dialog, or none with a sender,
// changes nothing, and the dialog is released on every way out.
TEST_F(GeneralSettingsTest, TheDialogsChoiceIsTakenOnOkOnly)
{
    struct Case {
        const char *name;
        bool withDialogs, ok, applied;
    } cases[] = {{"OK", true, true, true}, {"cancel", true, false, false}, {"no dialog", false, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning over the fixture's object resets its counters and choices but keeps its
        // address, which is what the windows and the dialogs' release pointers refer to.
        Dialogs = SettingsDialogs();
        Dialogs.Ok = c.ok;
        Dialogs.Choose = [](TGeneralSettings &v) {
            v.IdFurSys = 8;
            v.DescrProfSys = QStringLiteral("Система");
        };
        Rules.Checked.clear();
        std::vector<TMainFrame *> frames;
        auto window = Window(frames);
        // Taken away after construction, so the window is otherwise the same as in the other
        // cases.
        if (!c.withDialogs)
            window->Dialogs = nullptr;
        const WindowState before = StateOf(*window);
        const FrameState frameBefore = StateOf(*frames[0]);
        window->Button1->click();
        EXPECT_EQ(Dialogs.Created, c.withDialogs ? 1 : 0);
        // Holds for zero as well: with no dialogs nothing is created and nothing released.
        EXPECT_EQ(Dialogs.Released, Dialogs.Created);
        EXPECT_EQ(window->IdFurSys, c.applied ? 8 : 4);
        EXPECT_EQ(window->DescrProfSys, c.applied ? QStringLiteral("Система") : QString());
        EXPECT_EQ(frames[0]->FurSysId, c.applied ? 8 : frameBefore.FurSys);
        if (!c.applied) {
            EXPECT_TRUE(StateOf(*window) == before);
            EXPECT_TRUE(StateOf(*frames[0]) == frameBefore);
            EXPECT_TRUE(Rules.Checked.empty());
        }
    }
}

// A construction with a threshold refuses a profile system of another construction variant with
// the message, and one the conditions refuse ends the command too: nothing changes either way.
TEST_F(GeneralSettingsTest, RefusedProfileSystemChangesNothing)
{
    // Pairs a profile system with its construction variant. The constructions start on system 1,
    // variant 10, so choosing 2 moves to variant 20, while choosing 3 stays at 10.
    Profiles.Lookup.SysConstruct = {{1, 10}, {2, 20}, {3, 10}};
    struct Case {
        const char *name;
        int32_t chosen;
        bool threshold, rulesPass, refused, message;
    } cases[] = {
        {"threshold, other variant", 2, true, true, true, true},
        {"threshold, same variant", 3, true, true, false, false},
        {"no threshold", 2, false, true, false, false},
        {"conditions refuse", 3, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs = SettingsDialogs();
        // The second value is harmless in itself; it shows that refusing the profile system drops
        // the rest of the choice too, leaving 4 instead of 9.
        Dialogs.Choose = [&](TGeneralSettings &v) { v.IdProfSys = c.chosen, v.IdFurSys = 9; };
        Rules.Pass = c.rulesPass;
        std::vector<TMainFrame *> frames;
        auto window = Window(frames);
        // Only the second construction gets a threshold bar. The first has nothing against the
        // change, yet must stay as it was, so the checks have to be finished before anything is
        // written.
        if (c.threshold)
            frames[1]->Bars[0]->ProfType = 2;
        if (c.message)
            Ui.answer(vh::ui::IdOk);
        // Taken after the bar was altered, so that this setup is not mistaken for a change made by
        // the command.
        const WindowState before = StateOf(*window);
        const FrameState first = StateOf(*frames[0]), second = StateOf(*frames[1]);
        // Messages pile up over the cases, so each case looks at the difference from this count.
        const int messages = int(Ui.messages().size());
        // Any object will do as the sender: passing one, and not null, is what makes the command
        // ask the dialog.
        QObject sender;
        window->Button7Click(&sender);
        EXPECT_EQ(window->IdFurSys, c.refused ? 4 : 9);
        if (c.refused) {
            EXPECT_TRUE(StateOf(*window) == before);
            EXPECT_TRUE(StateOf(*frames[0]) == first);
            EXPECT_TRUE(StateOf(*frames[1]) == second);
            EXPECT_EQ(Main.PriceRecalcs, 0);
        }
        ASSERT_EQ(int(Ui.messages().size()) - messages, c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(Ui.messages().back().text, ThresholdText);
            EXPECT_EQ(Ui.messages().back().icon(), vh::ui::Icon::Error);
        }
        // An accepted case raises the counter, and a refused one after it expects to find 0.
        Main.PriceRecalcs = 0;
    }
    Rules.Pass = true;
}

// Prices are recalculated through the main window unless the user prices by hand.
TEST_F(GeneralSettingsTest, PricesFollowUnlessHandPrice)
{
    QTemporaryDir dir;
    // Points the configuration folder into the temporary one before the settings object is made,
    // to keep the test's HandPrice out of the user's own settings.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    TLocalSettings settings(QStringLiteral("b84"));
    // The global is lent the address of a local object, so the earlier pointer has to be put back
    // before that object goes out of scope.
    TLocalSettings *const previous = LocalSettings;
    LocalSettings = &settings;
    for (const char *hand : {"N", "Y"}) {
        SCOPED_TRACE(hand);
        settings.SetUsrsText(QStringLiteral("HandPrice"), QString::fromLatin1(hand));
        Main.PriceRecalcs = 0;
        std::vector<TMainFrame *> frames;
        auto window = Window(frames);
        window->Button7Click(nullptr);
        // N gives one recalculation and Y none; the counter is cleared in every round, so the
        // first round does not spill into the second.
        EXPECT_EQ(Main.PriceRecalcs, QByteArray(hand) == "N" ? 1 : 0);
    }
    LocalSettings = previous;
    qunsetenv("XDG_CONFIG_HOME");
}

namespace {

// A block window of two component positions, each with its own window and construction.
struct BlockSettingsTest : GeneralSettingsTest {
    BlockSettingsTest()
    {
        Block = std::make_unique<TForm2>(nullptr, SettingsParams(1), &Dialogs);
        for (auto &component : Components) {
            component = std::make_unique<TForm2>(nullptr, SettingsParams(), &Dialogs);
            auto frame = SettingsFrame();
            frame->OVBase = &Profiles.Lookup;
            // The construction belongs to its component's window but also names the block window
            // above it; the block test asserts IsBlockComponent() on a window set up this way.
            frame->OwnerForm = component.get();
            frame->OwnerWindow = Block.get();
            // The block window only links the construction, and the component owns it through
            // AddFrame below. Linking comes first because the move leaves the local pointer empty.
            Block->BlockManager->LinkFrame(frame.get());
            component->BlockManager->AddFrame(std::move(frame));
            component->Modified = 0;
        }
        Block->Modified = 0;
    }
    ~BlockSettingsTest() override
    {
        // Members are destroyed in reverse order, so the components and their constructions go
        // before Block. Unlinking them here keeps the block window from holding pointers to
        // constructions that no longer exist.
        for (auto &component : Components) {
            TMainFrame *frame = component->BlockManager->Frames().first();
            Block->BlockManager->ForgetFrame(frame);
            frame->OwnerWindow = nullptr;
        }
    }
    std::unique_ptr<TForm2> Block;
    std::unique_ptr<TForm2> Components[2];
};

} // namespace

// A change through one component reaches the block window when the component windows then
// agree; when they disagree the block window keeps its own.
TEST_F(BlockSettingsTest, BlockWindowFollowsAgreeingComponents)
{
    // The first component always ends at 9. With the other at 9 they agree and the block goes from
    // 4 to 9 and is marked modified; with the other at 7 it stays at 4, unmarked.
    for (const int32_t otherFurSys : {9, 7}) {
        SCOPED_TRACE(otherFurSys);
        Components[1]->IdFurSys = otherFurSys;
        // The first round leaves the block at 9 and marked, so both are put back before the
        // second.
        Block->IdFurSys = 4;
        Block->Modified = 0;
        Dialogs.Choose = [](TGeneralSettings &v) { v.IdFurSys = 9; };
        ASSERT_TRUE(Components[0]->IsBlockComponent());
        QObject sender;
        Components[0]->Button7Click(&sender);
        EXPECT_EQ(Components[0]->IdFurSys, 9);
        const bool agree = otherFurSys == 9;
        EXPECT_EQ(Block->IdFurSys, agree ? 9 : 4);
        EXPECT_EQ(Block->Modified, agree ? 1 : 0);
    }
}

// In a block window the choice goes to every construction and to each component's own window.
TEST_F(BlockSettingsTest, BlockWindowChangesItsComponentWindows)
{
    Dialogs.Choose = [](TGeneralSettings &v) { v.IdFurSys = 6, v.Sides = 1; };
    QObject sender;
    Block->Button7Click(&sender);
    // One check for each linked construction, although the block window owns neither of them.
    EXPECT_EQ(Rules.Checked.size(), 2u);
    for (auto &component : Components) {
        // The component's own fields must follow along with its construction, or its window would
        // go on offering the old settings.
        EXPECT_EQ(component->IdFurSys, 6);
        EXPECT_EQ(component->Sides, 1);
        EXPECT_EQ(component->Modified, 1);
        EXPECT_EQ(component->BlockManager->Frames().first()->FurSysId, 6);
    }
}
