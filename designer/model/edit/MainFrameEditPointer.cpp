// The pointer moving over a frame: what lies under it, the window's hint, and the drag step of
// the frame's tool.
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// A bar end this near the pointer is the joint tool's joint.
constexpr Extended JointReach = 10;

// Searches the sashes at any depth, so a call on the root frame finds a joint highlighted anywhere
// in the construction.
bool AnyJointHighlighted(const TMainFrame &frame)
{
    if (frame.HighlightedJoint)
        return true;
    for (const TMainFrame *sash : frame.Sashes)
        if (AnyJointHighlighted(*sash))
            return true;
    return false;
}

// The window remembers the opening and the bar last hovered: the same one again is forgotten,
// another one is remembered and shows its text.
template <typename T>
void Hover(TDesignWindow &window, T *&remembered, T *element, const QString &hint)
{
    if (element == remembered) {
        // Forgetting the element does not clear the hint; the text last shown stays.
        remembered = nullptr;
        return;
    }
    remembered = element;
    window.SetHint(hint);
}

} // namespace

// The precedence is sash frames, a bar's handle, bars, then openings. The element found may belong
// to a sash, so a caller that acts on it has to go by its owner and not by this frame.
TMainFrame::TFrameElement TMainFrame::ElementAt(int32_t x, int32_t y) const
{
    for (const TMainFrame *sash : Sashes) {
        const TFrameElement element = sash->ElementAt(x, y);
        if (!std::holds_alternative<std::monostate>(element))
            return element;
    }
    bool inside = false;
    for (const TPlane *outer : OuterPlanes)
        if (outer->PointInside(x, y)) {
            inside = true;
            break;
        }
    if (!inside)
        return {};
    for (TImpost *bar : Bars)
        for (TFittings *marker : bar->Fittings) {
            if (marker->MarkerKind != TFittings::Handle)
                continue;
            // DragTo serves as the hit test for the handle, and it is asked only for one in the
            // fixed mode.
            if (marker->PosMode == TFittings::ModeFixed && marker->DragTo(x, y))
                return marker;
            break; // only the bar's first handle counts
        }
    for (TImpost *bar : Bars)
        if (bar->GetRegion().contains(x, y))
            return bar;
    for (TPlane *plane : Planes)
        if (plane->PointInside(x, y))
            return plane;
    return {};
}

// Finds the element under the pointer, updates the window's hint and then takes one of three ways:
// a grabbed bar is dragged by the frame that owns it, a bar being inserted follows the pointer
// over a selected opening, and anything else goes to DragAt. The result is the frame that took the
// move, or null.
TMainFrame *TMainFrame::MouseMoveAt(int32_t x, int32_t y)
{
    if (DrawFailed)
        return nullptr;
    const TFrameElement element = ElementAt(x, y);
    // The element holds one alternative at a time, so at most one of these three pointers is set.
    TImpost *const *bar = std::get_if<TImpost *>(&element);
    TPlane *const *plane = std::get_if<TPlane *>(&element);
    TFittings *const *marker = std::get_if<TFittings *>(&element);

    TDesignWindow *window = GetActiveForm();
    if (window) {
        if (plane)
            Hover(*window, window->HoveredPlane, *plane, (*plane)->GlassCaption());
        if (bar)
            Hover(*window, window->HoveredBar, *bar, (*bar)->GetPaintText());
        if (marker)
            window->SetHint((*marker)->PositionText());
    }

    if (bar && (*bar)->Pointer.IsGrabbed() && (*bar)->Owner) {
        TMainFrame *owner = (*bar)->Owner;
        // The sides of a sash frame are not dragged this way; a grabbed one falls through to the
        // general step below.
        if (!owner->ParentFrame || (*bar)->Kind != TBarKind::FrameBar) {
            for (TMainFrame *sash : owner->Sashes)
                sash->FitSashToPlane();
            // DragStep reports here the frame whose dimension lines it has already built, so that
            // they are not built a second time.
            TMainFrame *rebuilt = nullptr;
            TMainFrame *result = owner->DragStep(x, y, element, &rebuilt);
            TMainFrame *block = window ? window->FindFrameAt(*bar) : nullptr;
            if (!block)
                block = GetRootFrame(owner);
            // One layout of the dimension lines per step.
            if ((block->DisplayFlags & 2) && block != rebuilt)
                block->BuildSizeLines(0);
            // Only a bar of the root frame can disturb the layout of the block, and this is the
            // step for the layout mode.
            if (!owner->ParentFrame && window && window->GetEditMode() == TEditMode::BlockLayout)
                window->ArrangeBlock();
            return result;
        }
    }

    if (plane && (*plane)->Selected && (*plane)->Owner && (*plane)->Owner->InsertedBar) {
        TImpost *inserted = (*plane)->Owner->InsertedBar;
        // The new bar follows without a button press, so the grab is set here on each move before
        // DragTo is called.
        inserted->Pointer.SetGrabbed(true);
        inserted->DragTo(x, y);
        return this;
    }

    // A bar or handle found in a sash hands the step to that sash; for an opening or empty space
    // this frame keeps it.
    TMainFrame *target = this;
    if (bar && (*bar)->Owner)
        target = (*bar)->Owner;
    else if (marker && (*marker)->Bar && (*marker)->Bar->Owner)
        target = (*marker)->Bar->Owner;
    return target->DragAt(x, y, element);
}

TMainFrame *TMainFrame::DragAt(int32_t x, int32_t y, const TFrameElement &element)
{
    // Null, as this caller does not need to know whose dimension lines were built.
    return DragStep(x, y, element, nullptr);
}

TMainFrame *TMainFrame::DragStep(int32_t x, int32_t y, const TFrameElement & /*element*/, TMainFrame **sizesRebuilt)
{
    switch (EditMode) {
    case TToolMode::Move:
    case TToolMode::Rotate:
    case TToolMode::RotateByAngle: {
        // The construction as a whole is being dragged, so its bars must not react to the same
        // move.
        if (Dragged && !ParentFrame)
            return this;
        for (TImpost *bar : Bars) {
            // In the root frame a bar with a vent valve may be moved but not turned.
            if (!ParentFrame && EditMode != TToolMode::Move && CarriesVentValve(bar))
                continue;
            if (ParentFrame && bar->Kind == TBarKind::FrameBar)
                continue;
            if (!bar->DragTo(x, y))
                continue;
            // A bar can answer without being grabbed, when the pointer merely passes over it;
            // nothing has moved then and no rebuilding is needed.
            if (bar->Pointer.IsGrabbed()) {
                // The sashes are fitted to their openings before the dimension lines are built, so
                // that the lines show the new sizes.
                for (TMainFrame *sash : Sashes)
                    sash->FitSashToPlane();
                TDesignWindow *window = GetActiveForm();
                // A move rebuilds the dimension lines of the frame the window finds for the bar; a
                // turn, or a move for which none is found, rebuilds those of the root frame.
                TMainFrame *sizes = nullptr;
                if (EditMode == TToolMode::Move && window)
                    sizes = window->FindFrameAt(bar);
                if (!sizes)
                    sizes = GetRootFrame(this);
                sizes->BuildSizeLines(0);
                if (sizesRebuilt)
                    *sizesRebuilt = sizes;
                if (EditMode == TToolMode::Move && !ParentFrame) {
                    if (window)
                        window->ArrangeBlock();
                    for (TVentValve *valve : VentValves)
                        valve->CalcRect();
                }
            }
            return this;
        }
        return nullptr;
    }
    case TToolMode::ToStraight:
    case TToolMode::ToArc: {
        const auto code = static_cast<uint8_t>(EditMode);
        // The answer must equal the tool's own code: a bar that reacts in some other way does not
        // count here.
        for (TImpost *bar : Bars)
            if (bar->DragTo(x, y) == code)
                return this;
        return nullptr;
    }
    case TToolMode::Delete:
        for (TImpost *bar : Bars)
            if (bar->DragTo(x, y))
                return this;
        return nullptr;
    case TToolMode::JointType: {
        const TGeoPoint p{Extended(x), Extended(y)};
        for (TImpost *bar : Bars) {
            // The begin point wins when both ends are in reach: with the pointer 6 from b and 4
            // from e, the joint at b is taken.
            const bool nearB = PntDistance(bar->b, p) < JointReach;
            if (!nearB && !(PntDistance(bar->e, p) < JointReach))
                continue;
            TGeoPoint *joint = nearB ? &bar->b : &bar->e;
            // The joint is remembered as a pointer to the bar's own end point, and the redraw is
            // spared while the pointer stays near the same end.
            if (HighlightedJoint != joint) {
                HighlightedJoint = joint;
                if (TDesignWindow *window = GetActiveForm())
                    window->RedrawConstruction();
            }
            return this;
        }
        TMainFrame *root = GetRootFrame(this);
        // Asked before the marker is cleared, since afterwards there would be no telling whether a
        // redraw is needed.
        const bool wasSet = AnyJointHighlighted(*root);
        root->ClearEndMarker();
        if (wasSet)
            if (TDesignWindow *window = GetActiveForm())
                window->RedrawConstruction();
        return nullptr;
    }
    default:
        return nullptr;
    }
}
