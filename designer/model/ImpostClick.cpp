// A press of the mouse on a bar: the hit test while Shift is held, the grips of the move and
// turn tools with the left button, the element menu with the right one.
#include "designer/model/Impost.h"

#include "designer/model/Fittings.h"
#include "designer/model/ImpostGrips.h"
#include "designer/model/ImpostMenu.h"
#include "designer/model/MainFrame.h"
#include "designer/model/VentValve.h"

namespace {

constexpr uint8_t LeftButton = 0;
constexpr uint8_t RightButton = 1;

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
uint8_t GripAt(const TImpost &bar, uint8_t tool, int32_t x, int32_t y)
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

bool LeftPress(TImpost &bar, int32_t x, int32_t y)
{
    if (MarkerTakesPress(bar, x, y, LeftButton))
        return true;
    bar.MousePos = {x, y};
    bar.GrabPart = 0;
    bar.SetGrabbed(false);

    const TToolMode tool = ToolOf(bar);
    if (const uint8_t grip = GripAt(bar, tool, x, y)) {
        bar.GrabPart = grip;
        bar.SetGrabbed(true);
        return true;
    }
    if (tool == TToolMode::ToArc && InOutline(bar, x, y))
        return true;
    if (HasAxisArc(bar))
        return InOutline(bar, x, y);
    // A straight bar lets the press select or release the frame's vent valves.
    if (bar.Owner)
        for (TVentValve *valve : bar.Owner->VentValves) {
            ClearValveMark(*valve);
            valve->HitTest(x, y, LeftButton);
        }
    return false;
}

bool RightPress(TImpost &bar, int32_t x, int32_t y)
{
    if (MarkerTakesPress(bar, x, y, RightButton))
        return true;
    if (!InOutline(bar, x, y))
        return false;
    ShowElementMenu(bar, x, y);
    return true;
}

} // namespace

bool TImpost::ShowPopupMenu(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    if (shift.testFlag(Qt::ShiftModifier))
        return InOutline(*this, x, y);
    if (button == LeftButton)
        return LeftPress(*this, x, y);
    if (button == RightButton)
        return RightPress(*this, x, y);
    return false;
}
