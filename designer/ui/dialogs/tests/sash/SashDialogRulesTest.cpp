/*
 * Checks how the sash dialog opens: which pages are shown or enabled, which page is active, and
 * which threshold and door kind are preset. A real frame model is built over fake profile and
 * hardware lookups, a sash is put into the selected opening, and PrepareSashDialog() turns it into
 * a state that can be compared without a window. Where a test changes a bar or adds a neighbouring
 * leaf, it links the sashes to the bars again before preparing the state.
 */
#include "designer/ui/dialogs/sash/SashDialogRules.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A frame of 500 x 1000 mm at 2 mm per drawing unit; with a transom impost at half its height
// the sash goes into the upper opening, whose bottom is that impost; with a mullion into the left.
struct PreparedFrame {
    // Declared before Frame because the global pointers lead to these two fakes, which must exist
    // for as long as the frame does.
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    std::unique_ptr<TMainFrame> Frame;

    enum class Split { None, Transom, Mullion };
    explicit PreparedFrame(Split split = Split::None)
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'Z'), Profile(201, 60, 0, 'L')};
        for (const TProfileRecord &row : Lookup.CompatRows)
            Lookup.Profiles[row.ID] = row;
        // Both globals are set before the frame is created, so the model finds the fakes from its
        // first step on.
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr unit;
        unit.IsSet = 1;
        Frame = TMainFrame::CreateFromContour(500, 1000, 2, 0, 0, 0, nullptr, 1, 0, unit, 1);
        // Y grows downwards in the drawing, so the bar with the smallest middle Y is the top one
        // and the one with the largest is the bottom one.
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        const auto byX = [](const TImpost *a, const TImpost *b) { return a->Mid.X < b->Mid.X; };
        TImpost *top = *std::min_element(Frame->Bars.begin(), Frame->Bars.end(), byY);
        TImpost *bottom = *std::max_element(Frame->Bars.begin(), Frame->Bars.end(), byY);
        TImpost *left = *std::min_element(Frame->Bars.begin(), Frame->Bars.end(), byX);
        TImpost *right = *std::max_element(Frame->Bars.begin(), Frame->Bars.end(), byX);
        // Coordinates are drawing units of 2 mm: 250 is 500 mm, half the height of 1000, and the
        // mullion's 125 is 250 mm, half the width of 500.
        if (split == Split::Transom)
            AddImpostBetween(*Frame, right, left, {right->b.X, 250}, {left->b.X, 250});
        if (split == Split::Mullion)
            AddImpostBetween(*Frame, top, bottom, {125, top->b.Y}, {125, bottom->b.Y});
        // The planes are rebuilt after the impost is added, since the choice below needs the
        // divided openings.
        Frame->RebuildPlanes();
        // The smallest sum of the centre's X and Y picks the upper opening under a transom split
        // and the left one under a mullion split; an undivided frame has just the one.
        const auto first = std::min_element(Frame->Planes.begin(), Frame->Planes.end(), [](TPlane *a, TPlane *b) {
            return a->GetBoxCentre().Y + a->GetBoxCentre().X < b->GetBoxCentre().Y + b->GetBoxCentre().X;
        });
        Select(*first);
    }
    ~PreparedFrame()
    {
        // The frame goes first, while the globals still point at live fakes; only then are they
        // cleared, so that no later test sees pointers to destroyed objects.
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // AddSash() takes no plane and works on the current selection, so an opening has to be
    // selected before each sash is added.
    void Select(TPlane *plane)
    {
        Frame->SelectPlane(plane, true);
        plane->Selected = 1;
    }
    TMainFrame *AddSash(TFrameKind kind, TOpeningType type = TOpeningType::WindowSash)
    {
        return Frame->AddSash(kind, type, QString(), 0);
    }
};

using Choice = TThresholdChoice;

} // namespace

TEST(SashDialogRulesTest, ThePagesFollowTheOpeningsBottomBarAndTheOpeningType)
{
    // The balcony page needs an opening that ends on the frame's own bottom bar, and the door page
    // a turn sash as well. On a transom impost the same turn sash is left with the window page
    // alone.
    const struct {
        const char *name;
        PreparedFrame::Split split;
        TFrameKind kind;
        bool window, balcony, door;
    } cases[] = {
        {"turn sash on the frame", PreparedFrame::Split::None, TFrameKind::TurnL, true, true, true},
        {"turn sash on a transom impost", PreparedFrame::Split::Transom, TFrameKind::TurnL, true, false, false},
        {"transom on the frame", PreparedFrame::Split::None, TFrameKind::Transom, true, false, false},
        {"tilt-turn on the frame", PreparedFrame::Split::None, TFrameKind::TiltTurnR, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PreparedFrame f(c.split);
        TMainFrame *sash = f.AddSash(c.kind);
        ASSERT_TRUE(sash);
        const TSashDialogState state = PrepareSashDialog(*sash, 1, c.kind, true, {});
        EXPECT_EQ(state.Window.Shown, c.window);
        EXPECT_EQ(state.Balcony.Shown, c.balcony);
        EXPECT_EQ(state.Door.Shown, c.door);
        EXPECT_EQ(state.ActivePage, TSashPage::Window);
    }
}

TEST(SashDialogRulesTest, TheProfileSystemsRulesHideOrDisableWhatTheyForbid)
{
    const struct {
        const char *name;
        // The four flags stand for window, balcony door, light door and entrance door, in that
        // order.
        TSashSystemRules rules;
        bool window, balcony, door, lightEnabled, entranceEnabled;
        // Empty when the rules leave the door kind open. With light doors forbidden it is preset
        // to true, with entrance doors forbidden to false; with both forbidden the door page is
        // hidden and nothing is preset.
        std::optional<bool> entrance;
    } cases[] = {
        {"nothing forbidden", {}, true, true, true, true, true, std::nullopt},
        {"no window", {true, false, false, false}, false, true, true, true, true, std::nullopt},
        {"no balcony door", {false, true, false, false}, true, false, true, true, true, std::nullopt},
        {"no doors", {false, false, true, true}, true, true, false, true, true, std::nullopt},
        {"no light door", {false, false, true, false}, true, true, true, false, true, true},
        {"no entrance door", {false, false, false, true}, true, true, true, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PreparedFrame f;
        // A turn sash on the frame is offered all three pages when nothing is forbidden, so a page
        // missing here was taken away by the rules.
        TMainFrame *sash = f.AddSash(TFrameKind::TurnL);
        const TSashDialogState state = PrepareSashDialog(*sash, 1, TFrameKind::TurnL, true, c.rules);
        EXPECT_EQ(state.Window.Shown, c.window);
        EXPECT_EQ(state.Balcony.Shown, c.balcony);
        EXPECT_EQ(state.Door.Shown, c.door);
        EXPECT_EQ(state.LightEnabled, c.lightEnabled);
        EXPECT_EQ(state.EntranceEnabled, c.entranceEnabled);
        EXPECT_EQ(state.Entrance, c.entrance);
    }
}

TEST(SashDialogRulesTest, TheRulesAreReadAsSetOnlyWithTheValueOne)
{
    FakeProfSysParams params;
    params.Set(1, QStringLiteral("TRNS_LDOOR"), {1});
    params.Set(1, QStringLiteral("TRNS_EDOOR"), {0});
    // 2 is neither 0 nor 1: the flag must stay off, which a plain test for non-zero would get
    // wrong.
    params.Set(1, QStringLiteral("TRNS_WIN"), {2});
    TChkConds conds(&params);
    TChkConds *previous = ChkConds;
    // The global is borrowed only for the reading and put back before the checks, since conds
    // lives on this test's stack.
    ChkConds = &conds;
    const TSashSystemRules rules = ReadSashSystemRules(1);
    ChkConds = previous;
    EXPECT_TRUE(rules.NoLightDoor);
    EXPECT_FALSE(rules.NoEntranceDoor) << "a parameter of 0 forbids nothing";
    EXPECT_FALSE(rules.NoWindow);
    EXPECT_FALSE(rules.NoBalcony) << "a missing parameter forbids nothing";
}

TEST(SashDialogRulesTest, ADoorOpensOnItsPageWithItsOwnThreshold)
{
    const struct {
        const char *name;
        TOpeningType type;
        char letter;
        bool gap, threshold;
        TSashPage page;
        Choice checked;
        // The opening direction follows the bars' letter, Z inward and T outward. Both values are
        // compared for the door page only.
        std::optional<bool> inward, entrance;
    } cases[] = {
        {"inward light door on the frame", TOpeningType::LightDoor, 'Z', false, false, TSashPage::Door, Choice::Frame,
         true, false},
        {"outward entrance door, low threshold", TOpeningType::EntranceDoor, 'T', false, true, TSashPage::Door,
         Choice::Low, false, true},
        {"balcony door over a gap", TOpeningType::BalconyDoor, 'Z', true, false, TSashPage::Balcony, Choice::Gap, true,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PreparedFrame f;
        TMainFrame *sash = f.AddSash(TFrameKind::TurnL, c.type);
        // Every bar of the leaf gets the letter, so the direction does not depend on which bar is
        // looked at.
        for (TImpost *bar : sash->Bars)
            bar->ZT = c.letter;
        TImpost *side1 = nullptr, *side2 = nullptr, *bottom = nullptr;
        // The opening selected by the constructor gives its bars through these three pointers; the
        // bottom one carries the threshold settings.
        f.Frame->GetSelectedPlaneSides(side1, side2, bottom);
        ASSERT_TRUE(bottom);
        if (c.gap)
            bottom->UpdateSettings(true, 12, -1);
        if (c.threshold)
            bottom->UpdateSettings(false, 0, 201);
        // The bottom bar may just have been given a gap of 12 or threshold profile 201, so the
        // links are renewed before the state is prepared.
        f.Frame->LinkSashesToBars();
        const TSashDialogState state = PrepareSashDialog(*sash, uint8_t(c.type), TFrameKind::TurnL, false, {});
        EXPECT_EQ(state.ActivePage, c.page);
        // Each of the two pages has its own threshold buttons; those of the page that opens are
        // checked.
        const TThresholdButtons &page = c.page == TSashPage::Balcony ? state.BalconyThreshold : state.DoorThreshold;
        EXPECT_EQ(page.Checked, c.checked);
        // The gap width is preset as text only when the bar has a gap; otherwise the field is
        // empty, not "0".
        EXPECT_EQ(page.GapText, c.gap ? std::optional(QStringLiteral("12")) : std::nullopt);
        if (c.page == TSashPage::Door) {
            EXPECT_EQ(state.Inward, c.inward);
            EXPECT_EQ(state.Entrance, c.entrance);
            EXPECT_EQ(state.DoorLetter, QLatin1Char(c.letter));
            EXPECT_EQ(state.DoorKind, int(c.type));
        }
    }
}

TEST(SashDialogRulesTest, AStulpSashBesideADoorTakesTheDoorsPageKindAndThreshold)
{
    PreparedFrame f(PreparedFrame::Split::Mullion);
    TMainFrame *door = f.AddSash(TFrameKind::TurnL, TOpeningType::EntranceDoor);
    ASSERT_TRUE(door);
    // The door went into the left opening, which the constructor had selected, so the stulp leaf
    // belongs in the one with the largest centre X.
    TPlane *right = *std::max_element(f.Frame->Planes.begin(), f.Frame->Planes.end(),
                                      [](TPlane *a, TPlane *b) { return a->GetBoxCentre().X < b->GetBoxCentre().X; });
    TMainFrame *stulp = nullptr;
    TFrameKind kind = TFrameKind::StulpR;
    // Both stulp directions are tried, and the first leaf that really gets a stulp bar is kept
    // with its kind.
    for (const TFrameKind candidate : {TFrameKind::StulpR, TFrameKind::StulpL}) {
        f.Select(right);
        TMainFrame *made = f.AddSash(candidate);
        if (made && made->HasStulpBar()) {
            stulp = made;
            kind = candidate;
            break;
        }
        // A leaf without a stulp bar is removed again, so the next direction starts with a free
        // opening.
        if (made)
            f.Frame->RemoveSash(made, false, true, false, 0);
    }
    ASSERT_TRUE(stulp) << "a stulp leaf beside the door";
    f.Frame->LinkSashesToBars();
    // The opening type passed is 1, the value that opens the window page in the tests above, so
    // the door page and the entrance kind must come from the neighbouring door.
    const TSashDialogState state = PrepareSashDialog(*stulp, 1, kind, true, {});
    EXPECT_TRUE(state.StulpPartner);
    EXPECT_FALSE(state.Window.Enabled) << "no window beside a door";
    EXPECT_FALSE(state.Balcony.Enabled);
    EXPECT_EQ(state.ActivePage, TSashPage::Door);
    EXPECT_EQ(state.Entrance, true);
    EXPECT_EQ(state.DoorThreshold.Checked, Choice::Frame) << "the door stands on the frame";
    EXPECT_EQ(state.BalconyThreshold.Checked, Choice::Frame);
    // The partner's hardware kit is taken from the door leaf, not from the new stulp leaf.
    EXPECT_EQ(state.PartnerKit, door->KitName);
}
