// The button press of the edit tools on a frame: dimension values, sashes, the bar being
// inserted, selection of bars and openings, then the frame's tool.
#include "designer/model/DesignWindow.h"
#include "designer/model/edit/EditToolDialogs.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeEdit.h"
#include "designer/model/dimension/SizeLine.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <memory>

namespace {

// Routes a button press on a frame to whatever should answer it. HandleEditClick tries the
// dimension values, then the sash frames through the same function, then the bar being inserted,
// the bars and the openings; what is left goes to ToolPress, which acts by EditMode. A true result
// ends the search in the calling frame as well. The tools that bend or straighten a bar save the
// window's undo state before the change and finish in RebuildAfterShapeChange.
bool SizeEditorOpen(const TMainFrame &frame)
{
    for (const TSizeLine *line : frame.SizeLines)
        if (line->Edit && line->Edit->IsVisible())
            return true;
    return false;
}

// The frames of the window's block; the root frame alone without a window or block.
QList<TMainFrame *> BlockOf(TMainFrame &frame, const TDesignWindow *window)
{
    QList<TMainFrame *> frames;
    if (window)
        frames = window->BlockFrames();
    if (frames.isEmpty())
        frames.append(GetRootFrame(&frame));
    return frames;
}

} // namespace

bool TMainFrame::HandleEditClick(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    if (DrawFailed)
        return false;
    TDesignWindow *window = GetActiveForm();
    const bool withShift = shift.testFlag(Qt::ShiftModifier);

    if ((DisplayFlags & 2) && window && window->GetEditMode() == TEditMode::Main) {
        // While a value is being typed the press is swallowed here, so no tool acts on the
        // construction behind the editor.
        if (SizeEditorOpen(*this))
            return true;
        for (TSizeLine *line : SizeLines) {
            // The overall lines of one construction are not typed while positions are combined.
            if (line->IsOverall() && window->CombinesPositions())
                continue;
            // A hit on a value takes the press even when SizeEditLocked keeps the editor from
            // opening.
            if (line->HitEdit(x, y)) {
                if (!SizeEditLocked)
                    window->N39Click();
                return true;
            }
        }
    }

    // Sashes come before the frame's own outline test, so the frame itself is considered only when
    // no sash has taken the press.
    for (TMainFrame *sash : Sashes)
        if (sash->HandleEditClick(x, y, button, shift))
            return true;

    bool inside = false;
    for (const TPlane *outer : OuterPlanes)
        if (CreateContourRegion(outer).contains(x, y)) {
            inside = true;
            break;
        }
    if (!inside)
        return false;

    // While a bar is being inserted the left button places it and the right one turns it, and
    // neither reaches the selection or the tool.
    if (InsertedBar && (button == MouseButton::Left || button == MouseButton::Right)) {
        if (button == MouseButton::Left)
            FinishImpostInsert();
        else
            TurnInsertedImpost();
        return true;
    }

    TMainFrame *root = GetRootFrame(this);
    if (button == MouseButton::Left) {
        if (window)
            window->UpdateSashButtons(nullptr);
        // Every bar has the press: each lets go of what it held or takes hold of a grip.
        TImpost *answered = nullptr;
        // The call must stay in front of the test of answered: the other way round, the short
        // circuit would skip the remaining bars after the first answer, and they would not let go
        // of what they held.
        for (TImpost *bar : Bars)
            if (bar->ShowPopupMenu(x, y, button, shift) && !answered)
                answered = bar;
        // With Shift the bar is just highlighted in the root frame. Without it the press goes on
        // to ToolPress, so that the tool can work on the same bar.
        if (answered && withShift) {
            root->HighlightedElement = answered;
            return true;
        }
        // Openings are asked when no bar answered, so a bar wins over the opening beside it.
        if (!answered)
            for (TPlane *plane : Planes) {
                if (!plane->ShowPopupMenu(x, y, button, shift))
                    continue;
                if (withShift) {
                    root->HighlightedElement = plane;
                    return true;
                }
                for (TMainFrame *frame : BlockOf(*this, window))
                    frame->DeselectPlanesExcept(plane);
                if (window) {
                    // Selected is read after the opening has handled the press; an opening left
                    // unselected passes null, which clears the window's current frame.
                    window->UpdateSashButtons(plane->Selected ? this : nullptr);
                    window->SetCurrentFrame(plane->Selected ? this : nullptr);
                }
                return true;
            }
    } else if (button == MouseButton::Right && EditMode != TToolMode::JointType) {
        // For the right button the first taker ends the search. The joint tool is kept out, and
        // its right press goes straight to ToolPress.
        for (TImpost *bar : Bars)
            if (bar->ShowPopupMenu(x, y, button, shift))
                return true;
        for (TPlane *plane : Planes)
            if (plane->ShowPopupMenu(x, y, button, shift))
                return true;
    }
    return ToolPress(x, y, button, shift);
}

bool TMainFrame::ToolPress(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    switch (EditMode) {
    case TToolMode::Move:
    case TToolMode::Rotate:
    case TToolMode::RotateByAngle: {
        PressX = x;
        PressY = y;
        // Other buttons are taken without effect, though the press point has already been stored.
        if (button != MouseButton::Left)
            return true;
        // The first bar that answers keeps the frame from being dragged as a whole. MouseUpAt
        // clears Dragged again.
        for (TImpost *bar : Bars)
            if (bar->ShowPopupMenu(x, y, button, shift))
                return true;
        // No bar took it: the window drags the construction itself.
        Dragged = 1;
        return true;
    }
    case TToolMode::ToStraight:
        return StraightenArcAt(x, y, button, shift);
    case TToolMode::ToArc:
        return MakeArcAt(x, y, button, shift);
    case TToolMode::Delete:
        return DeleteBarAt(x, y, button);
    case TToolMode::JointType:
        if (button == MouseButton::Left && HighlightedJoint)
            if (std::unique_ptr<TNodeDialog> dialog = NewNodeDialog()) {
                dialog->Prepare(*this);
                if (vh::ui::showModal(dialog->Form()) == vh::ui::mrOk) {
                    // The redraw follows every confirmed dialog, but the frame is marked modified
                    // only if the joint really changed.
                    if (TDesignWindow *window = GetActiveForm())
                        window->RedrawConstruction();
                    if (dialog->JointChanged())
                        SetModified(true);
                }
            }
        return false;
    default:
        return false;
    }
}

// The order goes from the bars to the openings they enclose, then to the dimension lines and last
// to the arrangement of the block, so that each step works on finished geometry.
void TMainFrame::RebuildAfterShapeChange()
{
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
    RebuildPlanes();
    BuildSizeLines(0);
    if (TDesignWindow *window = GetActiveForm())
        window->ArrangeBlock();
    SetModified(true);
}

bool TMainFrame::StraightenArcAt(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    for (TImpost *bar : Bars) {
        // A straight bar under the pointer is passed over and the search continues, as an arc bar
        // may be hit as well.
        if (!bar->ShowPopupMenu(x, y, button, shift) || !bar->IsArc())
            continue;
        // The snapshot stays: the straightening is undone from the window.
        if (TDesignWindow *window = GetActiveForm())
            window->SaveUndoState();
        bar->SetArcMode(0);
        RebuildAfterShapeChange();
        return true;
    }
    return false;
}

bool TMainFrame::MakeArcAt(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    TDesignWindow *window = GetActiveForm();
    // Without a window this is false, and then only frame sides can be bent.
    const bool mainMode = window && window->GetEditMode() == TEditMode::Main;
    for (TImpost *bar : Bars) {
        if (!bar->ShowPopupMenu(x, y, button, shift))
            continue;
        // A bar with a valve or a sash side on it, and a decorative bar, which gives no side
        // pieces, keep their shape.
        if (CarriesVentValve(bar) || bar->IsArc() || bar->IsDecor || !bar->SashBars.isEmpty())
            continue;
        if (bar->Kind != TBarKind::FrameBar && !mainMode)
            continue;
        std::unique_ptr<TSetArcDialog> dialog = NewSetArcDialog();
        if (!dialog)
            return false;
        // Saved before the dialog gets the bar, so the state is that of the untouched shape; a
        // cancel drops it again to leave no empty undo step.
        if (window)
            window->SaveUndoState();
        dialog->Prepare(*bar);
        if (vh::ui::showModal(dialog->Form()) != vh::ui::mrOk) {
            if (window)
                window->DropLastUndoState();
            // A cancelled dialog has still used up the press.
            return true;
        }
        if (bar->Kind == TBarKind::Impost && window && !window->Unprojected)
            window->tbProjClick();
        // The point and the flags are stored first, so that SetArcMode finds the new arc's data in
        // place.
        bar->ArcMid = dialog->ArcPoint();
        bar->ArcFlag1 = dialog->ByHeight() ? 1 : 0;
        bar->ArcFlag2 = dialog->ByRadius() ? 1 : 0;
        bar->ArcFlag3 = dialog->KeepSizes() ? 1 : 0;
        bar->SetArcMode(1);
        RebuildAfterShapeChange();
        return true;
    }
    return false;
}

bool TMainFrame::DeleteBarAt(int32_t x, int32_t y, uint8_t button)
{
    for (TImpost *bar : Bars) {
        // The delete tool takes any bar under the pointer: the bar's pure hit test.
        if (!bar->ShowPopupMenu(x, y, button, Qt::ShiftModifier))
            continue;
        // A copy, because the bar's own list may change while the attached bars are being removed.
        const QList<TImpost *> attached = bar->Links.Abutting;
        for (TImpost *other : attached)
            RemoveImpost(other, true);
        // The bar goes after those abutting on it. The function then returns without continuing
        // the loop, since Bars may no longer hold what the loop is walking over.
        RemoveImpost(bar, true);
        RebuildPlanes();
        RefreshOwnerWindow();
        return true;
    }
    return false;
}
