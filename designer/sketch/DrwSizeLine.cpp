/*
 * Builds, draws, hit-tests and stores a dimension between two points, first as an interactive tool
 * and then as the finished item. Clicks take FState from 0 through 1 and 6 to Complete, collecting
 * two snapped points and then a free position for the line. PlaceDimLine turns the cursor into a
 * normal and an offset in model space; DimLineEnds turns these back into pixel ends and the value
 * text for drawing, hit testing and bounds. The pixel ends are not stored, so they follow the
 * current view.
 */
#include "designer/sketch/DrwSizeLine.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

using namespace vh::gdi;

namespace {

// Strictly between the two values, in either order.
bool Between(Extended v, Extended a, Extended b) { return std::min(a, b) < v && v < std::max(a, b); }

// Strictly beyond both values, on either side.
bool Beyond(Extended v, Extended a, Extended b) { return (v > a && v > b) || (v < a && v < b); }

} // namespace

TDrwSizeLine::TDrwSizeLine(TVHDrawing *Drawing, std::uint8_t Type) : TDrwSize(Drawing), FType(Type) {}

TDrwSizeLine::TDrwSizeLine(TVHDrawing *Drawing, std::uint8_t Type, TGeoPoint P1, TGeoPoint P2, TGeoPoint Norm,
                           int DirNorm, double Offset)
    : TDrwSize(Drawing), FType(Type), FPoint1(P1), FPoint2(P2), FDirNorm(DirNorm), FNorm(Norm), FOffset(Offset)
{
    // Stored values need no clicks, so the item starts past the building states and is drawn as
    // finished.
    FState = Complete;
}

// A linear dimension takes its offset from the point farther from the cursor. With points (0, 0)
// and (100, 50) and the cursor at (150, 20), the base line is x = 0, the normal (1, 0) and the
// offset 150. DimLineEnds must mirror this choice: it adds the offset to the smaller x, and the
// value is the y difference, 50.
void TDrwSizeLine::PlaceDimLine()
{
    const TGeoPoint w = FDrawing->PixelToModel(FCursor.X, FCursor.Y);
    const TGeoPoint p1 = FPoint1, p2 = FPoint2;
    TGeoPoint q1 = p1, q2 = p2;
    if (FType != Parallel) {
        if (Beyond(w.X, p1.X, p2.X) && Between(w.Y, p1.Y, p2.Y)) {
            const Extended x0 = w.X > p1.X ? std::min(p1.X, p2.X) : std::max(p1.X, p2.X);
            q1 = {x0, p1.Y};
            q2 = {x0, p2.Y};
        } else if (Beyond(w.Y, p1.Y, p2.Y) && Between(w.X, p1.X, p2.X)) {
            const Extended y0 = w.Y > p1.Y ? std::min(p1.Y, p2.Y) : std::max(p1.Y, p2.Y);
            q1 = {p1.X, y0};
            q2 = {p2.X, y0};
        } else {
            // Inside the points' box or diagonally off a corner neither direction applies; a click
            // there still completes the item with the last placement.
            return;
        }
    }
    FNorm = VecTurnedCw(UnitVector(q1, q2));
    // The normal has to point towards the cursor, because the offset below is a plain distance
    // without a sign.
    if (SideOfLine(q1, q2, PntAdd(q1, FNorm)) != SideOfLine(q1, q2, w))
        FNorm = PntNeg(FNorm);
    TGeoPoint foot;
    LinesCross(LineByPoints(q1, q2), LineByPoints(w, PntAdd(w, FNorm)), foot);
    FOffset = double(PntDistance(foot, w));
}

void TDrwSizeLine::DimLineEnds(TPoint &D1, TPoint &D2, QString &Text)
{
    // FNorm is applied to pixel points unchanged, which relies on the view keeping the directions
    // of the model axes. The value comes from the model points, so zooming does not alter it.
    const TGeoPoint s1 = FDrawing->ModelToPixelF(FPoint1), s2 = FDrawing->ModelToPixelF(FPoint2);
    const Extended o = FDrawing->ModelToPixelLen(FOffset);
    double value = 0;
    if (FType == Parallel) {
        D1 = PntToTPoint(PntAdd(s1, PntScale(FNorm, o)));
        D2 = PntToTPoint(PntAdd(s2, PntScale(FNorm, o)));
        value = double(PntDistance(FPoint1, FPoint2));
    } else {
        // Clears tiny components in FNorm itself, so that the exact comparison with zero here and
        // the one in Escapement can be relied on.
        PntSnapSmall(FNorm);
        if (FNorm.Y == 0) {
            const Extended x = FNorm.X > 0 ? std::min(s1.X, s2.X) + o : std::max(s1.X, s2.X) - o;
            D1 = PntToTPoint({x, s1.Y});
            D2 = PntToTPoint({x, s2.Y});
            value = double(GeoAbs(FPoint1.Y - FPoint2.Y));
        } else {
            const Extended y = FNorm.Y > 0 ? std::min(s1.Y, s2.Y) + o : std::max(s1.Y, s2.Y) - o;
            D1 = PntToTPoint({s1.X, y});
            D2 = PntToTPoint({s2.X, y});
            value = double(GeoAbs(FPoint1.X - FPoint2.X));
        }
    }
    Text = ValueText(value);
}

int TDrwSizeLine::Escapement() const
{
    // A horizontal normal means a vertical dimension line, whose text is turned by 90 degrees.
    if (FType != Parallel)
        return FNorm.X != 0 ? 900 : 0;
    const TGeoPoint s1 = FDrawing->ModelToPixelF(FPoint1), s2 = FDrawing->ModelToPixelF(FPoint2);
    TGeoPoint v = VectNormalize(PntSub(s1, s2));
    // Points v to the right whichever point was picked first, so the text is not upside down.
    // Pixel ends (0, 100) and (100, 0) give about 450 in either order.
    if (GeoAbs(s1.X - s2.X) < 1e-8L ? s2.Y > s1.Y : s2.X > s1.X)
        v = PntNeg(v);
    // The polar angle of (v.x, -v.y), in tenths of a degree.
    return int(std::trunc(PntPolarAngleSigned(v, -1) * 1800 / GeoPi));
}

void TDrwSizeLine::DrawDimension(DeviceContext &DC)
{
    TPoint d1, d2;
    QString text;
    // Must come before Escapement, which reads the normal that this call tidies.
    DimLineEnds(d1, d2, text);
    const TPoint s1 = FDrawing->ModelToPixel(FPoint1), s2 = FDrawing->ModelToPixel(FPoint2);
    DC.MoveTo(s1.X, s1.Y);
    DC.LineTo(d1.X, d1.Y);
    DC.LineTo(d2.X, d2.Y);
    DC.LineTo(s2.X, s2.Y);
    DC.SetBkMode(BkMode::Transparent);
    DC.SetTextAlign(TA_CENTER | TA_BOTTOM);
    const Font old = DC.SelectFont(ValueFont(Escapement()));
    DC.TextOut((d1.X + d2.X) / 2, (d1.Y + d2.Y) / 2, text);
    DC.SelectFont(old);
}

bool TDrwSizeLine::Draw(DeviceContext &DC)
{
    if (IsComplete())
        DrawDimension(DC);
    else
        DrawBuilding(DC);
    return true;
}

bool TDrwSizeLine::DrawBuilding(DeviceContext &DC)
{
    if (FState == 1) {
        const TPoint p1 = FDrawing->ModelToPixel(FPoint1);
        DC.MoveTo(p1.X, p1.Y);
        DC.LineTo(FCursor.X, FCursor.Y);
    } else if (FState == 6) {
        DrawDimension(DC);
    }
    return true;
}

bool TDrwSizeLine::DrawHot(DeviceContext &DC)
{
    const Pen old = DC.SelectPen(HotPen());
    DrawDimension(DC);
    DC.SelectPen(old);
    return true;
}

bool TDrwSizeLine::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return DrawBuilding(DC);
    DrawHot(DC);
    TPoint d1, d2;
    QString text;
    DimLineEnds(d1, d2, text);
    // Markers are placed in model coordinates, so the pixel ends are converted back.
    for (TGeoPoint p : {FPoint1, FPoint2, FDrawing->PixelToModel(d1.X, d1.Y), FDrawing->PixelToModel(d2.X, d2.Y)})
        DrawMarker(DC, p);
    return true;
}

bool TDrwSizeLine::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const TBindPoint *snap = FDrawing->Snap();
    switch (FState) {
    case 0:
        if (!snap)
            return false;
        FCursor = {X, Y};
        // Equal points leave a linear dimension unplaced while the mouse moves in state 1, as no
        // value lies strictly between equal ones.
        FPoint1 = FPoint2 = snap->Point;
        FState = 1;
        SetPrompt(QStringLiteral("Выбор второй размерной точки"));
        return true;
    case 1:
        if (!snap)
            return false;
        // A parallel dimension needs two points apart, its direction comes from them: the click
        // is taken and the tool waits for another point.
        if (FType == Parallel && PntCompare(snap->Point, FPoint1))
            return true;
        FCursor = {X, Y};
        FPoint2 = snap->Point;
        FState = 6;
        SetPrompt(QStringLiteral("Выбор положения размерной линии"));
        return true;
    case 6:
        // The last click needs no snap point: the raw cursor position sets the line.
        FCursor = {X, Y};
        PlaceDimLine();
        FState = Complete;
        SetPrompt(QStringLiteral("Выбор первой размерной точки"));
        // The tool object itself becomes the drawing's item. It is still used after this call, so
        // giving up the current tool must not destroy it.
        FDrawing->SetCurrent(nullptr);
        FDrawing->AddItem(this, true);
        return true;
    default:
        return false;
    }
}

bool TDrwSizeLine::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (FState == 1 || FState == 6) {
        FCursor = {X, Y};
        PlaceDimLine();
    } else if (IsComplete()) {
        FHot = HitTest(X, Y);
    }
    return FHot;
}

bool TDrwSizeLine::HitTest(int X, int Y)
{
    TPoint d1, d2;
    QString text;
    DimLineEnds(d1, d2, text);
    // Distances are taken in pixels, so the tolerance stays the same at any zoom.
    const TGeoPoint p{Extended(X), Extended(Y)};
    const TGeoPoint e1{Extended(d1.X), Extended(d1.Y)}, e2{Extended(d2.X), Extended(d2.Y)};
    return PntNearSegment(p, FDrawing->ModelToPixelF(FPoint1), e1) || PntNearSegment(p, e1, e2) ||
           PntNearSegment(p, e2, FDrawing->ModelToPixelF(FPoint2));
}

TRect TDrwSizeLine::GetBounds()
{
    TPoint d1, d2;
    QString text;
    DimLineEnds(d1, d2, text);
    const TPoint p1 = PntToTPoint(FPoint1);
    // Starting from the first point instead of an empty rectangle keeps the origin out of the
    // bounds.
    TRect r{p1.X, p1.Y, p1.X, p1.Y};
    for (TGeoPoint p : {FPoint2, FDrawing->PixelToModel(d1.X, d1.Y), FDrawing->PixelToModel(d2.X, d2.Y)})
        ExtendRectToPoint(r, p.X, p.Y);
    return r;
}

std::unique_ptr<TiXmlElement> TDrwSizeLine::ToXml()
{
    // Any other kind is written with an empty name. FDirNorm is only carried along: no step here
    // computes or uses it.
    const char *type = FType == Linear ? "LINE" : FType == Parallel ? "PARAL" : "";
    return SizeLineXml(FNorm, FOffset, FDirNorm, FPoint1, FPoint2, type);
}
