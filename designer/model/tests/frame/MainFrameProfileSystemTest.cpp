// Checking and switching the profile system of a frame tree, replacing profiles, bead and
// filling colours, and the debug dump of the tree.
#include "designer/model/DebugLog.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// Reference data with one compatibility list per system and profile type; the lists of other
// systems are empty.
class SystemLookup : public FakeProfileLookup {
public:
    // Keyed by {system, profile type}. A missing key and an empty vector count alike: the lookup
    // fails and leaves no rows behind.
    std::map<std::pair<int32_t, int32_t>, std::vector<TProfileRecord>> Lists;

    // The base call's result is dropped. It is made for the call records the tests read, such as
    // OpenCompatCalls and CheckCompatCalls, which this class does not fill itself. It must come
    // before Select, so that Select has the last word on the rows and the answer.
    bool GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                          int32_t colorId, int32_t winType) override
    {
        FakeProfileLookup::GetCompatProfile(profSys, profType, report, mainOnly, locateId, colorId, winType);
        return Select(profSys, profType);
    }
    bool OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                            int32_t colorId, int32_t winType) override
    {
        FakeProfileLookup::OpenCompatProfiles(profSys, profType, report, mainOnly, locateId, colorId, winType);
        return Select(profSys, profType);
    }
    bool CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts, int32_t colorId,
                            int32_t winType) override
    {
        FakeProfileLookup::CheckProfileCompat(profSys, profType, report, byParts, colorId, winType);
        return Select(profSys, profType);
    }

private:
    // Loads the rows for the key and rewinds Current. A miss stores an empty list instead of
    // leaving CompatRows alone, so rows of a previously asked system can never be read as an
    // answer for this one.
    bool Select(int32_t profSys, int32_t profType)
    {
        const auto found = Lists.find({profSys, profType});
        CompatRows = found == Lists.end() ? std::vector<TProfileRecord>{} : found->second;
        Current = 0;
        return !CompatRows.empty();
    }
};

// An outer frame of 1000 x 600 mm in system 1 (profile 101 everywhere) with a mullion and a turn
// sash on either side, each glazed 4-16-4; system 2 has a frame profile 201 and frame-bar profile
// 211 (L, colour 7), a mullion profile 214 and the sash profiles 230 (Z) and 203 (L), and the bead
// styles 8 and 9.
struct TwoSashes {
    // Must stay declared above Frame: members are initialised in declaration order, and Frame is
    // bound to *R.Frame.
    ReferenceConstruction R{1000, 600, {500}, false};
    SystemLookup Lookup;
    TMainFrame &Frame = *R.Frame;

    TwoSashes()
    {
        // Type 0 holds the profile of the frame itself and type 1 that of its bars. The IDs differ
        // so that a test can tell which list a value came from.
        Lookup.Lists[{2, 0}] = {Profile(201, 70, 8, 'L', 7)};
        Lookup.Lists[{2, 1}] = {Profile(211, 70, 8, 'L', 7)};
        Lookup.Lists[{2, 4}] = {Profile(214, 90, 8, 'T', 7)};
        // Z stands before L on purpose. The sashes are L, so code that took the first row instead
        // of matching the section letter would end up with 230 and fail the tests that expect 203.
        Lookup.Lists[{2, 3}] = {Profile(230, 60, 9, 'Z', 7), Profile(203, 76, 9, 'L', 7)};
        // Rows found by profile ID, apart from the compatibility lists: the present profile 101
        // and its replacement 150.
        for (const TProfileRecord &p : {Profile(101, 80, 10, 'L'), Profile(150, 84, 10, 'L', 3)})
            Lookup.Profiles[p.ID] = p;
        // Starting content of the shared list. The first compatibility lookup through Select
        // overwrites it, so it matters to the tests that replace profiles by ID.
        Lookup.CompatRows = {Profile(150, 84, 10, 'L', 3)};
        Bind(Frame);
        // The first style is the system's default: a style that is not in this list falls back to
        // 8.
        R.Hardware.ShtapStyles[2] = {8, 9};
        TGlassDescr glass;
        glass.IsSet = 1;
        glass.PckTp = 1;
        // Together with the filling of 16 this gives 4 + 16 + 4 = 24, the thickness the bead
        // lookups are expected to ask for.
        glass.GlsSz[0] = glass.GlsSz[1] = 4;
        glass.FlrSz[0] = 16;
        // Differs from the profile colours 3 and 7, so a bead lookup made with the profile's
        // colour instead of the glass's bead colour shows up.
        glass.IdShtpClr = 6;
        for (TMainFrame *sash : Frame.Sashes)
            sash->Planes[0]->SetGlassDescr(glass);
        for (int32_t color : {3, 7})
            Lookup.Colors[color] = {QStringLiteral("Цвет %1").arg(color), 0xFFFFFF};
        // Drops whatever was recorded while the tree was being set up. Tests compare the exact
        // number of bead calls, so the count has to start from zero here.
        R.Hardware.BeadCalls.clear();
    }
    // Walks the whole tree, because frames and bars hold their own OVBase pointer. A bar or sash
    // left out would not ask this lookup.
    void Bind(TMainFrame &frame)
    {
        frame.OVBase = &Lookup;
        for (TImpost *bar : frame.Bars)
            bar->OVBase = &Lookup;
        for (TMainFrame *sash : frame.Sashes)
            Bind(*sash);
    }
    TMainFrame &Sash(int i) { return *Frame.Sashes[i]; }
    // The saved form of the tree, compared byte for byte to prove that nothing changed. It covers
    // just what SaveToStream writes, so tests also compare single fields directly.
    QByteArray Snapshot() const
    {
        QByteArray bytes;
        vh::bin::BinaryWriter out(&bytes);
        Frame.SaveToStream(out);
        return bytes;
    }
};

// The argument is the Russian noun in the genitive, placed in mid-sentence. Callers may append to
// it, as the sash case with its numbers does.
QString NoList(const char *what)
{
    return QStringLiteral("Нет списка совместимости для ") + QString::fromUtf8(what) +
           QStringLiteral(" выбранной системы профиля");
}

} // namespace

TEST(ProfileSystemSwitch, EveryBarFrameAndSashTakesTheNewSystem)
{
    TwoSashes t;
    // Handle and overlay colour are set on the hardware lookup, not on the frame. Finding 77 and
    // 12 in the sashes later shows that the switch fetched them from there.
    t.R.Hardware.Handle = 77;
    t.R.Hardware.OverlayColor = 12;
    t.Frame.BeadStyleId = 9;
    vh::ui::ScriptedUi ui;

    // The last 0 asks to keep the current bead style. Style 9 belongs to system 2, so it survives
    // and is handed down to the sashes.
    t.Frame.ChangeProfileSystem(2, 7, 0, 0);

    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(t.Frame.ProfSysId, 2);
    EXPECT_EQ(t.Frame.FrameProf.ID, 201);
    EXPECT_EQ(t.Frame.FrameColorId, 7);
    // 70 wide less 8 gives 62; for the sashes below, 76 less 9 gives 67.
    EXPECT_EQ(t.Frame.FrameProf.GABAR, 70 - 8) << "an L section loses W2 once";
    for (TImpost *bar : t.Frame.Bars) {
        EXPECT_EQ(bar->ProfSys, 2);
        // Mullions are served from list {2, 4} and the other bars of the outer frame from {2, 1},
        // while the frame's own profile 201 came from {2, 0}.
        EXPECT_EQ(bar->ProfId, bar->Kind == TBarKind::Impost ? 214 : 211);
    }
    for (TMainFrame *sash : t.Frame.Sashes) {
        EXPECT_EQ(sash->ProfSysId, 2);
        EXPECT_EQ(sash->WindowType, 3);
        EXPECT_EQ(sash->FrameProf.ID, 203) << "the sash keeps its section letter";
        EXPECT_EQ(sash->FrameProf.GABAR, 76 - 9);
        EXPECT_EQ(sash->BeadStyleId, 9);
        EXPECT_EQ(sash->HandleId, 77);
        EXPECT_EQ(sash->OverlayColorId, 12);
        for (TImpost *bar : sash->Bars)
            EXPECT_EQ(bar->ProfId, 203);
        // The glass of the sash took a bead of the system.
        EXPECT_EQ(sash->Planes[0]->GetGlassDescr()->IdShtp, 1024);
    }
    // Just the beginning is compared; what follows in the recorded call is left open.
    EXPECT_TRUE(t.R.Hardware.OverlayCall.startsWith(QStringLiteral("0 7 P L")));
}

TEST(ProfileSystemSwitch, BeadStyleKeptGivenOrTheSystemsDefault)
{
    // Own is the frame's style before the switch, Given the style passed to it, and Expected the
    // result for the frame and its first sash.
    struct Case {
        const char *name;
        int32_t Own, Given, Expected;
    };
    // System 2 offers {8, 9}. Given 0, own style 9 is found and stays, while own style 5 is not
    // and becomes 8. Given 4 also becomes 8, even though the frame's own 9 would have been valid:
    // a bad given style does not fall back to the own one. Here -1 is treated like an unknown
    // style, not like 0.
    const Case cases[] = {
        {"0 keeps a style of the system", 9, 0, 9},                 //
        {"0 keeps a style the system lacks: its default", 5, 0, 8}, //
        {"a given style of the system", 5, 9, 9},                   //
        {"a given style the system lacks", 9, 4, 8},                //
        {"-1 is no style of the system", 9, -1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since a switch rewrites the tree.
        TwoSashes t;
        t.Frame.BeadStyleId = c.Own;
        t.Frame.ChangeProfileSystem(2, 7, 0, c.Given);
        EXPECT_EQ(t.Frame.BeadStyleId, c.Expected);
        EXPECT_EQ(t.Sash(0).BeadStyleId, c.Expected);
    }
}

// A refused switch leaves the whole tree, sashes included, as it was: the profiles are all
// looked up before anything changes.
TEST(ProfileSystemSwitch, ARefusalLeavesTheWholeTreeAsItWas)
{
    struct Case {
        const char *name;
        std::function<void(TwoSashes &)> Break;
        QString Message;
    };
    // The cases fail at ever deeper places of the tree. In the last two, the outer frame and the
    // first sash can be served and the second sash cannot, so a switch that changed things while
    // still looking up would be caught half done. Type 7 has no list at all.
    const Case cases[] = {
        {"no frame list",
         [](TwoSashes &t) {
             // The call below passes 1 as its third argument, and list {2, 1} is the one taken
             // away. ProfileSystemCheck, working on a frame of type 0, removes {2, 0} to get the
             // same message.
             t.Lookup.Lists.erase({2, 1});
         },
         NoList("коробки")},
        {"the third bar has no profile", [](TwoSashes &t) { t.Frame.Bars[2]->ProfType = 7; },
         NoList("импостов/перемычек")},
        {"no sash list",
         [](TwoSashes &t) {
             t.Lookup.Lists.erase({2, 3});
         },
         NoList("створок")},
        {"the second sash has no profile of its letter",
         [](TwoSashes &t) {
             // Profile 230 has to go as well, or the letter Z set on the next line would still
             // find a match. The first sash keeps L and is served by 203.
             t.Lookup.Lists[{2, 3}] = {Profile(203, 76, 9, 'L', 7)};
             t.Sash(1).FrameProf.ZT = 'Z';
         },
         NoList("створок")},
        {"a bar of the second sash has no profile of its letter",
         [](TwoSashes &t) { t.Sash(1).Bars[3]->Prof.ZT = 'T'; }, NoList("импостов/перемычек")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoSashes t;
        t.Frame.BeadStyleId = 9;
        // Must run before the snapshot: some cases edit the tree itself, and that edit belongs to
        // the state the refusal has to preserve.
        c.Break(t);
        const QByteArray before = t.Snapshot();
        // Copies, not references, so the comparisons below see the values from before the call.
        const TProfileRecord frameProf = t.Frame.FrameProf, sashProf = t.Sash(1).FrameProf;
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);

        // The arguments differ from the frame's present system 1, window type 0 and bead style 9,
        // so a partly applied switch would show in the checks.
        t.Frame.ChangeProfileSystem(2, 7, 1, 8);

        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.Message);
        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_EQ(t.Frame.ProfSysId, 1);
        EXPECT_EQ(t.Frame.WindowType, 0);
        EXPECT_EQ(t.Frame.BeadStyleId, 9);
        EXPECT_EQ(t.Frame.FrameProf.ID, frameProf.ID);
        EXPECT_EQ(t.Frame.FrameProf.GABAR, frameProf.GABAR);
        EXPECT_EQ(t.Sash(1).FrameProf.GABAR, sashProf.GABAR);
        EXPECT_EQ(t.Sash(1).ProfSysId, 1);
        for (TImpost *bar : t.Frame.Bars)
            EXPECT_EQ(bar->ProfId, 101);
    }
}

// Despite its name, ApplyProfileColor is a check: it reports whether system and colour could be
// used, leaves the saved state identical and notes the colour in PendingColorId.
TEST(ProfileSystemCheck, AppliesWhenListsAndBeadsExist)
{
    struct Case {
        const char *name;
        int32_t Style, ExpectedStyle;
        // Glass thickness for which the hardware lookup finds no bead; -1 matches none of the
        // glasses here.
        int32_t NoBead;
        bool Thin;
    };
    const Case cases[] = {
        {"style 0 is the system's default", 0, 8, -1, false},
        {"style -1 is the system's default", -1, 8, -1, false},
        {"a given style", 9, 9, -1, false},
        {"a glass of thickness 0 needs no bead", 9, 9, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoSashes t;
        // In the last case beads are missing for thickness 0, the very thickness of the empty
        // glass. The check can succeed there just because no bead is asked for, which the expected
        // call count of 0 confirms.
        t.R.Hardware.NoBeadThickness = c.NoBead;
        if (c.Thin)
            for (TMainFrame *sash : t.Frame.Sashes)
                sash->Planes[0]->SetGlassDescr(TGlassDescr{});
        const QByteArray before = t.Snapshot();
        vh::ui::ScriptedUi ui;

        EXPECT_TRUE(t.Frame.ApplyProfileColor(2, 7, c.Style));

        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_EQ(t.Frame.PendingColorId, 7);
        EXPECT_EQ(t.Sash(1).PendingColorId, 7);
        // One call per sash. The outer frame has two openings of its own, but they hold the sashes
        // and ask for no bead.
        ASSERT_EQ(t.R.Hardware.BeadCalls.size(), c.Thin ? 0u : 2u);
        for (const FakeHardwareLookup::BeadCall &call : t.R.Hardware.BeadCalls) {
            EXPECT_EQ(call.Thickness, 24);
            EXPECT_EQ(call.Style, c.ExpectedStyle);
            EXPECT_EQ(call.ProfSys, 2);
            // The bead colour of the glass, not the profile colour 7 under check.
            EXPECT_EQ(call.ColorId, 6);
        }
        // The outer frame's list is opened with its profile located; a sash asks by its letter
        // in its parent's pending colour.
        ASSERT_FALSE(t.Lookup.OpenCompatCalls.empty());
        EXPECT_EQ(t.Lookup.OpenCompatCalls[0].LocateId, 101);
        EXPECT_EQ(t.Lookup.OpenCompatCalls[0].ColorId, 7);
        ASSERT_EQ(t.Lookup.CheckCompatCalls.size(), 2u);
        EXPECT_EQ(t.Lookup.CheckCompatCalls[0].ProfType, 3);
        // Colour 7 can reach the sash's lookup this way because the parent's pending colour is set
        // before the sashes are checked.
        EXPECT_EQ(t.Lookup.CheckCompatCalls[0].ColorId, 7);
    }
}

TEST(ProfileSystemCheck, AFalseResultChangesNothingButThePendingColour)
{
    struct Case {
        const char *name;
        std::function<void(TwoSashes &)> Break;
        QString Message;
    };
    // Both sashes would fail in the second and third case. Still a single message is expected
    // below, so the check stops at the first failure. Thickness 24 in the third case is that of
    // the 4-16-4 glass.
    const Case cases[] = {
        {"no frame list",
         [](TwoSashes &t) {
             t.Lookup.Lists.erase({2, 0});
         },
         NoList("коробки")},
        {"no sash list: the sash's numbers",
         [](TwoSashes &t) {
             t.Lookup.Lists.erase({2, 3});
         },
         NoList("створок 7 2 3 1 101")},
        {"no bead for the glass", [](TwoSashes &t) { t.R.Hardware.NoBeadThickness = 24; },
         QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoSashes t;
        c.Break(t);
        const QByteArray before = t.Snapshot();
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);

        EXPECT_FALSE(t.Frame.ApplyProfileColor(2, 7, 9));

        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.Message);
        EXPECT_EQ(t.Snapshot(), before);
        // The pending colour is set on failure too, so its value does not tell whether the check
        // passed.
        EXPECT_EQ(t.Frame.PendingColorId, 7);
    }
}

TEST(ProfileReplace, AProfileNoBarUsesChangesNoBarButRefitsAndRebuildsTheLines)
{
    TwoSashes t;
    t.Lookup.CompatRows.push_back(Profile(160, 70, 10, 'L', 3));
    // The sash's reloaded profile is as wide as the one it was built with.
    t.Lookup.Profiles[101] = Profile(101, 80, 10, 'T');
    TImpost *sashBar = t.Sash(0).Bars[0];
    const TGeoPoint fitted = sashBar->b;
    // Puts the bar's end out of place on purpose. Since no bar uses profile 999, a return to the
    // old X can come only from fitting the sash again.
    sashBar->b.X += 5;
    // Emptied so that any lines found afterwards must have been built by the call.
    t.Frame.SizeLines.clear();

    t.Frame.ChangeProfile(999, 160);

    EXPECT_EQ(t.Lookup.ProfileRowCalls, std::vector<int32_t>{160});
    for (TImpost *bar : t.Frame.Bars)
        EXPECT_EQ(bar->ProfId, 101);
    for (TImpost *bar : t.Sash(0).Bars)
        EXPECT_EQ(bar->ProfId, 101);
    EXPECT_EQ(t.Frame.FrameProf.ID, 101);
    EXPECT_EQ(sashBar->b.X, fitted.X) << "the sash was fitted again";
    EXPECT_FALSE(t.Frame.SizeLines.isEmpty());
}

// The new profile comes from its own row: the shared compatibility list is not asked.
TEST(ProfileReplace, TheOldProfileBecomesTheNewOneThroughoutTheTree)
{
    TwoSashes t;
    t.Lookup.CompatRows.push_back(Profile(150, 84, 10, 'L', 3));
    // Earlier lookups may already be counted, so the test compares against this number instead of
    // zero.
    const size_t sharedCalls = t.Lookup.CompatCalls.size();

    t.Frame.ChangeProfile(101, 150);

    for (TImpost *bar : t.Frame.Bars) {
        EXPECT_EQ(bar->ProfId, 150);
        // Colour 3 comes with the row of profile 150; the bars do not keep their former colour.
        EXPECT_EQ(bar->ProfColor, 3);
    }
    for (TMainFrame *sash : t.Frame.Sashes) {
        EXPECT_EQ(sash->FrameProf.ID, 150);
        for (TImpost *bar : sash->Bars)
            EXPECT_EQ(bar->ProfId, 150);
    }
    EXPECT_EQ(t.Frame.FrameProf.ID, 150);
    EXPECT_EQ(t.Lookup.CompatCalls.size(), sharedCalls);
    EXPECT_EQ(t.Frame.Building, 0);

    // A profile in no list changes nothing.
    t.Frame.ChangeProfile(150, 404);
    EXPECT_EQ(t.Frame.Bars[0]->ProfId, 150);
}

// T and L sections take the parent's sign: own -1 under a parent with 1 becomes 1. The rule needs
// just the letter, the two signs and ParentFrame, so bare frames without lookups are enough.
TEST(ProfileReplace, HingeSignRule)
{
    struct Case {
        char Zt;
        int32_t Parent, Own, Expected;
    };
    const Case cases[] = {
        {'T', 1, -1, 1}, {'T', -1, -1, -1}, {'L', 1, -1, 1}, {'L', -1, -1, -1}, {'Z', 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.Zt) + std::to_string(c.Parent) + std::to_string(c.Own));
        TMainFrame parent, sash;
        sash.ParentFrame = &parent;
        parent.HingeSign = c.Parent;
        sash.HingeSign = c.Own;
        sash.ApplyHingeSignRule(c.Zt);
        EXPECT_EQ(sash.HingeSign, c.Expected);
    }
    // No ParentFrame is set here, so there is no sign to take over and the frame's own one stays.
    TMainFrame outer;
    outer.HingeSign = 1;
    outer.ApplyHingeSignRule('T');
    EXPECT_EQ(outer.HingeSign, 1);
}

TEST(ProfileReplace, AContourBarOfType2ChangesOnlyThatBar)
{
    RectangleFrame r;
    r.Lookup.CompatRows = {Profile(120, 40, 0, 'Z', 5)};
    r.Lookup.Colors[5] = {QStringLiteral("Белый"), 0xFFFFFF};
    // An attached bar follows a contour change of type 1, as the next test shows. Marking one here
    // proves that type 2 does not carry it along.
    r.Top->Added = 1;
    r.Frame.ReplaceContourProfile(r.Left, 120, 2, QStringLiteral("Доборный"));

    EXPECT_EQ(r.Left->ProfId, 120);
    EXPECT_EQ(r.Left->ProfType, 2);
    for (TImpost *bar : {r.Bottom, r.Right, r.Top, r.Mullion})
        EXPECT_EQ(bar->ProfId, 101);
}

TEST(ProfileReplace, AContourBarChangesTheContourTheAttachedBarsAndTheFrame)
{
    FakeDesignWindow window; // outlives the frame's list entries
    RectangleFrame r;
    r.Lookup.CompatRows = {Profile(120, 70, 10, 'L', 5)};
    r.Lookup.Colors[5] = {QStringLiteral("Белый"), 0xFFFFFF};
    r.Lookup.Profiles[120] = Profile(120, 70, 10, 'L', 5);
    // Type 2 marks an additional profile, which takes this bar out of the change although it lies
    // on the contour.
    r.Right->ProfType = 2;
    // The mullion is no contour bar; being marked as attached is what brings it into the change.
    r.Mullion->Added = 1;
    r.Frame.OwnerForm = &window;
    // Comes after OwnerForm is set, because the entry is later looked up in that window. The entry
    // belongs to Top while the call names Left, so the new text must reach the other changed bars
    // too.
    r.Top->AddListItem();

    r.Frame.ReplaceContourProfile(r.Left, 120, 1, QStringLiteral("Рама 70"));

    for (TImpost *bar : {r.Left, r.Bottom, r.Top, r.Mullion})
        EXPECT_EQ(bar->ProfId, 120);
    EXPECT_EQ(r.Right->ProfId, 101) << "an additional profile of the contour keeps its own";
    EXPECT_EQ(window.ItemOf(r.Top)->Sub.value(0), QStringLiteral("Рама 70"));
    EXPECT_EQ(r.Frame.FrameProf.ID, 120);
    EXPECT_EQ(r.Frame.WindowType, 1);
    // 70 less 10 gives 60: the frame's derived size follows the new profile as well.
    EXPECT_EQ(r.Frame.FrameProf.GABAR, 70 - 10);
}

TEST(FrameColors, BeadColourOfTheFrameAndOfItsSashes)
{
    TwoSashes t;
    // Gives the two sashes different bar colours, so that the source of the bead colour can be
    // seen.
    t.Sash(1).Bars[0]->ProfColor = 40;
    // With 0 as the last argument, a sash takes the bead colour from its own bar: 40 for the
    // second, 0 for the first, which also replaces the 6 set with the glass.
    t.Frame.SetColor(5, 9, 0);
    EXPECT_EQ(t.Frame.BeadStyleId, 9);
    EXPECT_EQ(t.Sash(1).BeadStyleId, 9);
    // Without a colour module the sash's colour is taken as it is.
    EXPECT_EQ(t.Sash(1).Planes[0]->GetGlassDescr()->IdShtpClr, 40);
    EXPECT_EQ(t.Sash(0).Planes[0]->GetGlassDescr()->IdShtpClr, 0);

    // A colour other than 0 wins over the bar's: the glass gets 33 although the bar still has 40.
    t.Frame.SetColor(5, 8, 33);
    EXPECT_EQ(t.Sash(1).Planes[0]->GetGlassDescr()->IdShtpClr, 33);
    EXPECT_EQ(t.Sash(0).BeadStyleId, 8);
}

TEST(FrameColors, SandwichFillingsAreChosenAgain)
{
    // FillingId becomes the panel's IdGlass, NoWidth is the width the lookup has no panel for (-1
    // for none), and Calls is the total over both sashes.
    struct Case {
        const char *name;
        bool Force, Second;
        int32_t FillingId, NoWidth;
        QString Msg;
        int Calls;
        vh::ui::Icon Icon;
    };
    // IdGlass -2 separates the flags: with Second alone such a panel is skipped, with Force it is
    // looked up. In the last case NoWidth 24 equals the panel's width, so both lookups are made
    // and both fail.
    const Case cases[] = {
        {"both flags clear", false, false, 0, -1, {}, 0, vh::ui::Icon::None},
        {"a note as information", false, true, 0, -1, QStringLiteral("Выбран первый"), 2, vh::ui::Icon::Information},
        {"a bare thickness only when forced", false, true, -2, -1, {}, 0, vh::ui::Icon::None},
        {"forced", true, false, -2, -1, {}, 2, vh::ui::Icon::None},
        {"no panel of the width", true, false, 0, 24, {}, 2, vh::ui::Icon::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoSashes t;
        TGlassDescr panel;
        panel.IsSet = 1;
        // This and the next -1 describe a sandwich panel; the ordinary glass of the fixture has
        // PckTp 1.
        panel.PckTp = -1;
        panel.FlrTp[1] = -1;
        panel.GlsSz[0] = 24;
        panel.IdGlass = c.FillingId;
        for (TMainFrame *sash : t.Frame.Sashes)
            sash->Planes[0]->SetGlassDescr(panel);
        t.Frame.FrameColorId = t.Sash(0).FrameColorId = t.Sash(1).FrameColorId = 7;
        t.R.Hardware.SandwichMsg = c.Msg;
        t.R.Hardware.NoSandwichWidth = c.NoWidth;
        // Stored out of order: 31 goes to GlsTp[2], 32 to GlsTp[1] and 5 to FlrTp[0], as checked
        // below.
        t.R.Hardware.SandwichCodes = {31, 32, 5};
        vh::ui::ScriptedUi ui;
        const bool shown = c.Icon != vh::ui::Icon::None;
        // Two answers, because the message appears once per sash. Unlike the profile system check,
        // a failure in the first sash does not stop the second from being tried.
        if (shown)
            ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);

        t.Frame.ApplyFillingColors(c.Force, c.Second);

        ASSERT_EQ(t.R.Hardware.SandwichCalls.size(), size_t(c.Calls));
        ASSERT_EQ(ui.messages().size(), shown ? 2 : 0);
        if (shown) {
            EXPECT_EQ(ui.messages()[0].icon(), c.Icon);
        }
        const TGlassDescr &glass = *t.Sash(0).Planes[0]->GetGlassDescr();
        // A refused width leaves the type fields at 0, the same as when no lookup was made at all.
        const bool chosen = c.Calls && c.NoWidth == -1;
        EXPECT_EQ(glass.GlsTp[0], chosen ? 5024 : 0);
        EXPECT_EQ(glass.GlsTp[2], chosen ? 31 : 0);
        EXPECT_EQ(glass.GlsTp[1], chosen ? 32 : 0);
        EXPECT_EQ(glass.FlrTp[0], chosen ? 5 : 0);
        if (c.Calls) {
            EXPECT_EQ(t.R.Hardware.SandwichCalls[0].ColorId, 7);
            EXPECT_EQ(t.R.Hardware.SandwichCalls[0].Material, 'P');
            EXPECT_EQ(t.R.Hardware.SandwichCalls[0].Width, 24);
        }
    }
}

TEST(FrameColors, NewWindowParamsAndPaintText)
{
    TwoSashes t;
    const int32_t ids[4] = {1, 2, 3, 4};
    // Without parameters the call returns having taken no colours, and the ids alone have no
    // effect on ColorsTaken.
    t.Frame.ApplyWindowParams(nullptr, ids);
    EXPECT_EQ(t.Frame.ColorsTaken, 0);

    TNewWindowParams params;
    params.Color2 = 11;
    params.ColDop = 12;
    params.Sides = 2;
    params.KrasColors = QStringLiteral("RAL 9016@@");
    params.PaintFlags = 1;
    params.ProfileFrameFlag = 0;
    // Differs from ids[3], which is 4, so the check of PaintIds[3] tells the stored value from the
    // passed one.
    params.StoredProfileFrame = 44;
    t.Frame.ApplyWindowParams(&params, ids);

    EXPECT_EQ(t.Frame.Color2Id, 11);
    EXPECT_EQ(t.Frame.ExtraColorId, 12);
    EXPECT_EQ(t.Frame.PaintedSides, 2);
    EXPECT_EQ(t.Frame.ColorsTaken, 1);
    EXPECT_EQ(t.Frame.PaintIds[3], 44);
    // ids[0] is 1, yet 0 is expected: with these parameters the passed id is not taken over.
    EXPECT_EQ(t.Frame.PaintIds[0], 0);
    EXPECT_EQ(t.Frame.ExtraPriceFlag, 0);
    // The text travels unaltered, trailing @@ included, down to the sashes and their bars.
    EXPECT_EQ(t.Sash(1).PaintText, QStringLiteral("RAL 9016@@"));
    EXPECT_EQ(t.Sash(1).Bars[0]->ColorText, QStringLiteral("RAL 9016@@"));
    EXPECT_EQ(t.Frame.Bars[0]->ColorMode, 1);
}

TEST(FrameDebugDump, BarsThenOpeningsOfEachFrameDownTheTree)
{
    TwoSashes t;
    QStringList heads;
    // The hook is global and captures the local list by reference, so it must be reset before the
    // test ends; a later log call would otherwise write to a destroyed list.
    DebugLogHook = [&heads](const QString &text, const QString &, const QString &) {
        // Keeps just the heading lines, which start with '=', and reduces them to b for a bar or p
        // for an opening. The rest of the dump may change without touching this test.
        if (text.startsWith(QLatin1Char('=')))
            heads << QString(text.contains(QStringLiteral("Импост")) ? QLatin1Char('b') : QLatin1Char('p'));
    };
    t.Frame.DumpDebug();
    DebugLogHook = nullptr;
    // Outer frame: four sides plus the mullion, then two openings. Each sash follows with four
    // bars and one opening.
    EXPECT_EQ(heads.join(QString()), QStringLiteral("bbbbbpp") + QStringLiteral("bbbbp") + QStringLiteral("bbbbp"));
}
