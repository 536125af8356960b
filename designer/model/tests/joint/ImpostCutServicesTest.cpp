/*
 * Checks services that bars and their frame offer around the drawing: switching elements off,
 * storing a length, choosing the measuring end, restoring neighbours from a saved word and finding
 * the frame bar under a sash bar. Switching a bar off ties two places together, since the entry in
 * the frame's override list and the bar's row in the window must change in step. The length tests
 * depend on openings that remember their side lengths, so those must be reset before a corner is
 * moved. Most tests run a table of cases, each on fresh objects.
 */
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/JointTestSupport.h"
#include "libs/designreader/SvFrame.h"

#include <gtest/gtest.h>

namespace {

// A rectangle frame shown in a window whose element list holds a row for every bar.
struct ListedRectangle {
    // Members are destroyed in reverse order of declaration, so Window must stay above R, whose
    // frame keeps a pointer to it.
    FakeDesignWindow Window; // outlives the frame
    PlainRectangle R;
    ListedRectangle()
    {
        // Set before the loop because the rows are expected in this window's list.
        R.Frame.OwnerForm = &Window;
        for (TImpost *bar : R.Frame.Bars)
            bar->AddListItem();
    }
    // Builds the key under which the frame stores a bar's switch. The id is the bar's present
    // index, so a key no longer fits once the bar list is reordered.
    TWorkElem BarKey(TImpost *bar, uint8_t excluded) const
    {
        return {.Frame = const_cast<TMainFrame *>(&R.Frame),
                .Owner = bar,
                .ElemId = static_cast<int32_t>(R.Frame.Bars.indexOf(bar)),
                .Kind = WorkElemKind::Bar,
                .Excluded = excluded};
    }
};

TEST(WorkElemOverride, EachModeOnAStoredAndAMissingKey)
{
    struct Case {
        const char *name;
        bool stored; // the list holds the key, switched off (2)
        // Look leaves the given key alone, Read copies the stored switch into it or clears it to
        // 0, and Store writes the key's switch to the list, where 0 means deleting the entry.
        TOverrideMode mode;
        uint8_t excluded;    // the given key's switch
        bool found;          // a stored key is the result
        uint8_t keyAfter;    // the given key's switch afterwards
        size_t listAfter;    // entries of the list afterwards (one other key always there)
        uint8_t storedAfter; // the stored key's switch afterwards, when it is still there
    } cases[] = {
        {"look, found", true, TOverrideMode::Look, 7, true, 7, 2, 2},
        {"look, missing", false, TOverrideMode::Look, 7, false, 7, 1, 0},
        {"read, found", true, TOverrideMode::Read, 0, true, 2, 2, 2},
        {"read, missing clears the key", false, TOverrideMode::Read, 5, false, 0, 1, 0},
        {"store set, found: takes the switch", true, TOverrideMode::Store, 3, true, 3, 2, 3},
        {"store set, missing: appends a copy", false, TOverrideMode::Store, 1, true, 1, 2, 1},
        {"store clear, found: deleted", true, TOverrideMode::Store, 0, false, 0, 1, 0},
        {"store clear, missing", false, TOverrideMode::Store, 0, false, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainFrame frame;
        int glass = 0;
        // Differs from the key under test in Kind and switch only, so it shows that Kind is part
        // of the comparison. It must stay first in the list in every case.
        const TWorkElem other{
            .Frame = &frame, .Owner = &glass, .ElemId = 12, .Kind = WorkElemKind::Bead, .Excluded = 1};
        frame.Overrides.push_back(other);
        if (c.stored)
            frame.Overrides.push_back(
                {.Frame = &frame, .Owner = &glass, .ElemId = 12, .Kind = WorkElemKind::Opening, .Excluded = 2});
        TWorkElem key{
            .Frame = &frame, .Owner = &glass, .ElemId = 12, .Kind = WorkElemKind::Opening, .Excluded = c.excluded};
        const TWorkElem *result = frame.WorkElemOverride(&key, c.mode);
        EXPECT_EQ(result != nullptr, c.found);
        EXPECT_EQ(key.Excluded, c.keyAfter);
        ASSERT_EQ(frame.Overrides.size(), c.listAfter);
        EXPECT_TRUE(frame.Overrides.front().SameKey(other));
        if (c.listAfter == 2) {
            EXPECT_TRUE(frame.Overrides.back().SameKey(key));
            EXPECT_EQ(frame.Overrides.back().Excluded, c.storedAfter);
            // The result must be the list's own entry, not the caller's key.
            EXPECT_EQ(result, c.found ? &frame.Overrides.back() : nullptr);
        }
    }
    // A null key gives null and stores nothing, even in Store mode.
    TMainFrame frame;
    EXPECT_EQ(frame.WorkElemOverride(nullptr, TOverrideMode::Store), nullptr);
    EXPECT_TRUE(frame.Overrides.empty());
}

TEST(WorkElemOverride, ABarSwitchedOffLosesItsRowAndIsExcludedWhileItsOwnByteIsZero)
{
    ListedRectangle t;
    TImpost *bar = t.R.Right;
    TImpost *other = t.R.Left;
    ASSERT_NE(bar->ListItem, nullptr);
    const size_t rows = t.Window.Items.size();

    TWorkElem off = t.BarKey(bar, 1);
    EXPECT_NE(t.R.Frame.WorkElemOverride(&off, TOverrideMode::Store), nullptr);
    // Storing the override leaves the bar's own byte alone; the exclusion comes from the frame's
    // list.
    EXPECT_EQ(bar->Excluded, 0);
    EXPECT_TRUE(bar->IsExcludedInFrame());
    EXPECT_TRUE(bar->IsExcluded());
    EXPECT_FALSE(other->IsExcluded());
    EXPECT_EQ(bar->ListItem, nullptr);
    EXPECT_EQ(t.Window.ItemOf(bar), nullptr);
    EXPECT_EQ(t.Window.Items.size(), rows - 1);

    // The key is the bar's index: the same bar under another index is not switched off.
    t.R.Frame.Overrides.back().ElemId += 1;
    EXPECT_FALSE(bar->IsExcluded());
    // The index is put back so that the key below matches again and its entry can be deleted.
    t.R.Frame.Overrides.back().ElemId -= 1;

    TWorkElem on = t.BarKey(bar, 0);
    // Null is the expected result here: with switch 0 the entry is removed, so there is none to
    // return.
    EXPECT_EQ(t.R.Frame.WorkElemOverride(&on, TOverrideMode::Store), nullptr);
    EXPECT_TRUE(t.R.Frame.Overrides.empty());
    EXPECT_FALSE(bar->IsExcluded());
    EXPECT_NE(bar->ListItem, nullptr);
    EXPECT_NE(t.Window.ItemOf(bar), nullptr);
    EXPECT_EQ(t.Window.Items.size(), rows);

    // Switched on again while it still has its row: no second row.
    EXPECT_EQ(t.R.Frame.WorkElemOverride(&on, TOverrideMode::Store), nullptr);
    EXPECT_EQ(t.Window.Items.size(), rows);

    // A bar without an owner frame is never excluded through one.
    PlainBar loose(nullptr, 1);
    EXPECT_FALSE(loose.IsExcludedInFrame());
}

TEST(StoredLength, ChangesOfATenthOrMoreAreStoredAndSmallerOnesMarkOnlyUnderAChangedOpening)
{
    // A mark needs notify set and building clear, and besides that either a stored change or a
    // changed opening. A length of 1000.05 is 0.05 off and leaves 1000 in place; 999.8 is 0.2 off
    // and replaces it.
    struct Case {
        const char *name;
        double length;
        uint8_t notify, building;
        bool openingChanged;
        double stored;
        bool marked;
    } cases[] = {
        {"0.05: not stored, openings unchanged", 1000.05, 1, 0, false, 1000, false},
        {"0.05: not stored, an opening changed", 1000.05, 1, 0, true, 1000, true},
        {"0.05, an opening changed, not notifying", 1000.05, 0, 0, true, 1000, false},
        {"0.05, an opening changed, being built", 1000.05, 1, 1, true, 1000, false},
        {"0.1: stored and marked", 1000.1, 1, 0, false, 1000.1, true},
        {"-0.2: stored and marked", 999.8, 1, 0, false, 999.8, true},
        {"stored, being built: not marked", 1200, 1, 1, false, 1200, false},
        {"stored, not notifying", 1200, 0, 0, true, 1200, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        // The opening is given pointers to the bars' corner points, so moving the mullion's b1
        // later changes its sides.
        TPlane *opening = r.AddOpening({&r.Left->b2, &r.Top->e1, &r.Mullion->b1, &r.Mullion->e2});
        // Remembers the present side lengths as the state to compare with, so it has to run before
        // the corner is moved.
        opening->ResetSideLengths();
        if (c.openingChanged)
            r.Mullion->b1.X += 0.5;
        r.Frame.Building = c.building;
        TImpost *bar = r.Top;
        // Written directly, not through the setter, so that the starting value cannot mark the
        // frame.
        bar->StoredLength = 1000;
        bar->NotifyLen = c.notify;
        bar->SetStoredLength(c.length);
        EXPECT_DOUBLE_EQ(bar->GetStoredLength(), c.stored);
        EXPECT_EQ(r.Frame.Modified, c.marked ? 1 : 0);
    }
}

TEST(StoredLength, HasPlaneFlagAsksTheOpeningsUntilOneChanged)
{
    PlainRectangle r;
    EXPECT_FALSE(r.Frame.HasPlaneFlag()); // no openings
    TPlane *left = r.AddOpening({&r.Left->b2, &r.Top->e1, &r.Mullion->b1, &r.Mullion->e2});
    TPlane *right = r.AddOpening({&r.Mullion->b2, &r.Top->b1, &r.Right->e1, &r.Mullion->e1});
    left->ResetSideLengths();
    right->ResetSideLengths();
    EXPECT_FALSE(r.Frame.HasPlaneFlag());
    r.Mullion->b1.Y += 0.05; // within the tolerance
    EXPECT_FALSE(r.Frame.HasPlaneFlag());
    // b2 is a corner of the right opening and b1 one of the left, so a change in just one opening
    // is enough.
    r.Mullion->b2.Y += 1;
    EXPECT_TRUE(r.Frame.HasPlaneFlag());
    // Asking has a side effect: the call that reports a change also takes over the new lengths, so
    // a caller that needs the answer twice must keep it.
    EXPECT_FALSE(r.Frame.HasPlaneFlag()); // the change was remembered
}

// Without another bar, a horizontal bar is measured from its left end and a vertical one from its
// lower end, the one with the larger y.
TEST(MeasuringEndPoint, BySideOfAnotherBarElseByOrientation)
{
    struct Case {
        const char *name;
        TGeoPoint b, e;
        uint8_t posFlags;
        bool withOther;
        TGeoPoint reference;
        bool atB;
    } cases[] = {
        {"reference on b's side of the other bar", {100, 0}, {300, 0}, PosFlag::Horizontal, true, {150, 50}, true},
        {"reference beyond the other bar", {100, 0}, {300, 0}, PosFlag::Horizontal, true, {250, 50}, false},
        {"horizontal, e to the right", {100, 0}, {300, 0}, PosFlag::Horizontal, false, {}, true},
        {"horizontal, e to the left", {300, 0}, {100, 0}, PosFlag::Horizontal, false, {}, false},
        {"vertical, e below", {0, 100}, {0, 300}, PosFlag::Vertical, false, {}, false},
        {"vertical, e above", {0, 300}, {0, 100}, PosFlag::Vertical, false, {}, true},
        {"vertical wins over horizontal",
         {100, 300},
         {300, 100},
         PosFlag::Vertical | PosFlag::Horizontal,
         false,
         {},
         true},
        {"neither", {300, 300}, {100, 100}, 0, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainBar bar(nullptr, 1), other(nullptr, 1);
        SetStraight(bar, c.b, c.e, c.b, c.b, c.e, c.e);
        // Stands upright at x = 200, between b at 100 and e at 300. A reference at x = 150
        // therefore picks b, one at 250 picks e.
        SetStraight(other, {200, -100}, {200, 100}, {}, {}, {}, {});
        bar.PosFlags = c.posFlags;
        const TGeoPoint got =
            bar.MeasuringEndPoint(c.withOther ? &other : nullptr, c.withOther ? &c.reference : nullptr);
        EXPECT_POINT(got, c.atB ? c.b : c.e);
    }
}

TEST(RestorePairedNeighbours, EveryByteIndexesTheBarListOrGivesNone)
{
    struct Case {
        const char *name;
        // The lowest byte belongs to NeighbourB1, followed by B2, E1 and E2. 0xFF04FF01 thus reads
        // 1, 255, 4, 255: bars 1 and 4, with none at B2 and E2. A zero byte means bar 0, except
        // when the whole word is 0.
        uint32_t word;
        int expected[4]; // bar-list index, -1 none
    } cases[] = {
        {"all four", 0x03020100, {0, 1, 2, 3}},
        {"255 gives none", 0xFF04FF01, {1, -1, 4, -1}},
        {"past the list gives none", 0x05FE0700, {0, -1, -1, -1}},
        {"0 gives none at all", 0, {-1, -1, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r; // five bars
        TImpost *bar = r.Mullion;
        // All four start out set, so a byte that gives none has to clear its pointer and not
        // merely skip it.
        bar->Links.NeighbourB1 = bar->Links.NeighbourB2 = bar->Links.NeighbourE1 = bar->Links.NeighbourE2 = r.Left;
        TSaveImpost saved;
        saved.CornerNbs = c.word;
        bar->RestorePairedNeighbours(saved);
        TImpost *got[] = {bar->Links.NeighbourB1, bar->Links.NeighbourB2, bar->Links.NeighbourE1,
                          bar->Links.NeighbourE2};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], c.expected[i] < 0 ? nullptr : r.Frame.Bars[c.expected[i]]) << i;
    }
}

TEST(BaseFrameBar, FollowsFirstParentsDownToTheFrameBar)
{
    PlainRectangle r;
    PlainBar outerSash(nullptr, 3), innerSash(nullptr, 3), other(nullptr, 3);
    outerSash.Kind = innerSash.Kind = other.Kind = TBarKind::SashBar;
    // Only the first entry of each parent list counts: the inner sash leads to the outer one and
    // from there to the left frame bar.
    outerSash.ParentBars = {r.Left, r.Mullion};
    innerSash.ParentBars = {&outerSash, &other};
    EXPECT_EQ(outerSash.BaseFrameBar(), r.Left);
    EXPECT_EQ(innerSash.BaseFrameBar(), r.Left);

    r.Left->Kind = TBarKind::DoorFrameBar;
    EXPECT_EQ(innerSash.BaseFrameBar(), r.Left);

    // With the impost first the walk ends without a result, although a frame bar stands second.
    outerSash.ParentBars = {r.Mullion, r.Left}; // an impost first
    EXPECT_EQ(innerSash.BaseFrameBar(), nullptr);
    EXPECT_EQ(r.Mullion->BaseFrameBar(), nullptr); // an impost has no parents

    outerSash.ParentBars.clear();
    EXPECT_EQ(innerSash.BaseFrameBar(), nullptr);

    // The two sash bars now name each other as first parent, so the walk has to stop by itself;
    // without a limit this call would never return.
    outerSash.ParentBars = {&innerSash}; // a damaged circle ends the walk
    EXPECT_EQ(innerSash.BaseFrameBar(), nullptr);
}

} // namespace
