/*
 * Calls the design window's glass commands directly and checks what they leave behind: the glass
 * on the openings, the window's bead parameters, and what the main window and the dialogs were
 * told. A command finds its target in the window's selection or in the tag of the popup menu, so a
 * test sets one of these, runs the click handler and reads the records. The dialogs and the main
 * window are fakes that note their calls and answer with values the test put in. The profile and
 * hardware lookups are reached through global pointers, which the fixture sets before it builds
 * the window and clears after the window has gone.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The message is compared as a whole, line break included, so a change of the wording in the
// window has to be made here too.
const QString NoBeadText =
    QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета.");

// A symmetric unit of two equal panes with a 16 mm spacer. Its thickness is twice the pane plus
// 16, so Unit(4) is 24, Unit(6) is 28 and Unit(7) is 30; the bead expectations below rest on these
// sums.
TGlassDescr Unit(int32_t pane, int32_t glassId = 0)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.IdGlass = glassId;
    glass.PckTp = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = pane;
    glass.FlrSz[0] = 16;
    return glass;
}

// A filling whose thickness is its first layer alone: Filling(32) must be looked up as 32, and the
// 5 in the second layer must not turn it into 37.
TGlassDescr Filling(int32_t thickness)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.PckTp = -1;
    glass.FlrTp[1] = -1;
    glass.GlsSz[0] = thickness;
    glass.GlsSz[1] = 5; // not a layer of a filling
    return glass;
}

// The glass dialog: it notes how it was set up and answers with its choice, which sets the
// pack, the layers and the bead colour.
class FakeGlassDialog final : public TGlassChoiceDialog {
public:
    void Prepare(int32_t style, int32_t profSys, const TWoodColors &, int32_t colorId, const QString &,
                 int32_t mat) override
    {
        // The colour list and the strings are dropped; these four values are enough to tell which
        // construction and window the dialog was set up for.
        Prepared.push_back({style, profSys, colorId, mat});
    }
    void LoadGlassDescr(const TGlassDescr &descr) override { Loaded.push_back(descr.IdGlass); }
    bool Execute() override { return Accept; }
    void GetGlassDescr(TGlassDescr &descr) override
    {
        // The layers and the bead colour come from the choice, but the ids of the glass and of its
        // bead stay the caller's. That is why one opening's glass id can end up on several
        // openings.
        const TGlassDescr keep = descr;
        descr = Choice;
        descr.IdGlass = keep.IdGlass;
        descr.IdShtp = keep.IdShtp;
        descr.IdShtpRes = keep.IdShtpRes;
    }

    struct Setup {
        int32_t Style, ProfSys, ColorId, Mat;
    };
    std::vector<Setup> Prepared;
    std::vector<int32_t> Loaded; // the glass ids loaded
    // A 6-16-6 unit, 28 mm thick, unless a test puts in another choice.
    TGlassDescr Choice = Unit(6);
    bool Accept = true;
};

class GlassDialogs final : public TDesignDialogs {
public:
    TGlassChoiceDialog *GlassDialog() override { return &Glass; }
    std::optional<TBeadColorChoice> ChooseBeadColor(const TBeadColorSetup &setup) override
    {
        // The setup is noted before the answer, so a cancelled dialog counts as asked too.
        BeadSetups.push_back(setup);
        return BeadChoice;
    }
    void ShowReminders(int32_t linkType, int32_t id) override { Reminders.push_back({linkType, id}); }
    void GlassOrderReport(const QList<TGlassOrderEntry> &entries, const QString &) override
    {
        Orders.push_back(entries);
    }
    void BeadListReport(int32_t orderId, const QString &number) override
    {
        // The order id and number are joined by a space, as in "1 12-3".
        BeadLists << QString("%1 %2").arg(orderId).arg(number);
    }

    // Whether any dialog or report was asked for.
    bool Untouched() const
    {
        return Glass.Prepared.empty() && BeadSetups.empty() && Reminders.empty() && Orders.empty() &&
               BeadLists.isEmpty();
    }

    FakeGlassDialog Glass;
    std::vector<TBeadColorSetup> BeadSetups;
    // Left empty, it plays a dialog that the user cancelled.
    std::optional<TBeadColorChoice> BeadChoice;
    // Pairs of link type and id, in the order of the calls.
    std::vector<std::pair<int32_t, int32_t>> Reminders;
    // One list of entries for each report asked for.
    std::vector<QList<TGlassOrderEntry>> Orders;
    QStringList BeadLists;
};

// The main window: it keeps the remembered glass, counts the menu refreshes asked for and lists the
// window.
class GlassMainWindow final : public DesignMainWindow {
public:
    void RememberGlass(const TGlassDescr &descr) override { Remembered.push_back(descr); }
    void StartGlassMenuUpdate() override { ++MenuRefreshes; }
    QList<QObject *> PositionWindows() override { return Windows; }

    std::vector<TGlassDescr> Remembered;
    int MenuRefreshes = 0;
    QList<QObject *> Windows;
};

// A position window with two constructions: one of profile system 1 split by a mullion into two
// openings (left, right), one of profile system 7 with a single opening; each opening with a
// glass of its own.
struct GlassCommandsTest : testing::Test {
    GlassCommandsTest()
    {
        // The lookups go into the global modules before the window and the constructions are made,
        // so that both find them from the start.
        Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TDesignParams params;
        // These three values come back in the expectations: material 1 is looked up as not wooden,
        // style 4 goes to the dialog and to the bead lookup, and colour 12 serves an opening taken
        // from the menu.
        params.Mat = 1;
        params.IdShtpStyle = 4;
        params.IdClr = 12;
        Window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
        Main.Windows = {Window.get()};
        auto first = TMainFrame::CreateFromContour(1200, 1000, 1, 0, 0, 1, nullptr, 1, 21, TGlassDescr{}, 1);
        // The second construction starts at x 1500 and is 600 wide, so its opening is centred near
        // 1800.
        auto second = TMainFrame::CreateFromContour(600, 1000, 1, 1500, 0, 1, nullptr, 7, 22, TGlassDescr{}, 1);
        // The plain pointers are taken before ownership moves to the block manager, which keeps
        // the constructions alive from then on.
        First = first.get();
        Second = second.get();
        for (auto *frame : {First, Second}) {
            frame->FurDM = &Hardware;
            frame->OwnerForm = Window.get();
        }
        Window->BlockManager->AddFrame(std::move(first));
        Window->BlockManager->AddFrame(std::move(second));
        const auto [top, bottom, left, right] = SidesOf(*First);
        // The mullion at x 600 halves the first construction, which puts the centres of its
        // openings near 300 and 900.
        AddImpostBetween(*First, top, bottom, {600, top->b.Y}, {600, bottom->b.Y});
        // The two openings exist only once the planes have been rebuilt around the new mullion, so
        // the lookups by position must follow this step.
        First->RebuildPlanes();
        Second->RebuildPlanes();
        Left = PlaneAt(First, 300);
        Right = PlaneAt(First, 900);
        Single = PlaneAt(Second, 1800);
        // Three different glasses, so that a test can tell which opening a value came from and
        // which openings were left alone.
        Left->SetGlassDescr(Unit(4, 501));
        Right->SetGlassDescr(Unit(5, 502));
        Single->SetGlassDescr(Filling(30));
        // The flags are cleared last, after the building steps, so that a set flag in a test comes
        // from the command under test.
        First->Modified = Second->Modified = 0;
        Window->Modified = 0;
    }
    ~GlassCommandsTest() override
    {
        // The window goes while the lookups can still be reached; the globals are then cleared
        // because they point at members of this fixture.
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }

    // The opening of the construction around x.
    static TPlane *PlaneAt(TMainFrame *frame, double x)
    {
        for (TPlane *plane : frame->Planes) {
            const TGeoPoint c = plane->GetBoxCentre();
            // The box centre must lie less than 150 from x: 300 takes centres between 150 and 450
            // and so leaves out the right opening near 900. Planes without exactly four corners
            // are passed over, and no match gives null.
            if (std::abs(double(c.X) - x) < 150 && plane->Vertices.size() == 4)
                return plane;
        }
        return nullptr;
    }
    // The opening the menu was called on, which the commands use when nothing is selected.
    void Tag(TPlane *plane) { Window->FPopupMenu1->Tag = plane; }

    GlassMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlassDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *First = nullptr;
    TMainFrame *Second = nullptr;
    TPlane *Left = nullptr;
    TPlane *Right = nullptr;
    TPlane *Single = nullptr;
};

} // namespace

TEST_F(GlassCommandsTest, SelectedOpeningsAllTakeTheChoiceOnTheFirstOnesGlassAndBead)
{
    ASSERT_TRUE(Left && Right && Single);
    // The order matters: the right opening comes first, so its glass id 502 and its construction's
    // system 1 are to reach the other two.
    Window->Selection = {Right, Single, Left};
    Dialogs.Glass.Choice = Unit(6);
    Dialogs.Glass.Choice.IdShtpClr = 33;
    // Emptied so that entries found at the end can only come from a new listing.
    Window->GlassItems.clear();

    Window->N17Click();

    // The dialog serves the first opening: its construction's system and colour.
    ASSERT_EQ(Dialogs.Glass.Prepared.size(), 1u);
    EXPECT_EQ(Dialogs.Glass.Prepared[0].ProfSys, 1);
    EXPECT_EQ(Dialogs.Glass.Prepared[0].ColorId, First->FrameColorId);
    EXPECT_EQ(Dialogs.Glass.Prepared[0].Style, 4);
    EXPECT_EQ(Dialogs.Glass.Loaded, std::vector<int32_t>{502});
    for (TPlane *plane : {Right, Single, Left}) {
        const TGlassDescr *glass = plane->GetGlassDescr();
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->IdGlass, 502) << "the first opening's unit";
        EXPECT_EQ(glass->GlsSz[0], 6);
        EXPECT_EQ(glass->IdShtpClr, 33);
        // The bead follows the thickness of 6-16-6: the fake lookup answers 28 with bead 1028 and
        // reserve 2028.
        EXPECT_EQ(glass->IdShtp, 1028);
        EXPECT_EQ(glass->IdShtpRes, 2028);
    }
    // One lookup for each selected opening, though the dialog was shown once.
    ASSERT_EQ(Hardware.BeadCalls.size(), 3u);
    for (const auto &call : Hardware.BeadCalls) {
        EXPECT_EQ(call.ProfSys, 1) << "the first construction's system, also for the second construction";
        EXPECT_EQ(call.Thickness, 28);
        EXPECT_EQ(call.Style, 4);
        EXPECT_TRUE(call.NotWooden);
        EXPECT_EQ(call.ColorId, 33);
    }
    EXPECT_EQ(Window->IdShtp, 1028);
    EXPECT_EQ(Window->IdShtpRes, 2028);
    // The glass is remembered once for each opening, while the log entry and the menu refresh come
    // once for the whole command.
    ASSERT_EQ(Main.Remembered.size(), 3u);
    EXPECT_EQ(Main.Remembered.back().IdShtp, 1028);
    EXPECT_EQ(Main.Log, QStringList{"Произошло изменение стекла"});
    EXPECT_EQ(Main.MenuRefreshes, 1);
    EXPECT_TRUE(First->Modified);
    EXPECT_TRUE(Window->Modified);
    EXPECT_FALSE(Window->GlassItems.empty()) << "the order's windows list their glass again";
}

// A filling without chambers cannot carry glazing bars: the openings given one lose their
// layout, those given a glass unit keep it; the dialog itself removes nothing.
TEST_F(GlassCommandsTest, OpeningsGivenAFillingWithoutChambersLoseTheirGlazingBars)
{
    struct Case {
        const char *name;
        int32_t packType;
        bool kept;
    } cases[] = {{"one chamber", 1, true}, {"single glass", 0, false}, {"no glass unit", -2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts with a layout in both openings, since an earlier round may have
        // removed the left one.
        First->Shpros.clear();
        for (double x : {300.0, 900.0}) {
            auto set = std::make_unique<TShpros>();
            set->Scale = 1;
            // An upright bar at x 300 lies inside the left opening and one at 900 inside the
            // right, so each opening finds a layout of its own.
            set->Segms->AddStraightAt({x, 300}, {x, 700});
            First->Shpros.append(std::move(set));
        }
        ASSERT_TRUE(Left->FindMuntinSet() && Right->FindMuntinSet());
        Dialogs.Glass.Choice = Unit(6);
        Dialogs.Glass.Choice.PckTp = c.packType;
        Window->Selection = {Left};
        Window->N17Click();
        EXPECT_EQ(Left->FindMuntinSet() != nullptr, c.kept);
        EXPECT_TRUE(Right->FindMuntinSet()) << "an opening the command left alone";
        // At most the left opening's layout goes, so one of the two is left where it is not kept.
        EXPECT_EQ(First->Shpros.size(), c.kept ? 2 : 1);
    }
}

TEST_F(GlassCommandsTest, WithoutABeadTheOpeningKeepsItsGlassAndTheWindowItsParameters)
{
    struct Case {
        const char *name;
        bool selection;
    } cases[] = {{"menu opening", false}, {"selection", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        // A 7-16-7 unit is 30 mm thick, exactly the thickness for which the fake lookup is told to
        // have no bead.
        Dialogs.Glass.Choice = Unit(7);
        Hardware.NoBeadThickness = 30;
        // Values that no lookup here returns, so that an overwritten parameter would show.
        Window->IdShtp = 41;
        Window->IdShtpRes = 42;
        Window->GlassItems.clear();
        // The tag is set in both rounds; in the second one the selection stands beside it.
        Tag(Left);
        if (c.selection)
            Window->Selection = {Left, Right};
        else
            Window->Selection.clear();
        Window->N17Click();
        // There is one message even with two openings selected.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, NoBeadText);
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        EXPECT_EQ(Left->GetGlassDescr()->GlsSz[0], 4);
        EXPECT_EQ(Right->GetGlassDescr()->GlsSz[0], 5);
        EXPECT_EQ(Window->IdShtp, 41);
        EXPECT_EQ(Window->IdShtpRes, 42);
        EXPECT_FALSE(Window->Modified);
        EXPECT_FALSE(First->Modified);
        EXPECT_TRUE(Main.Remembered.empty());
        EXPECT_TRUE(Window->GlassItems.empty()) << "no list refresh after the error";
    }
}

TEST_F(GlassCommandsTest, TheBeadIsChosenByTheGlassThicknessAndTheMaterial)
{
    struct Case {
        const char *name;
        TGlassDescr choice;
        int32_t mat;
        int32_t thickness;
    } cases[] = {{"unit 4-16-4", Unit(4), 1, 24},
                 {"filling: its first thickness", Filling(32), 1, 32},
                 {"wooden window: no colour", Unit(6), 2, 28}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Hardware.BeadCalls.clear();
        // The material is taken from the window: with 2 the lookup must be asked for a wooden one.
        Window->Mat = c.mat;
        Dialogs.Glass.Choice = c.choice;
        Window->Selection.clear();
        Tag(Single);
        Window->N17Click();
        ASSERT_EQ(Hardware.BeadCalls.size(), 1u);
        EXPECT_EQ(Hardware.BeadCalls[0].Thickness, c.thickness);
        // System 7 belongs to the construction of the tagged opening.
        EXPECT_EQ(Hardware.BeadCalls[0].ProfSys, 7);
        EXPECT_EQ(Hardware.BeadCalls[0].NotWooden, c.mat == 1);
        // Bead and reserve ids are 1000 and 2000 plus the thickness: the 4-16-4 unit gives 1024
        // and 2024.
        EXPECT_EQ(Single->GetGlassDescr()->IdShtp, 1000 + c.thickness);
        EXPECT_EQ(Window->IdShtpRes, 2000 + c.thickness);
        EXPECT_TRUE(Second->Modified);
    }
    // The menu's opening is served with the window's colour.
    EXPECT_EQ(Dialogs.Glass.Prepared.back().ColorId, 12);
}

TEST_F(GlassCommandsTest, AnOrderEntryIsTheOpeningLessFiveMillimetresEachSide)
{
    // The sides are scaled to millimetres, lessened by 10 and cut: 500.3 at scale 2 is 1000.6,
    // then 990.6, then 990. A vertical first side is the height; otherwise it is the width, so the
    // slanting side from (0,0) to (300,400), 500 long, gives width 490.
    struct Case {
        const char *name;
        std::vector<TGeoPoint> corners;
        double scale;
        int32_t width, height;
    } cases[] = {{"first side vertical", {{0, 0}, {0, 1000}, {800, 1000}}, 1, 790, 990},
                 {"first side horizontal", {{0, 0}, {800, 0}, {800, 1000}}, 1, 790, 990},
                 {"cut toward zero", {{0, 0}, {0, 500.3}, {400.2, 500.3}}, 2, 790, 990},
                 {"slanting first side", {{0, 0}, {300, 400}, {300, 1000}}, 1, 490, 590}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainFrame frame;
        frame.Scale = c.scale;
        // The plane takes pointers to changeable points, so the corners are copied; the copy is
        // declared before the plane and outlives it.
        std::vector<TGeoPoint> corners = c.corners;
        TPlane plane(&frame, TProfileRecord{});
        for (TGeoPoint &corner : corners)
            plane.AddVertex(&corner, nullptr);
        const TGlassOrderEntry entry = TForm2::GlassOrderEntryOf(&plane);
        EXPECT_EQ(entry.Width, c.width);
        EXPECT_EQ(entry.Height, c.height);
        EXPECT_EQ(entry.Value, 0);
        EXPECT_EQ(entry.Count, 1);
    }
    // The sheet of the selection, in selection order, names the glass on the bars.
    Window->Selection = {Single, Left};
    Window->N45Click();
    ASSERT_EQ(Dialogs.Orders.size(), 1u);
    ASSERT_EQ(Dialogs.Orders[0].size(), 2);
    // Pointers are compared: the entry refers to the glass on the opening itself and not to a
    // copy.
    EXPECT_EQ(Dialogs.Orders[0][0].Descr, Single->GetGlassDescr());
    EXPECT_EQ(Dialogs.Orders[0][1].Descr, Left->GetGlassDescr());
}

TEST_F(GlassCommandsTest, TheBeadColourChangesTheGlassOnTheBarAndListsItAgain)
{
    Dialogs.BeadChoice = TBeadColorChoice{9, 55, 56};
    // Differs from the construction's system 1, to show that this dialog is set up with the
    // window's system.
    Window->IdProfSys = 3;
    TGlassDescr *glass = Left->GetGlassDescr();
    glass->IdShtpClr = 8;
    Window->GlassItems.clear();
    Tag(Left);
    Window->N51Click();
    ASSERT_EQ(Dialogs.BeadSetups.size(), 1u);
    EXPECT_EQ(Dialogs.BeadSetups[0].Color, 8);
    EXPECT_EQ(Dialogs.BeadSetups[0].ProfSys, 3);
    // 4-16-4 makes 24.
    EXPECT_EQ(Dialogs.BeadSetups[0].Thickness, 24);
    // The same object as before: the colour is changed in place and the glass is not replaced.
    EXPECT_EQ(Left->GetGlassDescr(), glass);
    EXPECT_EQ(glass->IdShtpClr, 9);
    EXPECT_EQ(glass->IdShtp, 55);
    EXPECT_EQ(glass->IdShtpRes, 56);
    EXPECT_EQ(Window->IdShtp, 55);
    EXPECT_EQ(Window->IdShtpRes, 56);
    ASSERT_EQ(Main.Remembered.size(), 1u);
    EXPECT_EQ(Main.Remembered[0].IdShtpClr, 9);
    EXPECT_FALSE(Window->GlassItems.empty());
    EXPECT_EQ(Main.MenuRefreshes, 1);
    EXPECT_TRUE(First->Modified);
    EXPECT_TRUE(Window->Modified);

    // Cancelled, or with a selection, nothing changes.
    Dialogs.BeadChoice.reset();
    Window->N51Click();
    Window->Selection = {Left};
    Window->N51Click();
    // The cancelled call still asked the dialog, which makes two; the call with a selection did
    // not get that far.
    EXPECT_EQ(Dialogs.BeadSetups.size(), 2u);
    EXPECT_EQ(Main.Remembered.size(), 1u);
}

TEST_F(GlassCommandsTest, AnExcludedBeadLeavesTheMaterialsUntilItIsIncludedAgain)
{
    const auto beadLines = [&] {
        double purchase = 0, sale = 0;
        int32_t glazed = 0;
        // The calculation refills the bead slot instead of adding to it, so repeated calls give
        // comparable counts. The three output values are of no interest here.
        First->CalcBeadsAndGaskets(purchase, sale, glazed, false);
        return First->Materials[TMainFrame::BeadSlot].size();
    };
    const size_t all = beadLines();
    ASSERT_GT(all, 0u);
    Tag(Left);
    Window->miShtpDisClick();
    EXPECT_TRUE(Left->IsBeadExcluded());
    EXPECT_TRUE(First->Modified);
    EXPECT_TRUE(Window->Modified);
    // The two openings are equal halves, so leaving out one bead removes half of the lines.
    EXPECT_EQ(beadLines(), all / 2);
    // Cleared so that including the bead again has to set the mark by itself.
    Window->Modified = 0;
    Window->miShtpEnClick();
    EXPECT_FALSE(Left->IsBeadExcluded());
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(beadLines(), all);
}

TEST_F(GlassCommandsTest, TheBeadListWaitsForTheSavedOrder)
{
    Main.Order = "12-3";
    {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        // Unsaved changes hold the list back: the message appears and no report is asked for.
        Window->Modified = 1;
        Window->ShtapikLstTBClick();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Сначала сохраните заказ!");
        EXPECT_TRUE(Dialogs.BeadLists.isEmpty());
    }
    Window->Modified = 0;
    Window->ShtapikLstTBClick();
    EXPECT_EQ(Dialogs.BeadLists, QStringList{"1 12-3"});
}

TEST_F(GlassCommandsTest, TheReminderNamesTheGlassUnit)
{
    Tag(Right);
    Window->N55Click();
    // Link type 3 goes with the id of the glass in the tagged opening.
    EXPECT_EQ(Dialogs.Reminders, (std::vector<std::pair<int32_t, int32_t>>{{3, 502}}));
}

TEST_F(GlassCommandsTest, CommandsOnAnotherElementDoNothing)
{
    TImpost *bar = First->Bars.first();
    const std::pair<const char *, std::function<void()>> commands[] = {{"N17", [&] { Window->N17Click(); }},
                                                                       {"N51", [&] { Window->N51Click(); }},
                                                                       {"N45", [&] { Window->N45Click(); }},
                                                                       {"N55", [&] { Window->N55Click(); }},
                                                                       {"miShtpDis", [&] { Window->miShtpDisClick(); }},
                                                                       {"miShtpEn", [&] { Window->miShtpEnClick(); }}};
    const TMenuTag tags[] = {TMenuTag{}, TMenuTag{bar}};
    // An answer is ready, so a bead colour command that ran by mistake would leave a trace instead
    // of looking cancelled.
    Dialogs.BeadChoice = TBeadColorChoice{9, 55, 56};
    // Twelve runs, six commands with an empty tag and with a bar as the tag. Nothing is reset
    // between them, because none may change anything.
    for (const auto &[name, run] : commands)
        for (const TMenuTag &tag : tags) {
            SCOPED_TRACE(name);
            vh::ui::ScriptedUi ui;
            Window->FPopupMenu1->Tag = tag;
            run();
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_FALSE(Window->Modified);
            EXPECT_FALSE(First->Modified);
            EXPECT_TRUE(Main.Remembered.empty());
            EXPECT_TRUE(Dialogs.Untouched());
        }
}
