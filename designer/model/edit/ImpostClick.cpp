// A press of the mouse on a bar: the hit test while Shift is held, the grips of the move and
// turn tools with the left button, the element menu with the right one.
#include "designer/model/edit/BarPointerTool.h"

#include "designer/model/bar/Impost.h"

#include "designer/model/dimension/Fittings.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/edit/ImpostMenu.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/VentValve.h"

namespace {

constexpr Extended MoveGripHalfWidth = 10;
constexpr Extended MoveGripHalfHeight = 20;

bool MarkerTakesPress(TImpost &bar, int32_t x, int32_t y, uint8_t button)
{
    for (TFittings *marker : bar.Fittings)
        if (marker->ShowPositionMenu(x, y, button))
            return true;
    return false;
}

// The grip of the frame's tool under (x, y): 1 the whole bar, 2 and 3 the turning grips on the b
// and the e side, 6 and 5 the end grips at b and e; 0 none.
uint8_t GripAt(const TImpost &bar, TToolMode tool, int32_t x, int32_t y)
{
    switch (tool) {
    case TToolMode::Rotate:
        if (InGripBox(TurnGrip(bar, true), GripHalfSide, GripHalfSide, x, y))
            return 2;
        if (InGripBox(TurnGrip(bar, false), GripHalfSide, GripHalfSide, x, y))
            return 3;
        return 0;
    case TToolMode::Move:
        return InGripBox(GripCentre(bar), MoveGripHalfWidth, MoveGripHalfHeight, x, y) ? 1 : 0;
    case TToolMode::RotateByAngle:
        if (bar.Kind != TBarKind::Impost || HasAxisArc(bar))
            return 0;
        if (InGripBox(EndGrip(bar, true), GripHalfSide, GripHalfSide, x, y))
            return 6;
        if (InGripBox(EndGrip(bar, false), GripHalfSide, GripHalfSide, x, y))
            return 5;
        return 0;
    default:
        return 0;
    }
}

bool RightPress(TImpost &bar, int32_t x, int32_t y)
{
    if (MarkerTakesPress(bar, x, y, MouseButton::Right))
        return true;
    if (!InOutline(bar, x, y))
        return false;
    ShowElementMenu(bar, x, y);
    return true;
}

} // namespace

bool TBarPointerTool::LeftPress(int32_t x, int32_t y)
{
    if (MarkerTakesPress(Bar, x, y, MouseButton::Left))
        return true;
    MousePos = {x, y};
    GrabPart = 0;
    SetGrabbed(false);

    const TToolMode tool = ToolOf(Bar);
    if (const uint8_t grip = GripAt(Bar, tool, x, y)) {
        GrabPart = grip;
        SetGrabbed(true);
        return true;
    }
    if (tool == TToolMode::ToArc && InOutline(Bar, x, y))
        return true;
    if (HasAxisArc(Bar))
        return InOutline(Bar, x, y);
    // A straight bar lets the press select or release the frame's vent valves.
    if (Bar.Owner)
        for (TVentValve *valve : Bar.Owner->VentValves) {
            ClearValveMark(*valve);
            valve->HitTest(x, y, MouseButton::Left);
        }
    return false;
}

bool TBarPointerTool::Press(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    if (shift.testFlag(Qt::ShiftModifier))
        return InOutline(Bar, x, y);
    if (button == MouseButton::Left)
        return LeftPress(x, y);
    if (button == MouseButton::Right)
        return RightPress(Bar, x, y);
    return false;
}
