// The wooden frame's own flags: hand-set extension bars, non-standard production and the check
// of narrow impost shelves.
#include "designer/model/wood/WFrame.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Lines.h"
#include "designer/model/DebugLog.h"
#include "designer/model/price/NonStdFlags.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/PriceTestSupport.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

// A wooden frame of system 2 with a sash of its own, both on the fake reference data.
struct WoodFrameTree {
    // The lookups stand before Root because members are destroyed in reverse order: the frames
    // hold plain pointers to both, so the fakes must outlive them.
    FakeProfileLookup Lookup;
    FakeWoodLookup Wood;
    TWFrame Root;
    // Not an owner. It points at the sash held in Root.Sashes and is valid as long as that list
    // keeps it.
    TWFrame *Sash = nullptr;

    WoodFrameTree()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        Lookup.Profiles[101] = Profile(101, 78, 0, 0);
        auto sash = std::make_unique<TWFrame>();
        // The link to the root must be set by hand here; the manual flags of a sash are kept on
        // the frame it leads to.
        sash->ParentFrame = &Root;
        Sash = sash.get();
        for (TWFrame *f : {&Root, Sash}) {
            f->OVBase = &Lookup;
            f->WoodDM = &Wood;
            f->Scale = 1;
        }
        // Moving the unique_ptr hands over ownership but not the object, so the address taken into
        // Sash above stays good.
        Root.Sashes.append(std::move(sash));
    }
    // A wooden bar of that kind and stored length in the frame.
    TWImpost &Add(TMainFrame &frame, TBarKind kind, double length)
    {
        // Only an impost gets profile type 4. A sash bar is created with type 1 like a frame bar,
        // and its kind is then set by the next line.
        std::unique_ptr<TWImpost> bar = TWImpost::CreateByProfile(&frame, kind == TBarKind::Impost ? 4 : 1, 2, 0);
        bar->Kind = kind;
        bar->StoredLength = length;
        // Vertical by default, so that a bar counts as slanted only where a test sets the flags to
        // 0.
        bar->PosFlags = PosFlag::Vertical;
        TWImpost &made = *bar;
        // The list holds TImpost pointers, so the wooden bar is released and wrapped again as its
        // base. The reference was taken before the release and stays valid while the frame keeps
        // the bar.
        frame.Bars.append(std::unique_ptr<TImpost>(bar.release()));
        return made;
    }
};

} // namespace

TEST(WFrame, MaterialAndWoodKind)
{
    TWFrame frame;
    EXPECT_EQ(frame.GetMaterialCode(), 'W');
    EXPECT_EQ(frame.WoodKind(), TWoodKind::Wood);
    EXPECT_EQ(AsWoodenFrame(&frame), &frame);
    TMainFrame plain;
    EXPECT_EQ(AsWoodenFrame(&plain), nullptr);
}

// A sash writes and reads through its root: its own word stays 0 while both getters return the
// root's bits.
TEST(WFrame, ManualFlagsLiveOnTheRoot)
{
    WoodFrameTree t;
    t.Sash->SetManualFlags(TWFrame::ManualExtensionBars);
    EXPECT_EQ(t.Root.ManualFlags, 1);
    EXPECT_EQ(t.Sash->ManualFlags, 0);
    EXPECT_EQ(t.Sash->GetManualFlags(), 1);
    // The root already holds 1, so adding 4 gives 5. A plain assignment would leave 4 here.
    t.Root.SetManualFlags(4);
    EXPECT_EQ(t.Sash->GetManualFlags(), 5) << "bits are added";
    // Adding no bits would change nothing, so 0 has its own meaning: it resets the word for the
    // whole tree, even when it is set through a sash.
    t.Sash->SetManualFlags(0);
    EXPECT_EQ(t.Root.GetManualFlags(), 0) << "0 clears the word";
}

TEST(WFrame, NonStandardFlagsOfTheTree)
{
    // Each kind of bar has its own range: sash bars 500 to 3000, frame bars 300 to 3000, imposts
    // 200 to 3000. A 450 mm bar is therefore too short in a sash, though it would pass as a frame
    // bar.
    ParamScope<int32_t> trnMin(LN_TRN_MIN, 500), trnMax(LN_TRN_MAX, 3000), boxMin(LN_BOX_MIN, 300),
        boxMax(LN_BOX_MAX, 3000), impMin(LN_IMP_MIN, 200), impMax(LN_IMP_MAX, 3000);
    // Both switches are on, so the zeros expected for the arch and the slanted bar come from the
    // wooden frame and not from a check that is turned off.
    ParamScope<uint8_t> arcs(NS_ARC, 1), slanted(NS_KOS, 1);
    const struct {
        const char *Name;
        TBarKind Kind;
        double Length;
        bool InSash, Arc, Decor, Slanted;
        int32_t Flags;
    } cases[] = {
        {"a 450 mm sash bar below LN_TRN_MIN", TBarKind::SashBar, 450, true, false, false, false, 1},
        {"a 600 mm sash bar", TBarKind::SashBar, 600, true, false, false, false, 0},
        {"a short frame bar", TBarKind::FrameBar, 250, false, false, false, false, 1},
        {"a long impost", TBarKind::Impost, 3500, false, false, false, false, 1},
        {"a short decorative bar", TBarKind::Impost, 100, false, false, true, false, 0},
        {"an arch, counted by the system, is standard in wood", TBarKind::FrameBar, 1000, false, true, false, false, 0},
        {"so is a slanted bar", TBarKind::FrameBar, 1000, false, false, false, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new tree for each case, since a bar left over from the case before would add its own
        // flags.
        WoodFrameTree t;
        TWImpost &bar = t.Add(c.InSash ? static_cast<TMainFrame &>(*t.Sash) : t.Root, c.Kind, c.Length);
        // Keeps the milling flags out of the length cases; the block after the loop shows what a
        // milled profile adds.
        bar.Prof.NotMilled = 1;
        bar.IsDecor = c.Decor;
        if (c.Arc)
            bar.Shape = TBarShape::Arc;
        if (c.Slanted)
            bar.PosFlags = 0;
        int32_t flags = 0;
        // Asked of the root even when the bar is in the sash, so the first case also proves that
        // the sashes are visited.
        t.Root.GetNonStandardFlags(flags);
        EXPECT_EQ(flags, c.Flags);
    }

    WoodFrameTree t;
    // A length of 1000 lies within 300 to 3000, so nothing but the milling can set a flag.
    TWImpost &milled = t.Add(t.Root, TBarKind::FrameBar, 1000);
    milled.Prof.NotMilled = 0;
    milled.Prof.MilledC = 1;
    int32_t flags = 0;
    t.Root.GetNonStandardFlags(flags);
    EXPECT_EQ(flags, NonStdFlag::MilledC);
}

TEST(WFrame, NarrowImpostShelvesAreAskedAboutOneByOne)
{
    // Of the three widths below, 30 and 35 are under 40.5 and 60 is not, which makes two
    // questions.
    ParamScope<double> shelf(WD_IWIDTH, 40.5);
    // The separator is shared by the whole process, so the old one is kept and put back at the
    // end. The comma makes the limit read 40,5 in the question.
    const QChar separator = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator(',');
    WoodFrameTree t;
    for (double width : {30.0, 60.0, 35.0}) {
        TWImpost &impost = t.Add(t.Root, TBarKind::Impost, 800);
        impost.Prof.GABAR = width;
    }
    t.Add(t.Root, TBarKind::FrameBar, 800).Prof.GABAR = 20; // not an impost
    t.Add(*t.Sash, TBarKind::Impost, 800).Prof.GABAR = 20;  // sashes are not visited
    const QString question =
        QStringLiteral("В конструкции присутствуют импосты с шириной полки меньше 40,5.\nСохранить?");

    {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdYes).answer(vh::ui::IdYes);
        EXPECT_TRUE(t.Root.CheckImpostShelfWidth());
        ASSERT_EQ(ui.messages().size(), 2) << "once for each narrow impost";
        EXPECT_EQ(ui.messages()[0].text, question);
        EXPECT_EQ(ui.messages()[0].flags, 52);
        EXPECT_EQ(ui.messages()[1].text, question);
    }
    {
        vh::ui::ScriptedUi ui;
        // One answer is enough: the No to the 30 mm impost ends the check, and the 35 mm one is
        // not asked about.
        ui.answer(vh::ui::IdNo);
        EXPECT_FALSE(t.Root.CheckImpostShelfWidth());
        EXPECT_EQ(ui.messages().size(), 1) << "No stops at once";
    }
    {
        vh::ui::ScriptedUi ui;
        // In silent mode the check passes without a dialog, as if answered Yes. The flag is global
        // and is reset before the block ends.
        SilentMode = true;
        EXPECT_TRUE(t.Root.CheckImpostShelfWidth());
        SilentMode = false;
        EXPECT_TRUE(ui.messages().empty());
    }
    {
        // No shelf is narrower than 0, so an unset limit lets every impost through. The inner
        // scope hides the 40.5 for this block only.
        ParamScope<double> unset(WD_IWIDTH, 0);
        vh::ui::ScriptedUi ui;
        EXPECT_TRUE(t.Root.CheckImpostShelfWidth());
        EXPECT_TRUE(ui.messages().empty());
    }
    vh::text::setDecimalSeparator(separator);
}

// The timer's run chooses the millings (not while the frame is being built), logs the pass,
// clears the manual flags and goes on to the plain frame's recalculation, which without a window
// stops the timer.
TEST(WFrame, TimerRunWithAndWithoutTheLoadingFlag)
{
    for (const bool building : {false, true}) {
        SCOPED_TRACE(building);
        WoodFrameTree t;
        t.Add(t.Root, TBarKind::Impost, 800);
        t.Root.Building = building;
        // Set through the sash, so the 0 expected on the root below shows that the run clears the
        // word of the whole tree.
        t.Sash->SetManualFlags(TWFrame::ManualExtensionBars);
        QStringList log;
        // The hook keeps a reference to the local list and has to be removed before that list goes
        // out of scope.
        DebugLogHook = [&log](const QString &text, const QString &, const QString &) { log << text; };
        // Drops whatever was recorded while the tree was built, so that only the timer's run is
        // counted.
        t.Wood.OperCalls.clear();
        // Started by hand, because a timer that was idle all along would make the isActive check
        // below pass without proving anything.
        t.Root.RecalcTimer->start();
        t.Root.TimerDefinePrice();
        DebugLogHook = nullptr;
        EXPECT_EQ(t.Wood.OperCalls.empty(), building) << "the millings are chosen unless building";
        EXPECT_EQ(t.Root.GetManualFlags(), 0);
        EXPECT_FALSE(t.Root.RecalcTimer->isActive()) << "the plain recalculation ran";
        // One entry in both rounds: the pass is logged even while building, when no millings are
        // chosen.
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith("SelectImpostProfile from TimerDefinePrice end "));
    }
}

// With the calculation token taken the plain recalculation starts the timer again; when it fires
// the whole wooden handler runs once more, redrawing the window before and after.
TEST(WFrame, ATakenTokenRepeatsTheWholeHandler)
{
    FakeMainWindow main;
    PriceWindow window;
    WoodFrameTree t;
    t.Add(t.Root, TBarKind::Impost, 800);
    t.Root.OwnerForm = &window;
    // The recalculation cannot start, so this run redraws twice but does not refresh the blocks,
    // and leaves the timer running.
    main.TokenFree = false;
    t.Root.TimerDefinePrice();
    EXPECT_TRUE(t.Root.RecalcTimer->isActive()) << "again in 500 ms";
    EXPECT_EQ(window.Redraws, 2);
    EXPECT_EQ(window.BlockRefreshes, 0);

    main.TokenFree = true;
    t.Wood.OperCalls.clear();
    // An interval of 0 lets the event loop fire the timer at once instead of after half a second.
    t.Root.RecalcTimer->setInterval(0);
    t.Root.RecalcTimer->start();
    // Ends the loop after ten seconds if the timer is never stopped, so that a failure shows in
    // the checks and not as a hang.
    QDeadlineTimer deadline(10000);
    while (t.Root.RecalcTimer->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(t.Wood.OperCalls.empty()) << "the profile pass ran again";
    // The counters run over both passes: two redraws from the first and two from this one, but a
    // single block refresh, since only this pass got the token.
    EXPECT_EQ(window.Redraws, 4);
    EXPECT_EQ(window.BlockRefreshes, 1);
    EXPECT_TRUE(main.TokenFree);
}

// Mirrored, a wooden frame's bars choose their millings again (their sides changed places); a
// plain frame's bars are only laid again.
TEST(WFrame, AMirroredWoodenFrameChoosesItsMillingsAgain)
{
    WoodFrameTree t;
    TWImpost &bar = t.Add(t.Root, TBarKind::Impost, 800);
    bar.b = {500, 0};
    bar.e = {500, 600};
    TGeoPoint normal{1, 0};
    // The axis is the vertical x = 400, so the bar at x = 500 lands at x = 300.
    TGeoLine axis = LineByPoints({400, 0}, {400, 1});
    t.Wood.OperCalls.clear();
    t.Root.Mirror(normal, axis, true);
    EXPECT_FALSE(t.Wood.OperCalls.empty());

    // The plain frame is filled with wooden bars on the same fake. Only the class of the frame
    // differs, so the missing calls are due to it and not to the bars.
    RectangleFrame plain([&t](TMainFrame *owner, uint8_t profType) -> std::unique_ptr<TImpost> {
        owner->WoodDM = &t.Wood;
        return TWImpost::CreateByProfile(owner, profType, 2, 0);
    });
    t.Wood.OperCalls.clear();
    plain.Frame.Mirror(normal, axis, true);
    EXPECT_TRUE(t.Wood.OperCalls.empty()) << "the frame is no wooden frame";
}
