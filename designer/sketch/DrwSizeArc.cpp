/*
 * Implements the radius dimension: two clicks build it, then it is drawn, hit and stored as a
 * leader with a shelf. The first click takes FState from 0 to 6 and fixes the leader's start, the
 * second makes it Complete and hands the item to the sketch. In between, mouse moves only note the
 * cursor, and painting works out the leader's end from it. The shelf is not kept but derived from
 * the width of the value's text whenever it is needed.
 */
#include "designer/sketch/DrwSizeArc.h"

#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <cmath>

using namespace vh::gdi;

TDrwSizeArc::TDrwSizeArc(TVHDrawing *Drawing, double Radius, TGeoPoint Center)
    : TDrwSize(Drawing), FFont(ValueFont()), FCenter(Center), FRadius(Radius)
{}

TDrwSizeArc::TDrwSizeArc(TVHDrawing *Drawing, double Radius, TGeoPoint Center, TGeoPoint Point1, TGeoPoint Point2)
    : TDrwSize(Drawing), FFont(ValueFont()), FPoint1(Point1), FPoint2(Point2), FCenter(Center), FRadius(Radius)
{
    FState = Complete;
}

TGeoPoint TDrwSizeArc::ProjectToMouse() const
{
    // Only the mouse's distance from the centre counts, not its direction: with centre (0, 0),
    // first point (10, 0) and the mouse at (0, 25) the result is (25, 0).
    const TGeoPoint m = FDrawing->PixelToModel(FCursor.X, FCursor.Y);
    const TGeoPoint u = VectNormalize(PntSub(FPoint1, FCenter));
    return PntAdd(FPoint1, PntScale(u, PntDistance(m, FCenter) - PntDistance(FPoint1, FCenter)));
}

TGeoPoint TDrwSizeArc::TextEnd(const DeviceContext *DC) const
{
    const QString text = ValueText(FRadius);
    int width = 0;
    // The context must already have the value font selected, as DrawSize does before it calls.
    // With neither context nor window the shelf has no length.
    if (DC)
        width = DC->GetTextExtent(text).cx;
    else if (FDrawing->Form())
        width = FDrawing->Form()->MeasureText(text, FFont).cx;
    const TGeoPoint s = FDrawing->ModelToPixelF(FPoint2);
    return {s.X + width, s.Y};
}

void TDrwSizeArc::DrawSize(DeviceContext &DC)
{
    const Font oldFont = DC.SelectFont(FFont);
    const TGeoPoint t = TextEnd(&DC);
    const TGeoPoint s = FDrawing->ModelToPixelF(FPoint2);
    const TPoint p1 = FDrawing->ModelToPixel(FPoint1), p2 = FDrawing->ModelToPixel(FPoint2);
    DC.MoveTo(p1.X, p1.Y);
    DC.LineTo(p2.X, p2.Y);
    // Continues from the leader's end, where the line before left the current position.
    GeoLineTo(DC, t.X, t.Y);
    DC.SetBkMode(BkMode::Transparent);
    DC.SetTextAlign(TA_BOTTOM | TA_CENTER);
    // The text stands centred on the shelf: from 100 to 140 its middle is at 120.
    const TPoint at = PntToTPoint({(t.X + s.X) / 2, (t.Y + s.Y) / 2});
    DC.TextOut(at.X, at.Y, ValueText(FRadius));
    DC.SelectFont(oldFont);
}

bool TDrwSizeArc::Draw(DeviceContext &DC)
{
    if (IsComplete())
        DrawSize(DC);
    else
        DrawBuilding(DC);
    return true;
}

bool TDrwSizeArc::DrawBuilding(DeviceContext &DC)
{
    if (FState == 6) {
        // Painting moves the leader's end, so a mouse move takes effect at the next paint.
        FPoint2 = ProjectToMouse();
        DrawSize(DC);
    }
    return true;
}

bool TDrwSizeArc::DrawHot(DeviceContext &DC)
{
    const Pen old = DC.SelectPen(HotPen());
    DrawSize(DC);
    DC.SelectPen(old);
    return true;
}

bool TDrwSizeArc::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return DrawBuilding(DC);
    DrawHot(DC);
    const TPoint end = PntToTPoint(TextEnd());
    // DrawMarker takes model points, so the shelf's end is converted back from pixels.
    for (TGeoPoint p : {FPoint1, FPoint2, FDrawing->PixelToModel(end.X, end.Y)})
        DrawMarker(DC, p);
    return true;
}

bool TDrwSizeArc::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete())
        return false;
    // Set before anything else because ProjectToMouse reads it for the second click.
    FCursor = {X, Y};
    const TBindPoint *snap = FDrawing->Snap();
    if (FState == 0) {
        FPoint1 = snap ? snap->Point : FDrawing->PixelToModel(X, Y);
        FPoint2 = FPoint1;
        FState = 6;
        SetPrompt(QStringLiteral("Выбор положения размерной линии"));
        return true;
    }
    // A snap point is taken as it is, even when it lies off the ray through the first point.
    FPoint2 = snap ? snap->Point : ProjectToMouse();
    FState = Complete;
    SetPrompt(QStringLiteral("Выбор первой размерной точки"));
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    return true;
}

bool TDrwSizeArc::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (FState == 6)
        FCursor = {X, Y};
    else if (IsComplete())
        FHot = HitTest(X, Y);
    return FHot;
}

bool TDrwSizeArc::HitTest(int X, int Y)
{
    const TGeoPoint m{Extended(X), Extended(Y)};
    const TGeoPoint s = FDrawing->ModelToPixelF(FPoint2);
    return PntNearSegment(m, FDrawing->ModelToPixelF(FPoint1), s) || PntNearSegment(m, s, TextEnd());
}

// The shelf's length is fixed in pixels, so the bounds depend on the scale: a value 40 pixels wide
// covers 80 model units at scale 2. The rectangle starts as the first point alone and grows to
// take in the leader's end and the shelf's end.
TRect TDrwSizeArc::GetBounds()
{
    const TPoint p1 = PntToTPoint(FPoint1);
    TRect r{p1.X, p1.Y, p1.X, p1.Y};
    ExtendRectToPoint(r, FPoint2.X, FPoint2.Y);
    const TPoint end = PntToTPoint(TextEnd());
    const TGeoPoint e = FDrawing->PixelToModel(end.X, end.Y);
    ExtendRectToPoint(r, e.X, e.Y);
    return r;
}

std::unique_ptr<TiXmlElement> TDrwSizeArc::ToXml() { return SizeArcXml(FCenter, FRadius, FPoint1, FPoint2); }
