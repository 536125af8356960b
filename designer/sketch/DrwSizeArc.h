#pragma once
#include "designer/sketch/DrawingItem.h"

// The radius dimension of a circle or an arc: a leader along a radius from the first click to
// its end, then a shelf to the right as long as the value written on it. It keeps its own copy of
// the measured centre and radius.
class TDrwSizeArc : public TDrwSize {
public:
    // The dimension tool over the circle or arc with that radius and centre.
    TDrwSizeArc(TVHDrawing *Drawing, double Radius, TGeoPoint Center);
    // A complete dimension.
    TDrwSizeArc(TVHDrawing *Drawing, double Radius, TGeoPoint Center, TGeoPoint Point1, TGeoPoint Point2);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    // Within a pixel of the leader or of the shelf.
    bool HitTest(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // The point on the ray from the centre through the first point at the mouse's distance from
    // the centre.
    TGeoPoint ProjectToMouse() const;
    // The end of the shelf in pixels: the leader's end moved right by the width of the value, as
    // the device context measures it in the value's font, or the window when there is none.
    TGeoPoint TextEnd(const vh::gdi::DeviceContext *DC = nullptr) const;
    // Leader, shelf and value with the context's pen.
    void DrawSize(vh::gdi::DeviceContext &DC);

    TGeoPoint Point1() const { return FPoint1; }
    TGeoPoint Point2() const { return FPoint2; }
    TGeoPoint Center() const { return FCenter; }
    double Radius() const { return FRadius; }

private:
    vh::gdi::TPoint FCursor;
    vh::gdi::Font FFont;
    TGeoPoint FPoint1;
    TGeoPoint FPoint2;
    TGeoPoint FCenter;
    double FRadius = 0;
};
