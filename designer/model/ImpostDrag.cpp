// The pointer moving over a bar: the hover test of the frame's tool while the bar is not held,
// otherwise the drag step of the grip the press took.
#include "designer/model/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/Fittings.h"
#include "designer/model/ImpostGrips.h"
#include "designer/model/MainFrame.h"

namespace {

constexpr Extended MoveHoverHalfWidth = 5;
constexpr Extended MoveHoverHalfHeight = 20;

constexpr int32_t VerticalGuide = 0x10;
constexpr int32_t HorizontalGuide = 0x20;

uint8_t HoverCode(TImpost &bar, int32_t x, int32_t y)
{
    for (TFittings *marker : bar.Fittings)
        if (marker->DragTo(x, y))
            return 1;
    bar.GrabPart = 0;

    switch (ToolOf(bar)) {
    case TToolMode::Move:
        return InGripBox(GripCentre(bar), MoveHoverHalfWidth, MoveHoverHalfHeight, x, y) ? 1 : 0;
    case TToolMode::Rotate:
        if (InGripBox(TurnGrip(bar, true), GripHalfSide, GripHalfSide, x, y))
            return 3;
        return InGripBox(TurnGrip(bar, false), GripHalfSide, GripHalfSide, x, y) ? 2 : 0;
    case TToolMode::ToStraight:
        return HasAxisArc(bar) && InOutline(bar, x, y) ? 5 : 0;
    case TToolMode::ToArc:
        return !HasAxisArc(bar) && InOutline(bar, x, y) ? 6 : 0;
    case TToolMode::RotateByAngle:
        if (HasAxisArc(bar) || bar.Kind != TBarKind::Impost)
            return 0;
        if (InGripBox(EndGrip(bar, true), GripHalfSide, GripHalfSide, x, y))
            return 6;
        return InGripBox(EndGrip(bar, false), GripHalfSide, GripHalfSide, x, y) ? 5 : 0;
    default:
        return 0;
    }
}

uint8_t DragPlacedBar(TImpost &bar, int32_t x, int32_t y)
{
    // A frame shown in the block window keeps its frame bars.
    if (bar.GrabPart == 1 && bar.Kind == TBarKind::FrameBar && bar.Owner && bar.Owner->OwnerWindow)
        return 1;
    // The end grips of the rotate-by-angle tool act on release.
    if (bar.GrabPart == 5 || bar.GrabPart == 6) {
        bar.MousePos = {x, y};
        return bar.GrabPart;
    }

    const TGeoPoint oldB = bar.b;
    const TGeoPoint oldE = bar.e;
    const TGeoPoint p{Extended(x), Extended(y)};
    const bool turnable = bar.Kind == TBarKind::Impost || bar.Kind == TBarKind::FrameBar;
    bool ok = true;
    if (bar.GrabPart == 1 && bar.Kind == TBarKind::Impost)
        ok = bar.MoveTo(p, false, true);
    else if (bar.GrabPart == 1 && bar.Kind == TBarKind::FrameBar)
        ok = bar.MoveTo(p, true, true);
    else if (bar.GrabPart == 2 && turnable)
        ok = bar.RotateAbout(&bar.e, p, true, false);
    else if (bar.GrabPart == 3 && turnable)
        ok = bar.RotateAbout(&bar.b, p, true, false);
    bar.MousePos = {x, y};

    if (!ok) {
        // The drag stops until the next press.
        bar.GrabPart = 0;
        return 0;
    }
    bar.FindNeighbours();
    if (bar.Owner && EndsMoved(bar, oldB, oldE)) {
        bar.Owner->ReattachShpros();
        TMainFrame *root = GetRootFrame(bar.Owner);
        if (!root->Modified)
            root->SetModified(true);
    }
    return bar.GrabPart;
}

// The middle of the impost being inserted under the pointer, caught by the guides across its
// direction; the last guide that catches it decides.
TGeoPoint GuidedMiddle(const TImpost &bar, int32_t x, int32_t y)
{
    TGeoPoint mid{Extended(x), Extended(y)};
    if (!bar.Owner || !bar.Owner->GuideLines)
        return mid;
    for (const TGuideLine &guide : *bar.Owner->GuideLines) {
        if (!(guide.Orientation & bar.PosFlags))
            continue;
        if ((guide.Orientation & VerticalGuide) && guide.Lo < x && x < guide.Hi)
            mid = {guide.Pos, Extended(y)};
        else if ((guide.Orientation & HorizontalGuide) && guide.Lo < y && y < guide.Hi)
            mid = {Extended(x), guide.Pos};
    }
    return mid;
}

// The impost of an insertion follows the pointer; the insertion marks the construction when it
// places the bar.
uint8_t DragNewImpost(TImpost &bar, int32_t x, int32_t y)
{
    const TGeoPoint step{Extended(x - bar.MousePos.X), Extended(y - bar.MousePos.Y)};
    switch (bar.GrabPart) {
    case 1: {
        const TGeoPoint towardB = UnitVector(bar.Mid, bar.b);
        const TGeoPoint towardE = UnitVector(bar.Mid, bar.e);
        bar.Mid = GuidedMiddle(bar, x, y);
        bar.b = PntAdd(bar.Mid, towardB);
        bar.e = PntAdd(bar.Mid, towardE);
        bar.Move();
        if (!bar.SnapToCorners(PntMidpoint(bar.b, bar.e), false, true, true))
            bar.CornerFlags = 0;
        bar.Move();
        break;
    }
    case 2:
        PntAddAssign(bar.b, step);
        bar.Move();
        break;
    case 3:
        PntAddAssign(bar.e, step);
        bar.Move();
        break;
    default:
        break;
    }
    bar.MousePos = {x, y};
    return bar.GrabPart;
}

} // namespace

uint8_t TImpost::DragTo(int32_t x, int32_t y)
{
    if (!IsGrabbed())
        return HoverCode(*this, x, y);
    if (Bound == 0)
        return DragNewImpost(*this, x, y);
    return DragPlacedBar(*this, x, y);
}
