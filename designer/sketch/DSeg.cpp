/*
 * Draws, stores and edits a straight segment, and serves as the tool that builds it. State 0 waits
 * for the begin and state 6 for the end, which comes from a click, a typed point or the length and
 * angle boxes; Complete ends the input. In state 6 mouse moves recompute the end and refresh the
 * boxes, while Tab can fix one typed value so that the mouse sets just the other. Depending on
 * FAutoAdd, a finished segment joins the sketch itself or leaves its end to an owning tool.
 */
#include "designer/sketch/DSeg.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdint>

using namespace vh::gdi;

namespace {

// Guide lines, the dimension outline and the angle arc.
Pen GuidePen() { return Pen::dotted(RGB(128, 128, 128)); }

// Gives 1, 0 or -1. AngleFromX is unsigned, so the callers use this on the Y difference to tell on
// which side of the horizontal the segment lies.
int Sign(Extended v) { return (v > 0) - (v < 0); }

TGeoPoint PixelPoint(TPoint p) { return {Extended(p.X), Extended(p.Y)}; }

// The unsigned angle of v from the +x direction, degrees.
double AngleFromX(TGeoPoint v) { return AngleAtVertexDeg({1, 0}, v, {0, 0}); }

} // namespace

TDSeg::TDSeg(TVHDrawing *Drawing, bool AutoAdd) : TDrawingItem(Drawing), FAutoAdd(AutoAdd)
{
    FLengthEdit = AddEdit(TDrwEditKind::dekLength);
    FLengthEdit->SetActive(true);
    FLengthEdit->SetOnEnter([this](TDrwEdit &) { LengthEnter(); });
    FLengthEdit->SetOnTab([this](TDrwEdit &) { LengthTab(); });
    FAngleEdit = AddEdit(TDrwEditKind::dekAngle);
    FAngleEdit->SetActive(false);
    FAngleEdit->SetOnEnter([this](TDrwEdit &) { AngleEnter(); });
    FAngleEdit->SetOnTab([this](TDrwEdit &) { AngleTab(); });
}

// A segment made from two points has no edit boxes, which is why other methods test the box
// pointers before using them.
TDSeg::TDSeg(TVHDrawing *Drawing, TGeoPoint Begin, TGeoPoint End) : TDrawingItem(Drawing), FBegin(Begin), FEnd(End)
{
    FState = Complete;
}

void TDSeg::HideEdits()
{
    for (TDrwEdit *edit : {FLengthEdit, FAngleEdit})
        if (edit)
            edit->SetShowable(false);
}

void TDSeg::Finish(bool FullRedraw)
{
    FState = Complete;
    // Without FAutoAdd the owner goes on from here: it reads the end, and may reopen the segment
    // with StartFrom.
    if (!FAutoAdd)
        return;
    HideEdits();
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    if (FullRedraw && FDrawing->Form())
        FDrawing->Form()->Redraw(true);
}

TPoint TDSeg::AlongAxis(int X, int Y) const
{
    TPoint p{X, Y};
    const TPoint b = FDrawing->ModelToPixel(FBegin);
    // Within 2 pixels of the begin's row or column the point is pulled onto it, and the mouse
    // pointer with it. From (100, 100) a mouse at (180, 102) becomes (180, 100). Where both are
    // close the horizontal wins, so (101, 102) becomes (101, 100).
    if (std::abs(p.Y - b.Y) < 3 || std::abs(p.X - b.X) < 3) {
        if (std::abs(p.Y - b.Y) > 2)
            p.X = b.X; // vertical
        else
            p.Y = b.Y; // horizontal
        FDrawing->SetMouse(p.X, p.Y);
    }
    return p;
}

bool TDSeg::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const TBindPoint *snap = FDrawing->Snap();
    if (FState == 0) {
        FBegin = snap ? snap->Point : FDrawing->PixelToModel(X, Y);
        FEnd = FBegin;
        FState = 6;
        SetPrompt(QStringLiteral("Выбор второй точки"));
        return true;
    }
    if (FState != 6)
        return false;
    if (snap) {
        FEnd = snap->Point;
    } else {
        const TPoint p = AlongAxis(X, Y);
        FEnd = FDrawing->PixelToModel(p.X, p.Y);
    }
    SetPrompt(QString());
    Finish(false);
    return true;
}

// With neither box fixed, the end follows the snap point or the mouse. With one fixed, the mouse
// supplies just the other value, and with both fixed the end stays where it is.
bool TDSeg::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (FState == Complete) {
        FHot = HitTest(X, Y);
        return FHot;
    }
    if (FState != 6)
        return FHot;
    const bool lengthFixed = FLengthEdit && FLengthEdit->Fixed();
    const bool angleFixed = FAngleEdit && FAngleEdit->Fixed();
    if (!lengthFixed && !angleFixed) {
        if (const TBindPoint *snap = FDrawing->Snap()) {
            FEnd = snap->Point;
        } else {
            const TPoint p = AlongAxis(X, Y);
            FEnd = FDrawing->PixelToModel(p.X, p.Y);
        }
    } else if (lengthFixed && !angleFixed) {
        FEnd = FDrawing->PixelToModel(X, Y);
        const TGeoPoint v = PntSub(FEnd, FBegin);
        // PntToDirFrame is given the direction with its Y negated, here and in the other calls.
        // The result keeps the mouse's direction and takes the typed length.
        FEnd = PntAdd(FBegin, PntToDirFrame({v.X, -v.Y}, {Extended(FLengthEdit->Value()), 0}));
    } else if (angleFixed && !lengthFixed) {
        FEnd = FDrawing->PixelToModel(X, Y);
        const Extended a = FAngleEdit->Value() * GeoPi / 180;
        const Extended d = PntDistance(FBegin, FEnd);
        const int s = Sign(FEnd.Y - FBegin.Y);
        // The distance comes from the mouse and the angle from the box, with the mouse's side of
        // the horizontal choosing the sign. At 30 degrees and distance 10 the offset is about
        // (8.66, 5) when the mouse has the larger Y.
        FEnd = PntAdd(FBegin, PntToDirFrame({std::cos(a), -s * std::sin(a)}, {d, 0}));
    }
    if (FLengthEdit && FAngleEdit) {
        TPoint p1, p2, q;
        DimLinePoints(p1, p2);
        FLengthEdit->SetPos((p1.Y + p2.Y) / 2 - FLengthEdit->Height() / 2,
                            (p1.X + p2.X) / 2 - FLengthEdit->Width() / 2);
        // A fixed box keeps its typed value; otherwise it shows the current measure.
        if (!lengthFixed)
            FLengthEdit->SetLength(double(PntDistance(FBegin, FEnd)));
        AngleLabelPoint(q);
        FAngleEdit->SetPos(q.Y - FAngleEdit->Height() / 2, q.X - FAngleEdit->Width() / 2);
        if (!angleFixed)
            FAngleEdit->SetAngle(AngleFromX(PntSub(FEnd, FBegin)));
    }
    return true;
}

bool TDSeg::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { return false; }

// Without a snap point both values come from the boxes and the side from the current end. A snap
// point replaces the value that was not entered: from (0, 0), with a snap at (3, 4) and a typed
// length of 10, the end becomes (6, 8); with a typed angle of 0 it becomes (5, 0).
void TDSeg::ApplyEdits(bool FromLength)
{
    Extended a = FAngleEdit ? FAngleEdit->Value() * GeoPi / 180 : 0;
    Extended l = FLengthEdit ? FLengthEdit->Value() : 0;
    int s = -Sign(FEnd.Y - FBegin.Y);
    if (const TBindPoint *snap = FDrawing->Snap()) {
        if (FromLength)
            a = AngleFromX(PntSub(snap->Point, FBegin)) * GeoPi / 180;
        else
            l = PntDistance(FBegin, snap->Point);
        s = -Sign(snap->Point.Y - FBegin.Y);
    }
    FEnd = PntAdd(FBegin, PntToDirFrame({std::cos(a), s * std::sin(a)}, {l, 0}));
}

void TDSeg::EnterEdits(bool FromLength)
{
    if (FState == Complete)
        return;
    ApplyEdits(FromLength);
    Finish(true);
}

void TDSeg::LengthEnter() { EnterEdits(true); }

// Can also reopen a completed segment, as TDOval does after an axis without length. Values fixed
// with Tab are released, or they would constrain the new attempt; the end keeps its old value
// until the next input.
void TDSeg::StartFrom(TGeoPoint P)
{
    FBegin = P;
    FState = 6;
    if (FLengthEdit && FAngleEdit) {
        FLengthEdit->SetActive(true);
        FAngleEdit->SetActive(false);
        FLengthEdit->SetFixed(false);
        FAngleEdit->SetFixed(false);
    }
}

void TDSeg::AngleEnter() { EnterEdits(false); }

void TDSeg::LengthTab()
{
    if (FState == Complete)
        return;
    ApplyEdits(true);
    // Tabbing through a box that was not modified leaves it free, so it goes on following the
    // mouse.
    FLengthEdit->SetFixed(FLengthEdit->Modified());
    NextEdit();
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(false);
}

void TDSeg::AngleTab()
{
    if (FState == Complete)
        return;
    ApplyEdits(false);
    FAngleEdit->SetFixed(FAngleEdit->Modified());
    NextEdit();
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(false);
}

void TDSeg::EnterPoint(TGeoPoint P)
{
    if (FState == 0) {
        FBegin = P;
        FState = 6;
        SetPrompt(QStringLiteral("Выбор второй точки"));
        if (FDrawing->Form())
            FDrawing->Form()->Redraw(false);
    } else if (FState == 6) {
        FEnd = P;
        SetPrompt(QStringLiteral("Выбор первой точки"));
        Finish(true);
    }
}

// Offsets both ends by 30 pixels at right angles to the segment. A level one from pixel (100, 100)
// to (200, 100) gives (100, 70) and (200, 70); the side flips when the end has the larger model Y.
void TDSeg::DimLinePoints(TPoint &P1, TPoint &P2) const
{
    const TGeoPoint b = PixelPoint(FDrawing->ModelToPixel(FBegin));
    const TGeoPoint e = PixelPoint(FDrawing->ModelToPixel(FEnd));
    const TGeoPoint u = UnitVector(b, e);
    TGeoPoint n{u.Y, -u.X};
    if (FEnd.Y - FBegin.Y > 0)
        n = PntNeg(n);
    P1 = PntToTPoint(PntAdd(b, PntScale(n, 30)));
    P2 = PntToTPoint(PntAdd(e, PntScale(n, 30)));
}

// Puts the label on the angle arc, halfway round: with a segment of 100 pixels at 90 degrees to
// the horizontal it sits 100 pixels from the begin along the 45 degree ray. Within 1 degree of a
// straight angle the bisector is reversed.
void TDSeg::AngleLabelPoint(TPoint &Q) const
{
    const TGeoPoint b = PixelPoint(FDrawing->ModelToPixel(FBegin));
    const TGeoPoint e = PixelPoint(FDrawing->ModelToPixel(FEnd));
    const Extended l = PntDistance(b, e);
    const TGeoPoint h{b.X + l, b.Y};
    const double theta = AngleAtVertexDeg(e, h, b);
    TGeoPoint d = CornerBisector(e, b, h);
    if (std::fabs(180 - theta) < 1)
        d = PntNeg(d);
    Q = PntToTPoint(PntAdd(b, PntScale(d, l)));
}

bool TDSeg::Draw(DeviceContext &DC)
{
    const TPoint b = FDrawing->ModelToPixel(FBegin);
    const TPoint e = FDrawing->ModelToPixel(FEnd);
    // This test is in model units, whereas AlongAxis works in pixels. A segment short in both
    // directions counts as level, so one guide line at most is drawn.
    const bool level = GeoAbs(FEnd.Y - FBegin.Y) < 3;
    if (FState == 6 && (level || GeoAbs(FEnd.X - FBegin.X) < 3)) {
        TPoint topLeft, bottomRight;
        FDrawing->GetDrawArea(topLeft, bottomRight);
        const Pen old = DC.SelectPen(GuidePen());
        if (level) {
            DC.MoveTo(topLeft.X, b.Y);
            DC.LineTo(bottomRight.X, b.Y);
        } else {
            DC.MoveTo(b.X, 0);
            DC.LineTo(b.X, bottomRight.Y);
        }
        DC.SelectPen(old);
    }
    DC.MoveTo(b.X, b.Y);
    DC.LineTo(e.X, e.Y);
    if (FState == 6)
        DrawBuilding(DC);
    return true;
}

bool TDSeg::DrawBuilding(DeviceContext &DC)
{
    const TPoint b = FDrawing->ModelToPixel(FBegin);
    const TPoint e = FDrawing->ModelToPixel(FEnd);
    TPoint p1, p2;
    DimLinePoints(p1, p2);
    const Pen old = DC.SelectPen(GuidePen());
    DC.MoveTo(b.X, b.Y);
    DC.LineTo(p1.X, p1.Y);
    DC.LineTo(p2.X, p2.Y);
    DC.LineTo(e.X, e.Y);
    // The angle arc from the horizontal ray to the right of the begin, unless the segment is that ray.
    const Extended l = PntDistance(PixelPoint(b), PixelPoint(e));
    // For an end straight to the right, the begin plus the length lands exactly on the end. A
    // segment without length passes the same test, so no empty arc is drawn.
    if (b.X + l != e.X) {
        DC.SetArcDirection(FEnd.Y - FBegin.Y > 0 ? ArcDirection::Clockwise : ArcDirection::CounterClockwise);
        const TPoint lo = PntToTPoint({b.X - l, b.Y - l});
        const TPoint hi = PntToTPoint({b.X + l, b.Y + l});
        DC.Arc(lo.X, lo.Y, hi.X, hi.Y, hi.X, b.Y, e.X, e.Y);
        DC.MoveTo(b.X, b.Y);
        DC.LineTo(hi.X, b.Y);
    }
    DC.SelectPen(old);
    for (TDrwEdit *edit : {FLengthEdit, FAngleEdit})
        if (edit)
            edit->PaintTo(DC);
    return true;
}

bool TDSeg::DrawHot(DeviceContext &DC)
{
    const TPoint b = FDrawing->ModelToPixel(FBegin);
    const TPoint e = FDrawing->ModelToPixel(FEnd);
    const Pen old = DC.SelectPen(HotPen());
    DC.MoveTo(b.X, b.Y);
    DC.LineTo(e.X, e.Y);
    DC.SelectPen(old);
    return true;
}

bool TDSeg::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        return Draw(DC);
    DrawHot(DC);
    DrawMarker(DC, FBegin);
    DrawMarker(DC, FEnd);
    return true;
}

// Tested in pixels, so the reach of the mouse does not change with the zoom.
bool TDSeg::HitTest(int X, int Y)
{
    return PntNearSegment({Extended(X), Extended(Y)}, FDrawing->ModelToPixelF(FBegin), FDrawing->ModelToPixelF(FEnd));
}

std::vector<TGeoPoint> TDSeg::OwnSnapPoints() { return {FBegin, FEnd}; }

TRect TDSeg::GetBounds()
{
    const TPoint b = PntToTPoint(FBegin), e = PntToTPoint(FEnd);
    TRect r{std::min(b.X, e.X), std::min(b.Y, e.Y), std::max(b.X, e.X), std::max(b.Y, e.Y)};
    // A level or upright segment gets a width of 2; ends held to the 32-bit range stay there.
    const auto widen = [](std::int32_t &lo, std::int32_t &hi) {
        // A level segment at 5 becomes 4 to 6. The limits are checked before stepping because
        // signed overflow is undefined.
        if (lo == hi) {
            lo = lo == INT32_MIN ? lo : lo - 1;
            hi = hi == INT32_MAX ? hi : hi + 1;
        }
    };
    widen(r.Left, r.Right);
    widen(r.Top, r.Bottom);
    return r;
}

TDrawingItemState TDSeg::SaveState()
{
    TDrawingItemState s;
    // The begin is in slot 0 and the end in slot 1, the order RestoreState reads them in.
    s.Points[0] = FBegin;
    s.Points[1] = FEnd;
    return s;
}

TDrawingItem *TDSeg::RestoreState(TDrawingItemState S)
{
    FBegin = S.Points[0];
    FEnd = S.Points[1];
    return this;
}

std::unique_ptr<TiXmlElement> TDSeg::ToXml() { return SegmentXml(FBegin, FEnd); }
