/*
 * Implements a sketch item that is a single point, from its placing by a click or typed
 * coordinates to drawing, hit test, undo and storing. It has two states: 0 while it waits for its
 * position, and Complete afterwards. Both ways of placing end in Place, which finishes the item
 * and hands it to the sketch.
 */
#include "designer/sketch/DrwPoint.h"

#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

using namespace vh::gdi;

TDrwPoint::TDrwPoint(TVHDrawing *Drawing) : TDrawingItem(Drawing) {}

TDrwPoint::TDrwPoint(TVHDrawing *Drawing, TGeoPoint P) : TDrawingItem(Drawing), FPoint(P) { FState = Complete; }

void TDrwPoint::DrawCross(DeviceContext &DC) const
{
    const TRect r = MarkerRect(FPoint);
    // The arms reach 2 pixels beyond the marker square, so their tips still show when DrawSelected
    // fills that square over the cross.
    const int midY = (r.Top + r.Bottom) / 2, midX = (r.Left + r.Right) / 2;
    DC.MoveTo(r.Left - 2, midY);
    DC.LineTo(r.Right + 2, midY);
    DC.MoveTo(midX, r.Top - 2);
    DC.LineTo(midX, r.Bottom + 2);
}

bool TDrwPoint::Draw(DeviceContext &DC)
{
    DrawCross(DC);
    return true;
}

bool TDrwPoint::DrawHot(DeviceContext &DC)
{
    const Pen old = DC.SelectPen(HotPen());
    DrawCross(DC);
    DC.SelectPen(old);
    return true;
}

bool TDrwPoint::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return Draw(DC);
    DrawHot(DC);
    DrawMarker(DC, FPoint);
    return true;
}

// The item is complete before the sketch receives it. The prompt is set through this object
// afterwards, so AddItem must leave it alive.
void TDrwPoint::Place(TGeoPoint P)
{
    FPoint = P;
    FState = Complete;
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    SetPrompt(QStringLiteral("Выбор положения точки"));
}

bool TDrwPoint::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (FState != 0)
        return false;
    // A snap point wins over the mouse pixel, because it carries exact model coordinates.
    Place(FDrawing->Snap() ? FDrawing->Snap()->Point : FDrawing->PixelToModel(X, Y));
    return true;
}

void TDrwPoint::EnterPoint(TGeoPoint P)
{
    if (FState == 0)
        Place(P);
}

bool TDrwPoint::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (!IsComplete())
        return false;
    FHot = HitTest(X, Y);
    return FHot;
}

std::vector<TGeoPoint> TDrwPoint::OwnSnapPoints() { return {FPoint}; }

bool TDrwPoint::HitTest(int X, int Y)
{
    // Measured in unrounded pixels, so the reach looks the same at every scale.
    return double(PntDistance(FDrawing->ModelToPixelF(FPoint), {Extended(X), Extended(Y)})) < 3.0;
}

// One unit is added on each side, so the bounds have an area: a point at (10, 20) gives 9, 19, 11,
// 21. ShowAll refuses an extent without width or height.
TRect TDrwPoint::GetBounds()
{
    const TPoint lo = PntToTPoint({FPoint.X - 1, FPoint.Y - 1});
    const TPoint hi = PntToTPoint({FPoint.X + 1, FPoint.Y + 1});
    return {lo.X, lo.Y, hi.X, hi.Y};
}

TDrawingItemState TDrwPoint::SaveState()
{
    TDrawingItemState s;
    s.Points[0] = FPoint;
    return s;
}

TDrawingItem *TDrwPoint::RestoreState(TDrawingItemState S)
{
    FPoint = S.Points[0];
    return this;
}

std::unique_ptr<TiXmlElement> TDrwPoint::ToXml() { return PointXml(FPoint); }
