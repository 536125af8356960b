// The drawing scale of the design window: the fit of the constructions (or of the block) into
// the drawing area, and the zoom steps of the tool buttons and the wheel.
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Room kept for the dimension lines until the frames' overall lines say how much they take.
constexpr int DefaultReserve = 80;
constexpr int FrameMargin = 110;
constexpr int FrameOffset = 55;
constexpr int BlockMargin = 190;
constexpr int BlockOffsetX = 135;
// Zoom steps and how far they may go from the fitted scale.
constexpr double ZoomStep = 0.5;
// Both limits are distances in Scale from FittedScale. With a fitted scale of 4, down steps stop
// once Scale reaches 14 and up steps once it reaches 2.5.
constexpr double ZoomOutLimit = 10;
constexpr double ZoomInLimit = 1.5;

// The masked flags are compared for equality, so other flags of a line do not matter, while a line
// must be overall and have exactly one direction to match.
constexpr uint8_t OverallKindMask = TSizeLine::Horizontal | TSizeLine::Vertical | TSizeLine::Overall;
constexpr uint8_t OverallHorizontal = TSizeLine::Horizontal | TSizeLine::Overall;
constexpr uint8_t OverallVertical = TSizeLine::Vertical | TSizeLine::Overall;

} // namespace

QRect TForm2::DrawingArea() const
{
    const int w = width() - Panel4->width() - pnProps->width();
    const int h = height() - ToolBar1->height();
    return {Panel4->width(), ToolBar1->height(), w, h};
}

QPoint TForm2::DrawingAreaCentre() const
{
    const QRect area = DrawingArea();
    return {area.left() + area.width() / 2, area.top() + area.height() / 2};
}

// Fits what the current mode shows: the frames, which includes the glass under muntin editing, or
// the block layout. In other modes the scale stays as it is.
void TForm2::NormSizeTBClick()
{
    AttachDirectDraw(false);
    switch (EditMode) {
    case TEditMode::Main:
    case TEditMode::MuntinEditing:
        FitFrames();
        break;
    case TEditMode::BlockLayout:
        FitBlock();
        break;
    default:
        break;
    }
}

void TForm2::FitFrames()
{
    // The same four points pass through GetBoundsEx of each frame, with left and top starting far
    // out, so that they can gather the extremes of the whole block.
    TGeoPoint left{100000000, 0}, right{0, 0}, top{0, 100000000}, bottom{0, 0};
    int horzReserve = DefaultReserve;
    int vertReserve = DefaultReserve;
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode == TEditMode::MuntinEditing && EditedShpros) {
        // The glass gives two corners only. Doubling them as top and bottom lets the sums below
        // read X from left and right and Y from top and bottom in both cases.
        EditedShpros->GetGlassBounds(left, right);
        top = left;
        bottom = right;
    } else {
        // The last overall lines met give the room the dimension lines take.
        std::optional<int> horzPos, horzX, vertPos, vertY;
        for (TMainFrame *frame : frames) {
            // One frame without outer planes gives up the whole fit. Nothing has been moved or
            // scaled by then, so the drawing stays consistent.
            if (frame->OuterPlanes.isEmpty())
                return;
            frame->OuterPlanes.first()->GetBoundsEx(left, right, top, bottom);
            for (const TSizeLine *line : frame->SizeLines) {
                if ((line->Flags & OverallKindMask) == OverallHorizontal) {
                    horzPos = TruncToInt(line->Offset);
                    horzX = TruncToInt(line->X1);
                } else if ((line->Flags & OverallKindMask) == OverallVertical) {
                    // The vertical line runs top down; the room below is measured from its
                    // lower end.
                    vertPos = TruncToInt(line->Offset);
                    vertY = TruncToInt(line->X2);
                }
            }
        }
        // Both lines are needed, since each reserve is measured from one line to an end of the
        // other. With one missing, both reserves keep their default.
        if (horzPos && vertPos) {
            // Lines of a damaged construction may lie anywhere: a reserve beyond any screen
            // leaves no room, without overflowing the sums below.
            static constexpr Extended MaxReserve = 1000000;
            const auto reserve = [](Extended a, Extended b) {
                return TruncToInt(std::clamp(a - b, -MaxReserve, MaxReserve));
            };
            // A horizontal line at 1500 with the vertical line ending at 1400 reserves 100 below;
            // a horizontal line starting at 200 with the vertical line at 120 reserves 80 at the
            // side.
            vertReserve = reserve(*horzPos, *vertY);
            horzReserve = reserve(*horzX, *vertPos);
        }
    }
    const double dx = std::fabs(right.X - left.X);
    const double dy = std::fabs(bottom.Y - top.Y);
    // A window 1400 wide with side panels of 50 and 250 and a reserve of 80 leaves 1400 - 50 - 250
    // - 80 - 110 = 910.
    const int availWidth = width() - Panel4->width() - pnProps->width() - horzReserve - FrameMargin;
    // isHidden() asks about the bar itself, so a bar that was not hidden counts even while the
    // window is not yet shown.
    const int availHeight = height() - ControlBar1->height() - (ControlBar2->isHidden() ? 0 : ControlBar2->height()) -
                            vertReserve - FrameMargin;
    const double scale = FitScale(availWidth, availHeight, Scale, dx, dy);
    // No room or nothing to fit: the scale cannot come from it.
    if (scale <= 0)
        return;
    // FittedScale stays behind as the reference from which StepZoom measures its limits.
    Scale = FittedScale = scale;
    // The vertical reserve goes to x as the fit has always placed it.
    const TGeoPoint target{Extended(Panel4->width() + availWidth / 2 + vertReserve + FrameOffset),
                           Extended(ControlBar1->height() + availHeight / 2 + FrameOffset)};
    // Brings the middle of the bounds onto the target: bounds from 0 to 1000 and a target at 600
    // give a shift of 100. The frames are moved first, and the scaling then gets that same target
    // as its point.
    const TGeoPoint shift{target.X - (left.X + right.X) * 0.5, target.Y - (top.Y + bottom.Y) * 0.5};
    for (TMainFrame *frame : frames) {
        frame->Move(shift);
        frame->SetScale(target, Scale, AutoFit != 0);
        frame->BuildSizeLines(0);
    }
    // The muntin layout is attached to its plane again because the frame under it has just been
    // moved and scaled.
    if (EditMode == TEditMode::MuntinEditing && EditedShpros)
        EditedShpros->Attach(EditedShpros->Plane);
    RedrawConstruction();
}

void TForm2::FitBlock()
{
    double w = 0;
    double h = 0;
    TGeoPoint centre{0, 0};
    // Without an overall size there is nothing to fit, and the block keeps its scale and place.
    if (!BlockManager->OverallSize(w, h, centre))
        return;
    const int availWidth = width() - Panel4->width() - pnProps->width() - BlockMargin;
    const int availHeight =
        height() - ControlBar1->height() - (ControlBar2->isHidden() ? 0 : ControlBar2->height()) - BlockMargin;
    // The block has a scale of its own: Scale and FittedScale of the window are not touched here,
    // and StepZoom does nothing in the block layout.
    const double scale = FitScale(availWidth, availHeight, BlockManager->Scale, w, h);
    if (scale <= 0)
        return;
    const TGeoPoint target{Extended(Panel4->width() + availWidth / 2 + BlockOffsetX),
                           Extended(ControlBar1->height() + availHeight / 2 + FrameOffset)};
    BlockManager->FitTo(centre, target, scale);
    RedrawConstruction();
}

void TForm2::FitToWindowAuto()
{
    // The flag reaches SetScale through FitFrames. It must drop again even when the fit throws, or
    // later manual fits would count as automatic.
    AutoFit = 1;
    try {
        NormSizeTBClick();
    } catch (...) {
        AutoFit = 0;
        throw;
    }
    AutoFit = 0;
}

void TForm2::ApplyZoom(QPoint centre)
{
    // Expects Scale to hold the new value already. All frames are scaled about the same point, and
    // the block is arranged only after the last of them.
    const TGeoPoint point{Extended(centre.x()), Extended(centre.y())};
    if (EditMode == TEditMode::Main) {
        for (TMainFrame *frame : BlockFrames()) {
            frame->SetScale(point, Scale, false);
            frame->BuildSizeLines(0);
        }
        BlockManager->Arrange();
        RedrawConstruction();
    } else if (EditMode == TEditMode::MuntinEditing && EditedShpros && EditedShpros->Plane) {
        TMainFrame *frame = EditedShpros->Plane->Owner;
        frame->SetScale(point, Scale, false);
        frame->BuildSizeLines(0);
        EditedShpros->Attach(EditedShpros->Plane);
        RedrawConstruction();
    }
}

void TForm2::StepZoom(bool down, QPoint centre)
{
    if (EditMode != TEditMode::Main && EditMode != TEditMode::MuntinEditing)
        return;
    const double old = Scale;
    if (down) {
        if (FittedScale - Scale > -ZoomOutLimit)
            Scale += ZoomStep;
    } else if (FittedScale - Scale < ZoomInLimit) {
        Scale -= ZoomStep;
        // Keeps Scale above zero: 0.3 would become -0.2 and is put back, while 0.5 would become 0
        // and is set to one step, which is 0.5 again.
        if (Scale < 0)
            Scale = old;
        else if (Scale == 0)
            Scale = ZoomStep;
    }
    // A step stopped by a limit leaves Scale equal to the old value and costs no redraw.
    if (Scale != old)
        ApplyZoom(centre);
}

void TForm2::ZoomDownTBClick() { StepZoom(true, DrawingAreaCentre()); }

void TForm2::ZoomUpTBClick() { StepZoom(false, DrawingAreaCentre()); }

void TForm2::FormMouseWheelDown(QPoint client)
{
    // A wheel turn over the panels or the toolbar has no point in the drawing to zoom about, so
    // the centre stands in.
    StepZoom(true, DrawingArea().contains(client) ? client : DrawingAreaCentre());
}

void TForm2::FormMouseWheelUp(QPoint client)
{
    StepZoom(false, DrawingArea().contains(client) ? client : DrawingAreaCentre());
}
