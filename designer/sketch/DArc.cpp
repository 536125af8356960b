/*
 * Keeps, draws and tests an arc given by two ends on a circle and a height point that tells which
 * of the two parts between them is meant. Drawing, hit tests, sweep tests and bounds all read the
 * side from that point. Code that moves an end must therefore call UpdateHeightPoint afterwards
 * with the ends that matched the old height point. Saving and restoring carry all three points
 * along with the state of the circle.
 */
#include "designer/sketch/DArc.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <algorithm>

using namespace vh::gdi;

TDArc::TDArc(TVHDrawing *Drawing) : TDCircle(Drawing) {}

TDArc::TDArc(TVHDrawing *Drawing, TGeoPoint Begin, TGeoPoint End, TGeoPoint Height, TGeoPoint Center, double Radius)
    : TDCircle(Drawing, Center, Radius), FBegin(Begin), FEnd(End), FHeightPoint(Height)
{
    // The given height point may lie anywhere on the wanted part; its side is read first and then
    // it moves to the middle.
    UpdateHeightPoint(Begin, End);
}

int TDArc::Sense() const { return CompareRelAngles(FBegin, FEnd, FCenter, FHeightPoint); }

TGeoPoint TDArc::PieceMiddle(TGeoPoint A, TGeoPoint B, int S) const
{
    // With the centre at (0, 0), radius 10, A at angle 0 and B at 90 degrees, sense +1 gives about
    // (7.07, 7.07) and sense -1 the opposite point (-7.07, -7.07).
    return PntAdd(FCenter, PntScale(SweepBisector(A, FCenter, B, S), FRadius));
}

void TDArc::UpdateHeightPoint(TGeoPoint RefBegin, TGeoPoint RefEnd)
{
    // The sense has to be read before the height point is overwritten. The old ends are used
    // because an end that has moved past the old height point would make it indicate the other
    // side.
    const int s = CompareRelAngles(RefBegin, RefEnd, FCenter, FHeightPoint);
    FHeightPoint = PieceMiddle(FBegin, FEnd, s);
}

void TDArc::DrawArc(DeviceContext &DC) const
{
    const TRect box = PixelBox();
    const TPoint b = FDrawing->ModelToPixel(FBegin), e = FDrawing->ModelToPixel(FEnd);
    DC.SetArcDirection(SideOfLine(FBegin, FEnd, FHeightPoint) == 1 ? ArcDirection::Clockwise
                                                                   : ArcDirection::CounterClockwise);
    DC.Arc(box.Left, box.Top, box.Right, box.Bottom, b.X, b.Y, e.X, e.Y);
    DrawCenterCross(DC);
}

bool TDArc::Draw(DeviceContext &DC)
{
    if (IsComplete())
        DrawArc(DC);
    DrawBuilding(DC);
    return true;
}

bool TDArc::DrawHot(DeviceContext &DC)
{
    // The context belongs to the caller, so its pen is put back after drawing.
    const Pen old = DC.SelectPen(HotPen());
    DrawArc(DC);
    DC.SelectPen(old);
    return true;
}

bool TDArc::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return Draw(DC);
    DrawHot(DC);
    for (TGeoPoint p : {FBegin, FEnd, FHeightPoint, FCenter})
        DrawMarker(DC, p);
    return true;
}

bool TDArc::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete())
        FHot = HitTest(X, Y);
    return FHot;
}

bool TDArc::HitTest(int X, int Y)
{
    // The test works in pixels, so the tolerance on the screen stays the same at any zoom.
    const TGeoPoint c = FDrawing->ModelToPixelF(FCenter);
    const TGeoPoint m{Extended(X), Extended(Y)};
    const double r = double(FDrawing->ModelToPixelLen(FRadius));
    const double d = double(PntDistance(m, c));
    // A radius of 100 pixels accepts distances between 97 and 103, both excluded. Written as a
    // negation, the test also refuses a distance that is not a number.
    if (!(r - 3 < d && d < r + 3))
        return false;
    // The ends and the height point are converted to pixels too, because angles can be compared
    // only when all are measured in the same coordinates as the mouse.
    const auto angle = [this, c](TGeoPoint p) { return PntAngleY(PntSub(FDrawing->ModelToPixelF(p), c)); };
    return AngleInSweepOpen(angle(FBegin), angle(FEnd), angle(FHeightPoint), PntAngleY(PntSub(m, c)));
}

bool TDArc::InSweep(TGeoPoint P) const
{
    const auto angle = [this](TGeoPoint p) { return PntAngleY(PntSub(p, FCenter)); };
    return AngleInSweepOpen(angle(FBegin), angle(FEnd), angle(FHeightPoint), angle(P));
}

std::vector<TGeoPoint> TDArc::OwnSnapPoints() { return {FCenter, FBegin, FEnd}; }

TRect TDArc::GetBounds()
{
    Extended minX = 1e7L, minY = 1e7L, maxX = -1e7L, maxY = -1e7L;
    const Extended r = FRadius;
    // An arc reaches farthest at its ends or where the circle itself does, and the latter counts
    // only inside the sweep. For centre (0, 0), radius 10 and an arc from 45 to 135 degrees only
    // (0, 10) is added, so y runs from 7.07 to 10 before conversion to whole numbers.
    const TGeoPoint extremes[] = {
        {FCenter.X - r, FCenter.Y}, {FCenter.X, FCenter.Y - r}, {FCenter.X + r, FCenter.Y}, {FCenter.X, FCenter.Y + r}};
    std::vector<TGeoPoint> points{FBegin, FEnd};
    for (const TGeoPoint &p : extremes)
        if (InSweep(p))
            points.push_back(p);
    for (const TGeoPoint &p : points) {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    const TPoint lo = PntToTPoint({minX, minY}), hi = PntToTPoint({maxX, maxY});
    return {lo.X, lo.Y, hi.X, hi.Y};
}

void TDArc::EnterPoint(TGeoPoint) {}

TDrawingItemState TDArc::SaveState()
{
    TDrawingItemState s = TDCircle::SaveState();
    // The slots 0, 1 and 3 must stay the same here and in RestoreState.
    s.Points[0] = FBegin;
    s.Points[1] = FEnd;
    s.Points[3] = FHeightPoint;
    return s;
}

TDrawingItem *TDArc::RestoreState(TDrawingItemState S)
{
    TDCircle::RestoreState(S);
    FBegin = S.Points[0];
    FEnd = S.Points[1];
    FHeightPoint = S.Points[3];
    return this;
}

std::unique_ptr<TiXmlElement> TDArc::ToXml() { return ArcXml(FCenter, FRadius, FBegin, FEnd, FHeightPoint); }
