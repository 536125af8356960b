/*
 * Builds an oval of four tangent arcs from two perpendicular axes. State 0 waits for the first end
 * of the first axis, state 1 for its second end, and state 6 for the half length of the second
 * axis; a helper segment handles the first two and a length box the third. The preview and the
 * final result share the same construction, so what is drawn while the mouse moves is what joins
 * the sketch. On completion the arcs are added and the tool is freed.
 */
#include "designer/sketch/DOval.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

#include <cmath>

using namespace vh::gdi;

namespace {

const QString WidthPrompt = QStringLiteral("Выбор ширины овала");
const QString NextOvalPrompt = QStringLiteral("Выбор первой точки");

TGeoPoint Mirror(TGeoPoint P, TGeoPoint A, TGeoPoint B) { return MirrorPntInLine(LineByPoints(A, B), P); }

// ComputeArcs passes a perpendicular bisector and one of the axes, which do cross as long as both
// axes have length.
TGeoPoint Cross(TGeoPoint A1, TGeoPoint A2, TGeoPoint B1, TGeoPoint B2)
{
    TGeoPoint p;
    LinesCross(LineByPoints(A1, A2), LineByPoints(B1, B2), p);
    return p;
}

} // namespace

// The helper segment is made with AutoAdd false, so finishing it neither adds it to the sketch nor
// clears the current tool. The handlers set here replace the segment's own, so they must call
// LengthEnter or AngleEnter themselves to place its end before that end is read.
TDOval::TDOval(TVHDrawing *Drawing) : TDrawingItem(Drawing), FAxisSeg(std::make_unique<TDSeg>(Drawing, false))
{
    FAxisSeg->LengthEdit()->SetOnEnter([this](TDrwEdit &) {
        FAxisSeg->LengthEnter();
        if (FState == 1 && EndFirstAxis(FAxisSeg->End()))
            SetPrompt(WidthPrompt);
    });
    FAxisSeg->AngleEdit()->SetOnEnter([this](TDrwEdit &) {
        FAxisSeg->AngleEnter();
        if (FState == 1 && EndFirstAxis(FAxisSeg->End()))
            SetPrompt(WidthPrompt);
    });
}

TGeoPoint TDOval::AxisCentre() const { return PntDiv(PntAdd(FAxis1A, FAxis1B), 2); }

bool TDOval::EndFirstAxis(TGeoPoint A2)
{
    if (PntCompare(A2, FAxis1A)) {
        // An axis without length has no direction for the second one.
        FAxisSeg->StartFrom(FAxis1A);
        return false;
    }
    FAxis1B = A2;
    FAxisSeg.reset();
    FWidthEdit = AddEdit(TDrwEditKind::dekLength);
    FWidthEdit->SetActive(true);
    FWidthEdit->SetOnEnter([this](TDrwEdit &) { CompleteWithWidth(FWidthEdit->Value(), true); });
    FState = 6;
    return true;
}

// For an axis from (0, 0) to (10, 0) and H = 3 the ends are (5, 3) and (5, -3), in an order set by
// the turn. The first axis must have length, which EndFirstAxis ensures, or there is no direction
// to turn.
void TDOval::SetSecondAxis(Extended H)
{
    const TGeoPoint n = VecTurnedCw(VectNormalize(PntSub(FAxis1B, FAxis1A)));
    FAxis2A = PntAdd(AxisCentre(), PntScale(n, H));
    FAxis2B = Mirror(FAxis2A, FAxis1A, FAxis1B);
}

bool TDOval::AxesEqual() const
{
    const Extended l1 = PntDistance(FAxis1A, FAxis1B), l2 = PntDistance(FAxis2A, FAxis2B);
    // The tolerance is relative to the longer axis: for a length of 100 it is 1e-7. Equal axes
    // take the circle path and never reach ComputeArcs from DrawOval or BuildArcs.
    return GeoAbs(l1 - l2) <= 1e-9L * std::max(l1, l2);
}

// Works on major and minor axes whichever was drawn first, then sorts the results back. The chord
// from na to ma is shortened at na by the difference of the half axes, and the bisector of the
// remainder meets the axes in the two centres. For axes of 8 and 6 the chord is 5, the cut 1 and
// the remainder 4; the radii come out as 5 and 2.5.
void TDOval::ComputeArcs()
{
    const bool firstMajor = PntDistance(FAxis1A, FAxis1B) > PntDistance(FAxis2A, FAxis2B);
    const TGeoPoint ma = firstMajor ? FAxis1A : FAxis2A, mb = firstMajor ? FAxis1B : FAxis2B;
    const TGeoPoint na = firstMajor ? FAxis2A : FAxis1B, nb = firstMajor ? FAxis2B : FAxis1A;
    const double f = double((PntDistance(ma, mb) - PntDistance(na, nb)) * 0.5L);
    const TGeoPoint u = VectNormalize(PntSub(ma, na));
    const TGeoPoint e = PntAdd(na, PntScale(u, f));
    const TGeoPoint m = PntDiv(PntAdd(e, ma), 2);
    const TGeoPoint m2 = PntAdd(m, VecTurnedCw(u));
    const TGeoPoint kn = Cross(na, nb, m, m2), km = Cross(ma, mb, m, m2);
    const double bigR = double(PntDistance(kn, na)), smallR = double(PntDistance(km, ma));
    const TGeoPoint kn2 = Mirror(kn, ma, mb), km2 = Mirror(km, na, nb);
    // The junction lies on the line through both centres, which makes the two arcs share a tangent
    // there. Mirroring it in the axes gives the other three.
    const TGeoPoint t1 = PntAdd(kn, PntScale(VectNormalize(PntSub(km, kn)), bigR));
    const TGeoPoint t2 = Mirror(t1, na, nb), t3 = Mirror(t1, ma, mb), t4 = Mirror(t2, ma, mb);
    if (firstMajor) {
        FCenter1A = kn, FCenter1B = kn2, FRadius1 = bigR;
        FCenter2A = km, FCenter2B = km2, FRadius2 = smallR;
        FJoints[0] = t1, FJoints[1] = t2, FJoints[2] = t3, FJoints[3] = t4;
    } else {
        FCenter1A = km2, FCenter1B = km, FRadius1 = smallR;
        FCenter2A = kn, FCenter2B = kn2, FRadius2 = bigR;
        FJoints[0] = t2, FJoints[1] = t4, FJoints[2] = t1, FJoints[3] = t3;
    }
}

std::unique_ptr<TDrawingItem> TDOval::MakeArc(int N) const
{
    const double half2 = double(PntDistance(FAxis2A, FAxis2B) * 0.5L);
    const double half1 = double(PntDistance(FAxis1A, FAxis1B) * 0.5L);
    // Picks the axis end that each arc passes through. A large arc has its centre across the
    // middle from that end, a small one on the same side. With axes of 8 and 6, FRadius1 = 5
    // exceeds 3, so arc 1 goes through FAxis2A, while FRadius2 = 2.5 is below 4, so arc 3 goes
    // through FAxis1A.
    const TGeoPoint w = FRadius1 > half2 ? FAxis2A : FAxis2B, w2 = FRadius1 > half2 ? FAxis2B : FAxis2A;
    const TGeoPoint a = FRadius2 > half1 ? FAxis1B : FAxis1A, a2 = FRadius2 > half1 ? FAxis1A : FAxis1B;
    switch (N) {
    case 1:
        return std::make_unique<TDArc>(FDrawing, FJoints[0], FJoints[1], w, FCenter1A, FRadius1);
    case 2:
        return std::make_unique<TDArc>(FDrawing, FJoints[2], FJoints[3], w2, FCenter1B, FRadius1);
    case 3:
        return std::make_unique<TDArc>(FDrawing, FJoints[0], FJoints[2], a, FCenter2A, FRadius2);
    default:
        return std::make_unique<TDArc>(FDrawing, FJoints[1], FJoints[3], a2, FCenter2B, FRadius2);
    }
}

void TDOval::DrawOval(DeviceContext &DC)
{
    if (AxesEqual()) {
        TDCircle(FDrawing, AxisCentre(), double(PntDistance(FAxis1A, FAxis1B) * 0.5L)).Draw(DC);
        return;
    }
    ComputeArcs();
    for (int n = 1; n <= 4; ++n)
        MakeArc(n)->Draw(DC);
}

void TDOval::BuildArcs()
{
    if (AxesEqual()) {
        FDrawing->AddItem(
            std::make_unique<TDCircle>(FDrawing, AxisCentre(), double(PntDistance(FAxis1A, FAxis1B) * 0.5L)), true);
        return;
    }
    ComputeArcs();
    for (int n = 1; n <= 4; ++n)
        FDrawing->AddItem(MakeArc(n), true);
}

void TDOval::CompleteWithWidth(Extended H, bool Redraw)
{
    SetSecondAxis(H);
    // A second axis without length gives no oval: the tool waits for another width.
    if (PntCompare(FAxis2A, FAxis2B))
        return;
    Complete(Redraw);
}

void TDOval::Complete(bool Redraw)
{
    FState = TDrawingItem::Complete;
    SetPrompt(NextOvalPrompt);
    FWidthEdit->SetShowable(false);
    // The oval stays the current item while the arcs join, so no dropped undo step frees it.
    BuildArcs();
    // The drawing pointer is copied out because FreeTool gives up this object; it must stay the
    // last call.
    TVHDrawing *drawing = FDrawing;
    drawing->SetCurrent(nullptr);
    if (Redraw && drawing->Form())
        drawing->Form()->Redraw(true);
    drawing->FreeTool(this);
}

bool TDOval::Draw(DeviceContext &DC)
{
    if (IsComplete())
        DrawOval(DC);
    return true;
}

bool TDOval::DrawBuilding(DeviceContext &DC)
{
    if (IsComplete())
        return false;
    if (FState == 6) {
        const TPoint s1 = FDrawing->ModelToPixel(FAxis1A), s2 = FDrawing->ModelToPixel(FAxis1B);
        const TPoint w = FDrawing->ModelToPixel(FAxis2A);
        DC.MoveTo(s1.X, s1.Y);
        DC.LineTo(s2.X, s2.Y);
        DC.MoveTo(w.X, w.Y);
        DC.LineTo((s1.X + s2.X) / 2, (s1.Y + s2.Y) / 2);
        DrawOval(DC);
        FWidthEdit->PaintTo(DC);
    }
    if (FAxisSeg)
        FAxisSeg->Draw(DC);
    return true;
}

bool TDOval::DrawSelected(DeviceContext &DC)
{
    if (!IsComplete())
        DrawBuilding(DC);
    return true;
}

bool TDOval::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    switch (FState) {
    case 0:
        FAxisSeg->MouseDown(Button, Shift, X, Y);
        FAxis1A = FAxisSeg->Begin();
        FState = 1;
        SetPrompt(QStringLiteral("Выбор второй точки первой оси"));
        return true;
    case 1:
        FAxisSeg->MouseDown(Button, Shift, X, Y);
        if (EndFirstAxis(FAxisSeg->End()))
            SetPrompt(WidthPrompt);
        else
            SetPrompt(QStringLiteral("Выбор второй точки первой оси"));
        return true;
    case 6:
        // The width is the distance from the axis centre in whatever direction, so the point need
        // not lie on the second axis itself.
        CompleteWithWidth(PntDistance(FDrawing->PixelToModel(X, Y), AxisCentre()), false);
        return true;
    default:
        return false;
    }
}

bool TDOval::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (IsComplete()) {
        FHot = HitTest(X, Y);
        return FHot;
    }
    if (FAxisSeg)
        FAxisSeg->MouseMove(Shift, X, Y);
    if (FState == 6) {
        SetSecondAxis(PntDistance(FDrawing->PixelToModel(X, Y), AxisCentre()));
        const TPoint c = FDrawing->ModelToPixel(AxisCentre()), w = FDrawing->ModelToPixel(FAxis2A);
        FWidthEdit->SetPos((c.Y + w.Y) / 2 - FWidthEdit->Height() / 2, (c.X + w.X) / 2 - FWidthEdit->Width() / 2);
        // The box shows half the second axis, the same quantity that Enter passes to
        // CompleteWithWidth.
        FWidthEdit->SetLength(double(PntDistance(FAxis2A, FAxis2B) * 0.5L));
    }
    return true;
}

void TDOval::EnterPoint(TGeoPoint P)
{
    switch (FState) {
    case 0:
        FAxis1A = P;
        // The typed point bypasses the segment's own input, so its begin is set here to let it
        // follow the mouse to the second end.
        FAxisSeg->StartFrom(P);
        FState = 1;
        SetPrompt(QStringLiteral("Выбор второй точки оси"));
        if (FDrawing->Form())
            FDrawing->Form()->Redraw(false);
        break;
    case 1:
        if (EndFirstAxis(P))
            SetPrompt(WidthPrompt);
        break;
    case 6:
        CompleteWithWidth(PntDistance(P, AxisCentre()), true);
        break;
    default:
        break;
    }
}
