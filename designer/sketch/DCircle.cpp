/*
 * Draws, hit-tests, stores and trims a circle held as a centre and radius in model coordinates.
 * Drawing and hit-testing convert these to pixels on each call, so no pixel state has to be kept
 * in step with the view. Mouse moves set the hot flag once the circle is complete, and trimming
 * replaces the circle with an arc of what is left. Saved states and XML need nothing beyond the
 * centre and radius.
 */
#include "designer/sketch/DCircle.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <algorithm>

using namespace vh::gdi;

TDCircle::TDCircle(TVHDrawing *Drawing) : TDrawingItem(Drawing) {}

TDCircle::TDCircle(TVHDrawing *Drawing, TGeoPoint Center, double Radius)
    : TDrawingItem(Drawing), FCenter(Center), FRadius(Radius)
{
    FState = Complete;
}

// The four extreme points are converted to whole pixels one by one: centre (100, 50) and radius 20
// give left 80, top 30, right 120 and bottom 70.
TRect TDCircle::PixelBox() const
{
    const TGeoPoint c = FDrawing->ModelToPixelF(FCenter);
    const Extended r = double(FDrawing->ModelToPixelLen(FRadius));
    const TPoint l = PntToTPoint({c.X - r, c.Y}), t = PntToTPoint({c.X, c.Y - r});
    const TPoint rt = PntToTPoint({c.X + r, c.Y}), b = PntToTPoint({c.X, c.Y + r});
    return {l.X, t.Y, rt.X, b.Y};
}

void TDCircle::DrawCenterCross(DeviceContext &DC) const
{
    const TGeoPoint c = FDrawing->ModelToPixelF(FCenter);
    const TPoint l = PntToTPoint({c.X - 2, c.Y}), r = PntToTPoint({c.X + 2, c.Y});
    const TPoint t = PntToTPoint({c.X, c.Y - 2}), b = PntToTPoint({c.X, c.Y + 2});
    DC.MoveTo(l.X, l.Y);
    DC.LineTo(r.X, r.Y);
    DC.MoveTo(t.X, t.Y);
    DC.LineTo(b.X, b.Y);
}

void TDCircle::DrawCircle(DeviceContext &DC) const
{
    const TRect box = PixelBox();
    // Starting and ending at the leftmost point draws the whole circle.
    const int y = PntToTPoint(FDrawing->ModelToPixelF(FCenter)).Y;
    DC.Arc(box.Left, box.Top, box.Right, box.Bottom, box.Left, y, box.Left, y);
    DrawCenterCross(DC);
}

bool TDCircle::Draw(DeviceContext &DC)
{
    DrawCircle(DC);
    // This call is virtual: a tool derived from the circle adds its guide line and edit box here
    // while it is being built.
    DrawBuilding(DC);
    return true;
}

bool TDCircle::DrawHot(DeviceContext &DC)
{
    const Pen old = DC.SelectPen(HotPen());
    DrawCircle(DC);
    DC.SelectPen(old);
    return true;
}

bool TDCircle::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return Draw(DC);
    DrawHot(DC);
    DrawMarker(DC, FCenter);
    return true;
}

bool TDCircle::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (!IsComplete())
        return false;
    FHot = HitTest(X, Y);
    return FHot;
}

bool TDCircle::HitTest(int X, int Y)
{
    const double r = double(FDrawing->ModelToPixelLen(FRadius));
    const double d = double(PntDistance(FDrawing->ModelToPixelF(FCenter), {Extended(X), Extended(Y)}));
    // The limits are exclusive: a radius of 20 pixels is hit at distances between 17 and 23. Below
    // a radius of 3 the lower limit is negative, so the centre is a hit too.
    return r - 3 < d && d < r + 3;
}

std::vector<TGeoPoint> TDCircle::OwnSnapPoints() { return {FCenter}; }

// Unlike PixelBox, this box is in model coordinates, rounded to whole units.
TRect TDCircle::GetBounds()
{
    const TPoint lo = PntToTPoint({FCenter.X - FRadius, FCenter.Y - FRadius});
    const TPoint hi = PntToTPoint({FCenter.X + FRadius, FCenter.Y + FRadius});
    return {lo.X, lo.Y, hi.X, hi.Y};
}

bool TDCircle::Trim(int X, int Y)
{
    if (!HitTest(X, Y))
        return false;
    const TGeoPoint click = FDrawing->PixelToModel(X, Y);
    std::vector<TGeoPoint> p = EveryCrossing();
    if (p.empty())
        return false;
    const TGeoPoint c = FCenter;
    std::stable_sort(p.begin(), p.end(), [c](const TGeoPoint &a, const TGeoPoint &b) {
        return RelAngle(PntSub(a, c), {1, 0}, 1) < RelAngle(PntSub(b, c), {1, 0}, 1);
    });
    // The pieces run between neighbours by angle, the last one back to the first point.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TGeoPoint a = p[i], b = p[(i + 1) % p.size()];
        // A single crossing is its own neighbour, so it is skipped here and the circle stays as it
        // is.
        if (PntDistance(a, b) < 1e-5L)
            continue;
        const TGeoPoint m = SweepBisector(a, c, b, 1);
        if (!PntInArcSweep(a, PntAdd(c, m), b, c, click))
            continue;
        // The rest of the circle, from a round to b the other way.
        TDUndoNode *step = FDrawing->Undo()->NewStep();
        // The height point of the new arc lies opposite the middle of the clicked piece. If that
        // piece runs from 0 to 90 degrees, m points to 45 and the height point sits at 225, on the
        // part that remains.
        TDrawingItem *arc =
            FDrawing->Adopt(std::make_unique<TDArc>(FDrawing, a, b, PntSub(c, PntScale(m, FRadius)), c, FRadius));
        step->AddItem(arc, TUndoKind::ukAdded);
        step->AddItem(this, TUndoKind::ukRemoved);
        // False keeps the drawing from making undo steps of its own: the step above already holds
        // both the added arc and the removed circle, so one undo brings the circle back.
        FDrawing->AddItem(arc, false);
        FDrawing->RemoveItem(this, false);
        return true;
    }
    return false;
}

TDrawingItemState TDCircle::SaveState()
{
    TDrawingItemState s;
    // The centre goes in slot 2 and the radius in Value; RestoreState must read the same slots.
    s.Points[2] = FCenter;
    s.Value = FRadius;
    return s;
}

TDrawingItem *TDCircle::RestoreState(TDrawingItemState S)
{
    FCenter = S.Points[2];
    FRadius = S.Value;
    return this;
}

std::unique_ptr<TiXmlElement> TDCircle::ToXml() { return CircleXml(FCenter, FRadius); }
