/*
 * Builds a circle from a centre and then a second point or a typed radius. The state goes from 0,
 * waiting for the centre, to 6, where the radius follows the mouse, and then to Complete. Clicks,
 * typed points and the radius box all end in Finish, which hands the tool itself to the drawing as
 * the finished item.
 */
#include "designer/sketch/DCircleRC.h"

#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

using namespace vh::gdi;

namespace {

const QString PointPrompt = QStringLiteral("Выбор точки окружности");
const QString NextCirclePrompt = QStringLiteral("Выбор точки центра окружности");

} // namespace

TDCircleRC::TDCircleRC(TVHDrawing *Drawing) : TDCircle(Drawing)
{
    FRadiusEdit = AddEdit(TDrwEditKind::dekLength);
    FRadiusEdit->SetActive(true);
    FRadiusEdit->SetOnEnter([this](TDrwEdit &) { RadiusEnter(); });
}

bool TDCircleRC::DrawBuilding(DeviceContext &DC)
{
    // State 6 is the only one with a centre placed and a radius still open, so nothing is drawn
    // before or after it.
    if (FState != 6)
        return false;
    const Pen old = DC.SelectPen(Pen::dotted(RGB(128, 128, 128)));
    const TPoint c = FDrawing->ModelToPixel(FCenter);
    DC.MoveTo(c.X, c.Y);
    DC.LineTo(FCursor.X, FCursor.Y);
    DC.SelectPen(old);
    FRadiusEdit->PaintTo(DC);
    return true;
}

void TDCircleRC::PlaceCentre(TGeoPoint P)
{
    FCenter = P;
    FState = 6;
    SetPrompt(PointPrompt);
}

void TDCircleRC::Finish(double Radius)
{
    FRadius = Radius;
    // The state is set and the tool released as current before the circle is added, so the drawing
    // receives a complete item. The box is hidden because the object lives on as a plain circle.
    FState = Complete;
    FDrawing->SetCurrent(nullptr);
    FRadiusEdit->SetShowable(false);
    FDrawing->AddItem(this, true);
}

bool TDCircleRC::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete())
        return false;
    const TBindPoint *snap = FDrawing->Snap();
    // A snap point takes precedence over the mouse position.
    const TGeoPoint p = snap ? snap->Point : FDrawing->PixelToModel(X, Y);
    if (FState == 0) {
        PlaceCentre(p);
        return true;
    }
    SetPrompt(NextCirclePrompt);
    Finish(double(PntDistance(p, FCenter)));
    return true;
}

bool TDCircleRC::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete()) {
        FHot = HitTest(X, Y);
        return FHot;
    }
    if (FState != 6)
        return false;
    FCursor = {X, Y};
    const TBindPoint *snap = FDrawing->Snap();
    FRadius = double(PntDistance(snap ? snap->Point : FDrawing->PixelToModel(X, Y), FCenter));
    const TPoint c = FDrawing->ModelToPixel(FCenter);
    // SetPos takes top before left. With the centre at pixel (100, 100), the mouse at (200, 140)
    // and a box 60 wide and 20 high, the top is 120 - 10 = 110 and the left 150 - 30 = 120.
    FRadiusEdit->SetPos((Y + c.Y) / 2 - FRadiusEdit->Height() / 2, (X + c.X) / 2 - FRadiusEdit->Width() / 2);
    FRadiusEdit->SetLength(FRadius);
    return true;
}

void TDCircleRC::EnterPoint(TGeoPoint P)
{
    TDrawingWindow *form = FDrawing->Form();
    if (FState == 0) {
        PlaceCentre(P);
        if (form)
            form->Redraw(false);
    } else if (FState == 6) {
        SetPrompt(NextCirclePrompt);
        Finish(double(PntDistance(P, FCenter)));
        if (form)
            form->Redraw(true);
    }
}

void TDCircleRC::RadiusEnter()
{
    if (IsComplete())
        return;
    Finish(FRadiusEdit->Value());
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(true);
}
