/*
 * Builds an arc from three points entered in the order begin, height point, end. Points come from
 * mouse clicks, from EnterPoint or from the edits of a guide segment, and FState goes from 0
 * through 1 and 6 to Complete. The begin is set by the input methods themselves; the other two
 * points pass through PlacePoint whatever their source. The guide starts from the last point
 * placed and is released on completion, so the methods check the state before they use it.
 */
#include "designer/sketch/DArcP3.h"

#include "designer/geometry/Circles.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

#include <array>

using namespace vh::gdi;

namespace {

const QString HeightPrompt = QStringLiteral("Выбор точки высоты дуги");
const QString EndPrompt = QStringLiteral("Выбор второй точки дуги");
const QString NextArcPrompt = QStringLiteral("Выбор первой точки дуги");

} // namespace

TDArcP3::TDArcP3(TVHDrawing *Drawing) : TDArc(Drawing), FGuide(std::make_unique<TDSeg>(Drawing, false))
{
    for (TDrwEdit *edit : {FGuide->LengthEdit(), FGuide->AngleEdit()})
        edit->SetOnEnter([this](TDrwEdit &) {
            // LengthEnter comes first, because GuideEnter then takes the guide's end as the new
            // point.
            FGuide->LengthEnter();
            GuideEnter();
        });
}

bool TDArcP3::DrawBuilding(DeviceContext &DC)
{
    if (IsComplete())
        return false;
    // By now the guide starts from the height point, so the chord from the begin has to be drawn
    // separately.
    if (FState == 6) {
        const std::array<TPoint, 2> chord{FDrawing->ModelToPixel(FBegin), FDrawing->ModelToPixel(FHeightPoint)};
        DC.Polyline(chord);
    }
    if (FGuide)
        FGuide->Draw(DC);
    return true;
}

// Call this only in state 1 or 6: any state other than 1 is treated as waiting for the end. False
// means that the point was refused and the state has not changed.
bool TDArcP3::PlacePoint(TGeoPoint P)
{
    if (FState == 1) {
        FHeightPoint = P;
        FGuide->StartFrom(P);
        FState = 6;
        return true;
    }
    TGeoPoint centre;
    Extended radius = 0;
    const bool repeated = PntCompare(P, FBegin) || PntCompare(P, FHeightPoint) || PntCompare(FBegin, FHeightPoint);
    // Equal points or three points on one line determine no circle. The guide then starts again
    // from the height point, so another end can be chosen. Begin (0, 0), height (5, 5) and end
    // (10, 0) do give one, with centre (5, 0) and radius 5.
    if (repeated || !CircleBy3Points(FHeightPoint, FBegin, P, centre, radius)) {
        FGuide->StartFrom(FHeightPoint);
        return false;
    }
    FEnd = P;
    // From here on FGuide is null, so callers must not use it after the arc is complete.
    FGuide.reset();
    FCenter = centre;
    FRadius = double(radius);
    // The centre and the radius must be set before this, as the middle of the arc is worked out
    // from them.
    UpdateHeightPoint(FBegin, FEnd);
    FState = Complete;
    return true;
}

bool TDArcP3::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (IsComplete())
        return false;
    FGuide->MouseDown(Button, Shift, X, Y);
    if (FState == 0) {
        FBegin = FGuide->Begin();
        FState = 1;
        SetPrompt(HeightPrompt);
        return true;
    }
    // Remembered now, because PlacePoint changes the state and afterwards the two cases could not
    // be told apart.
    const bool height = FState == 1;
    if (!PlacePoint(FGuide->End())) {
        SetPrompt(EndPrompt);
        return true;
    }
    if (height) {
        SetPrompt(EndPrompt);
        return true;
    }
    SetPrompt(NextArcPrompt);
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    return true;
}

bool TDArcP3::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (IsComplete()) {
        FHot = HitTest(X, Y);
        return FHot;
    }
    FGuide->MouseMove(Shift, X, Y);
    return true;
}

void TDArcP3::EnterPoint(TGeoPoint P)
{
    TDrawingWindow *form = FDrawing->Form();
    if (FState == 0) {
        FBegin = P;
        // No click has reached the guide on this path, so it has to be started by hand.
        FGuide->StartFrom(P);
        FState = 1;
        SetPrompt(HeightPrompt);
        if (form)
            form->Redraw(false);
        return;
    }
    if (IsComplete())
        return;
    const bool height = FState == 1;
    // A refused point leaves the state and the prompt as they were, and the next one is tried as
    // the end again.
    if (!PlacePoint(P))
        return;
    if (height) {
        SetPrompt(EndPrompt);
        return;
    }
    SetPrompt(NextArcPrompt);
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    if (form)
        form->Redraw(true);
}

void TDArcP3::GuideEnter()
{
    // In state 0 there is no begin yet, and once the arc is complete there is no guide to read.
    if (FState != 1 && FState != 6)
        return;
    const bool height = FState == 1;
    // A height point only moves the building on; the arc joins the drawing when its end is
    // accepted.
    if (!PlacePoint(FGuide->End()) || height)
        return;
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(true);
}
