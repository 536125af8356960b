/*
 * Paints the layers of a sketch: finished items, overlays, the selected, current and hovered
 * items, the cursor, the snap marker and the rubber band. The methods read the sketch's own state,
 * such as the mouse position and the selection, and draw straight onto the given context. Where
 * one of them selects a pen, it puts the old one back before it returns.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/VHDrawing.h"

#include <algorithm>
#include <array>

using namespace vh::gdi;

namespace {

// A closed outline of the rectangle through its corners.
void DrawBox(DeviceContext &DC, TPoint a, TPoint b)
{
    const std::array<TPoint, 5> corners{a, TPoint{b.X, a.Y}, b, TPoint{a.X, b.Y}, a};
    DC.Polyline(corners);
}

void DrawCross(DeviceContext &DC, TPoint c, int arm)
{
    DC.MoveTo(c.X - arm, c.Y);
    DC.LineTo(c.X + arm, c.Y);
    DC.MoveTo(c.X, c.Y - arm);
    DC.LineTo(c.X, c.Y + arm);
}

} // namespace

void TVHDrawing::DrawItems(DeviceContext &DC)
{
    if (FOriginSet)
        DrawCross(DC, PntToTPoint(FOrigin), 30);
    // The current item is left out until it is complete; DrawTools draws it meanwhile.
    for (TDrawingItem *item : FItems)
        if (item != FCurrent || item->IsComplete())
            item->Draw(DC);
}

void TVHDrawing::DrawCursor(DeviceContext &DC)
{
    switch (FMode) {
    case TDrawMode::dmTrim:
    case TDrawMode::dmExtend:
    case TDrawMode::dmFillet:
    case TDrawMode::dmProfile:
        DC.FrameRect({FMouse.X - 3, FMouse.Y - 3, FMouse.X + 3, FMouse.Y + 3}, Brush::solid(RGB(0, 0, 0)));
        break;
    default:
        DrawCross(DC, FMouse, 30);
    }
}

void TVHDrawing::DrawSnap(DeviceContext &DC)
{
    if (!FSnap)
        return;
    const TPoint p = FSnap->Pixel;
    const Pen old = DC.SelectPen(Pen::solid(RGB(255, 0, 0), 2));
    DrawBox(DC, {p.X - 5, p.Y - 5}, {p.X + 5, p.Y + 5});
    DC.SelectPen(old);
}

void TVHDrawing::DrawTools(DeviceContext &DC)
{
    const bool currentSelected =
        FCurrent && std::find(FSelection.begin(), FSelection.end(), FCurrent) != FSelection.end();
    if (currentSelected || (!FCurrent && !FSelection.empty())) {
        for (TDrawingItem *item : FSelection)
            item->DrawSelected(DC);
    } else if (FCurrent) {
        FCurrent->DrawSelected(DC);
    }
    // The item that lost the hover is drawn once in its plain look and then forgotten. It goes
    // before the new hot item, so that the hot look ends up on top.
    if (FOldHot) {
        FOldHot->Draw(DC);
        FOldHot = nullptr;
    }
    if (FHotItem)
        FHotItem->DrawHot(DC);
}

void TVHDrawing::DrawRubber(DeviceContext &DC)
{
    if (!FRubber)
        return;
    const Pen old = DC.SelectPen(Pen::dotted(RGB(255, 0, 0)));
    // The start corner is kept in model coordinates, so it stays at its place in the sketch when
    // the scale changes.
    DrawBox(DC, ModelToPixel(FRubberStart), FMouse);
    DC.SelectPen(old);
}

void TVHDrawing::DrawOverlays(DeviceContext &DC)
{
    for (TDrawingItem *item : FOverlays)
        item->Draw(DC);
}
