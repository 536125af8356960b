// The vent valve commands of the bar menu and the valves' lines among the additional items.
#include "designer/core/StartupFlags.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString OverlapText =
    QStringLiteral("Такой вентиляционный клапан не может быть размещен. Он перекрывает другие клапаны");
const QString NotListedText = QStringLiteral("Такой вентиляционный клапан не найден в списке допов");

// The valve dialog: records what it was set up with and answers the choice, none for Cancel.
class ValveDialogs final : public TDesignDialogs {
public:
    std::optional<TVentValveChoice> ChooseVentValve(QWidget *, const TVentValveSetup &setup) override
    {
        Setups.push_back(setup);
        return Answer;
    }
    std::vector<TVentValveSetup> Setups;
    std::optional<TVentValveChoice> Answer;
};

// A 400 × 20 mm valve of profile 930, white, with the alignment and the centre's distance.
TVentValveChoice Valve(TValveAlign align = TValveAlign::Centre, int32_t offset = 0, double length = 400)
{
    return {.ProfileId = 930,
            .Length = length,
            .Width = 20,
            .CostProd = 525,
            .CostZkup = 350,
            .ColorText = QStringLiteral("Белый"),
            .ProfileText = QStringLiteral("Клапан приточный 400"),
            .Align = align,
            .Offset = offset};
}

TImpost *Lowest(const TMainFrame *frame)
{
    return *std::max_element(frame->Bars.begin(), frame->Bars.end(),
                             [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
}

// A window with one 1000 × 800 construction, 1 mm a unit, its additional items in a fake list.
// The bottom bar's inner side, along which its valves are measured, is 880 mm long.
struct VentValvesTest : testing::Test {
    VentValvesTest()
    {
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Window->PosNumber = 3;
        Window->CSpinEdit1->setValue(2);
        Frame = AddRectangle(*Window);
    }
    ~VentValvesTest() override
    {
        Window.reset();
        VentValveRestricted = true;
    }
    // Opens the bar menu on the bar, on the valve of that index (-1: none), and runs the command.
    void Run(TImpost *bar, int valve, void (TForm2::*command)())
    {
        Window->FPopupMenu1->Tag = bar;
        Window->FPopupMenu1->Item(QStringLiteral("VentValveMI"))->setData(valve);
        ((*Window).*command)();
    }
    void Add(TImpost *bar, const TVentValveChoice &choice)
    {
        Dialogs.Answer = choice;
        Run(bar, -1, &TForm2::VentValveMIClick);
    }
    int Rows() const { return Dops.DopInf.recordCount(); }
    int32_t RowValue(int32_t locId, const char *field)
    {
        EXPECT_TRUE(Dops.DopInf.locate(QStringLiteral("LOC_ID"), locId));
        return Dops.DopInf.fieldByName(QLatin1String(field)).asInteger();
    }

    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    GlobalModules Modules{Profiles.Lookup, Hardware};
    FakeSelDops Dops;
    ValveDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
};

} // namespace

// A new valve on the bottom bar: the dialog offered the bar's inner side, the valve stands centred
// and its line carries what the order needs of it; the valve keeps the line's LOC_ID.
TEST_F(VentValvesTest, AddingWritesTheValveAndItsLine)
{
    TImpost *bottom = Lowest(Frame);
    Add(bottom, Valve());

    ASSERT_EQ(Dialogs.Setups.size(), 1u);
    const TVentValveSetup &setup = Dialogs.Setups[0];
    EXPECT_FALSE(setup.OnSash);
    EXPECT_EQ(setup.AvailableLength, 880);
    EXPECT_TRUE(setup.Horizontal);
    EXPECT_EQ(setup.BarProfId, bottom->ProfId);
    EXPECT_EQ(setup.ProfileId, -1);

    ASSERT_EQ(Frame->VentValves.size(), 1);
    TVentValve *valve = Frame->VentValves[0];
    EXPECT_EQ(valve->GetImpost(), bottom);
    EXPECT_EQ(valve->ProfId, 930);
    const vh::gdi::TRect r = valve->GetRect();
    EXPECT_EQ(r.Right - r.Left, 400);
    EXPECT_EQ((r.Left + r.Right) / 2, int(bottom->Mid.X)) << "centred on the bar";

    ASSERT_EQ(Rows(), 1);
    const int32_t locId = valve->GetDopId();
    EXPECT_GT(locId, 0);
    const vh::db::MemDataSet &row = Dops.DopInf;
    EXPECT_EQ(RowValue(locId, "CNT"), 2);
    EXPECT_EQ(RowValue(locId, "CNT_SUMM"), 2);
    EXPECT_EQ(RowValue(locId, "ID"), 930);
    EXPECT_EQ(RowValue(locId, "W"), 20);
    EXPECT_EQ(RowValue(locId, "L"), 400);
    EXPECT_EQ(RowValue(locId, "POS"), 3);
    EXPECT_EQ(RowValue(locId, "UNITS"), 1);
    EXPECT_EQ(RowValue(locId, "VENT_VALVE_INSTALLED_PROFILE_ID"), Frame->Bars.indexOf(bottom));
    EXPECT_EQ(RowValue(locId, "VENT_VALVE_FROM"), 0);
    EXPECT_EQ(RowValue(locId, "VENT_VALVE_TRNS"), 0);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("COST_PROD")).asFloat(), 525);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("COST_ZCUP")).asFloat(), 350);
    EXPECT_EQ(row.fieldByName(QStringLiteral("PURP")).asString(), "VEVA");
    EXPECT_EQ(row.fieldByName(QStringLiteral("GROUP")).asString(), "Группа VEVA");
    EXPECT_EQ(row.fieldByName(QStringLiteral("DESCR")).asString(), "Клапан приточный 400");
    EXPECT_EQ(row.fieldByName(QStringLiteral("CHARACT")).asString(), "Клапан приточный 400");
    EXPECT_EQ(row.fieldByName(QStringLiteral("COLOR")).asString(), "Белый");
    EXPECT_TRUE(Window->Modified);

    Dialogs.Answer.reset();
    Run(bottom, -1, &TForm2::VentValveMIClick);
    EXPECT_EQ(Frame->VentValves.size(), 1) << "Cancel changes nothing";
    EXPECT_EQ(Rows(), 1);
}

// The start offset d of the line: the centre's distance less half the valve from the start, or
// the span less it from the end; never 0 for a measured valve, 0 for a centred one.
TEST_F(VentValvesTest, StartOffsetOfTheLine)
{
    const struct {
        const char *name;
        TValveAlign align;
        int32_t offset;
        int32_t from;
    } cases[] = {
        {"centred", TValveAlign::Centre, 0, 0},
        {"300 from the start", TValveAlign::FromStart, 300, 100},
        {"200 from the start: would be 0", TValveAlign::FromStart, 200, 1},
        {"300 from the end", TValveAlign::FromEnd, 300, 380},
        {"800 from the end: would be below 1", TValveAlign::FromEnd, 800, 1},
    };
    VentValveRestricted = false; // valves near the corners; the placement rule has its own tests
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->VentValves.clear();
        Add(Lowest(Frame), Valve(c.align, c.offset));
        ASSERT_EQ(Frame->VentValves.size(), 1);
        EXPECT_EQ(RowValue(Frame->VentValves[0]->GetDopId(), "VENT_VALVE_FROM"), c.from);
        EXPECT_DOUBLE_EQ(Frame->VentValves[0]->Offset, c.from);
    }
}

// An edit starts from the valve's profile and place (from the end when its centre lies past the
// middle), moves the valve and rewrites its line; an edit that would overlap another valve is
// refused and leaves the valve, its rectangle and its line as they were.
TEST_F(VentValvesTest, EditingMovesTheValveOrLeavesItWhenRefused)
{
    TImpost *bottom = Lowest(Frame);
    Add(bottom, Valve(TValveAlign::FromStart, 250, 300)); // 100 .. 400 along the side
    Add(bottom, Valve(TValveAlign::FromEnd, 250, 300));   // 480 .. 780
    ASSERT_EQ(Frame->VentValves.size(), 2);
    TVentValve *second = Frame->VentValves[1];
    const int32_t locId = second->GetDopId();

    Dialogs.Answer = Valve(TValveAlign::FromEnd, 300, 300);
    Run(bottom, 1, &TForm2::VentValveMIClick);
    const TVentValveSetup &setup = Dialogs.Setups.back();
    EXPECT_EQ(setup.ProfileId, 930);
    EXPECT_EQ(setup.Align, TValveAlign::FromEnd);
    EXPECT_EQ(setup.Offset, 250);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(second->GetDopId(), locId) << "the same line";
    EXPECT_EQ(RowValue(locId, "VENT_VALVE_FROM"), 430);
    const vh::gdi::TRect moved = second->GetRect();
    EXPECT_EQ(moved.Right - moved.Left, 300);

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    Dialogs.Answer = Valve(TValveAlign::FromStart, 300, 300); // 150 .. 450
    Run(bottom, 1, &TForm2::VentValveMIClick);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, OverlapText);
    ASSERT_EQ(Frame->VentValves.size(), 2) << "the refused valve stays";
    EXPECT_EQ(Frame->VentValves[1], second);
    EXPECT_EQ(second->GetRect(), moved);
    EXPECT_DOUBLE_EQ(second->Offset, 430);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(RowValue(locId, "VENT_VALVE_FROM"), 430);
    EXPECT_EQ(Dops.DopInf.state(), vh::db::DataSetState::Browse) << "nothing left pending";
}

// A new valve over another one is refused without a line; a placement the rule refuses leaves
// nothing either, unless the designer runs with free placement.
TEST_F(VentValvesTest, RefusedNewValvesLeaveNoLine)
{
    TImpost *bottom = Lowest(Frame);
    Add(bottom, Valve());
    {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        Add(bottom, Valve(TValveAlign::FromStart, 400));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, OverlapText);
    }
    EXPECT_EQ(Frame->VentValves.size(), 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Dops.DopInf.state(), vh::db::DataSetState::Browse);

    Frame->VentValves.clear();
    Dops.DopInf.first();
    Dops.DopInf.deleteRecord();
    // Longer than the bar's side: the rule refuses it.
    {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        Add(bottom, Valve(TValveAlign::FromStart, 451, 900));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("ВНИМАНИЕ! Запрещается")));
    }
    EXPECT_TRUE(Frame->VentValves.isEmpty());
    EXPECT_EQ(Rows(), 0);
    VentValveRestricted = false;
    Add(bottom, Valve(TValveAlign::FromStart, 451, 900));
    EXPECT_EQ(Frame->VentValves.size(), 1) << "free placement";
    EXPECT_EQ(Rows(), 1);
}

// A valve whose line is gone cannot be edited; deleting it asks first and removes the valve and
// its line, or the valve alone with the error when the line is gone.
TEST_F(VentValvesTest, MissingLinesAndDeletion)
{
    TImpost *bottom = Lowest(Frame);
    Add(bottom, Valve(TValveAlign::FromStart, 250, 300));
    Add(bottom, Valve(TValveAlign::FromEnd, 250, 300));
    ASSERT_EQ(Frame->VentValves.size(), 2);
    TVentValve *first = Frame->VentValves[0];
    const int32_t firstId = first->GetDopId();

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdNo);
    Run(bottom, 0, &TForm2::DeleteVentValveMIClick);
    EXPECT_EQ(Frame->VentValves.size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Удалить вентиляционный клапан?");

    ui.answer(vh::ui::IdYes);
    Run(bottom, 0, &TForm2::DeleteVentValveMIClick);
    EXPECT_EQ(Frame->VentValves.size(), 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_FALSE(Dops.DopInf.locate(QStringLiteral("LOC_ID"), firstId));
    EXPECT_EQ(Window->FPopupMenu1->Item(QStringLiteral("VentValveMI"))->data().toInt(), -1);

    Dops.DopInf.first();
    Dops.DopInf.deleteRecord();
    ui.answer(vh::ui::IdOk);
    Dialogs.Answer = Valve();
    Run(bottom, 0, &TForm2::VentValveMIClick);
    EXPECT_EQ(ui.messages().back().text, NotListedText);
    EXPECT_EQ(Rows(), 0) << "nothing appended";

    ui.answer(vh::ui::IdYes).answer(vh::ui::IdOk);
    Run(bottom, 0, &TForm2::DeleteVentValveMIClick);
    EXPECT_TRUE(Frame->VentValves.isEmpty()) << "the valve goes all the same";
    EXPECT_EQ(ui.messages().back().text, NotListedText);
}

// The menu of a sash bar lying on a frame bar puts the valve on the frame bar, measured along
// the sash's overlap edge, and the line names the sash by its running number plus 1.
TEST_F(VentValvesTest, ASashBarHandsTheValveToTheFrameBar)
{
    for (TPlane *plane : Frame->Planes)
        plane->Selected = 1;
    TMainFrame *sash = Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
    Frame->DeselectPlanesExcept(nullptr);
    ASSERT_TRUE(sash);
    TImpost *sashBottom = Lowest(sash);
    ASSERT_FALSE(sashBottom->ParentBars.isEmpty());
    TImpost *frameBar = sashBottom->ParentBars.front();

    VentValveRestricted = false; // the turn sash's handle does not matter here
    Add(sashBottom, Valve(TValveAlign::Centre, 0, 300));

    const TVentValveSetup &setup = Dialogs.Setups.back();
    EXPECT_TRUE(setup.OnSash);
    EXPECT_EQ(setup.AvailableLength,
              int32_t(std::fabs(sashBottom->OverlapB2.X - sashBottom->OverlapE1.X) * sashBottom->Scale));
    EXPECT_EQ(setup.BarProfId, frameBar->ProfId);
    ASSERT_EQ(Frame->VentValves.size(), 1);
    TVentValve *valve = Frame->VentValves[0];
    EXPECT_EQ(valve->GetImpost(), frameBar);
    EXPECT_EQ(valve->GetAlignImpost(), sashBottom);
    EXPECT_EQ(RowValue(valve->GetDopId(), "VENT_VALVE_TRNS"), 2);
    EXPECT_EQ(RowValue(valve->GetDopId(), "VENT_VALVE_INSTALLED_PROFILE_ID"), Frame->Bars.indexOf(frameBar));
}

// The bar menu's deletion entry exists, hidden until a valve is hit, and the valve menu has both
// entries.
TEST_F(VentValvesTest, MenuEntries)
{
    QAction *remove = Window->FPopupMenu1->Item(QStringLiteral("DeleteVentValveMI"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), "Удалить вентиляционный клапан");
    QStringList names;
    for (const QAction *action : Window->pmVentValve->actions())
        names << action->objectName();
    EXPECT_EQ(names, (QStringList{"VentValve2MI", "DeleteVentValve2MI"}));
}
