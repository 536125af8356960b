#include "designer/core/SystemParams.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/PriceTestSupport.h"

#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using TimerFrame = PricedTree<FakeHardwareLookup>;

// The flags of each bar: milling "C" 8 and "M" 2, slanted or arc bars 4 where the system
// parameters count them, and lengths out of the range of the bar's kind 1 (a limit itself is
// within range; decorative bars have no range).
TEST(MainFrameRecalcTimer, NonStandardFlagsOfTheBars)
{
    ParamScope boxMin(LN_BOX_MIN, 300), boxMax(LN_BOX_MAX, 3000);
    ParamScope trnMin(LN_TRN_MIN, 250), trnMax(LN_TRN_MAX, 2500);
    ParamScope impMin(LN_IMP_MIN, 100), impMax(LN_IMP_MAX, 2000);
    ParamScope kos(NS_KOS, uint8_t(1)), arc(NS_ARC, uint8_t(0));
    struct Case {
        const char *Name;
        TBarKind Kind;
        double Length;
        std::function<void(TImpost &)> Set;
        int32_t Flags;
    } cases[] = {
        {"impost at the maximum", TBarKind::Impost, 2000, {}, 0},
        {"impost a millimetre longer", TBarKind::Impost, 2001, {}, 1},
        {"impost at the minimum", TBarKind::Impost, 100, {}, 0},
        {"impost shorter", TBarKind::Impost, 99.9, {}, 1},
        {"decorative impost longer", TBarKind::Impost, 2001, [](TImpost &b) { b.IsDecor = 1; }, 0},
        {"sash bar over its maximum", TBarKind::SashBar, 2501, {}, 1},
        {"sash bar within", TBarKind::SashBar, 2400, {}, 0},
        {"frame bar within", TBarKind::FrameBar, 2900, {}, 0},
        {"door frame bar under its minimum", TBarKind::DoorFrameBar, 299, {}, 1},
        {"milling C", TBarKind::Impost, 500, [](TImpost &b) { b.Prof.NotMilled = 0, b.Prof.MilledC = 1; }, 8},
        {"milling M", TBarKind::Impost, 500, [](TImpost &b) { b.Prof.NotMilled = 0; }, 2},
        {"no profile loaded", TBarKind::Impost, 500, [](TImpost &b) { b.Prof = {}; }, 0},
        {"slanted", TBarKind::Impost, 500, [](TImpost &b) { b.PosFlags = 0; }, 4},
        {"arc, arcs not counted", TBarKind::Impost, 500, [](TImpost &b) { b.Shape = TBarShape::Arc; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TimerFrame f;
        TImpost *bar = AddPricedBar(f.Root, c.Kind, 101, c.Length);
        if (c.Set)
            c.Set(*bar);
        int32_t flags = 0;
        f.Root.GetNonStandardFlags(flags);
        EXPECT_EQ(flags, c.Flags);
    }
    ParamScope arcs(NS_ARC, uint8_t(1));
    TimerFrame f;
    TMainFrame *sash = AddPricedSash(f.Root);
    AddPricedBar(*sash, TBarKind::SashBar, 101, 500)->Shape = TBarShape::Arc;
    int32_t flags = 16;
    f.Root.GetNonStandardFlags(flags);
    EXPECT_EQ(flags, 16 | 4) << "the sash's arc bar, or-ed into the caller's value";
}

// The non-standard check box: forced on and disabled by milling or slanted bars (the manual
// choice forgotten); else, unless the user chose by hand, on for a painted PVC frame when the
// system asks for it or for a bar length out of range; enabled in both cases.
TEST(MainFrameRecalcTimer, NonStandardCheckBox)
{
    ParamScope impMax(LN_IMP_MAX, 2000);
    struct Case {
        const char *Name;
        double Length;
        bool Milled, Manual;
        const char *Paint;
        uint8_t PaintedIsNonStandard;
        std::optional<bool> Checked;
        bool Enabled;
    } cases[] = {
        {"milled", 500, true, true, "", 0, true, false},
        {"plain", 500, false, false, "", 1, false, true},
        {"painted, counted", 500, false, false, "RAL 9016@@", 1, true, true},
        {"painted, not counted", 500, false, false, "RAL 9016@@", 0, false, true},
        {"unpainted text", 500, false, false, "@@", 1, false, true},
        {"too long", 2500, false, false, "", 0, true, true},
        {"too long, chosen by hand", 2500, false, true, "", 0, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ParamScope krs(NSTND_KRS, c.PaintedIsNonStandard);
        TimerFrame f;
        TImpost *bar = AddPricedBar(f.Root, TBarKind::Impost, 101, c.Length);
        if (c.Milled)
            bar->Prof.NotMilled = 0;
        f.Root.PaintText = QString::fromUtf8(c.Paint);
        f.Show();
        f.Window.ManualNonStandard = c.Manual ? 1 : 0;
        f.Root.OnRecalcTimer();
        EXPECT_EQ(f.Window.NonStdChecked, c.Checked);
        EXPECT_EQ(f.Window.NonStdEnabled, c.Enabled);
        EXPECT_EQ(f.Window.ManualNonStandard, c.Milled ? 0 : c.Manual);
        EXPECT_EQ(f.Window.HandlersSuppressed, 0);
        EXPECT_EQ(f.Root.NonStdFlags, (c.Milled ? 2 : 0) | (c.Length > 2000 ? 1 : 0));
    }
}

// A timer that finds the token taken tries again 500 ms later, leaving the token and the window
// alone; one that cannot run at all stops.
TEST(MainFrameRecalcTimer, TakenTokenFiresAgainLater)
{
    TimerFrame f;
    f.Show();
    f.Main.TokenFree = false;
    f.Root.Modified = 1;
    f.Root.OnRecalcTimer();
    EXPECT_TRUE(f.Root.RecalcTimer->isActive());
    EXPECT_EQ(f.Root.RecalcTimer->interval(), 500);
    EXPECT_FALSE(f.Main.TokenFree) << "the holder gives it back";
    EXPECT_EQ(f.Window.BlockRefreshes, 0);
    EXPECT_EQ(f.Root.Modified, 1);

    struct Case {
        const char *Name;
        std::function<void(TimerFrame &)> Set;
    } stops[] = {
        {"drawing failed", [](TimerFrame &t) { t.Root.DrawFailed = 1; }},
        {"no window", [](TimerFrame &t) { t.Root.OwnerForm = nullptr; }},
        {"decor layout", [](TimerFrame &t) { t.Window.EditMode = TEditMode::DecorLayout; }},
    };
    for (const Case &c : stops) {
        SCOPED_TRACE(c.Name);
        TimerFrame t;
        t.Show();
        c.Set(t);
        t.Root.RecalcTimer->start();
        t.Root.OnRecalcTimer();
        EXPECT_FALSE(t.Root.RecalcTimer->isActive());
        EXPECT_TRUE(t.Main.TokenFree);
        EXPECT_EQ(t.Window.BlockRefreshes, 0);
    }
}

// A run takes the token and gives it back, stops the timer and refreshes the window; when a step
// throws, the token still comes back and the exception goes on to the caller.
TEST(MainFrameRecalcTimer, TheTokenComesBackAfterARunAndAfterAThrow)
{
    TimerFrame f;
    f.Show();
    f.Window.Loading = 1;
    f.Root.Modified = 1;
    f.Root.RecalcTimer->start();
    f.Root.OnRecalcTimer();
    EXPECT_TRUE(f.Main.TokenFree);
    EXPECT_FALSE(f.Root.RecalcTimer->isActive());
    EXPECT_EQ(f.Root.Modified, 0);
    EXPECT_EQ(f.Window.BlockRefreshes, 1);
    EXPECT_EQ(f.Window.ListsShown, 1);
    EXPECT_EQ(f.Window.Loading, 0);
    EXPECT_EQ(f.Window.BlockFlags, 1);

    f.Window.ThrowOnRefresh = true;
    f.Root.RecalcTimer->start();
    EXPECT_THROW(f.Root.OnRecalcTimer(), std::runtime_error);
    EXPECT_TRUE(f.Main.TokenFree);
    EXPECT_FALSE(f.Root.RecalcTimer->isActive());
}

// Fired by its timer, a recalculation that throws shows the exception box and the program goes
// on, the token given back.
TEST(MainFrameRecalcTimer, AThrowOfTheFiredTimerReachesTheExceptionBox)
{
    TimerFrame f;
    f.Show();
    f.Window.ThrowOnRefresh = true;
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    f.Root.RecalcTimer->setInterval(0);
    f.Root.RecalcTimer->start();
    QDeadlineTimer deadline(10000);
    while (ui.messages().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("block lost"));
    EXPECT_TRUE(f.Main.TokenFree);
    EXPECT_FALSE(f.Root.RecalcTimer->isActive());
}

// The position's items: a frame without a bottom edge loses its sub-profile, whose item is priced
// for a bottom length of 0, and with one keeps it at the bottom's length; the vent valves' items
// take the position quantity.
TEST(MainFrameRecalcTimer, SubProfileAndValveItems)
{
    TGeoPoint corners[] = {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}; // outlive the frame's openings
    TimerFrame f;
    f.Show();
    f.Window.Count = 4;
    f.Root.SubProfItemId = 9;
    f.Root.SubProf.ID = 300;
    f.Root.VentValves.append(std::make_unique<TVentValve>(nullptr, vh::gdi::TRect{}))->DopId = 12;
    f.Root.OnRecalcTimer();
    EXPECT_FALSE(f.Root.HasBottomEdge());
    EXPECT_EQ(f.Window.SubProfileDeleted, std::vector<TMainFrame *>{&f.Root});
    EXPECT_EQ(f.Window.SubProfileUnchecks, 1);
    EXPECT_EQ(f.Items.SubProfilesPriced, (std::vector<std::pair<int32_t, int32_t>>{{300, 0}}));
    ASSERT_EQ(f.Items.Updates.size(), 1u);
    EXPECT_EQ(f.Items.Updates[0], (PricingItems::Update{9, 4, 40, 20, 0, 0}));
    EXPECT_EQ(f.Items.Counts, (std::vector<std::pair<int32_t, int32_t>>{{12, 4}}));

    // With a bottom edge the sub-profile stays and is priced for its length.
    auto outer = std::make_unique<TPlane>(&f.Root, TProfileRecord{});
    for (TGeoPoint &corner : corners)
        outer->AddVertex(&corner, nullptr);
    f.Root.OuterPlanes.append(std::move(outer));
    f.Root.Scale = 1;
    f.Items.Updates.clear();
    f.Root.OnRecalcTimer();
    EXPECT_TRUE(f.Root.HasBottomEdge());
    EXPECT_EQ(f.Window.SubProfileDeleted.size(), 1u);
    ASSERT_EQ(f.Items.Updates.size(), 1u);
    EXPECT_EQ(f.Items.Updates[0], (PricingItems::Update{9, 4, 1040, 520, 1000, 0}));
}

// The article text: with SHOW_ART 1 each kind's articles once, comma-separated, imposts, sash
// bars and other bars joined by blanks (a line with a blank wrapped in blanks, its blanks
// doubled), and the window redrawn; with SHOW_ART 0 the block text stays.
TEST(MainFrameRecalcTimer, ArticleTextOfTheBlock)
{
    for (const int32_t showArt : {0, 1}) {
        SCOPED_TRACE(showArt);
        ParamScope show(SHOW_ART, showArt);
        TimerFrame f;
        f.Lookup.Articles = {{1, "A1"}, {2, "A2"}, {3, "C1"}, {4, "B1"}};
        for (auto [kind, prof] :
             {std::pair{TBarKind::Impost, 1}, std::pair{TBarKind::Impost, 2}, std::pair{TBarKind::SashBar, 4},
              std::pair{TBarKind::FrameBar, 3}, std::pair{TBarKind::Impost, 1}})
            AddPricedBar(f.Root, kind, prof, 500);
        TMainFrame *sash = AddPricedSash(f.Root);
        AddPricedBar(*sash, TBarKind::SashBar, 4, 500);
        AddPricedBar(*sash, TBarKind::Impost, 2, 500);
        f.Show();
        f.Root.BlockText = QStringLiteral("прежний");
        f.Root.OnRecalcTimer();
        EXPECT_EQ(f.Root.BlockText, showArt ? QStringLiteral("имп=A1,A2 ств=B1 рам=C1") : QStringLiteral("прежний"));
        EXPECT_EQ(f.Window.Redraws, showArt);
    }
    ParamScope show(SHOW_ART, 1);
    TimerFrame f;
    f.Lookup.Articles = {{1, "A1"}, {4, "B 1"}};
    TMainFrame *sash = AddPricedSash(f.Root);
    AddPricedBar(*sash, TBarKind::SashBar, 4, 500);
    AddPricedBar(f.Root, TBarKind::Impost, 1, 500);
    f.Show();
    f.Root.OnRecalcTimer();
    EXPECT_EQ(f.Root.BlockText, QStringLiteral("имп=A1  ств=B  1 "));
}
