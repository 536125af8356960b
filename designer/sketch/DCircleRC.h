#pragma once
#include "designer/sketch/DCircle.h"

// The circle tool: the first point is the centre, the radius follows the mouse in a box halfway
// along the radius line until a second point or a typed radius completes it. Complete, it is an
// ordinary circle of the sketch.
class TDCircleRC : public TDCircle {
public:
    explicit TDCircleRC(TVHDrawing *Drawing);

    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void EnterPoint(TGeoPoint P) override;

    TDrwEdit *RadiusEdit() const { return FRadiusEdit; }

private:
    // Enter in the radius box: the typed radius completes the circle.
    void RadiusEnter();
    void PlaceCentre(TGeoPoint P);
    // The circle joins the sketch with an undo step.
    void Finish(double Radius);

    TDrwEdit *FRadiusEdit = nullptr;
    vh::gdi::TPoint FCursor;
};
