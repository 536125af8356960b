/*
 * Presses mouse buttons on bars through ShowPopupMenu and checks who takes the press. The return
 * value says whether the bar took it, while GrabPart, the grabbed state and the frame's Grabbed
 * say whether it is now held for dragging. Shift reduces the call to a hit test, a handle marker
 * goes before the bar's own grips, and otherwise the chosen tool decides. ToolFixture supplies the
 * drawing and a fake window whose Popups list shows whether a menu was opened.
 */
#include "designer/model/tests/PointerToolSupport.h"

#include <gtest/gtest.h>

namespace {


TEST(ImpostClick, ALeftPressTakesTheGripOfTheTool)
{
    enum Target { Mullion, Arc, FrameBar };
    // The fields taken and grip are separate because a press inside an outline can be taken
    // without holding the bar, as with the to-arc tool. The move grip around the middle (500, 300)
    // spans 490 to 510 and 280 to 320, right and bottom edges excluded, so 491, 281 hits while x =
    // 510 and y = 320 miss.
    struct Case {
        const char *name;
        TToolMode tool;
        Target target;
        int x, y;
        bool taken;
        uint8_t grip;
    } cases[] = {
        {"move: within 10 across and 20 along", TToolMode::Move, Mullion, 491, 281, true, 1},
        {"move: the right edge is outside", TToolMode::Move, Mullion, 510, 300, false, 0},
        {"move: the bottom edge is outside", TToolMode::Move, Mullion, 500, 320, false, 0},
        {"move: an arc is held at its arc's middle", TToolMode::Move, Arc, 200, 200, true, 1},
        {"rotate: the grip on the b side", TToolMode::Rotate, Mullion, 500, 290, true, 2},
        {"rotate: the grip on the e side", TToolMode::Rotate, Mullion, 501, 311, true, 3},
        {"rotate: between the grips", TToolMode::Rotate, Mullion, 500, 300, false, 0},
        {"rotate: an arc's grips lie along its arc", TToolMode::Rotate, Arc, 190, 200, true, 2},
        {"rotate: an arc's e side", TToolMode::Rotate, Arc, 210, 200, true, 3},
        {"angle: the grip near b", TToolMode::RotateByAngle, Mullion, 500, 80, true, 6},
        {"angle: the grip near e", TToolMode::RotateByAngle, Mullion, 501, 521, true, 5},
        {"angle: a frame bar has no end grips", TToolMode::RotateByAngle, FrameBar, 30, 80, false, 0},
        {"angle: an arc has no end grips, only its outline", TToolMode::RotateByAngle, Arc, 135, 264, true, 0},
        {"to arc: inside the outline", TToolMode::ToArc, Mullion, 500, 400, true, 0},
        {"to arc: outside the outline", TToolMode::ToArc, Mullion, 600, 400, false, 0},
        {"no tool: an arc answers its outline", TToolMode::None, Arc, 250, 250, true, 0},
        {"no tool: outside an arc", TToolMode::None, Arc, 400, 250, false, 0},
        {"no tool: a straight bar declines", TToolMode::None, Mullion, 500, 400, false, 0},
    };
    for (const Case &c : cases) {
        ToolFixture f;
        f.SetTool(c.tool);
        TImpost *bar = c.target == Mullion ? f.Rf.Mullion : c.target == Arc ? f.AddArcBar() : f.Rf.Left;
        // A stale grip and grab, so that the cases expecting grip 0 prove that a press clears
        // them.
        bar->Pointer.GrabPart = 7;
        bar->Pointer.SetGrabbed(true);
        EXPECT_EQ(bar->ShowPopupMenu(c.x, c.y, MouseButton::Left, {}), c.taken) << c.name;
        EXPECT_EQ(bar->Pointer.GrabPart, c.grip) << c.name;
        EXPECT_EQ(bar->Pointer.IsGrabbed(), c.grip != 0) << c.name;
        EXPECT_EQ(f.Rf.Frame.Grabbed != 0, c.grip != 0) << c.name;
        // The position is stored even when the press is declined.
        EXPECT_EQ(bar->Pointer.MousePos, (vh::gdi::TPoint{c.x, c.y})) << c.name;
        EXPECT_TRUE(f.Window.Menu.Popups.empty()) << c.name;
    }
}

TEST(ImpostClick, ShiftOnlyAnswersTheHitTest)
{
    for (const uint8_t button : {MouseButton::Left, MouseButton::Right}) {
        ToolFixture f;
        f.SetTool(TToolMode::Move);
        TImpost *bar = f.Rf.Mullion;
        // A leftover grip that the hit test must not touch.
        bar->Pointer.GrabPart = 3;
        EXPECT_TRUE(bar->ShowPopupMenu(500, 300, button, Qt::ShiftModifier | Qt::ControlModifier));
        EXPECT_FALSE(bar->ShowPopupMenu(600, 300, button, Qt::ShiftModifier));
        EXPECT_EQ(bar->Pointer.GrabPart, 3);
        EXPECT_FALSE(bar->Pointer.IsGrabbed());
        EXPECT_TRUE(f.Window.Menu.Popups.empty());
        EXPECT_TRUE(f.Rf.Lookup.OpenCompatCalls.empty());
        EXPECT_TRUE(f.Item("N4")->isVisible()) << "the menu is left alone";
    }
}

TEST(ImpostClick, TheMiddleButtonIsDeclined)
{
    ToolFixture f;
    f.SetTool(TToolMode::Move);
    // The point is on the move grip, so the button alone causes the refusal.
    EXPECT_FALSE(f.Rf.Mullion->ShowPopupMenu(500, 300, 2, {}));
    EXPECT_EQ(f.Rf.Mullion->Pointer.GrabPart, 0);
    EXPECT_TRUE(f.Window.Menu.Popups.empty());
}

TEST(ImpostClick, AHandleMarkerTakesThePressFirst)
{
    ToolFixture f;
    f.SetTool(TToolMode::Move);
    TImpost *bar = f.Rf.Mullion;
    // The handle sits exactly on the bar's move grip, so both could claim the press.
    bar->HandlePnt = {500, 300};
    TFittings &handle = *bar->Fittings.append(std::make_unique<TFittings>(bar));
    handle.Setup(TFittings::Handle, {0, -1}, &bar->HandlePnt, TFittings::AtCentre, 1);

    EXPECT_TRUE(bar->ShowPopupMenu(500, 300, MouseButton::Left, {}));
    EXPECT_TRUE(handle.Dragging);
    EXPECT_EQ(bar->Pointer.GrabPart, 0) << "the bar's move grip is not taken";
    EXPECT_FALSE(bar->Pointer.IsGrabbed());

    // No release comes between the presses; the right one must still find the handle and hand it
    // to the menu as its Tag.
    EXPECT_TRUE(bar->ShowPopupMenu(500, 300, MouseButton::Right, {}));
    EXPECT_EQ(std::get<TFittings *>(f.Window.Menu.Tag), &handle);
    EXPECT_EQ(f.Shown(), QStringList{"N4"});
    EXPECT_TRUE(f.Rf.Lookup.OpenCompatCalls.empty()) << "the bar's own menu is not prepared";
}

TEST(ImpostClick, ALeftPressOnAStraightBarMarksOnlyTheValveUnderIt)
{
    ToolFixture f;
    TImpost *bar = f.Rf.Mullion;
    // The press at y = 150 falls in this valve, 100 to 200, and misses the other, 300 to 400; y =
    // 250 lies between them and clears both.
    TVentValve *hit = ToolFixture::AddValve(&f.Rf.Frame, bar, {480, 100, 520, 200});
    TVentValve *other = ToolFixture::AddValve(&f.Rf.Frame, bar, {480, 300, 520, 400});
    other->Selected = true;
    // Pressed twice, because a mark that toggled would be off after the second press.
    for (int press = 0; press < 2; ++press) {
        EXPECT_FALSE(bar->ShowPopupMenu(500, 150, MouseButton::Left, {}));
        EXPECT_TRUE(hit->Selected) << "marked anew on every press";
        EXPECT_FALSE(other->Selected);
    }
    EXPECT_FALSE(bar->ShowPopupMenu(500, 250, MouseButton::Left, {}));
    EXPECT_FALSE(hit->Selected);
}

} // namespace
