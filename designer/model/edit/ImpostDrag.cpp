// The pointer moving over a bar: the hover test of the frame's tool while the bar is not held,
// otherwise the drag step of the grip the press took.
#include "designer/model/edit/BarPointerTool.h"

#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/frame/MainFrame.h"

namespace {

constexpr Extended MoveHoverHalfWidth = 5;
constexpr Extended MoveHoverHalfHeight = 20;

constexpr int32_t VerticalGuide = 0x10;
constexpr int32_t HorizontalGuide = 0x20;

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

} // namespace

uint8_t TBarPointerTool::HoverCode(int32_t x, int32_t y)
{
    for (TFittings *marker : Bar.Fittings)
        if (marker->DragTo(x, y))
            return 1;
    GrabPart = 0;

    switch (ToolOf(Bar)) {
    case TToolMode::Move:
        return InGripBox(GripCentre(Bar), MoveHoverHalfWidth, MoveHoverHalfHeight, x, y) ? 1 : 0;
    case TToolMode::Rotate:
        if (InGripBox(TurnGrip(Bar, true), GripHalfSide, GripHalfSide, x, y))
            return 3;
        return InGripBox(TurnGrip(Bar, false), GripHalfSide, GripHalfSide, x, y) ? 2 : 0;
    case TToolMode::ToStraight:
        return HasAxisArc(Bar) && InOutline(Bar, x, y) ? 5 : 0;
    case TToolMode::ToArc:
        return !HasAxisArc(Bar) && InOutline(Bar, x, y) ? 6 : 0;
    case TToolMode::RotateByAngle:
        if (HasAxisArc(Bar) || Bar.Kind != TBarKind::Impost)
            return 0;
        if (InGripBox(EndGrip(Bar, true), GripHalfSide, GripHalfSide, x, y))
            return 6;
        return InGripBox(EndGrip(Bar, false), GripHalfSide, GripHalfSide, x, y) ? 5 : 0;
    default:
        return 0;
    }
}

uint8_t TBarPointerTool::DragPlacedBar(int32_t x, int32_t y)
{
    // A frame shown in the block window keeps its frame bars.
    if (GrabPart == 1 && Bar.Kind == TBarKind::FrameBar && Bar.Owner && Bar.Owner->OwnerWindow)
        return 1;
    // The end grips of the rotate-by-angle tool act on release.
    if (GrabPart == 5 || GrabPart == 6) {
        MousePos = {x, y};
        return GrabPart;
    }

    const TGeoPoint oldB = Bar.b;
    const TGeoPoint oldE = Bar.e;
    const TGeoPoint p{Extended(x), Extended(y)};
    const bool turnable = Bar.Kind == TBarKind::Impost || Bar.Kind == TBarKind::FrameBar;
    bool ok = true;
    if (GrabPart == 1 && Bar.Kind == TBarKind::Impost)
        ok = Bar.MoveTo(p, false, true);
    else if (GrabPart == 1 && Bar.Kind == TBarKind::FrameBar)
        ok = Bar.MoveTo(p, true, true);
    else if (GrabPart == 2 && turnable)
        ok = Bar.RotateAbout(&Bar.e, p, true, false);
    else if (GrabPart == 3 && turnable)
        ok = Bar.RotateAbout(&Bar.b, p, true, false);
    MousePos = {x, y};

    if (!ok) {
        // The drag stops until the next press.
        GrabPart = 0;
        return 0;
    }
    Bar.FindNeighbours();
    if (Bar.Owner && EndsMoved(Bar, oldB, oldE)) {
        Bar.Owner->ReattachShpros();
        TMainFrame *root = GetRootFrame(Bar.Owner);
        if (!root->Modified)
            root->SetModified(true);
    }
    return GrabPart;
}

// The impost of an insertion follows the pointer; the insertion marks the construction when it
// places the bar.
uint8_t TBarPointerTool::DragNewImpost(int32_t x, int32_t y)
{
    const TGeoPoint step{Extended(x - MousePos.X), Extended(y - MousePos.Y)};
    switch (GrabPart) {
    case 1: {
        const TGeoPoint towardB = UnitVector(Bar.Mid, Bar.b);
        const TGeoPoint towardE = UnitVector(Bar.Mid, Bar.e);
        Bar.Mid = GuidedMiddle(Bar, x, y);
        Bar.b = PntAdd(Bar.Mid, towardB);
        Bar.e = PntAdd(Bar.Mid, towardE);
        Bar.Move();
        if (!Bar.SnapToCorners(PntMidpoint(Bar.b, Bar.e), false, true, true))
            Bar.Links.CornerFlags = 0;
        Bar.Move();
        break;
    }
    case 2:
        PntAddAssign(Bar.b, step);
        Bar.Move();
        break;
    case 3:
        PntAddAssign(Bar.e, step);
        Bar.Move();
        break;
    default:
        break;
    }
    MousePos = {x, y};
    return GrabPart;
}

uint8_t TBarPointerTool::DragTo(int32_t x, int32_t y)
{
    if (!IsGrabbed())
        return HoverCode(x, y);
    if (Bar.Bound == 0)
        return DragNewImpost(x, y);
    return DragPlacedBar(x, y);
}
