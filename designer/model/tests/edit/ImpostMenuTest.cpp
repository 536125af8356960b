/*
 * Checks which context menu items a right press on a bar shows, enables and fills with data. Each
 * test builds a ToolFixture, arranges bars, flags or a selection, and sends the press through
 * RightPress or ShowPopupMenu, which sets up the menu of the fake window and records the popup.
 * The results are then read back from the items, the menu's Tag and the recorded profile lookup
 * calls. A single bar and a multiple selection follow separate rules, and menu state persists
 * between presses on one fixture, so the table-driven tests build a new one for each row.
 */
#include "designer/model/tests/PointerToolSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {


// Returns whether the press hit the bar and the menu was opened. Coordinates are cut to whole
// numbers, so a point with a fraction would be pressed slightly off.
bool RightPress(TImpost *bar, TGeoPoint at)
{
    return bar->ShowPopupMenu(int(at.X), int(at.Y), MouseButton::Right, {});
}

TEST(ImpostMenu, APressOutsideTheBarLeavesTheMenuAlone)
{
    ToolFixture f;
    // The press is 100 to the right of the mullion's axis at x = 500. A miss must return before
    // anything is touched: no popup, no profile lookup, and items keep the visibility they had.
    EXPECT_FALSE(f.Rf.Mullion->ShowPopupMenu(600, 300, MouseButton::Right, {}));
    EXPECT_TRUE(f.Window.Menu.Popups.empty());
    EXPECT_TRUE(f.Rf.Lookup.OpenCompatCalls.empty());
    EXPECT_TRUE(f.Item("N4")->isVisible());
}

TEST(ImpostMenu, TheMenuIsPreparedForTheBarAndPoppedUpOnTheScreen)
{
    ToolFixture f;
    TImpost *bar = f.Rf.Mullion;
    bar->ProfSys = 7;
    bar->ProfType = 12;
    bar->ProfId = 123;
    bar->ProfColor = 45;
    f.Rf.Frame.OpeningType = TOpeningType::LightDoor;
    // Both items start in the state opposite to a plain reset: the separator hidden and N2 shown.
    // The press must leave the first alone and hide the second.
    f.Item("N9")->setVisible(false);
    f.Item("N2")->setVisible(true);

    ASSERT_TRUE(bar->ShowPopupMenu(500, 300, MouseButton::Right, {}));
    ASSERT_EQ(f.Rf.Lookup.OpenCompatCalls.size(), 1u);
    const FakeProfileLookup::CompatCall call = f.Rf.Lookup.OpenCompatCalls[0];
    EXPECT_EQ(call.ProfSys, 7);
    EXPECT_EQ(call.ProfType, 6) << "a profile type 12 is opened as 6";
    EXPECT_TRUE(call.Report);
    EXPECT_FALSE(call.MainOnly);
    EXPECT_EQ(call.LocateId, 123);
    EXPECT_EQ(call.ColorId, 45);
    // The light door opening type set above reaches the lookup as window type 3.
    EXPECT_EQ(call.WinType, 3);
    EXPECT_FALSE(f.Item("N9")->isVisible()) << "a separator keeps its state";
    EXPECT_FALSE(f.Item("N4")->isVisible());
    EXPECT_FALSE(f.Item("N2")->isVisible());
    // The tag carries the clicked bar. std::get throws if the variant holds another alternative,
    // so an untagged menu fails here too.
    EXPECT_EQ(std::get<TImpost *>(f.Window.Menu.Tag), bar);
    ASSERT_EQ(f.Window.Menu.Popups.size(), 1u);
    // The popup is given in screen coordinates: the fake window shifts the pressed point (500,
    // 300) by (1000, 500).
    EXPECT_EQ(f.Window.Menu.Popups[0], (vh::gdi::TPoint{1500, 800}));

    // Only the lookup argument is mapped from 12 to 6; another type such as 4 is passed on
    // unchanged.
    bar->ProfType = 4;
    ASSERT_TRUE(bar->ShowPopupMenu(500, 300, MouseButton::Right, {}));
    EXPECT_EQ(f.Rf.Lookup.OpenCompatCalls.back().ProfType, 4);
}

TEST(ImpostMenu, TheMenuOpensOnTheBlockWindowWhileTheFrameIsShownThere)
{
    ToolFixture f;
    FakeDesignWindow block;
    block.EditMode = TEditMode::BlockLayout;
    f.Rf.Frame.OwnerWindow = &block;
    // The press goes to the block window's menu with this flag set and OwnerWindow filled in; the
    // fixture's own window must then record no popup.
    f.Rf.Frame.ShownInOwnerWindow = 1;
    f.Rf.Frame.OwnerForm = nullptr;
    ASSERT_TRUE(RightPress(f.Rf.Top, {500, 30}));
    EXPECT_TRUE(f.Window.Menu.Popups.empty());
    ASSERT_EQ(block.Menu.Popups.size(), 1u);
    EXPECT_FALSE(block.Menu.Item("miGoToPos")->isVisible()) << "the root frame has no owning window";
    EXPECT_TRUE(block.Menu.Item("N3")->isVisible()) << "a frame bar can go in the block layout";
}

TEST(ImpostMenu, SingleBarItems)
{
    // The bars exist only once a fixture does, so each row holds a function that builds or picks
    // its bar in the fresh fixture. The list names the full set of items expected to be visible,
    // not just the interesting ones.
    struct Case {
        const char *name;
        std::function<TImpost *(ToolFixture &)> make;
        TGeoPoint at;
        QStringList shown;
    } cases[] = {
        {"a free impost", [](ToolFixture &f) { return f.Rf.Mullion; }, {500, 300}, {"N3", "N1", "N56", "miGoToPos"}},
        {"an impost with bars abutting it",
         [](ToolFixture &f) {
             // The transom meets the mullion at y = 300, so this row presses at y = 200, away from
             // the joint. An abutting bar takes away N3, the delete item.
             f.Rf.AddTransom(300, true);
             return f.Rf.Mullion;
         },
         {500, 200},
         {"N1", "N56", "miGoToPos"}},
        {"a decorative impost",
         [](ToolFixture &f) {
             // Being decorative removes N1 but leaves N56 visible; whether N56 can be used is a
             // matter of its enabled state.
             f.Rf.Mullion->IsDecor = 1;
             return f.Rf.Mullion;
         },
         {500, 300},
         {"N3", "N56", "miGoToPos"}},
        {"a straight frame bar between two bars, vertical",
         [](ToolFixture &f) {
             // The position flags are what bring in the valve item here. The next row leaves them
             // unset and does not get it.
             f.Rf.Left->PosFlags = PosFlag::Vertical | 1;
             return f.Rf.Left;
         },
         {30, 300},
         {"N1", "N53", "miGoToPos", "VentValveMI", "miSetOperation"}},
        {"a frame bar with three abutting bars",
         [](ToolFixture &f) {
             // The transom is one more bar abutting the left bar, besides its neighbours at the
             // corners, and N53 is no longer offered.
             f.Rf.AddTransom(300, true);
             return f.Rf.Left;
         },
         {30, 300},
         {"N1", "miGoToPos", "miSetOperation"}},
        {"an arc frame bar",
         [](ToolFixture &f) {
             // The helper's arc is turned into a frame bar, which gets N50 and neither the
             // straight bar's N53 nor miSetOperation.
             TImpost *arc = f.AddArcBar();
             arc->Kind = TBarKind::FrameBar;
             return arc;
         },
         {200, 250},
         {"N1", "N50", "miGoToPos"}},
        {"a sash bar",
         [](ToolFixture &f) {
             return ToolFixture::AddBar(f.AddSash(), TBarKind::SashBar, {100, 100}, {100, 500});
         },
         {100, 300},
         {"N3", "N1", "N46", "miGoToPos", "miSetHandle", "miSetHinge"}},
        {"a sash bar of an opening that is not plain",
         [](ToolFixture &f) {
             TMainFrame *sash = f.AddSash();
             // An opening shape other than the plain one drops the handle and hinge items and
             // changes nothing else in the list.
             sash->OpeningShape = 2;
             return ToolFixture::AddBar(sash, TBarKind::SashBar, {100, 100}, {100, 500});
         },
         {100, 300},
         {"N3", "N1", "N46", "miGoToPos"}},
        {"a door-frame bar",
         [](ToolFixture &f) {
             return ToolFixture::AddBar(&f.Rf.Frame, TBarKind::DoorFrameBar, {100, 100}, {100, 500});
         },
         {100, 300},
         {"N1", "miGoToPos"}},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        TImpost *bar = c.make(f);
        ASSERT_TRUE(RightPress(bar, c.at)) << c.name;
        QStringList expected = c.shown;
        QStringList shown = f.Shown();
        // Both lists are sorted because only the set of visible items matters, not their order in
        // the menu.
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(std::get<TImpost *>(f.Window.Menu.Tag), bar) << c.name;
    }
}

TEST(ImpostMenu, SettingAnImpostIntoCornersIsDisabledForABarThatIsNotFree)
{
    struct Case {
        const char *name;
        std::function<void(ToolFixture &)> setUp;
        bool enabled;
    } cases[] = {
        {"free", [](ToolFixture &) {}, true},
        {"bars abut it", [](ToolFixture &f) { f.Rf.AddTransom(300, true); }, false},
        {"it rests on a parent bar", [](ToolFixture &f) { f.Rf.Mullion->ParentBars.append(f.Rf.Top); }, false},
        {"decorative", [](ToolFixture &f) { f.Rf.Mullion->IsDecor = 1; }, false},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        c.setUp(f);
        // The item starts in the opposite enabled state, so a row passes only if the press itself
        // sets it.
        f.Item("N56")->setEnabled(!c.enabled);
        // y = 200 keeps clear of the transom that one row adds at y = 300. The item stays visible
        // in all four rows; only its enabled state differs.
        ASSERT_TRUE(RightPress(f.Rf.Mullion, {500, 200})) << c.name;
        EXPECT_TRUE(f.Item("N56")->isVisible()) << c.name;
        EXPECT_EQ(f.Item("N56")->isEnabled(), c.enabled) << c.name;
    }
}

TEST(ImpostMenu, WorkItemsOnlyForAnUnprojectedPosition)
{
    // A projected position shows neither item, whatever the bar's own flag. Otherwise exactly one
    // is shown: miNotWrk for a bar still in work, miInWrk for an excluded one.
    struct Case {
        uint8_t unprojected, excluded;
        bool notWork, inWork;
    } cases[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, false, true}};
    for (const Case &c : cases) {
        ToolFixture f;
        f.Window.Unprojected = c.unprojected;
        f.Rf.Mullion->Excluded = c.excluded;
        ASSERT_TRUE(RightPress(f.Rf.Mullion, {500, 300}));
        EXPECT_EQ(f.Item("miNotWrk")->isVisible(), c.notWork) << int(c.unprojected) << int(c.excluded);
        EXPECT_EQ(f.Item("miInWrk")->isVisible(), c.inWork) << int(c.unprojected) << int(c.excluded);
    }
}

TEST(ImpostMenu, DeleteRule)
{
    // N3 is the delete item. An impost must be free of abutting bars and sashes, whereas a frame
    // bar depends on the edit mode alone.
    struct Case {
        const char *name;
        std::function<TImpost *(ToolFixture &)> make;
        TGeoPoint at;
        bool shown;
    } cases[] = {
        {"a free impost", [](ToolFixture &f) { return f.Rf.Mullion; }, {500, 300}, true},
        {"an impost carrying a sash",
         [](ToolFixture &f) {
             TImpost *sashBar = ToolFixture::AddBar(f.AddSash(), TBarKind::SashBar, {520, 100}, {520, 500});
             // The link is made from the sash bar's side, through its ParentBars, and that is
             // enough to keep the mullion from being deleted.
             sashBar->ParentBars.append(f.Rf.Mullion);
             return f.Rf.Mullion;
         },
         {500, 300},
         false},
        {"a sash bar",
         [](ToolFixture &f) {
             return ToolFixture::AddBar(f.AddSash(), TBarKind::SashBar, {100, 100}, {100, 500});
         },
         {100, 300},
         true},
        {"a frame bar in the main mode", [](ToolFixture &f) { return f.Rf.Left; }, {30, 300}, false},
        {"a frame bar in the block layout",
         [](ToolFixture &f) {
             f.Window.EditMode = TEditMode::BlockLayout;
             return f.Rf.Left;
         },
         {30, 300},
         true},
        {"a frame bar carrying a sash in the block layout",
         [](ToolFixture &f) {
             f.Window.EditMode = TEditMode::BlockLayout;
             // The same kind of link that blocks deleting an impost does not block a frame bar in
             // the block layout.
             ToolFixture::AddBar(f.AddSash(), TBarKind::SashBar, {80, 100}, {80, 500})->ParentBars.append(f.Rf.Left);
             return f.Rf.Left;
         },
         {30, 300},
         true},
        {"an impost in the block layout",
         [](ToolFixture &f) {
             f.Window.EditMode = TEditMode::BlockLayout;
             // The block layout does not relax the rule for imposts: the abutting transom still
             // prevents deletion.
             f.Rf.AddTransom(300, true);
             return f.Rf.Mullion;
         },
         {500, 200},
         false},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        TImpost *bar = c.make(f);
        ASSERT_TRUE(RightPress(bar, c.at)) << c.name;
        EXPECT_EQ(f.Item("N3")->isVisible(), c.shown) << c.name;
    }
}

// A vertical mullion with a sash on each side, and a horizontal transom left of the mullion
// with a sash below it (from y = 320) and one above (to y = 280).
struct ValveFixture : ToolFixture {
    // Members are initialised in the order they are declared, after the ToolFixture base, so Sash
    // must stand before the bars that are added to it.
    TMainFrame *Sash = AddSash();
    TImpost *SashLeft = AddBar(Sash, TBarKind::SashBar, {100, 100}, {100, 500});
    TImpost *SashTop = AddBar(Sash, TBarKind::SashBar, {100, 100}, {400, 100});
    TImpost *SashBottom = AddBar(Sash, TBarKind::SashBar, {100, 500}, {400, 500});
    TImpost *Below = AddBar(Sash, TBarKind::SashBar, {100, 320}, {400, 320});
    TImpost *Above = AddBar(Sash, TBarKind::SashBar, {100, 280}, {400, 280});
    TImpost *Transom = Rf.AddTransom(300, true);

    ValveFixture()
    {
        // The flags decide what counts as vertical, horizontal, top (8) or bottom (4) in the valve
        // rules, so they are set by hand to fit each bar's place.
        SashLeft->PosFlags = PosFlag::Vertical | 1;
        SashTop->PosFlags = PosFlag::Horizontal | 8;
        SashBottom->PosFlags = PosFlag::Horizontal | 4;
        Rf.Mullion->PosFlags = PosFlag::Vertical;
        Transom->PosFlags = PosFlag::Horizontal;
        // y grows downwards: the middles are set to 400 and 200, on either side of the transom at
        // y = 300, so that below and above are unmistakable.
        Below->Mid = {250, 400};
        Above->Mid = {250, 200};
    }
    bool Offered(TImpost *bar, TGeoPoint at)
    {
        // A non-fatal check is needed because ASSERT macros cannot be used in a function that
        // returns a value. If the press misses, the returned visibility is left from the press
        // before.
        EXPECT_TRUE(RightPress(bar, at));
        return Item("VentValveMI")->isVisible();
    }
};

TEST(ImpostMenu, TheValveItemForImposts)
{
    ValveFixture f;
    f.Transom->SashBars = {f.Above};
    EXPECT_FALSE(f.Offered(f.Transom, {200, 300})) << "a horizontal impost counts the sashes below it only";
    // The null entry must be skipped, and the sash above neither helps nor hinders; the one below
    // is enough.
    f.Transom->SashBars = {nullptr, f.Above, f.Below};
    EXPECT_TRUE(f.Offered(f.Transom, {200, 300}));
    {
        HingeOn hinge(f.Below);
        EXPECT_FALSE(f.Offered(f.Transom, {200, 300})) << "the sash below is hinged there";
    }
    // The sash that did not count for the transom counts here, since for a vertical impost both
    // sides are equal. With the list emptied, the item goes away.
    f.Rf.Mullion->SashBars = {f.Above};
    EXPECT_TRUE(f.Offered(f.Rf.Mullion, {500, 300})) << "a vertical impost counts every sash";
    f.Rf.Mullion->SashBars.clear();
    EXPECT_FALSE(f.Offered(f.Rf.Mullion, {500, 300}));
}

TEST(ImpostMenu, TheValveItemForSashAndFrameBars)
{
    ValveFixture f;
    EXPECT_TRUE(f.Offered(f.SashLeft, {100, 300}));
    EXPECT_TRUE(f.Offered(f.SashTop, {200, 100}));
    EXPECT_FALSE(f.Offered(f.SashBottom, {200, 500})) << "a horizontal sash bar that is not the top one";
    {
        // The inner scope ends the hinge before the later checks, which expect this same bar to be
        // offered a valve again.
        HingeOn hinge(f.SashLeft);
        EXPECT_FALSE(f.Offered(f.SashLeft, {100, 300}));
    }
    f.SashLeft->ParentBars = {f.Rf.Left};
    // The profile type is changed on the parent, not on the sash bar: what the sash bar rests on
    // decides. Type 12 refuses the valve and type 1 allows it again.
    f.Rf.Left->ProfType = 12;
    EXPECT_FALSE(f.Offered(f.SashLeft, {100, 300})) << "it rests on a cover strip";
    f.Rf.Left->ProfType = 1;
    EXPECT_TRUE(f.Offered(f.SashLeft, {100, 300}));

    f.Rf.Left->PosFlags = PosFlag::Vertical | 1;
    EXPECT_TRUE(f.Offered(f.Rf.Left, {30, 300})) << "a frame bar always";
    // Type 6 counts as a cover strip just like type 12 above, and here it is the clicked bar's own
    // type.
    f.Rf.Left->ProfType = 6;
    EXPECT_FALSE(f.Offered(f.Rf.Left, {30, 300})) << "a cover strip never";
    f.Rf.Left->ProfType = 1;
    f.Rf.Left->PosFlags = 0;
    EXPECT_FALSE(f.Offered(f.Rf.Left, {30, 300})) << "neither vertical nor horizontal";

    TImpost *arc = f.AddArcBar();
    arc->Kind = TBarKind::FrameBar;
    // The arc gets the flags of a top horizontal bar, so its shape is the only thing left to
    // refuse the valve.
    arc->PosFlags = PosFlag::Horizontal | 8;
    EXPECT_FALSE(f.Offered(arc, {200, 250})) << "an arc never";
}

TEST(ImpostMenu, AHitValveIsOfferedForDeletion)
{
    ValveFixture f;
    QAction *valveItem = f.Item("VentValveMI");
    // Rectangles are left, top, right, bottom. The frame's valves get indices 0 to 2 in the order
    // they are added; the last call adds one to the sash instead, with its own count.
    TVentValve *first = ToolFixture::AddValve(&f.Rf.Frame, f.Rf.Left, {0, 100, 60, 200});
    TVentValve *second = ToolFixture::AddValve(&f.Rf.Frame, f.Rf.Left, {0, 250, 60, 350});
    ToolFixture::AddValve(&f.Rf.Frame, f.Rf.Left, {80, 120, 120, 180});
    ToolFixture::AddValve(f.Sash, f.SashLeft, {90, 250, 110, 350});

    ASSERT_TRUE(RightPress(f.Rf.Left, {30, 300}));
    // The item's data is the index of the valve under the press: (30, 300) lies in the second
    // rectangle, whose y runs from 250 to 350. The value -1 means no valve was hit.
    EXPECT_EQ(valveItem->data().toInt(), 1);
    EXPECT_TRUE(f.Item("DeleteVentValveMI")->isVisible());
    EXPECT_TRUE(second->Selected);
    EXPECT_FALSE(first->Selected);

    // At y = 400 no rectangle is hit, so the index and the delete item left by the previous press
    // must be reset.
    ASSERT_TRUE(RightPress(f.Rf.Left, {30, 400}));
    EXPECT_EQ(valveItem->data().toInt(), -1);
    EXPECT_FALSE(f.Item("DeleteVentValveMI")->isVisible());

    // A sash bar resting on a frame bar searches the valves of that bar's frame, also when it
    // cannot take a valve itself.
    f.SashLeft->ParentBars = {f.Rf.Left};
    HingeOn hinge(f.SashLeft);
    ASSERT_TRUE(RightPress(f.SashLeft, {100, 300}));
    // The point (100, 300) lies inside the sash's valve, 90 to 110 by 250 to 350, but in none of
    // the frame's.
    EXPECT_EQ(valveItem->data().toInt(), -1) << "the sash's own valves are not searched";
    EXPECT_FALSE(f.Item("DeleteVentValveMI")->isVisible());
    // This point falls in the frame's third valve, 80 to 120 by 120 to 180. The hinge hides the
    // add item, yet the index is still stored and deletion still offered.
    ASSERT_TRUE(RightPress(f.SashLeft, {100, 150}));
    EXPECT_FALSE(valveItem->isVisible());
    EXPECT_EQ(valveItem->data().toInt(), 2);
    EXPECT_TRUE(f.Item("DeleteVentValveMI")->isVisible());

    ASSERT_TRUE(RightPress(f.Rf.Left, {30, 150}));
    EXPECT_EQ(valveItem->data().toInt(), 0);
}

TEST(ImpostMenu, MultipleSelection)
{
    // The transoms A (left of the mullion) and B (right of it) on y = 300, C right of it on y = 400.
    struct Case {
        // The first selected element steers the result: with null there nothing is shown, while a
        // null later leaves only the delete item N3.
        const char *name;
        std::function<std::vector<TImpost *>(ToolFixture &)> select;
        QStringList shown;
    } cases[] = {
        {"imposts on one line", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.AddTransom(300, true), f.Rf.AddTransom(300, false)};
         }, {"N21", "N22", "N3"}},
        {"parallel imposts", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.AddTransom(300, true), f.Rf.AddTransom(400, false)};
         }, {"N21", "N3"}},
        {"an impost on the line in another frame", [](ToolFixture &f) {
             TImpost *a = f.Rf.AddTransom(300, true);
             // It lies on the same line y = 300 as the first transom, but belongs to the sash, so
             // N22 is not offered; being parallel still gives N21.
             TImpost *sashImpost = ToolFixture::AddBar(f.AddSash(), TBarKind::Impost, {600, 300}, {900, 300});
             return std::vector<TImpost *>{a, sashImpost};
         }, {"N21", "N3"}},
        {"an impost and the impost it abuts", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.AddTransom(300, true), f.Rf.Mullion};
         }, {"N52", "N3"}},
        {"a frame bar and its abutting end neighbour", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.AddTransom(300, true), f.Rf.Left};
         }, {"N52", "N54", "N3"}},
        {"two frame bars at a corner", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.Left, f.Rf.Bottom};
         }, {"N52", "N54"}},
        {"two sash bars at a corner", [](ToolFixture &f) {
             TMainFrame *sash = f.AddSash();
             TImpost *a = ToolFixture::AddBar(sash, TBarKind::SashBar, {100, 100}, {100, 500});
             TImpost *b = ToolFixture::AddBar(sash, TBarKind::SashBar, {100, 500}, {400, 500});
             // The corner is linked by hand in both directions, as an end neighbour and as an
             // abutting bar. Even so, two sash bars get no N52, unlike two frame bars.
             a->Links.NeighbourE = b;
             b->Links.Abutting.append(a);
             return std::vector<TImpost *>{a, b};
         }, {"N3"}},
        {"three bars", [](ToolFixture &f) {
             TImpost *a = f.Rf.AddTransom(300, true);
             return std::vector<TImpost *>{a, f.Rf.Left, f.Rf.Mullion};
         }, {"N3"}},
        {"an element that is not a bar first", [](ToolFixture &f) {
             return std::vector<TImpost *>{nullptr, f.Rf.AddTransom(300, true)};
         }, {}},
        {"an element that is not a bar later", [](ToolFixture &f) {
             return std::vector<TImpost *>{f.Rf.AddTransom(300, true), nullptr};
         }, {"N3"}},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        f.Window.Selected = c.select(f);
        // A null element cannot be pressed, so the row that begins with one presses its last
        // element instead.
        TImpost *clicked = f.Window.Selected.front() ? f.Window.Selected.front() : f.Window.Selected.back();
        const TGeoPoint at = clicked == f.Rf.Left ? TGeoPoint{30, 300} : clicked->Mid;
        ASSERT_TRUE(RightPress(clicked, at)) << c.name;
        QStringList expected = c.shown;
        QStringList shown = f.Shown();
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected) << c.name;
        // A selection leaves the tag empty, in contrast to a single bar, which puts itself there.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(f.Window.Menu.Tag)) << c.name;
        EXPECT_EQ(f.Window.Menu.Popups.size(), 1u) << c.name;
    }
}

TEST(ImpostMenu, AlignmentSidesFollowTheClickedBar)
{
    // N23 is enabled in every row; the other two depend on the direction of the bar that was
    // pressed. The second bar's flags are not set here.
    struct Case {
        uint8_t flags;
        QStringList enabled;
    } cases[] = {{PosFlag::Vertical, {"N23", "N24", "N25"}}, {PosFlag::Horizontal, {"N23", "N31", "N32"}}, {0, {"N23"}}};
    for (const Case &c : cases) {
        ToolFixture f;
        TImpost *a = f.Rf.AddTransom(300, true);
        f.Window.Selected = {a, f.Rf.AddTransom(400, false)};
        a->PosFlags = c.flags;
        // All sub-items are enabled first, so the press has to switch off those that do not fit.
        for (QAction *item : f.Window.Menu.SubItems(QStringLiteral("N21")))
            item->setEnabled(true);
        ASSERT_TRUE(RightPress(a, a->Mid));
        QStringList enabled;
        for (QAction *item : f.Window.Menu.SubItems(QStringLiteral("N21")))
            if (item->isEnabled())
                enabled << item->objectName();
        // These lists are not sorted, so the expected names must stand in submenu order.
        EXPECT_EQ(enabled, c.enabled) << int(c.flags);
    }
}

TEST(ImpostMenu, WorkItemsForASelection)
{
    ToolFixture f;
    f.Window.Unprojected = 1;
    TImpost *a = f.Rf.AddTransom(300, true);
    TImpost *b = f.Rf.AddTransom(300, false);
    f.Window.Selected = {a, b};
    ASSERT_TRUE(RightPress(a, a->Mid));
    EXPECT_TRUE(f.Item("miNotWrk")->isVisible());
    EXPECT_FALSE(f.Item("miInWrk")->isVisible());
    // Only the bar that is not pressed is excluded. Both items then appear, which shows that the
    // whole selection is looked at: one bar can be taken out of work and the other put back.
    b->Excluded = 1;
    ASSERT_TRUE(RightPress(a, a->Mid));
    EXPECT_TRUE(f.Item("miNotWrk")->isVisible());
    EXPECT_TRUE(f.Item("miInWrk")->isVisible());
    // With the position projected again both items vanish, although b is still excluded.
    f.Window.Unprojected = 0;
    ASSERT_TRUE(RightPress(a, a->Mid));
    EXPECT_FALSE(f.Item("miNotWrk")->isVisible());
    EXPECT_FALSE(f.Item("miInWrk")->isVisible());
}

} // namespace
